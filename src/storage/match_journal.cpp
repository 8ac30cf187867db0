/*
 * Records a game in the match database while it is played, and rebuilds a game from what was
 * recorded. GameState signals reach handlers that update the match in memory (_rows, _status,
 * _won, the labels) and then pass SQL statements to _commit(), which runs them in order after
 * those still held back. That order matters: when a match has to be written whole, _wholeMatch()
 * builds it from memory alone, so a change must be there before _commit() is called. A match gets
 * its id with its first change, in _ensureMatch(), and _idOnFile follows once a commit has
 * succeeded. Failures that may pass keep their statements for the next change; others lead to a
 * whole rewrite or, after the match's end, to the change being dropped.
 */
#include "storage/match_journal.h"

#include "models/game_state.h"
#include "storage/match_database.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

// Silent unless switched on (QT_LOGGING_RULES="quorlen.journal.warning=true"): a failure the
// player was already told about, with SQLite's own words for it.
Q_LOGGING_CATEGORY(lcJournal, "quorlen.journal", QtCriticalMsg)

namespace {

// UTC with milliseconds has a fixed width, so the text order of started_at, by which the history
// is sorted, is also the order in time.
QString now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// SQLite's primary result codes of the failures that may pass by themselves.
bool mayPass(const QSqlError& error) {
    bool known = false;
    // An extended SQLite code keeps its primary code in the low byte: 778 & 0xff = 10, an I/O
    // error. An error without a numeric code counts as one that will not pass.
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    constexpr int busy = 5, locked = 6, ioError = 10, full = 13;
    return known && (code == busy || code == locked || code == ioError || code == full);
}

QVariant nullUnless(bool present, const QVariant& value) {
    return present ? value : QVariant();
}

// Keeps "none" apart from 0: an empty value is bound as a typed null and stored as NULL.
QVariant optionalValue(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<qint64>());
}

// The columns stand in the order in which _insertEvent() lists its values; a new column has to be
// added here, there and in kMoreEventValues.
const QString kInsertEvent = QStringLiteral(
    "INSERT INTO events (match_id, seq, kind, player, value, text, bust, won_leg, leg_no,"
    " set_no, turn_no, remaining, player_label, undone)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Rows written or removed by one statement when many are.
constexpr qsizetype kRowsPerStatement = 64;
// Added to kInsertEvent once for each row after the first. A full group of 64 rows binds 64 * 14 =
// 896 values.
const QString kMoreEventValues = QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

} // namespace

// Ids are handed out from memory, starting after the highest on file or at 1 for an empty table,
// so a match has its id before its row is written. This relies on the connection's exclusive lock:
// no other instance can take an id in between.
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
    if (isBehind()) {
        // Set beforehand so that _reportFailure() logs another failure but does not emit
        // saveFailed() again.
        _failureReported = true;
        // The empty list adds nothing new; _commit() then runs the backlog, or writes the match
        // whole if that is due.
        _commit({});
    }
    detach();
}

// Follows the given game from here on, or none for a null state. Attaching writes nothing: the
// match in memory is forgotten and the next change starts a new row, unless resume() sets the ids
// afterwards.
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
        connect(state, &GameState::bustShown, this, &MatchJournal::_onBustShown),
        connect(state, &GameState::presetLoaded, this, &MatchJournal::_keepSetUp),
        connect(state, &GameState::turnCorrected, this, &MatchJournal::_onTurnCorrected),
        connect(&state->gameWonEvent(), &GameWonEventSlot::changed, this,
                &MatchJournal::_onGameWon),
    };
    _matchId.reset();
    _idOnFile.reset();
    _rows.clear();
    _tally = {};
    _written.clear();
    _won.reset();
    for (int i : {0, 1}) {
        // Starting from the game's own counts lets _onTurnUndone() recognise an undo of a turn
        // booked before the journal was attached.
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

// Looks at the newest row only: once a later match is finished or marked unfinished, an older one
// still in play is not offered.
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

// The status in each WHERE lets at most one of the two statements act: a set-up is deleted, a
// match in play becomes unfinished, and a finished match stays as it is. True means that the
// statements ran, even if no row matched.
bool MatchJournal::markUnfinished(qint64 matchId) {
    // Left by an application that was closed or killed mid-leg; its players' figures were
    // kept with every turn.
    return _commit({{QStringLiteral("DELETE FROM matches WHERE id = ? AND status = ?"),
                     {matchId, int(MatchLog::Status::setUp)}},
                    {QStringLiteral("UPDATE matches SET status = ? WHERE id = ? AND status = ?"),
                     {int(MatchLog::Status::unfinished), matchId, int(MatchLog::Status::inPlay)}}});
}

// Reads everything first and touches the game only afterwards, so a return of false leaves the
// game and the journal's attachment as they were.
bool MatchJournal::resume(qint64 matchId, GameState* state, ViewContext* view) {
    const std::optional<MatchLog> log = MatchLog::load(_database.database(), matchId);
    if (!log || !state) {
        return false;
    }
    QSqlQuery query(_database.database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT started_at FROM matches WHERE id = ?"));
    query.addBindValue(matchId);
    if (!query.exec() || !query.next()) {
        return false;
    }
    const QString startedAt = query.value(0).toString();
    query.prepare(QStringLiteral(
        "SELECT seq, kind, player, value, text, bust, won_leg, leg_no, set_no, turn_no,"
        " remaining, player_label, undone FROM events WHERE match_id = ? ORDER BY seq"));
    query.addBindValue(matchId);
    if (!query.exec()) {
        return false;
    }
    QList<EventRow> rows;
    // The events do not store whether a turn was the computer's. It is worked out by walking the
    // rows in order: the set-up gives the first state and each bot row switches it for the turns
    // that follow.
    bool botOn = log->setUp.isBotGame;
    while (query.next()) {
        EventRow row;
        row.seq = query.value(0).toLongLong();
        row.kind = static_cast<MatchLog::Kind>(query.value(1).toInt());
        row.player = query.value(2).toInt() == 0 ? 0 : 1;
        row.value = query.value(3);
        row.text = query.value(4);
        row.bust = query.value(5).toBool();
        row.wonLeg = query.value(6).toBool();
        row.legNo = query.value(7).toLongLong();
        row.setNo = query.value(8).toLongLong();
        row.turnNo = query.value(9).toLongLong();
        row.remaining = query.value(10).toLongLong();
        row.label = query.value(11).toString();
        row.undone = query.value(12).toBool();
        if (row.kind == MatchLog::Kind::bot) {
            botOn = row.text.toString() == QLatin1String("on");
        }
        row.bot = row.kind == MatchLog::Kind::turn && row.player == 1 && botOn;
        rows.append(row);
    }
    // The journal is detached during the replay, or the replayed turns would be recorded a second
    // time. attach() clears the ids and rows, so they are filled in after it.
    detach();
    log->replay(*state, view);
    attach(state);
    _matchId = matchId;
    _idOnFile = matchId;
    // Numbering goes on after the last row on file: with rows 0 to 41 the next change gets 42. A
    // number used twice would break the primary key (match_id, seq).
    _nextSeq = rows.isEmpty() ? 0 : rows.last().seq + 1;
    _setUp = log->setUp;
    _startedAt = startedAt;
    _rows = std::move(rows);
    _tally = {};
    _status = log->status;
    _setUpOnly = log->status == MatchLog::Status::setUp;
    _setLabels();
    // Written again with the next change, whatever the file holds of them now.
    _written.clear();
    return true;
}

// The first seat is always a person's; the second shows the computer's label while the computer
// plays it.
QString MatchJournal::_label(int index) const {
    if (index != 0 && _state->isBotGame()) {
        return botLabel(_state->botMode());
    }
    return _state->player(index).name;
}

// Must run after a change of name or holder and before the statements are built, since _labels()
// and _figures() read these fields. While the computer holds the second seat, the person's name
// there is the saved one. _botLabel keeps its last value when the computer leaves.
void MatchJournal::_setLabels() {
    _seatLabels = {_label(0), _label(1)};
    _personLabels = {_state->player1().name,
                     _state->isBotGame() ? _state->player2().savedName : _state->player2().name};
    _botHolds = _state->isBotGame();
    if (_botHolds) {
        _botLabel = botLabel(_state->botMode());
    }
}

// Needs _matchId to be set. The winner and the sets and legs won are not listed and take the
// table's defaults, until _wonStatement() or _rewrittenMatch() fills them.
MatchJournal::Statement MatchJournal::_insertMatch() const {
    return {QStringLiteral(
                "INSERT INTO matches (id, started_at, updated_at, starting_score, target_legs,"
                " target_sets, throw_rule, player1_name, player2_name, player2_saved_name,"
                " is_bot, bot_mode, player1_label, player2_label, status)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {*_matchId, _startedAt, now(), _setUp.startingScore, _setUp.targetLegs,
             _setUp.targetSets, valueName(_setUp.throwRule), _setUp.player1Name, _setUp.player2Name,
             _setUp.player2SavedName, _setUp.isBotGame,
             _setUp.botMode ? QVariant(valueName(*_setUp.botMode))
                            : QVariant(QMetaType::fromType<QString>()),
             _seatLabels[0], _seatLabels[1], int(_status)}};
}

// The columns that describe a turn are NULL for every other kind of row, so a rename does not look
// like a turn with a score of 0.
MatchJournal::Statement MatchJournal::_insertEvent(const EventRow& row) const {
    const bool turn = row.kind == MatchLog::Kind::turn;
    return {kInsertEvent,
            {*_matchId, row.seq, int(row.kind), row.player, row.value, row.text,
             nullUnless(turn, row.bust), nullUnless(turn, row.wonLeg), nullUnless(turn, row.legNo),
             nullUnless(turn, row.setNo), nullUnless(turn, row.turnNo),
             nullUnless(turn, row.remaining), nullUnless(turn, row.label), row.undone}};
}

MatchJournal::Statement MatchJournal::_labels() const {
    // The names as last seen in this match: a new match's set-up may already show others.
    return {QStringLiteral("UPDATE matches SET updated_at = ?, player1_label = ?,"
                           " player2_label = ? WHERE id = ?"),
            {now(), _seatLabels[0], _seatLabels[1], *_matchId}};
}

MatchJournal::Statement MatchJournal::_wonStatement() const {
    QVariantList values{int(MatchLog::Status::finished)};
    // Appends the five values of _won one by one: winner, then sets and legs of the first player,
    // then those of the second. The order has to match the columns below.
    values += *_won;
    values << *_matchId;
    return {QStringLiteral("UPDATE matches SET status = ?, winner = ?, player1_sets = ?,"
                           " player1_legs = ?, player2_sets = ?, player2_legs = ?"
                           " WHERE id = ?"),
            values};
}

// Gives one entry per seat and kind of holder, person or computer. A call adds only the rows that
// came since the last one, so a turn late in a long match costs no more than an early one.
QList<MatchJournal::Figures> MatchJournal::_figures() const {
    // The turns are counted once, as they come; an undo or a new list of rows counts again.
    if (_tally.counted > _rows.size()) {
        // Fewer rows than were counted means that the list was replaced; the count starts again
        // from the first row.
        _tally = {};
    }
    for (; _tally.counted < _rows.size(); ++_tally.counted) {
        const EventRow& row = _rows[_tally.counted];
        if (row.kind != MatchLog::Kind::turn || row.undone) {
            continue;
        }
        Figures& figures = _tally.players[{row.player, row.bot}];
        const qint64 total = row.value.toLongLong();
        ++figures.turns;
        if (!row.bust) {
            figures.points += total;
            figures.count180 += total == 180 ? 1 : 0;
        }
        // Counted per seat, not per holder, and with busts: if a person throws 4 turns of a leg
        // and the computer takes over and wins it with 2 more, the computer's leg has 6 turns.
        const qint64 inLeg = ++_tally.legTurns[{row.player, row.setNo, row.legNo}];
        if (row.wonLeg) {
            // The winning turn's total is the finish. For the first leg won, value_or() supplies 0
            // or the leg's own count, so the comparison takes the new value.
            figures.highestFinish = std::max(figures.highestFinish.value_or(0), total);
            figures.bestLegTurns = std::min(figures.bestLegTurns.value_or(inLeg), inLeg);
        }
        if (row.bot) {
            // The latest turn's label stays, for the time when the computer no longer holds the
            // seat and _botLabel does not apply.
            figures.label = row.label;
        }
    }
    // Keyed by seat and by who held it; the seats' holders count as having played.
    std::map<std::pair<int, bool>, Figures> players = _tally.players;
    // The lookup alone creates an entry with zero figures where there is none. This happens in the
    // copy, so a holder without turns does not stay in the tally after leaving the seat.
    players[{0, false}];
    players[{1, _botHolds}];
    QList<Figures> list;
    for (auto& [key, figures] : players) {
        figures.seat = key.first;
        figures.bot = key.second;
        if (!figures.bot) {
            figures.label = _personLabels[figures.seat];
        } else if (_botHolds) {
            figures.label = _botLabel;
        }
        if (_won) {
            const int winner = (*_won)[0].toInt();
            // The second seat may have two entries. If the computer took it over and the seat won,
            // the computer's entry gets the win and the person's does not.
            figures.won = figures.seat == winner && (winner == 0 || figures.bot == _botHolds);
        }
        list.append(figures);
    }
    return list;
}

// Builds an insert-or-update for each player whose figures differ from those last handed out. A
// set-up gets none, as its players have not played yet.
QList<MatchJournal::Statement> MatchJournal::_changedFigures() {
    QList<Statement> statements;
    if (_setUpOnly || !_matchId) {
        return statements;
    }
    const QList<Figures> figures = _figures();
    for (const Figures& player : figures) {
        if (_written.contains(player)) {
            continue;
        }
        statements.append(
            {QStringLiteral(
                 "INSERT INTO match_players (match_id, seat, bot, label, points, turns,"
                 " highest_finish, best_leg_turns, count180, won)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (match_id, seat, bot)"
                 " DO UPDATE SET label = excluded.label, points = excluded.points,"
                 " turns = excluded.turns, highest_finish = excluded.highest_finish,"
                 " best_leg_turns = excluded.best_leg_turns, count180 = excluded.count180,"
                 " won = excluded.won"),
             {*_matchId, player.seat, player.bot, player.label, player.points, player.turns,
              optionalValue(player.highestFinish), optionalValue(player.bestLegTurns),
              player.count180, player.won}});
    }
    // Noted when the statements are built, not when they have run, so the caller must pass them to
    // _commit(). Clearing _written makes the next call give every player again.
    _written = figures;
    return statements;
}

// Builds the match anew under a fresh id from what is in memory. The old row goes first and takes
// its events and figures with it through the foreign key; the new match row comes before its
// events, which refer to it. A failed attempt uses up its id, so ids can have gaps.
QList<MatchJournal::Statement> MatchJournal::_wholeMatch() {
    QList<Statement> statements;
    if (!_matchId) {
        return statements;
    }
    if (_idOnFile) {
        statements.append({QStringLiteral("DELETE FROM matches WHERE id = ?"), {*_idOnFile}});
    }
    _matchId = _nextMatchId++;
    statements.append(_insertMatch());
    for (const EventRow& row : std::as_const(_rows)) {
        statements.append(_insertEvent(row));
    }
    _written.clear();
    statements += _changedFigures();
    if (_won) {
        statements.append(_wonStatement());
    }
    return statements;
}

// Starts a match at its first change, so a game that is opened and left alone makes no row. With a
// match already there the status argument is ignored. False means that no game is attached.
bool MatchJournal::_ensureMatch(MatchLog::Status status) {
    if (!_state) {
        return false;
    }
    if (_matchId) {
        return true;
    }
    _setUpOnly = status == MatchLog::Status::setUp;
    _status = status;
    _matchId = _nextMatchId++;
    _idOnFile.reset();
    _endWritten = false;
    _nextSeq = 0;
    _rows.clear();
    _tally = {};
    _written.clear();
    _won.reset();
    _setUp = MatchLog::setUpOf(*_state);
    _startedAt = now();
    _setLabels();
    // Only queued: the caller's _commit() writes it together with the first change, so both reach
    // the file or neither does.
    _backlog.append(_insertMatch());
    return true;
}

// Records a change that is not a turn; a match must exist. The row joins _rows before the commit,
// so a whole rewrite includes it.
void MatchJournal::_append(EventRow row, QList<Statement> extra) {
    row.seq = _nextSeq++;
    _rows.append(row);
    QList<Statement> statements{_insertEvent(row)};
    statements += extra;
    statements.append(_labels());
    statements += _changedFigures();
    _commit(std::move(statements));
}

// Closes the match before and forgets it. The new match gets no row here, but with its first
// change through _ensureMatch().
void MatchJournal::_onMatchStarted() {
    if (_matchId && _setUpOnly) {
        // A set-up that was never played is removed rather than kept as an unfinished match.
        _commit({{QStringLiteral("DELETE FROM matches WHERE id = ?"), {*_matchId}}});
    } else if (_matchId) {
        // The match before was left without a winner: it stays in the history as unfinished.
        const bool won = _status == MatchLog::Status::finished;
        if (!won) {
            // Changed in memory too, because a whole rewrite takes the status from _status and
            // does not run the UPDATE below.
            _status = MatchLog::Status::unfinished;
        }
        _commit({_labels(),
                 {QStringLiteral("UPDATE matches SET status = ? WHERE id = ? AND status = ?"),
                  {int(MatchLog::Status::unfinished), *_matchId, int(MatchLog::Status::inPlay)}}});
    }
    // A match that could not be written whole before this one began is not written now: a
    // failure that outlasts a match was reported while it was played.
    _rewriteDue = false;
    _shownBust.reset();
    _matchId.reset();
    _idOnFile.reset();
    _endWritten = false;
    _rows.clear();
    _tally = {};
    _written.clear();
    _won.reset();
    _turnCounts = {};
    _scheduleCheckpoint();
}

void MatchJournal::_onBustShown(int player, qint64 total) {
    // Kept as the notice opens, not after its pause: a match left with the notice on the
    // screen comes back with the bust booked.
    player = player == 0 ? 0 : 1;
    if (_ensureMatch(MatchLog::Status::inPlay)) {
        // The turn is not in scoreHistory yet, hence the + 1: after 3 turns the bust is number 4,
        // the same number it would get in _onTurnBooked(), where the history already holds it.
        _writeTurn(player, total, true, _state->player(player).scoreHistory.size() + 1);
        _shownBust = std::pair{player, total};
    }
}

void MatchJournal::_onTurnBooked(int player, qint64 total, bool bust) {
    player = player == 0 ? 0 : 1;
    // Counted before the early return below, since a bust written with its notice is still a turn
    // of the game, and _onTurnUndone() compares these counts.
    ++_turnCounts[player];
    // The remembered bust is cleared by the next booked bust, matching or not, so it can hold back
    // one turn at most.
    if (bust && std::exchange(_shownBust, std::nullopt) == std::pair{player, total}) {
        return; // written as its notice opened
    }
    if (_ensureMatch(MatchLog::Status::inPlay)) {
        _writeTurn(player, total, bust, _state->player(player).scoreHistory.size());
    }
}

// Writes one turn from the state the game is in now, so it has to run before a won leg or set is
// added to the score and before the next leg resets it.
void MatchJournal::_writeTurn(int player, qint64 total, bool bust, qint64 turnNo) {
    const Player& thrower = _state->player(player);
    EventRow row;
    row.seq = _nextSeq++;
    row.player = player;
    row.value = total;
    row.bust = bust;
    row.wonLeg = !bust && thrower.score == 0;
    // Sets and legs are numbered by those already won: at 1–0 in sets and 2–1 in legs, the turn
    // belongs to set 2, leg 4.
    row.setNo = _state->player1().setsWon + _state->player2().setsWon + 1;
    row.legNo = _state->player1().legsWon + _state->player2().legsWon + 1;
    row.turnNo = turnNo;
    row.remaining = thrower.score;
    row.label = _label(player);
    row.bot = player == 1 && _state->isBotGame();
    _rows.append(row);
    QList<Statement> statements{_insertEvent(row)};
    // The first turn makes a match of a set-up. The flag must fall before _changedFigures() is
    // called, which gives nothing for a set-up.
    if (std::exchange(_setUpOnly, false)) {
        _status = MatchLog::Status::inPlay;
        statements.append({QStringLiteral("UPDATE matches SET status = ? WHERE id = ?"),
                           {int(MatchLog::Status::inPlay), *_matchId}});
    }
    // The turn and its thrower's figures: the history and the players' page read the
    // figures, so they are never behind the turns.
    statements += _changedFigures();
    _commit(std::move(statements));
}

// The signal does not say whose turn was taken back, so the counts tell: from 5 and 5 to 5 and 4,
// it was the second player's. That player's last standing turn is marked as undone and stays in
// the file; an undo row follows in the same commit.
void MatchJournal::_onTurnUndone() {
    QList<Statement> undone;
    for (int i : {0, 1}) {
        const qint64 count = _state->matchTurns(i).size();
        if (count < _turnCounts[i] && _matchId) {
            for (qsizetype r = _rows.size() - 1; r >= 0; --r) {
                EventRow& row = _rows[r];
                if (row.kind == MatchLog::Kind::turn && row.player == i && !row.undone) {
                    row.undone = true;
                    // The tally can only add, so it is counted again without this turn.
                    _tally = {};
                    undone.append({QStringLiteral("UPDATE events SET undone = 1"
                                                  " WHERE match_id = ? AND seq = ?"),
                                   {*_matchId, row.seq}});
                    break;
                }
            }
        }
        _turnCounts[i] = count;
    }
    if (_matchId) {
        EventRow row;
        row.kind = MatchLog::Kind::undo;
        _append(row, undone);
    }
}

// Keeps a set-up changed before the first throw, so that it can be resumed. _ensureMatch() queues
// the row and the empty commit writes it.
void MatchJournal::_keepSetUp() {
    if (_ensureMatch(MatchLog::Status::setUp)) {
        _commit({});
    }
}

// Within a match the rename becomes a row of its own. Before one, the set-up saved by _keepSetUp()
// already holds the new name, so no event is needed.
void MatchJournal::_onRenamed(int index, const QString& name) {
    if (_matchId) {
        _setLabels();
        EventRow row;
        row.kind = MatchLog::Kind::rename;
        row.player = index == 0 ? 0 : 1;
        row.text = name;
        _append(row);
    } else {
        _keepSetUp();
    }
}

void MatchJournal::_onBotToggled() {
    if (_matchId) {
        _setLabels();
        const std::optional<BotMode> mode = _state->botMode();
        EventRow row;
        row.kind = MatchLog::Kind::bot;
        row.player = 1;
        // -1 stands for no mode. The text "on" or "off" is what resume() reads to tell whose turns
        // follow.
        row.value = mode ? botModeIndex(*mode) : -1;
        row.text = _state->isBotGame() ? QStringLiteral("on") : QStringLiteral("off");
        _append(row);
    } else {
        _keepSetUp();
    }
}

void MatchJournal::_onThrowRuleChanged() {
    if (_matchId) {
        EventRow row;
        row.kind = MatchLog::Kind::throwRule;
        row.text = valueName(_state->throwRule());
        _append(row);
    } else {
        _keepSetUp();
    }
}

void MatchJournal::_onLegContinued() {
    if (_matchId) {
        EventRow row;
        row.kind = MatchLog::Kind::legContinued;
        _append(row);
        _scheduleCheckpoint();
    }
}

// MatchDatabase switches automatic checkpoints off, so this call is what moves the log into the
// main file while the application runs. It is skipped while changes are held back. PASSIVE does
// not wait for readers.
void MatchJournal::_scheduleCheckpoint() {
    // After the event-loop pass that shows the new leg: the sync of the file then costs the
    // players nothing.
    QTimer::singleShot(0, this, [this] {
        if (!isBehind()) {
            QSqlQuery query(_database.database());
            if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"))) {
                qCWarning(lcJournal).noquote() << "checkpoint failed:" << query.lastError().text();
            }
        }
    });
}

void MatchJournal::_onGameWon() {
    const std::optional<GameWonEvent>& event = _state->gameWonEvent().value();
    // The signal also comes when the event is cleared, and then there is nothing to record.
    if (!event || !_matchId) {
        return;
    }
    // Set before the commit, because _commit() derives _endWritten from it.
    _status = MatchLog::Status::finished;
    _won = QVariantList{_state->lastLegWinnerIndex(), event->player1Sets, event->player1Legs,
                        event->player2Sets, event->player2Legs};
    QList<Statement> statements{_labels(), _wonStatement()};
    statements += _changedFigures();
    _commit(std::move(statements));
}

// Compares every field of a row. A field left out here would let _onTurnCorrected() take a changed
// row for an unchanged one and leave the old value in the file.
bool MatchJournal::_sameRow(const EventRow& a, const EventRow& b) {
    return a.seq == b.seq && a.kind == b.kind && a.player == b.player && a.value == b.value &&
           a.text == b.text && a.bust == b.bust && a.wonLeg == b.wonLeg && a.legNo == b.legNo &&
           a.setNo == b.setNo && a.turnNo == b.turnNo && a.remaining == b.remaining &&
           a.label == b.label && a.bot == b.bot && a.undone == b.undone;
}

// Rebuilds the rows from the game's own list of changes, compares them with the old ones by
// position, and writes the difference. The match keeps its id and its start time.
void MatchJournal::_onTurnCorrected() {
    if (!_ensureMatch(MatchLog::Status::inPlay)) {
        return;
    }
    _shownBust.reset();
    _setUp = _state->matchSetUp();
    _setUpOnly = false;
    if (_state->isGameOver()) {
        _status = MatchLog::Status::finished;
        _won = QVariantList{_state->lastLegWinnerIndex(), _state->player1().setsWon,
                            _state->player1().legsWon, _state->player2().setsWon,
                            _state->player2().legsWon};
    } else {
        _status = MatchLog::Status::inPlay;
        // A correction can take back the winning turn; the match is then in play again and has no
        // winner.
        _won.reset();
    }
    _setLabels();
    QList<EventRow> rows;
    _tally = {};
    _nextSeq = 0;
    // Follows the computer's level through the changes, so that each of its turns gets the label
    // of the level it was played at.
    std::optional<BotMode> mode = _setUp.botMode;
    for (const MatchChange& change : _state->matchChanges()) {
        EventRow row;
        row.seq = _nextSeq++;
        switch (change.kind) {
        case MatchChange::Kind::turn:
            row.kind = MatchLog::Kind::turn;
            row.player = change.player;
            row.value = change.total;
            row.bust = change.bust;
            row.wonLeg = change.wonLeg;
            row.legNo = change.legInSet;
            row.setNo = change.setNumber;
            row.turnNo = change.turnInLeg;
            row.remaining = change.remaining;
            row.bot = change.byComputer;
            row.label = change.byComputer ? botLabel(mode) : change.name;
            row.undone = change.undone;
            break;
        case MatchChange::Kind::undo:
            row.kind = MatchLog::Kind::undo;
            break;
        case MatchChange::Kind::rename:
            row.kind = MatchLog::Kind::rename;
            row.player = change.player;
            row.text = change.name;
            break;
        case MatchChange::Kind::bot:
            mode = change.botMode;
            row.kind = MatchLog::Kind::bot;
            row.player = 1;
            row.value = mode ? botModeIndex(*mode) : -1;
            row.text = change.botOn ? QStringLiteral("on") : QStringLiteral("off");
            break;
        case MatchChange::Kind::throwRule:
            row.kind = MatchLog::Kind::throwRule;
            row.text = valueName(change.throwRule);
            break;
        case MatchChange::Kind::legContinued:
            row.kind = MatchLog::Kind::legContinued;
            break;
        }
        rows.append(row);
    }
    // Only the rows that differ are written again: a correction early in a long match changes
    // the remaining scores of its own leg, and what follows the leg stays as it was. Rewriting
    // every row of a 1,001-turn match took some 20 ms.
    const qsizetype common = std::min(rows.size(), _rows.size());
    QVariantList gone;
    QList<qsizetype> fresh;
    for (qsizetype i = 0; i < common; ++i) {
        if (!_sameRow(rows[i], _rows[i])) {
            // An example: 40 rows before and after, with rows 10 to 14 changed. Both lists then
            // name those five, which are deleted and inserted again, and the other 35 are not
            // touched.
            gone.append(_rows[i].seq);
            fresh.append(i);
        }
    }
    // Rows beyond the old list's end are new and have nothing to delete.
    for (qsizetype i = common; i < rows.size(); ++i) {
        fresh.append(i);
    }
    // Set when the new list is shorter: with 12 rows before and 10 now, it is the number of old
    // row 10, and everything from there on is deleted at once.
    const std::optional<qint64> cut =
        common < _rows.size() ? std::optional(_rows[common].seq) : std::nullopt;
    // Replaced after the comparison, which needs the old rows, and before the statements, which
    // read the new ones.
    _rows = std::move(rows);
    for (int i : {0, 1}) {
        _turnCounts[static_cast<std::size_t>(i)] = _state->matchTurns(i).size();
    }
    // The figures are deleted first because the correction may leave a holder without any;
    // _changedFigures() writes those that remain. All deletes of events come before the inserts,
    // which use the same numbers again.
    QList<Statement> statements{
        {QStringLiteral("DELETE FROM match_players WHERE match_id = ?"), {*_matchId}},
        _rewrittenMatch(),
    };
    if (cut) {
        // The file's rows are in the order of their numbers: the removed ones are a tail.
        statements.append({QStringLiteral("DELETE FROM events WHERE match_id = ? AND seq >= ?"),
                           {*_matchId, *cut}});
    }
    // Many rows to a statement, in groups of a power of two, so that the statements prepared
    // once are few.
    const auto groupAt = [](qsizetype at, qsizetype size) {
        // Takes the largest group that still fits: 100 rows go as 64, 32 and 4. With at least one
        // row left the count cannot reach 0, and there are seven sizes in all, so _exec() caches
        // few texts.
        qsizetype count = kRowsPerStatement;
        while (count > size - at) {
            count /= 2;
        }
        return count;
    };
    for (qsizetype at = 0; at < gone.size();) {
        const qsizetype count = groupAt(at, gone.size());
        Statement remove{QStringLiteral("DELETE FROM events WHERE match_id = ? AND seq IN (?"),
                         {*_matchId}};
        remove.sql += QStringLiteral(", ?").repeated(count - 1) + QLatin1Char(')');
        remove.values += gone.mid(at, count);
        statements.append(std::move(remove));
        at += count;
    }
    for (qsizetype at = 0; at < fresh.size();) {
        const qsizetype count = groupAt(at, fresh.size());
        Statement insert = _insertEvent(_rows[fresh[at]]);
        for (qsizetype i = 1; i < count; ++i) {
            insert.sql += kMoreEventValues;
            insert.values += _insertEvent(_rows[fresh[at + i]]).values;
        }
        statements.append(std::move(insert));
        at += count;
    }
    _written.clear();
    statements += _changedFigures();
    _commit(std::move(statements));
}

// Updates the row in place. Without a winner it writes NULL and zeros, which clears the result of
// a match that was finished before the correction.
MatchJournal::Statement MatchJournal::_rewrittenMatch() const {
    const QVariant none(QMetaType::fromType<qint64>());
    return {QStringLiteral("UPDATE matches SET updated_at = ?, starting_score = ?, target_legs = ?,"
                           " target_sets = ?, throw_rule = ?, player1_name = ?, player2_name = ?,"
                           " player2_saved_name = ?, is_bot = ?, bot_mode = ?, player1_label = ?,"
                           " player2_label = ?, status = ?, winner = ?, player1_sets = ?,"
                           " player1_legs = ?, player2_sets = ?, player2_legs = ? WHERE id = ?"),
            {now(), _setUp.startingScore, _setUp.targetLegs, _setUp.targetSets,
             valueName(_setUp.throwRule), _setUp.player1Name, _setUp.player2Name,
             _setUp.player2SavedName, _setUp.isBotGame,
             _setUp.botMode ? QVariant(valueName(*_setUp.botMode))
                            : QVariant(QMetaType::fromType<QString>()),
             _seatLabels[0], _seatLabels[1], int(_status), _won ? (*_won)[0] : none,
             _won ? (*_won)[1] : QVariant(0), _won ? (*_won)[2] : QVariant(0),
             _won ? (*_won)[3] : QVariant(0), _won ? (*_won)[4] : QVariant(0), *_matchId}};
}

// Runs one statement, prepared at its first use and found again by its exact text. Returns the
// error, or nothing on success.
std::optional<QSqlError> MatchJournal::_exec(const Statement& statement) {
    auto found = _prepared.find(statement.sql);
    if (found == _prepared.end()) {
        QSqlQuery query(_database.database());
        if (!query.prepare(statement.sql)) {
            return query.lastError();
        }
        found = _prepared.insert(statement.sql, query);
    }
    QSqlQuery& query = found.value();
    for (qsizetype i = 0; i < statement.values.size(); ++i) {
        query.bindValue(int(i), statement.values[i]);
    }
    const bool ok = query.exec();
    std::optional<QSqlError> error;
    if (!ok) {
        // Copied before finish() resets the query.
        error = query.lastError();
    }
    // Resets the statement, so that it is not left open in the cache when the transaction commits.
    query.finish();
    return error;
}

// Runs the statements all or none, stopping at the first that fails. An empty list succeeds
// without touching the file.
std::optional<QSqlError> MatchJournal::_run(const QList<Statement>& statements) {
    if (!_database.database().isOpen()) {
        // This error has no SQLite code, so mayPass() answers false and the statements are not
        // kept for a retry.
        return QSqlError(QStringLiteral("the match database is closed"), {},
                         QSqlError::ConnectionError);
    }
    // One statement is a transaction of its own (a turn, mostly): no BEGIN and COMMIT to
    // prepare and run around it. BEGIN and COMMIT run as statements, so that a failed commit
    // (where a full disk shows in WAL mode) carries SQLite's own code.
    const bool together = statements.size() > 1;
    std::optional<QSqlError> error;
    if (together) {
        error = _exec({QStringLiteral("BEGIN"), {}});
    }
    for (qsizetype i = 0; !error && i < statements.size(); ++i) {
        error = _exec(statements[i]);
    }
    if (!error && together) {
        error = _exec({QStringLiteral("COMMIT"), {}});
    }
    if (error && together) {
        // Nothing of the transaction stays, whatever failed.
        QSqlQuery rollback(_database.database());
        rollback.exec(QStringLiteral("ROLLBACK"));
    }
    return error;
}

void MatchJournal::_reportFailure(const QString& what, const QSqlError& error) {
    qCWarning(lcJournal).noquote()
        << what << error.text() << QStringLiteral("[SQLite code %1]").arg(error.nativeErrorCode());
    // One signal per run of failures: the flag falls again in _commit() with the next success.
    if (!_failureReported) {
        _failureReported = true;
        emit saveFailed();
    }
}

// Writes the given statements after all that were held back, in one transaction. True means that
// nothing is waiting any more; false means that the change is held back, due with a whole rewrite,
// or dropped.
bool MatchJournal::_commit(QList<Statement> statements) {
    QList<Statement> batch;
    if (_rewriteDue) {
        // The rows in memory hold these changes already.
        batch = _wholeMatch();
    } else {
        _backlog += std::move(statements);
        // Old statements stay in front of the new ones. If a full disk stopped turn 7, the commit
        // for turn 8 runs both, in that order.
        batch = _backlog;
    }
    std::optional<QSqlError> error = _run(batch);
    if (error && !mayPass(*error) && _endWritten) {
        // A finished match was kept whole as it ended; a change after that (a rename, the
        // computer switched) that cannot be written is dropped, and a finished match the
        // player deleted from the history stays deleted.
        qCWarning(lcJournal).noquote()
            << "a change after the end of match" << *_matchId << "dropped:" << error->text();
        _backlog.clear();
        _rewriteDue = false;
        return false;
    }
    // If a rewrite was due, the batch was already the whole match, and building it again would not
    // help.
    if (error && !mayPass(*error) && !_rewriteDue && _matchId) {
        // Held back statements that can never be written (the match's row was deleted, a
        // constraint refused one) are dropped: the match is written whole under a new row.
        qCWarning(lcJournal).noquote()
            << "match" << *_matchId << "written whole after:" << error->text();
        batch = _wholeMatch();
        // Replaces the first error, so the code below judges the outcome of this second attempt.
        error = _run(batch);
    }
    _rewriteDue = false;
    if (!error) {
        _idOnFile = _matchId;
        _endWritten = _status == MatchLog::Status::finished;
        _backlog.clear();
        _failureReported = false;
        return true;
    }
    // Either error may be the one tested here: that of the first attempt or that of the rewrite.
    // The batch is kept as it was built, so a whole match that met a full disk is retried under
    // the same id.
    if (mayPass(*error) && batch.size() <= kMaxBacklog) {
        _backlog = batch;
        _reportFailure(QStringLiteral("kept back for the next change:"), *error);
    } else {
        // Past the bound, or nothing to retry: the match is written whole once it can be.
        _backlog.clear();
        // Without a match in memory there is nothing to write whole, so no rewrite is left due.
        _rewriteDue = _matchId.has_value();
        _reportFailure(QStringLiteral("not written; the match will be written whole:"), *error);
    }
    return false;
}
