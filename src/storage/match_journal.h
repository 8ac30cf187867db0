#pragma once

#include "storage/match_log.h"

#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

class GameState;
class MatchDatabase;
class ViewContext;

Q_DECLARE_LOGGING_CATEGORY(lcJournal)

// Keeps the match in play in the match database: every change the match would need to come
// back exactly is committed as it happens, in the same event-loop pass (a commit in WAL mode
// with synchronous NORMAL costs a few tens of microseconds; see the journal benchmark).
//
// A match gets its row with the first thing the players give it: a name, the computer, the
// throwing rule or a throw. Until its first throw the row holds only the set-up: it comes back
// on a resume but stays out of the history, and choosing another game drops it, so a game
// type picked and changed again leaves nothing behind.
//
// The journal also holds the match's rows in memory, so that it can always write the match
// whole. A commit that fails for a reason that can pass (a full disk, an I/O error, a busy
// file) is reported once by saveFailed(); the changes that could not be written are kept and
// written, in order and in one transaction, with the next change that can be, and once more
// when the journal is closed. Past a bound, or when a commit fails for any other reason (its
// row was deleted, a constraint refused it), what was held back is dropped and the match is
// written whole under a fresh row instead, in one transaction that also drops its old row.
// Until then the file holds the match as it stood at the last commit that succeeded: never
// half a change.
class MatchJournal : public QObject {
    Q_OBJECT
public:
    // How many statements a full disk may hold back before the match is written whole instead.
    static constexpr qsizetype kMaxBacklog = 1000;

    // The database must be open and outlive the journal.
    explicit MatchJournal(MatchDatabase& database, QObject* parent = nullptr);
    ~MatchJournal() override;

    // Starts keeping the match of state, from its present set-up; stops keeping any other.
    void attach(GameState* state);
    void detach();

    // The most recent match, when it was left in play (the application was closed or killed).
    std::optional<qint64> resumableMatch() const;
    // Brings that match back into state and goes on keeping it; false when it cannot be read.
    bool resume(qint64 matchId, GameState* state, ViewContext* view);
    // Leaves the match in the history as unfinished.
    bool markUnfinished(qint64 matchId);

    // The match being kept, once it has its row.
    std::optional<qint64> currentMatch() const { return _matchId; }
    // True while some change of the match could not be written.
    bool isBehind() const { return !_backlog.isEmpty() || _rewriteDue; }
    // How many statements wait for a disk with room again.
    qsizetype heldBack() const { return _backlog.size(); }

signals:
    // A change could not be written; sent once until a commit succeeds again.
    void saveFailed();

private:
    struct Statement {
        QString sql;
        QVariantList values;
    };
    // One row of the events table, without its match.
    struct EventRow {
        qint64 seq = 0;
        MatchLog::Kind kind = MatchLog::Kind::turn;
        int player = 0;
        QVariant value;
        QVariant text;
        bool bust = false;
        bool wonLeg = false;
        qint64 legNo = 0;
        qint64 setNo = 0;
        qint64 turnNo = 0;
        qint64 remaining = 0;
        QString label;
        bool bot = false; // a turn the computer threw
        bool undone = false;
    };
    // What the players' page counts of one player in one match: a seat, and whether the
    // computer or the person held it.
    struct Figures {
        int seat = 0;
        bool bot = false;
        QString label;
        qint64 points = 0;
        qint64 turns = 0;
        std::optional<qint64> highestFinish;
        std::optional<qint64> bestLegTurns;
        qint64 count180 = 0;
        bool won = false;
        bool operator==(const Figures&) const = default;
    };

    void _onMatchStarted();
    void _onTurnBooked(int player, qint64 total, bool bust);
    void _onBustShown(int player, qint64 total);
    void _writeTurn(int player, qint64 total, bool bust, qint64 turnNo);
    void _onTurnUndone();
    void _onRenamed(int index, const QString& name);
    void _onBotToggled();
    void _onThrowRuleChanged();
    void _onLegContinued();
    void _onGameWon();
    // The match as the engine now holds it replaces what the file holds of it, in one
    // transaction: the correction of a past turn.
    void _onTurnCorrected();
    Statement _rewrittenMatch() const;
    static bool _sameRow(const EventRow& a, const EventRow& b);

    // Gives the match its row when it has none yet; false when there is no state.
    bool _ensureMatch(MatchLog::Status status);
    // A change of the set-up before the match has its row: the row is written with it, and
    // holds the change.
    void _keepSetUp();
    void _append(EventRow row, QList<Statement> extra = {});
    Statement _insertEvent(const EventRow& row) const;
    Statement _insertMatch() const;
    Statement _labels() const;
    Statement _wonStatement() const;
    // The players' figures that changed since they were last written.
    QList<Statement> _changedFigures();
    QList<Figures> _figures() const;
    // Every statement that writes the match whole under a fresh row, dropping its old one.
    QList<Statement> _wholeMatch();
    QString _label(int index) const;
    QString _personLabel(int seat) const;
    void _setLabels();
    // Writes what is waiting and the given statements in one transaction.
    bool _commit(QList<Statement> statements);
    // Runs statements in one transaction; the error when one fails.
    std::optional<QSqlError> _run(const QList<Statement>& statements);
    std::optional<QSqlError> _exec(const Statement& statement);
    void _reportFailure(const QString& what, const QSqlError& error);
    void _scheduleCheckpoint();

    MatchDatabase& _database;
    GameState* _state = nullptr;
    QList<QMetaObject::Connection> _connections;
    QHash<QString, QSqlQuery> _prepared;

    // The match being kept, as written or to be written.
    std::optional<qint64> _matchId;
    std::optional<qint64> _idOnFile; // the row of the match that the file holds
    bool _endWritten = false;        // the file holds the match as it ended
    qint64 _nextMatchId = 1;
    qint64 _nextSeq = 0;
    MatchLog::SetUp _setUp;
    QString _startedAt;
    MatchLog::Status _status = MatchLog::Status::inPlay;
    // As last seen in this match: a new match's set-up may already show others.
    std::array<QString, 2> _seatLabels;   // the seats' names as counted ("Bot (Pro)")
    std::array<QString, 2> _personLabels; // the people's names, the computer's seat too
    bool _botHolds = false;               // the computer holds seat 2
    QString _botLabel;
    QList<EventRow> _rows;
    QList<Figures> _written; // the players' figures as last written
    // The players' figures over the first `counted` rows.
    struct Tally {
        std::map<std::pair<int, bool>, Figures> players;
        std::map<std::tuple<int, qint64, qint64>, qint64> legTurns; // a seat's turns per leg
        qsizetype counted = 0;
    };
    mutable Tally _tally;
    std::optional<QVariantList> _won;    // sets and legs of a won match
    std::array<qint64, 2> _turnCounts{}; // the engine's match turns per player, to see undos

    QList<Statement> _backlog;
    bool _rewriteDue = false; // what was held back was dropped: the match is written whole
    bool _failureReported = false;
    bool _setUpOnly = false; // the match's row holds its set-up, no throw yet
    std::optional<std::pair<int, qint64>> _shownBust; // written, its pause still running
};
