/*
 * Restores a logged match from the database into a running GameState. load() reads the row of
 * matches first and then that match's events by seq, giving either a complete MatchLog or nothing.
 * replay() loads the stored set-up into the state and applies the events in that order, since each
 * one acts on what the earlier ones left behind. The small helpers turn stored names and indexes
 * back into enum values.
 */
#include "storage/match_log.h"

#include "models/game_preset.h"

#include <QSignalBlocker>
#include <QSqlQuery>
#include <QVariant>

QString botLabel(std::optional<BotMode> mode) {
    return mode ? QStringLiteral("Bot (%1)").arg(botModeBadge(*mode)) : QStringLiteral("Bot");
}

MatchLog::SetUp MatchLog::setUpOf(const GameState& state) {
    return state.currentSetUp();
}

namespace {

// SQL NULL and a name that matches no mode both give no mode, so an unknown level does not make
// load() fail.
std::optional<BotMode> botModeFromName(const QVariant& value) {
    if (value.isNull()) {
        return std::nullopt;
    }
    for (BotMode mode : kAllBotModes) {
        if (valueName(mode) == value.toString()) {
            return mode;
        }
    }
    return std::nullopt;
}

// Any text but quorlen's own value name, an empty one included, reads as alternate.
ThrowRule throwRuleFromName(const QString& name) {
    return name == valueName(ThrowRule::quorlen) ? ThrowRule::quorlen : ThrowRule::alternate;
}

// The index is a position in kAllBotModes, so reordering that list changes what logged bot events
// mean; the match row stores the mode by name instead. The logged -1 for "none" falls out at the
// range check.
std::optional<BotMode> botModeFromIndex(qint64 index) {
    if (index < 0 || index >= qint64(std::size(kAllBotModes))) {
        return std::nullopt;
    }
    return kAllBotModes[index];
}

} // namespace

std::optional<MatchLog> MatchLog::load(const QSqlDatabase& db, qint64 matchId) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "SELECT started_at, status, starting_score, target_legs, target_sets, throw_rule,"
        " player1_name, player2_name, player2_saved_name, is_bot, bot_mode"
        " FROM matches WHERE id = ?"));
    query.addBindValue(matchId);
    // A failed query and an id without a row give the same empty result.
    if (!query.exec() || !query.next()) {
        return std::nullopt;
    }
    MatchLog log;
    log.id = matchId;
    log.startedAt = QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs);
    log.status = static_cast<Status>(query.value(1).toInt());
    log.setUp.startingScore = query.value(2).toLongLong();
    log.setUp.targetLegs = query.value(3).toLongLong();
    log.setUp.targetSets = query.value(4).toLongLong();
    log.setUp.throwRule = throwRuleFromName(query.value(5).toString());
    log.setUp.player1Name = query.value(6).toString();
    log.setUp.player2Name = query.value(7).toString();
    log.setUp.player2SavedName = query.value(8).toString();
    log.setUp.isBotGame = query.value(9).toBool();
    log.setUp.botMode = botModeFromName(query.value(10));

    query.prepare(QStringLiteral("SELECT kind, player, value, text, bust, won_leg FROM events"
                                 " WHERE match_id = ? ORDER BY seq LIMIT ?"));
    query.addBindValue(matchId);
    // One row more than the limit is asked for, so that a log of exactly 20000 events loads while
    // a 20001st row shows up and is refused below.
    query.addBindValue(kMaxEvents + 1);
    if (!query.exec()) {
        return std::nullopt;
    }
    while (query.next()) {
        const int kind = query.value(0).toInt();
        // Checked before the cast, as replay() switches over the kinds without a default. One
        // unknown kind refuses the whole log: skipping it would apply the later events to a
        // different state.
        if (kind < int(Kind::turn) || kind > int(Kind::legContinued)) {
            return std::nullopt;
        }
        if (log.events.size() == kMaxEvents) {
            return std::nullopt; // no evening's match: not replayed, so nothing waits on it
        }
        log.events.append(Event{static_cast<Kind>(kind), query.value(1).toInt(),
                                query.value(2).toLongLong(), query.value(3).toString(),
                                query.value(4).toBool(), query.value(5).toBool()});
    }
    return log;
}

void MatchLog::replay(GameState& state, ViewContext* view) const {
    // Filled only by a last event that won a leg, and only with a view; that turn is then still
    // missing from the state when the loop ends.
    std::optional<qint64> openLegWin;
    {
        // Blocks the state's signals up to the closing brace, so the single operation after the
        // block is the one observers hear.
        const QSignalBlocker quiet(&state);
        state.setReplaying(true);
        GamePreset preset;
        preset.startingScore = setUp.startingScore;
        preset.targetLegs = setUp.targetLegs;
        preset.targetSets = setUp.targetSets;
        preset.player1Name = setUp.player1Name;
        // The preset gets player 2's saved name; the name on display is set after loading, so the
        // order of these calls matters.
        preset.player2Name = setUp.player2SavedName;
        preset.isBotGame = setUp.isBotGame;
        preset.botMode = setUp.botMode;
        state.loadGameFromPreset(preset);
        state.setPlayerName(0, setUp.player1Name);
        state.setPlayerName(1, setUp.player2Name);
        state.setThrowRule(setUp.throwRule);

        for (qsizetype i = 0; i < events.size(); ++i) {
            const Event& event = events[i];
            switch (event.kind) {
            case Kind::turn:
                // The leg-winner notice was still open when the log ends: the turn is played
                // again below, with the view, so that the notice opens as it was.
                if (event.wonLeg && view && i == events.size() - 1) {
                    openLegWin = event.value;
                } else {
                    state.recordThrow(nullptr, event.value);
                }
                break;
            case Kind::undo:
                state.undoLastThrow();
                break;
            case Kind::rename:
                state.setPlayerName(event.player, event.text);
                break;
            case Kind::bot:
                state.toggleBot(nullptr, event.text == QLatin1String("on"),
                                botModeFromIndex(event.value));
                break;
            case Kind::throwRule:
                state.setThrowRule(throwRuleFromName(event.text));
                break;
            // Nothing to do here, but the event still counts with a view: after a winning turn it
            // makes that turn no longer the last one, so the turn is played in the loop and no
            // notice reopens.
            case Kind::legContinued:
                // Without a view, the leg was continued by the turn that won it.
                break;
            }
        }
        state.setReplaying(false);
    }
    // Exactly one branch runs, with signals and normal play back on. The open win comes first
    // because its turn has yet to be played; without a view the last branch is the one taken.
    if (openLegWin) {
        state.recordThrow(view, *openLegWin);
    } else if (view && state.isBotGame() && state.currentPlayerIndex() == 1 &&
               !state.isGameOver()) {
        // Switching the computer on again as it is starts its due turn after the pause.
        state.toggleBot(view, true, state.botMode());
    } else {
        // One notification for the whole replay: setting the rule it already has.
        state.setThrowRule(state.throwRule());
    }
}
