#pragma once

#include "storage/match_log.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSqlQuery>
#include <QVariantList>
#include <array>
#include <optional>

class GameState;
class MatchDatabase;
class ViewContext;

// Keeps the match in play in the match database: every change the match would need to come
// back exactly is committed as it happens, in the same event-loop pass (a commit in WAL mode
// with synchronous NORMAL costs a few tens of microseconds; see the journal benchmark).
//
// A match gets its row with the first thing the players give it: a name, the computer, the
// throwing rule or a throw. Until its first throw the row holds only the set-up: it comes back
// on a resume but stays out of the history, and choosing another game drops it, so a game
// type picked and changed again leaves nothing behind.
//
// A commit that fails (a full disk) is reported once by saveFailed(); the changes that could
// not be written are kept and written, in order and in one transaction, with the next change
// that can be, and once more when the journal is closed. Until then the file holds the match
// as it stood at the last commit that succeeded: never half a change.
class MatchJournal : public QObject {
    Q_OBJECT
public:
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
    bool isBehind() const { return !_backlog.isEmpty(); }

signals:
    // A commit failed; sent once until a commit succeeds again.
    void saveFailed();

private:
    struct Statement {
        QString sql;
        QVariantList values;
    };
    struct Turn {
        qint64 seq;
        qint64 points;
    };

    void _onMatchStarted();
    void _onTurnBooked(int player, qint64 total, bool bust);
    void _onTurnUndone();
    void _onRenamed(int index, const QString& name);
    void _onBotToggled();
    void _onThrowRuleChanged();
    void _onLegContinued();
    void _onGameWon();

    // Gives the match its row when it has none yet; false when there is no state.
    bool _ensureMatch(MatchLog::Status status);
    // A change of the set-up before the match has its row: the row is written with it, and
    // holds the change.
    void _keepSetUp();
    void _append(MatchLog::Kind kind, int player, const QVariant& value, const QVariant& text,
                 QList<Statement> extra = {});
    Statement _summary() const;
    QString _label(int index) const;
    // Writes what is waiting and the given statements in one transaction.
    bool _commit(QList<Statement> statements);
    bool _exec(const Statement& statement);
    void _scheduleCheckpoint();

    MatchDatabase& _database;
    GameState* _state = nullptr;
    QList<QMetaObject::Connection> _connections;
    QHash<QString, QSqlQuery> _prepared;

    std::optional<qint64> _matchId;
    qint64 _nextMatchId = 1;
    qint64 _nextSeq = 0;
    std::array<QList<Turn>, 2> _turns;   // turns that stand, per player, for undo and averages
    std::array<qint64, 2> _turnCounts{}; // the engine's match turns per player, to see undos
    std::array<QString, 2> _labels;      // the players' names as counted in this match
    QList<Statement> _backlog;
    bool _failureReported = false;
    bool _setUpOnly = false; // the match's row holds its set-up, no throw yet
};
