/*
 * Drives a GameState without any window and checks turns, legs, sets, undo, averages and the
 * events it sends. A FakeViewContext stands in for the screen: it writes the notices it is asked
 * to show into a journal and answers Continue when told to, and a StateRecorder can add the
 * changed signals to that journal so their order is visible. A bust or a won leg leaves a turn
 * pending, so tests have to wait out the pause or press Continue before going on. The final test
 * plays thousands of random steps and checks the rules of the match whenever no turn is pending.
 */
#include "models/checkout.h"
#include "models/game_preset.h"
#include "models/game_state.h"
#include "support/fake_view_context.h"
#include "support/match_digest.h"
#include "support/match_play.h"
#include "support/seeded_draws.h"
#include "support/state_recorder.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <chrono>

using namespace std::chrono_literals;
using match_play::brokenInvariant;
using match_play::winLeg;

namespace {

// Long enough for a test to see the turn still waiting, short enough to be waited out in each row
// that busts.
constexpr auto kShortPause = 5ms;

// "60,41" gives {60, 41}. Empty parts are skipped, so an empty text gives an empty list and not a
// list holding 0, which would stand for a scoreless turn.
QList<qint64> parseTotals(const QString& text) {
    QList<qint64> totals;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        totals.append(part.toLongLong());
    }
    return totals;
}

// What must hold between operations beyond the Player invariants; empty when all hold.
QString brokenMatchRule(const GameState& state) {
    // The event holds a value exactly while the match is over; a new match has to clear it again.
    if (state.gameWonEvent().value().has_value() != state.isGameOver()) {
        return QStringLiteral("event and match over disagree");
    }
    // With neither target above 0 there is nothing to reach, so such a match must go on for ever.
    if (state.isGameOver() && state.targetLegs() <= 0 && state.targetSets() <= 0) {
        return QStringLiteral("continuous play decided");
    }
    for (int index : {0, 1}) {
        const Player& player = state.player(index);
        // While the leg-winner notice is open, the leg is already counted but the next one has not
        // begun, so a player may stand on the target then. That is why a pending turn is let
        // through.
        if (!state.isGameOver() && !state.isTurnPending() && state.targetLegs() > 0 &&
            player.legsWon >= state.targetLegs()) {
            return QStringLiteral("legs target reached in play");
        }
        // The turns of the leg in play close the match record, in order.
        const QList<TurnRecord>& turns = state.matchTurns(index);
        const QList<qint64>& history = player.scoreHistory;
        // The record runs over the whole match and the history covers the leg in play, so the
        // record can be longer but not shorter.
        if (turns.size() < history.size()) {
            return QStringLiteral("match record shorter than the leg");
        }
        // Lines the two lists up at their ends: with 5 turns on record and 2 in the leg, the
        // offset is 3 and records 3 and 4 are compared.
        const qsizetype offset = turns.size() - history.size();
        for (qsizetype k = 0; k < history.size(); ++k) {
            const TurnRecord& record = turns.at(offset + k);
            // A bust keeps the keyed total in the record but counts 0 in the history. The compared
            // turns must also share the last record's leg number. constLast() is safe to call here
            // because the loop runs only when the history, and so the record, has an entry.
            if ((record.bust ? 0 : record.total) != history.at(k) ||
                record.legNumber != turns.constLast().legNumber) {
                return QStringLiteral("match record differs from the leg");
            }
        }
        // Leg numbers may repeat or grow along the record, so a turn filed under an earlier leg
        // than its predecessor is out of order.
        for (qsizetype k = 1; k < turns.size(); ++k) {
            if (turns.at(k).legNumber < turns.at(k - 1).legNumber) {
                return QStringLiteral("match record out of order");
            }
        }
    }
    return {};
}

} // namespace

class TestScoring : public QObject {
    Q_OBJECT

private:
    // A fresh match per test, with pauses short enough to wait for.
    std::unique_ptr<GameState> state;
    std::unique_ptr<FakeViewContext> context;

private slots:
    void init() {
        state = std::make_unique<GameState>();
        // The bust pause has to pass for real in these tests, whereas the computer's pause of an
        // hour cannot run out, so a computer turn happens when a test records one for player 2.
        state->setBustPause(kShortPause);
        state->setBotPause(1h); // computer turns are driven by hand here
        context = std::make_unique<FakeViewContext>();
    }
    void cleanup() {
        // The match goes before the context it was given. Left to the destructor the order would
        // be the reverse, as members are destroyed from the last declared to the first.
        state.reset();
        context.reset();
    }

    // --- one turn ---

    void turnOutcome_data() {
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("outcome"); // stands, bust or won

        QTest::newRow("40 finished") << qint64{40} << qint64{40} << "won";
        QTest::newRow("170 finished") << qint64{170} << qint64{170} << "won";
        QTest::newRow("160 finished") << qint64{160} << qint64{160} << "won";
        QTest::newRow("2 finished") << qint64{2} << qint64{2} << "won";
        // Here the total equals what is left, so it would reach 0, but no three darts finish from
        // above 170 and the turn busts.
        QTest::newRow("180 above highest finish") << qint64{180} << qint64{180} << "bust";
        QTest::newRow("171 above highest finish") << qint64{171} << qint64{171} << "bust";
        // These lie below 170 and still have no finish in three darts, so being low enough is not
        // sufficient.
        for (qint64 total : {169, 168, 166, 165, 163, 162, 159}) {
            QTest::addRow("%lld no checkout", static_cast<long long>(total))
                << total << total << "bust";
        }
        // A leg has to end on a double, the smallest of which is 2. With 1 left it could not be
        // finished any more, so that busts as well.
        QTest::newRow("leaves 1") << qint64{50} << qint64{49} << "bust";
        QTest::newRow("below 0") << qint64{50} << qint64{51} << "bust";
        QTest::newRow("3 minus 2 leaves 1") << qint64{3} << qint64{2} << "bust";
        QTest::newRow("total 0") << qint64{501} << qint64{0} << "stands";
        QTest::newRow("180 from 501") << qint64{501} << qint64{180} << "stands";
        QTest::newRow("leaves 2") << qint64{50} << qint64{48} << "stands";
        // The checkout table matters only when a turn would reach 0. 169 has no finish, yet
        // scoring 60 from it simply leaves 109.
        QTest::newRow("169 not finished") << qint64{169} << qint64{60} << "stands";
    }
    void turnOutcome() {
        QFETCH(qint64, remaining);
        QFETCH(qint64, total);
        QFETCH(QString, outcome);
        // Both players start with the row's remaining points, so a single turn brings about the
        // case.
        state->startNewGameWithScore(remaining);
        // Writes into the same journal as the context, so signals and notices are compared in one
        // sequence.
        StateRecorder recorder(*state, context->sharedJournal());

        state->recordThrow(context.get(), total);

        // Held as a reference and read again after the pause, so the checks below see the live
        // player and not a copy from before.
        const Player& p1 = state->player1();
        // Holds for all three outcomes: the last score shows what was keyed, and the turn costs
        // three darts even when it counts nothing.
        QCOMPARE(p1.lastScore, std::optional<qint64>(total));
        QCOMPARE(p1.dartsThrown, qint64{3});
        if (outcome == QLatin1String("bust")) {
            // The entry names the player who throws next and then the one who bust. No changed
            // signal has come yet and the throw has not passed on.
            QCOMPARE(context->journal(), QStringList{"bust:Player 2|Player 1"});
            QVERIFY(state->isTurnPending());
            QCOMPARE(state->currentPlayerIndex(), 0);
            QTRY_VERIFY(!state->isTurnPending());
            // The notice is closed before the first changed signal, so whoever redraws on that
            // signal finds the bust settled.
            QCOMPARE(context->journal(),
                     (QStringList{"bust:Player 2|Player 1", "close:bust", "changed", "changed"}));
            QCOMPARE(p1.score, remaining);
            // The bust is booked as a turn of 0 while the last score keeps the keyed total.
            QCOMPARE(p1.scoreHistory, QList<qint64>{0});
            QCOMPARE(p1.lastScore, std::optional<qint64>(total));
            QCOMPARE(state->currentPlayerIndex(), 1);
        } else if (outcome == QLatin1String("won")) {
            // The notice comes before any changed signal. Score 0 and the counted leg can be read
            // while it is open, and Continue then resets the score and hands the start to player
            // 2.
            QCOMPARE(context->journal(), QStringList{"legWinner:Player 2|leg|Player 1"});
            QCOMPARE(p1.score, qint64{0});
            QCOMPARE(p1.legsWon, qint64{1});
            QVERIFY(context->pressContinue());
            QCOMPARE(state->player1().score, remaining);
            QCOMPARE(state->currentPlayerIndex(), 1);
        } else {
            QCOMPARE(context->journal(), (QStringList{"changed", "changed"}));
            QCOMPARE(p1.score, remaining - total);
            QCOMPARE(p1.scoreHistory, QList<qint64>{total});
            QCOMPARE(state->currentPlayerIndex(), 1);
        }
        QCOMPARE(brokenInvariant(*state), QString());
    }

    // A finish stands exactly where the checkout table knows a route.
    void finishAllowedExactlyWhereARouteExists() {
        // Tries each number from 2 up to the highest turn total, throwing exactly what is left.
        // Starting a new game every round clears the leg counted in the round before.
        for (qint64 remaining = 2; remaining <= GameState::kMaxTurnTotal; ++remaining) {
            state->startNewGameWithScore(remaining);
            // No context is passed, so there is no journal to read; the leg count tells whether
            // the finish stood.
            state->recordThrow(nullptr, remaining);
            const bool finished = state->player1().legsWon == 1;
            QVERIFY2(finished == !getCheckout(remaining).isEmpty(),
                     qPrintable(QString::number(remaining)));
        }
    }

    void refusedTurnsChangeNothing_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<qint64>("total");
        // A turn may total 0 to 180, so -1 and 181 sit directly outside the range. The remaining
        // rows use a valid 60 that is refused because of the state of the match.
        QTest::newRow("negative") << "play" << qint64{-1};
        QTest::newRow("181") << "play" << qint64{181};
        QTest::newRow("huge") << "play" << qint64{100000};
        QTest::newRow("match over") << "over" << qint64{60};
        QTest::newRow("bust pause running") << "bust" << qint64{60};
        QTest::newRow("leg winner open") << "legWon" << qint64{60};
        QTest::newRow("disposed") << "disposed" << qint64{60};
    }
    void refusedTurnsChangeNothing() {
        QFETCH(QString, situation);
        QFETCH(qint64, total);
        // One leg decides this match, so a single leg won is enough for the "over" row.
        state->setStartingScore(101, 1, 0);
        if (situation == QLatin1String("over")) {
            winLeg(*state, *context, 0);
        } else if (situation == QLatin1String("bust")) {
            // One more than the 101 left, so it busts. No event loop runs before the checks, so
            // the pause cannot end in between.
            state->recordThrow(context.get(), 102);
        } else if (situation == QLatin1String("legWon")) {
            // Two legs are needed here. With one, the finish would end the match and no leg-winner
            // notice would be waiting.
            state->startNewGame(2, 0);
            state->recordThrow(context.get(), 101);
        } else if (situation == QLatin1String("disposed")) {
            state->dispose();
        }
        // Taken after the situation is set up, so it holds whatever that changed and the
        // comparison covers the refused turn alone.
        const QString before = matchDigest(*state);
        QSignalSpy spy(state.get(), &GameState::changed);

        state->recordThrow(context.get(), total);

        // A refused turn must also be silent, because a changed signal would tell listeners that
        // something happened.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(matchDigest(*state), before);
    }

    // --- legs, sets and the match ---

    void matchProgression_data() {
        QTest::addColumn<qint64>("targetLegs");
        QTest::addColumn<qint64>("targetSets");
        QTest::addColumn<QString>("winners");     // leg winners in order, 1 or 2
        QTest::addColumn<int>("decidingLeg");     // 1-based; 0 when the match goes on
        QTest::addColumn<QString>("notices");     // kind of each leg-winner notice: l or s
        QTest::addColumn<QList<qint64>>("final"); // p1 legs, p2 legs, p1 sets, p2 sets

        // Takes the targets from the format options themselves, so these rows follow the formats
        // the game really offers. It returns the row so that the other columns can be streamed on.
        auto row = [](const char* name, MatchTargets targets) -> QTestData& {
            return QTest::newRow(name) << targets.targetLegs << targets.targetSets;
        };
        row("continuous", targetsOf(MatchFormatOptions::continuous))
            << "1212121211" << 0 << "llllllllll" << QList<qint64>{6, 4, 0, 0};
        // Eight legs but seven notices: the deciding leg opens no leg-winner notice, as the match
        // is over with it.
        row("first to 5 legs, 5-3", targetsOf(MatchFormatOptions::firstTo5Legs))
            << "11122211" << 8 << "lllllll" << QList<qint64>{5, 3, 0, 0};
        row("first to 7 legs", targetsOf(MatchFormatOptions::firstTo7Legs))
            << "22222212" << 8 << "lllllll" << QList<qint64>{1, 7, 0, 0};
        row("best of 1 set, 3-2", targetsOf(MatchFormatOptions::bestOf1Set))
            << "12121" << 5 << "llll" << QList<qint64>{3, 2, 1, 0};
        // Player 1 takes the first set 3-1 and player 2 the next two, 3-0 and 3-1. The leg that
        // closes a set gives "s" in place of "l", and the final legs, 1 and 3, are those of the
        // last set alone.
        row("best of 3 sets", targetsOf(MatchFormatOptions::bestOf3Sets))
            << "1211 222 2122" << 11 << "llls lls lll" << QList<qint64>{1, 3, 1, 2};
        row("best of 5 sets", targetsOf(MatchFormatOptions::bestOf5Sets))
            << "111 12122 111 111" << 14 << "lls lllls lls ll" << QList<qint64>{3, 0, 3, 1};
        // The seventh winner is surplus: the match ends with leg 6, and the test then throws once
        // more to see that turn ignored.
        QTest::newRow("custom 4 legs")
            << qint64{4} << qint64{0} << "2122122" << 6 << "lllll" << QList<qint64>{2, 4, 0, 0};
        // Without a legs target but with one for sets, a single leg wins a set. The final 1 and 0
        // legs are those of the deciding set.
        QTest::newRow("custom 0 legs, 2 sets")
            << qint64{0} << qint64{2} << "1211" << 3 << "ss" << QList<qint64>{1, 0, 2, 1};
        QTest::newRow("custom 2 legs, 1 set")
            << qint64{2} << qint64{1} << "122" << 3 << "ll" << QList<qint64>{1, 2, 0, 1};
        // Targets below 0 act like 0, so six legs in a row decide nothing.
        QTest::newRow("negative targets are continuous")
            << qint64{-1} << qint64{-1} << "111111" << 0 << "llllll" << QList<qint64>{6, 0, 0, 0};
    }
    void matchProgression() {
        QFETCH(qint64, targetLegs);
        QFETCH(qint64, targetSets);
        QFETCH(QString, winners);
        QFETCH(int, decidingLeg);
        QFETCH(QString, notices);
        // The spaces only mark the sets for the reader and would otherwise be taken for legs.
        winners.remove(QLatin1Char(' '));
        notices.remove(QLatin1Char(' '));
        QFETCH(QList<qint64>, final);

        state->setStartingScore(101, targetLegs, targetSets);
        // Listens from before the first leg, so a match reported too early is counted too.
        QSignalSpy wonSpy(&state->gameWonEvent(), &GameWonEventSlot::changed);
        QString shown;
        for (int leg = 1; leg <= winners.size(); ++leg) {
            if (state->isGameOver()) {
                // Turns after the deciding leg are ignored.
                state->recordThrow(context.get(), 60);
                break;
            }
            // Winners are written 1 or 2 while the match counts players from 0.
            const int winner = winners.at(leg - 1).digitValue() - 1;
            // Emptied for each leg, or the notices of earlier legs would be added to the text
            // again.
            context->clearJournal();
            winLeg(*state, *context, winner);
            for (const QString& entry : context->journal()) {
                if (entry.startsWith(QLatin1String("legWinner:"))) {
                    // In "legWinner:Player 2|leg|Player 1" the part between the bars says what was
                    // won, and its first letter goes into the text, here "l".
                    shown += entry.section(QLatin1Char('|'), 1, 1).at(0);
                }
            }
            // Checked after each leg, so a match that ends too early fails just as one that ends
            // too late. Legs count from 1, so a deciding leg of 0 means the match may not end.
            QCOMPARE(state->isGameOver(), leg == decidingLeg);
        }
        QCOMPARE(shown, notices);
        QCOMPARE(state->player1().legsWon, final.at(0));
        QCOMPARE(state->player2().legsWon, final.at(1));
        QCOMPARE(state->player1().setsWon, final.at(2));
        QCOMPARE(state->player2().setsWon, final.at(3));
        if (decidingLeg == 0) {
            QCOMPARE(wonSpy.count(), 0);
            QVERIFY(!state->gameWonEvent().value());
            return;
        }
        // Once and no more, even in the rows where a further turn was thrown after the end.
        QCOMPARE(wonSpy.count(), 1);
        const GameWonEvent event = state->gameWonEvent().value().value();
        const int winner = winners.at(decidingLeg - 1).digitValue() - 1;
        QCOMPARE(event.winnerName, state->player(winner).name);
        QCOMPARE(event.player1Name, QStringLiteral("Player 1"));
        QCOMPARE(event.player2Name, QStringLiteral("Player 2"));
        // The event carries its own copy of the tallies, which has to agree with the players'
        // counts checked above.
        QCOMPARE((QList<qint64>{event.player1Legs, event.player2Legs, event.player1Sets,
                                event.player2Sets}),
                 final);
        // The deciding leg stays on view: the winner at 0, histories kept.
        QCOMPARE(state->player(winner).score, qint64{0});
        QVERIFY(!state->player(winner).scoreHistory.isEmpty());
    }

    void startingPlayerOfEachLeg_data() {
        QTest::addColumn<ThrowRule>("rule");
        QTest::addColumn<qint64>("targetLegs");
        QTest::addColumn<qint64>("targetSets");
        QTest::addColumn<QString>("winners");
        QTest::addColumn<QString>("starters"); // first thrower of every leg, one more than winners

        // None of these rows reaches its target, because a deciding leg would leave no next leg to
        // start and no notice to continue from.
        QTest::newRow("alternate, continuous")
            << ThrowRule::alternate << qint64{0} << qint64{0} << "11221"
            << "121212";
        // Sets alternate as well as legs. After four legs simple turn-taking would give player 1
        // the fifth, but player 1 opened the first set, so player 2 opens the second, and player 1
        // the third.
        QTest::newRow("alternate, best of 3 sets, worked example")
            << ThrowRule::alternate << qint64{3} << qint64{2} << "1211 222"
            << "1212 212 1";
        QTest::newRow("alternate, set won 3-0 still hands over")
            << ThrowRule::alternate << qint64{3} << qint64{2} << "111 121"
            << "121 212 1";
        QTest::newRow("alternate, every leg a set")
            << ThrowRule::alternate << qint64{0} << qint64{5} << "1212"
            << "12121";
        // The loser of a leg starts the next: after player 1's two wins player 2 starts twice,
        // after player 2's two wins player 1 does, and the last win hands it back to player 2.
        QTest::newRow("quorlen, loser starts")
            << ThrowRule::quorlen << qint64{0} << qint64{0} << "11221"
            << "122112";
        // The third leg closes a set, and the loser still starts the next leg; a new set does not
        // bring alternation back.
        QTest::newRow("quorlen, with sets")
            << ThrowRule::quorlen << qint64{3} << qint64{2} << "1112"
            << "12221";
    }
    void startingPlayerOfEachLeg() {
        QFETCH(ThrowRule, rule);
        QFETCH(qint64, targetLegs);
        QFETCH(qint64, targetSets);
        QFETCH(QString, winners);
        QFETCH(QString, starters);
        winners.remove(QLatin1Char(' '));
        starters.remove(QLatin1Char(' '));

        // Set before the match starts, so the rule already holds for the first leg.
        state->setThrowRule(rule);
        state->setStartingScore(101, targetLegs, targetSets);
        // The first entry is noted before a leg has been played, which is why the text ends up one
        // longer than the list of winners.
        QString actual = QString::number(state->currentPlayerIndex() + 1);
        for (QChar winner : winners) {
            context->clearJournal();
            // The false leaves the notice open, so that it can be read and continued from here.
            winLeg(*state, *context, winner.digitValue() - 1, false);
            // The notice names the player who then really starts the next leg.
            const QString notice = context->journal().constLast();
            QVERIFY(context->pressContinue());
            const int starter = state->currentPlayerIndex();
            // Cuts the name out between the colon and the first bar: "legWinner:Player
            // 2|leg|Player 1" gives "Player 2".
            QCOMPARE(notice.section(QLatin1Char(':'), 1).section(QLatin1Char('|'), 0, 0),
                     state->player(starter).name);
            actual += QString::number(starter + 1);
        }
        QCOMPARE(actual, starters);
    }

    void throwRuleChangeWaitsForTheNextLeg() {
        state->startNewGameWithScore(101);
        winLeg(*state, *context, 0); // leg 2: player 2 starts under alternate
        // Player 2 goes from 101 to 81, so the rule changes in the middle of a leg that has a turn
        // in it.
        state->recordThrow(context.get(), 20);
        QSignalSpy spy(state.get(), &GameState::changed);
        state->setThrowRule(ThrowRule::quorlen);
        // Changing the rule is announced once but leaves the score and the player to throw alone.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(state->currentPlayerIndex(), 0);
        QCOMPARE(state->player2().score, qint64{81});
        // The result tells the rules apart: player 2 opened leg 2, so alternating would give leg 3
        // to player 1, while under quorlen the loser, player 2, starts.
        winLeg(*state, *context, 0); // quorlen: the loser, player 2, starts
        QCOMPARE(state->currentPlayerIndex(), 1);
    }

    // --- undo ---

    void undo_data() {
        QTest::addColumn<qint64>("startingScore");
        QTest::addColumn<qint64>("targetLegs");
        QTest::addColumn<QString>("script"); // totals, bot (computer on), c (Continue), u (undo)
        QTest::addColumn<QString>("history1");
        QTest::addColumn<QString>("history2");
        QTest::addColumn<qint64>("last1"); // -1: none
        QTest::addColumn<qint64>("last2");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("notified"); // by the final undo

        QTest::newRow("two humans, first turn") << qint64{501} << qint64{0} << "60 u"
                                                << ""
                                                << "" << qint64{-1} << qint64{-1} << 0 << true;
        QTest::newRow("two humans, player 2's turn") << qint64{501} << qint64{0} << "60 45 u"
                                                     << "60"
                                                     << "" << qint64{60} << qint64{-1} << 1 << true;
        QTest::newRow("walk back two turns") << qint64{501} << qint64{0} << "60 45 100 u u"
                                             << "60"
                                             << "" << qint64{60} << qint64{-1} << 1 << true;
        // Player 1 has 41 left and busts with 50. Taking that back removes the 0 from the history
        // and brings the earlier 60 back as last score, with nothing added to the 41.
        QTest::newRow("bust gives back no points") << qint64{101} << qint64{0} << "60 45 50 u"
                                                   << "60"
                                                   << "45" << qint64{60} << qint64{45} << 0 << true;
        QTest::newRow("bust as only turn") << qint64{101} << qint64{0} << "102 u"
                                           << ""
                                           << "" << qint64{-1} << qint64{-1} << 0 << true;
        // There is nothing to take back, yet the undo still sends its signal. That differs from an
        // undo that is refused.
        QTest::newRow("start of leg") << qint64{501} << qint64{0} << "u"
                                      << ""
                                      << "" << qint64{-1} << qint64{-1} << 0 << true;
        // The finished leg is out of reach: undo leaves the new leg as it stands, with player 2 to
        // throw.
        QTest::newRow("previous leg cannot be undone")
            << qint64{101} << qint64{0} << "101 c u"
            << ""
            << "" << qint64{-1} << qint64{-1} << 1 << true;
        // A decided match refuses undo, silently, and the winning 41 stays in the history.
        QTest::newRow("match over") << qint64{101} << qint64{1} << "60 0 41 u"
                                    << "60,41"
                                    << "0" << qint64{41} << qint64{0} << 0 << false;
        // Against the computer one undo takes back both its reply and the person's turn before it,
        // here 30 and 45, so that the person throws again.
        QTest::newRow("computer: one exchange") << qint64{501} << qint64{0} << "bot 60 100 45 30 u"
                                                << "60"
                                                << "100" << qint64{60} << qint64{100} << 0 << true;
        QTest::newRow("computer: back to the start") << qint64{501} << qint64{0} << "bot 100 45 u"
                                                     << ""
                                                     << "" << qint64{-1} << qint64{-1} << 0 << true;
        // It is the computer's turn and it has not replied to the 60, so that one turn goes and
        // the exchange before it stays.
        QTest::newRow("computer to throw: human turn taken back")
            << qint64{501} << qint64{0} << "bot 100 45 60 u"
            << "100"
            << "45" << qint64{100} << qint64{45} << 0 << true;
        // Player 2 opened this leg as the computer. Its 45 answers no turn of the person, so undo
        // must leave it alone.
        QTest::newRow("computer started, human not yet")
            << qint64{101} << qint64{0} << "101 c bot 45 u"
            << ""
            << "45" << qint64{-1} << qint64{45} << 0 << true;
        // The 60 was thrown while both were people. What counts is that the computer is on when
        // undo is pressed, so both turns go.
        QTest::newRow("computer switched on mid-exchange")
            << qint64{501} << qint64{0} << "60 bot 45 u"
            << ""
            << "" << qint64{-1} << qint64{-1} << 0 << true;
    }
    void undo() {
        QFETCH(qint64, startingScore);
        QFETCH(qint64, targetLegs);
        QFETCH(QString, script);
        QFETCH(QString, history1);
        QFETCH(QString, history2);
        QFETCH(qint64, last1);
        QFETCH(qint64, last2);
        QFETCH(int, current);
        QFETCH(bool, notified);

        state->setStartingScore(startingScore, targetLegs, 0);
        const QStringList steps = script.split(QLatin1Char(' '));
        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps.at(i);
            const bool lastStep = i == steps.size() - 1;
            // Made anew for every step, so at the last one it holds the signals of the final undo
            // alone.
            QSignalSpy spy(state.get(), &GameState::changed);
            if (step == QLatin1String("u")) {
                state->undoLastThrow();
                if (lastStep) {
                    QCOMPARE(spy.count(), notified ? 1 : 0);
                }
            } else if (step == QLatin1String("c")) {
                QVERIFY(context->pressContinue());
            } else if (step == QLatin1String("bot")) {
                state->toggleBot(context.get(), true, BotMode::beginner);
            } else {
                // Numbers are thrown for whoever is to throw, the computer's included, since its
                // own pause does not run out.
                state->recordThrow(context.get(), step.toLongLong());
                // Waits out a bust pause, but stops at an open leg-winner notice, which ends by
                // the "c" step and not by time.
                QTRY_VERIFY(!state->isTurnPending() || context->isWaitingForContinue());
            }
        }
        QCOMPARE(state->player1().scoreHistory, parseTotals(history1));
        QCOMPARE(state->player2().scoreHistory, parseTotals(history2));
        // A negative column value stands for no last score, which is different from a last score
        // of 0.
        auto lastOf = [](qint64 value) {
            return value < 0 ? std::nullopt : std::optional<qint64>(value);
        };
        QCOMPARE(state->player1().lastScore, lastOf(last1));
        QCOMPARE(state->player2().lastScore, lastOf(last2));
        QCOMPARE(state->currentPlayerIndex(), current);
        QCOMPARE(brokenInvariant(*state), QString());
        // The match record loses exactly the turns taken back.
        for (int index : {0, 1}) {
            const QList<TurnRecord>& turns = state->matchTurns(index);
            const QList<qint64>& history = state->player(index).scoreHistory;
            QVERIFY(turns.size() >= history.size());
            for (qsizetype k = 0; k < history.size(); ++k) {
                // The record may hold earlier legs in front, so it is compared from its end: its
                // last turns against the history of the leg in play.
                const TurnRecord& record = turns.at(turns.size() - history.size() + k);
                QCOMPARE(record.bust ? qint64{0} : record.total, history.at(k));
            }
        }
    }

    // A turn waiting for its bust pause or its leg-winner notice is not over yet: undo is
    // refused until it is, so that the player who bust cannot be handed the darts again.
    void undoRefusedWhileATurnWaits_data() {
        QTest::addColumn<bool>("computer");
        QTest::addColumn<QList<qint64>>("totals");   // the last one leaves the turn waiting
        QTest::addColumn<QList<qint64>>("history1"); // once the wait is over
        QTest::addColumn<int>("nextToThrow");
        // Player 1 has 41 left after 60, so the 50 busts. Once the pause is over it is booked as 0
        // and player 2 throws.
        QTest::newRow("bust pause")
            << false << QList<qint64>{60, 0, 50} << QList<qint64>{60, 0} << 1;
        QTest::newRow("bust pause against the computer")
            << true << QList<qint64>{60, 45, 50} << QList<qint64>{60, 0} << 1;
        // 60 and 41 finish the 101. After Continue the histories are empty and player 2 opens the
        // next leg.
        QTest::newRow("leg-winner notice")
            << false << QList<qint64>{60, 0, 41} << QList<qint64>{} << 1;
    }
    void undoRefusedWhileATurnWaits() {
        QFETCH(bool, computer);
        QFETCH(QList<qint64>, totals);
        QFETCH(QList<qint64>, history1);
        QFETCH(int, nextToThrow);
        state->startNewGameWithScore(101);
        if (computer) {
            state->toggleBot(context.get(), true, BotMode::beginner);
        }
        // The totals follow each other without waiting, which works because the turns before the
        // last one stand at once.
        for (qint64 total : totals) {
            state->recordThrow(context.get(), total);
        }
        // Guards the case itself: if nothing were pending, the undo would rightly be taken.
        QVERIFY(state->isTurnPending());
        const QString before = matchDigest(*state);
        QSignalSpy spy(state.get(), &GameState::changed);

        state->undoLastThrow();

        QCOMPARE(spy.count(), 0);
        QCOMPARE(matchDigest(*state), before); // scores, turns and the player to throw

        // A leg-winner notice waits for a person, so it has to be answered; a bust pause ends by
        // itself in the wait below.
        if (context->isWaitingForContinue()) {
            QVERIFY(context->pressContinue());
        }
        QTRY_VERIFY(!state->isTurnPending());
        QCOMPARE(state->player1().scoreHistory, history1);
        QCOMPARE(state->currentPlayerIndex(), nextToThrow);
        QCOMPARE(brokenInvariant(*state), QString());
        // Once the turn is over, undo is taken again.
        const qsizetype notified = spy.count();
        state->undoLastThrow();
        // One more signal than before, also in the leg-winner row, where the new leg has no turn
        // to take back.
        QCOMPARE(spy.count(), notified + 1);
    }

    void undoLeavesLegsSetsAndEventAlone() {
        state->setStartingScore(101, 3, 2);
        winLeg(*state, *context, 1);
        state->recordThrow(context.get(), 60);
        const int lastWinner = state->lastLegWinnerIndex();
        // The first undo takes back the 60. The second finds the leg empty and must not reach into
        // the leg already won, its winner or the targets.
        state->undoLastThrow();
        state->undoLastThrow();
        QCOMPARE(state->player2().legsWon, qint64{1});
        QCOMPARE(state->lastLegWinnerIndex(), lastWinner);
        QCOMPARE(state->targetLegs(), qint64{3});
        QCOMPARE(state->targetSets(), qint64{2});
    }

    // --- averages ---

    void average_data() {
        QTest::addColumn<qint64>("startingScore");
        QTest::addColumn<QString>("script"); // player 1's totals (player 2 scores 0), u: undo both
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no turn") << qint64{501} << "" << 0.0 << "0.00";
        // From 200 the player has 40 left after 60 and 100, so 50 busts. It scores 0 but its three
        // darts count: 160 points over 9 darts, times 3, is 53.33.
        QTest::newRow("60, 100 and a bust")
            << qint64{200} << "60 100 50" << (60.0 + 100.0 + 0.0) / 9.0 * 3.0 << "53.33";
        QTest::newRow("one 180") << qint64{501} << "180" << 180.0 << "180.00";
        QTest::newRow("undo of the only turn") << qint64{501} << "60 u" << 0.0 << "0.00";
        // 180 + 180 + 141 = 501 finishes the leg, and the average goes back to 0 because it covers
        // the leg in play.
        QTest::newRow("new leg starts again") << qint64{501} << "180 180 141" << 0.0 << "0.00";
    }
    void average() {
        QFETCH(qint64, startingScore);
        QFETCH(QString, script);
        QFETCH(double, expected);
        QFETCH(QString, shown);
        state->startNewGameWithScore(startingScore);
        // Leg-winner notices are answered as they open, so the row that finishes a leg goes on
        // without a Continue of its own.
        context->autoContinue = FakeViewContext::AutoContinue::synchronous;
        for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("u")) {
                // Two undos, since player 2's filler turn of 0 has to go before player 1's own.
                state->undoLastThrow();
                state->undoLastThrow();
                continue;
            }
            state->recordThrow(context.get(), step.toLongLong());
            QTRY_VERIFY(!state->isTurnPending());
            // Passes the throw back to player 1. Once the finished leg has made way for the next,
            // player 2 opens it, and the 0 goes into the new leg.
            if (state->currentPlayerIndex() == 1) {
                state->recordThrow(context.get(), 0);
            }
        }
        QCOMPARE(state->getPlayerAverage(0), expected);
        QCOMPARE(state->player1().average(), expected);
        QCOMPARE(QString::number(state->getPlayerAverage(0), 'f', 2), shown);
        // An index that is neither player's gives player 2's average instead of failing.
        QCOMPARE(state->getPlayerAverage(7), state->player2().average());
    }

    // --- random play ---

    void randomPlayKeepsTheRules_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<ThrowRule>("rule");
        QTest::addColumn<bool>("computer");
        QTest::newRow("alternate, people") << 11u << ThrowRule::alternate << false;
        QTest::newRow("quorlen, people") << 23u << ThrowRule::quorlen << false;
        QTest::newRow("alternate, computer") << 37u << ThrowRule::alternate << true;
        QTest::newRow("quorlen, computer") << 41u << ThrowRule::quorlen << true;
        QTest::newRow("alternate, computer, seed 2") << 1009u << ThrowRule::alternate << true;
    }
    void randomPlayKeepsTheRules() {
        QFETCH(quint32, seed);
        QFETCH(ThrowRule, rule);
        QFETCH(bool, computer);
        // Steers the choice of steps, while the computer's dice get their own source from the same
        // seed, so a failing row can be played again.
        QRandomGenerator rng(seed);
        // With both pauses at 0, waiting turns complete in the next passes of the event loop, and
        // the computer now throws by itself.
        state->setBustPause(0ms);
        state->setBotPause(0ms);
        state->setRandomSourceFactory(seededDice(seed));
        state->setThrowRule(rule);
        state->setStartingScore(101, 3, 2);
        if (computer) {
            state->toggleBot(context.get(), true, BotMode::professional);
        }
        // Notices stay open until a step presses Continue, so other operations also meet a match
        // that is waiting.
        context->autoContinue = FakeViewContext::AutoContinue::off;
        int legsFinished = 0;
        int matchesFinished = 0;
        // The signal may also come when the event is cleared for a new match, so it counts only
        // when there is a value.
        QObject::connect(&state->gameWonEvent(), &GameWonEventSlot::changed, state.get(),
                         [&] { matchesFinished += state->gameWonEvent().value() ? 1 : 0; });

        // Runs the event loop until nothing more happens by itself: the computer is not to throw,
        // and a pending turn, if there is one, waits for Continue. The limit of 100 passes keeps a
        // stuck match from hanging the test.
        auto settle = [&] {
            for (int spin = 0; spin < 100; ++spin) {
                const bool botToThrow =
                    state->isBotGame() && state->currentPlayerIndex() == 1 && !state->isGameOver();
                if (!botToThrow && (!state->isTurnPending() || context->isWaitingForContinue())) {
                    return;
                }
                QCoreApplication::processEvents();
            }
        };

        // Of 100 choices, 58 are throws: 35 broad ones, 20 close to what is left and 3 out of
        // range. The others undo, continue, switch the computer, change the rule or a name, start
        // again or let the match settle.
        for (int step = 0; step < 4000; ++step) {
            const int choice = static_cast<int>(rng.bounded(100));
            const qint64 remaining = state->player(state->currentPlayerIndex()).score;
            if (choice < 35) {
                // With 180 or less remaining, half of these throws are exactly the remainder.
                // Blind totals from 0 to 180 would finish a leg too rarely.
                const qint64 total = remaining <= 180 && rng.bounded(2) == 0
                                         ? remaining
                                         : static_cast<qint64>(rng.bounded(181));
                state->recordThrow(context.get(), total);
            } else if (choice < 55) {
                // The upper bound is exclusive, so with 40 left this draws 0 to 41: among them 39,
                // which leaves 1, the finish itself, and one too many.
                state->recordThrow(context.get(), static_cast<qint64>(rng.bounded(
                                                      qMin<qint64>(remaining + 2, 181))));
            } else if (choice < 58) {
                // Draws from -50 to -1 or from 181 to 680, totals that have to be refused.
                state->recordThrow(context.get(),
                                   rng.bounded(2) == 0
                                       ? -1 - static_cast<qint64>(rng.bounded(50))
                                       : 181 + static_cast<qint64>(rng.bounded(500)));
            } else if (choice < 68) {
                state->undoLastThrow();
            } else if (choice < 80) {
                // True only if a notice was open, so the counter grows with legs really continued.
                if (context->pressContinue()) {
                    ++legsFinished;
                }
            } else if (choice < 83) {
                const int mode = static_cast<int>(rng.bounded(6));
                // On in two of three cases, and one draw in six passes no level at all.
                state->toggleBot(context.get(), rng.bounded(3) != 0,
                                 mode < 5 ? std::optional(kAllBotModes[mode]) : std::nullopt);
            } else if (choice < 85) {
                state->setThrowRule(kAllThrowRules[rng.bounded(2)]);
            } else if (choice < 87) {
                // Draws 0, 1 or 2, so the index is at times one that belongs to neither player.
                state->setPlayerName(static_cast<int>(rng.bounded(3)),
                                     QStringLiteral("N%1").arg(rng.bounded(4)));
            } else if (choice < 89) {
                // Legs run from -1 to 3 and sets from -1 to 2, so continuous play, sets without a
                // legs target and negative targets all come up.
                const qint64 legs = static_cast<qint64>(rng.bounded(5)) - 1;
                const qint64 sets = static_cast<qint64>(rng.bounded(4)) - 1;
                // Goes through the different ways to begin a match, whatever state the present one
                // is in, including a turn that is still waiting.
                switch (rng.bounded(5)) {
                case 0:
                    state->startNewGame(legs, sets);
                    break;
                case 1:
                    state->setStartingScore(rng.bounded(2) == 0 ? 101 : 301, legs, sets);
                    break;
                case 2:
                    state->setupPlayersAndStartGame();
                    break;
                case 3:
                    state->startNewGameWithScore(101);
                    break;
                default:
                    state->loadGameFromPreset(GamePreset{"P", 101, "A", "B", rng.bounded(2) == 0,
                                                         BotMode::professional, legs, sets});
                    break;
                }
            } else if (choice < 92 && state->isGameOver()) {
                // Starts a decided match again with the same targets. While the match is still in
                // play, these choices fall through to settling.
                state->startNewGame(state->targetLegs(), state->targetSets());
            } else {
                settle();
            }
            // The rules are meant for the time between operations; in the middle of a turn the
            // totals may be ahead of the history, so pending states are passed over.
            if (!state->isTurnPending()) {
                const QString broken = brokenInvariant(*state) + brokenMatchRule(*state);
                // Names the step, which together with the row's seed is enough to find the place
                // again.
                QVERIFY2(broken.isEmpty(),
                         qPrintable(QStringLiteral("step %1: %2").arg(step).arg(broken)));
            }
        }
        // Shows that the run really got somewhere: had the steps all been refused, the rules above
        // would hold without having been tested.
        QVERIFY(legsFinished > 50);
        QVERIFY(matchesFinished > 5);
    }
};

// No widgets are used, so a core application is enough; it still provides the event loop that the
// pauses need.
QTEST_GUILESS_MAIN(TestScoring)
#include "test_scoring.moc"
