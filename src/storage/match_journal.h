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
// A match gets its row with its first change after the set-up, so that changing the game type
// or the names before the first throw leaves no empty matches behind.
//
// A commit that fails (a full disk) is reported once by saveFailed(); the changes that could
// not be written are kept and written with the next change that can be. While changes are
// missing the match is never presented as saved: if the missing changes cannot be written
// before the match ends, its row is marked as not resumable.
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
    bool _ensureMatch();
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
};
