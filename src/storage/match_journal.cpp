#include "storage/match_journal.h"

#include "models/game_state.h"
#include "storage/match_database.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>
#include <numeric>
#include <utility>

namespace {

QString now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

} // namespace

MatchJournal::MatchJournal(MatchDatabase& database, QObject* parent)
    : QObject(parent), _database(database) {
    QSqlQuery query(_database.database());
    if (query.exec(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM matches")) &&
        query.next()) {
        _nextMatchId = query.value(0).toLongLong();
    }
}

MatchJournal::~MatchJournal() {
    // Changes that a full disk held back get one more chance as the application closes; the
    // failure was reported when it happened.
    if (!_backlog.isEmpty()) {
        _failureReported = true;
        _commit({});
    }
    detach();
}

void MatchJournal::attach(GameState* state) {
    detach();
    _state = state;
    if (!state) {
        return;
    }
    _connections = {
        connect(state, &GameState::matchStarted, this, &MatchJournal::_onMatchStarted),
        connect(state, &GameState::turnBooked, this, &MatchJournal::_onTurnBooked),
        connect(state, &GameState::turnUndone, this, &MatchJournal::_onTurnUndone),
        connect(state, &GameState::playerRenamed, this, &MatchJournal::_onRenamed),
        connect(state, &GameState::botToggled, this, &MatchJournal::_onBotToggled),
        connect(state, &GameState::throwRuleChanged, this, &MatchJournal::_onThrowRuleChanged),
        connect(state, &GameState::legContinued, this, &MatchJournal::_onLegContinued),
        connect(&state->gameWonEvent(), &GameWonEventSlot::changed, this,
                &MatchJournal::_onGameWon),
    };
    _matchId.reset();
    _turns = {};
    for (int i : {0, 1}) {
        _turnCounts[i] = state->matchTurns(i).size();
    }
}

void MatchJournal::detach() {
    for (const QMetaObject::Connection& connection : std::as_const(_connections)) {
        disconnect(connection);
    }
    _connections.clear();
    _state = nullptr;
}

std::optional<qint64> MatchJournal::resumableMatch() const {
    QSqlQuery query(_database.database());
    if (!query.exec(QStringLiteral("SELECT id, status FROM matches ORDER BY id DESC LIMIT 1")) ||
        !query.next()) {
        return std::nullopt;
    }
    const int status = query.value(1).toInt();
    if (status != int(MatchLog::Status::inPlay) && status != int(MatchLog::Status::setUp)) {
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

bool MatchJournal::markUnfinished(qint64 matchId) {
    // Left by an application that was closed or killed mid-leg: its figures are summed anew
    // from the turns that stand.
    static const QString sum = QStringLiteral(
        "(SELECT %1 FROM events WHERE match_id = matches.id AND kind = 1 AND undone = 0"
        " AND player = %2)");
    const QString points = QStringLiteral("COALESCE(SUM(CASE WHEN bust THEN 0 ELSE value END), 0)");
    const QString darts = QStringLiteral("3 * COUNT(*)");
    return _commit(
        {// A match with no throw yet is no match to keep.
         {QStringLiteral("DELETE FROM matches WHERE id = ? AND status = ?"),
          {matchId, int(MatchLog::Status::setUp)}},
         {QStringLiteral("UPDATE matches SET status = ?, player1_points = %1,"
                         " player1_darts = %2, player2_points = %3,"
                         " player2_darts = %4 WHERE id = ? AND status = ?")
              .arg(sum.arg(points, QStringLiteral("0")), sum.arg(darts, QStringLiteral("0")),
                   sum.arg(points, QStringLiteral("1")), sum.arg(darts, QStringLiteral("1"))),
          {int(MatchLog::Status::unfinished), matchId, int(MatchLog::Status::inPlay)}}});
}

bool MatchJournal::resume(qint64 matchId, GameState* state, ViewContext* view) {
    const std::optional<MatchLog> log = MatchLog::load(_database.database(), matchId);
    if (!log || !state) {
        return false;
    }
    QSqlQuery query(_database.database());
    query.prepare(QStringLiteral("SELECT seq, player, value, bust, undone, kind FROM events"
                                 " WHERE match_id = ? ORDER BY seq"));
    query.addBindValue(matchId);
    if (!query.exec()) {
        return false;
    }
    std::array<QList<Turn>, 2> turns;
    qint64 nextSeq = 0;
    while (query.next()) {
        nextSeq = query.value(0).toLongLong() + 1;
        const int player = query.value(1).toInt() == 0 ? 0 : 1;
        if (query.value(5).toInt() == int(MatchLog::Kind::turn) && !query.value(4).toBool()) {
            turns[player].append(Turn{query.value(0).toLongLong(),
                                      query.value(3).toBool() ? 0 : query.value(2).toLongLong()});
        }
    }
    detach();
    log->replay(*state, view);
    attach(state);
    _matchId = matchId;
    _nextSeq = nextSeq;
    _turns = turns;
    _labels = {_label(0), _label(1)};
    _setUpOnly = log->status == MatchLog::Status::setUp;
    return true;
}

QString MatchJournal::_label(int index) const {
    if (index != 0 && _state->isBotGame()) {
        return botLabel(_state->botMode());
    }
    return _state->player(index).name;
}

MatchJournal::Statement MatchJournal::_summary() const {
    // The names as last seen in this match: a new match's set-up may already show others.
    QVariantList values{now(), _labels[0], _labels[1]};
    for (const QList<Turn>& turns : _turns) {
        qint64 points = 0;
        for (const Turn& turn : turns) {
            points += turn.points;
        }
        values << points << qint64(turns.size()) * 3;
    }
    values << *_matchId;
    return {QStringLiteral("UPDATE matches SET updated_at = ?, player1_label = ?,"
                           " player2_label = ?, player1_points = ?, player1_darts = ?,"
                           " player2_points = ?, player2_darts = ? WHERE id = ?"),
            values};
}

bool MatchJournal::_ensureMatch(MatchLog::Status status) {
    if (!_state) {
        return false;
    }
    if (_matchId) {
        return true;
    }
    _setUpOnly = status == MatchLog::Status::setUp;
    _matchId = _nextMatchId++;
    _nextSeq = 0;
    _turns = {};
    _labels = {_label(0), _label(1)};
    const MatchLog::SetUp setUp = MatchLog::setUpOf(*_state);
    const QString started = now();
    _backlog.append(Statement{
        QStringLiteral("INSERT INTO matches (id, started_at, updated_at, starting_score,"
                       " target_legs, target_sets, throw_rule, player1_name, player2_name,"
                       " player2_saved_name, is_bot, bot_mode, player1_label, player2_label,"
                       " status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {*_matchId, started, started, setUp.startingScore, setUp.targetLegs, setUp.targetSets,
         valueName(setUp.throwRule), setUp.player1Name, setUp.player2Name, setUp.player2SavedName,
         setUp.isBotGame,
         setUp.botMode ? QVariant(valueName(*setUp.botMode))
                       : QVariant(QMetaType::fromType<QString>()),
         _label(0), _label(1), int(status)}});
    return true;
}

void MatchJournal::_append(MatchLog::Kind kind, int player, const QVariant& value,
                           const QVariant& text, QList<Statement> extra) {
    QList<Statement> statements{
        {QStringLiteral("INSERT INTO events (match_id, seq, kind, player, value, text)"
                        " VALUES (?, ?, ?, ?, ?, ?)"),
         {*_matchId, _nextSeq++, int(kind), player, value, text}}};
    statements += extra;
    statements.append(_summary());
    _commit(std::move(statements));
}

void MatchJournal::_onMatchStarted() {
    if (_matchId && _setUpOnly) {
        _commit({{QStringLiteral("DELETE FROM matches WHERE id = ?"), {*_matchId}}});
    } else if (_matchId) {
        // The match before was left without a winner: it stays in the history as unfinished.
        _commit({_summary(),
                 {QStringLiteral("UPDATE matches SET status = ? WHERE id = ? AND status = ?"),
                  {int(MatchLog::Status::unfinished), *_matchId, int(MatchLog::Status::inPlay)}}});
    }
    _matchId.reset();
    _turns = {};
    _turnCounts = {};
    _scheduleCheckpoint();
}

void MatchJournal::_onTurnBooked(int player, qint64 total, bool bust) {
    player = player == 0 ? 0 : 1;
    ++_turnCounts[player];
    if (!_ensureMatch(MatchLog::Status::inPlay)) {
        return;
    }
    const Player& thrower = _state->player(player);
    const qint64 seq = _nextSeq;
    const qint64 set = _state->player1().setsWon + _state->player2().setsWon + 1;
    const qint64 leg = _state->player1().legsWon + _state->player2().legsWon + 1;
    _turns[player].append(Turn{seq, bust ? 0 : total});
    QList<Statement> statements{
        {QStringLiteral("INSERT INTO events (match_id, seq, kind, player, value, bust, won_leg,"
                        " leg_no, set_no, turn_no, remaining, player_label)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {*_matchId, seq, int(MatchLog::Kind::turn), player, total, bust,
          !bust && thrower.score == 0, leg, set, qint64(thrower.scoreHistory.size()), thrower.score,
          _label(player)}},
    };
    if (std::exchange(_setUpOnly, false)) {
        statements.append({QStringLiteral("UPDATE matches SET status = ? WHERE id = ?"),
                           {int(MatchLog::Status::inPlay), *_matchId}});
    }
    ++_nextSeq;
    // One row per turn and nothing else: the match's summary row follows at the end of the
    // leg, so that a turn costs one page of the file.
    _commit(std::move(statements));
}

void MatchJournal::_onTurnUndone() {
    QList<Statement> undone;
    for (int i : {0, 1}) {
        const qint64 count = _state->matchTurns(i).size();
        if (count < _turnCounts[i] && !_turns[i].isEmpty()) {
            undone.append({QStringLiteral("UPDATE events SET undone = 1"
                                          " WHERE match_id = ? AND seq = ?"),
                           {*_matchId, _turns[i].takeLast().seq}});
        }
        _turnCounts[i] = count;
    }
    if (_matchId) {
        _append(MatchLog::Kind::undo, 0, {}, {}, undone);
    }
}

void MatchJournal::_keepSetUp() {
    if (_ensureMatch(MatchLog::Status::setUp)) {
        _commit({});
    }
}

void MatchJournal::_onRenamed(int index, const QString& name) {
    if (_matchId) {
        _labels = {_label(0), _label(1)};
        _append(MatchLog::Kind::rename, index == 0 ? 0 : 1, {}, name);
    } else {
        _keepSetUp();
    }
}

void MatchJournal::_onBotToggled() {
    if (_matchId) {
        _labels = {_label(0), _label(1)};
        const std::optional<BotMode> mode = _state->botMode();
        _append(MatchLog::Kind::bot, 1, mode ? botModeIndex(*mode) : -1,
                _state->isBotGame() ? QStringLiteral("on") : QStringLiteral("off"));
    } else {
        _keepSetUp();
    }
}

void MatchJournal::_onThrowRuleChanged() {
    if (_matchId) {
        _append(MatchLog::Kind::throwRule, 0, {}, valueName(_state->throwRule()));
    } else {
        _keepSetUp();
    }
}

void MatchJournal::_onLegContinued() {
    if (_matchId) {
        _append(MatchLog::Kind::legContinued, 0, {}, {});
        _scheduleCheckpoint();
    }
}

void MatchJournal::_scheduleCheckpoint() {
    // After the event-loop pass that shows the new leg: the sync of the file then costs the
    // players nothing.
    QTimer::singleShot(0, this, [this] {
        if (_backlog.isEmpty()) {
            QSqlQuery query(_database.database());
            query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        }
    });
}

void MatchJournal::_onGameWon() {
    const std::optional<GameWonEvent>& event = _state->gameWonEvent().value();
    if (!event || !_matchId) {
        return;
    }
    _commit({_summary(),
             {QStringLiteral("UPDATE matches SET status = ?, winner = ?, player1_sets = ?,"
                             " player1_legs = ?, player2_sets = ?, player2_legs = ?"
                             " WHERE id = ?"),
              {int(MatchLog::Status::finished), _state->lastLegWinnerIndex(), event->player1Sets,
               event->player1Legs, event->player2Sets, event->player2Legs, *_matchId}}});
}

bool MatchJournal::_exec(const Statement& statement) {
    auto found = _prepared.find(statement.sql);
    if (found == _prepared.end()) {
        QSqlQuery query(_database.database());
        if (!query.prepare(statement.sql)) {
            return false;
        }
        found = _prepared.insert(statement.sql, query);
    }
    QSqlQuery& query = found.value();
    for (qsizetype i = 0; i < statement.values.size(); ++i) {
        query.bindValue(int(i), statement.values[i]);
    }
    const bool ok = query.exec();
    query.finish();
    return ok;
}

bool MatchJournal::_commit(QList<Statement> statements) {
    _backlog += std::move(statements);
    QSqlDatabase db = _database.database();
    bool ok = db.isOpen();
    // One statement is a transaction of its own (a turn, mostly): no BEGIN and COMMIT to
    // prepare and run around it.
    const bool together = _backlog.size() > 1;
    ok = ok && (!together || db.transaction());
    for (qsizetype i = 0; ok && i < _backlog.size(); ++i) {
        ok = _exec(_backlog[i]);
    }
    ok = ok && (!together || db.commit());
    if (ok) {
        _backlog.clear();
        _failureReported = false;
        return true;
    }
    if (together) {
        db.rollback();
    }
    if (!_failureReported) {
        _failureReported = true;
        emit saveFailed();
    }
    return false;
}
