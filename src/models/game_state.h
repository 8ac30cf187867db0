#pragma once

#include "models/bot_opponent.h"
#include "models/match_options.h"
#include "models/match_record.h"
#include "models/random_source.h"
#include "models/view_context.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

// The state of one match: both players, whose turn it is, the set-up, the match-won event
// and the operations that play the match. The options that describe a match live in
// match_options.h, the computer opponent's skill model in bot_opponent.h.

struct GamePreset;

// Every turn of the match for one player, kept across legs and sets for the statistics page.
struct TurnRecord {
    qint64 total = 0;        // the total keyed in (for a bust too)
    bool bust = false;       // booked as 0
    bool wonLeg = false;     // this turn finished a leg
    qint64 legNumber = 0;    // 0 for the first leg of the match, counting on across sets
    bool byComputer = false; // thrown by the computer opponent
};

class Player {
public:
    Player(QString name, qint64 startingScore);

    QString name;
    QString savedName;
    qint64 score = 0;
    qint64 startingScore = 0;
    qint64 legsWon = 0;
    qint64 setsWon = 0;
    QList<qint64> scoreHistory;
    std::optional<qint64> lastScore;
    qint64 dartsThrown = 0;

    void resetForNewLeg(qint64 newStartingScore);
    void resetForNewGame();
    // Three-dart average of the leg in play: 0 before the first turn.
    double average() const;
};

// The match-won event: the seven fields in the order they are built.
struct GameWonEvent {
    QString winnerName;
    QString player1Name;
    QString player2Name;
    qint64 player1Sets = 0;
    qint64 player2Sets = 0;
    qint64 player1Legs = 0;
    qint64 player2Legs = 0;
    std::uint64_t serial = 0; // every newly built event differs from the one before

    bool operator==(const GameWonEvent& other) const { return serial == other.serial; }
};

// An observable slot holding nothing or one match-won event. Putting in a value that
// differs from the one held notifies the listeners synchronously, before the put returns.
class GameWonEventSlot : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<GameWonEvent>& value() const { return _value; }
    void setValue(std::optional<GameWonEvent> value);

signals:
    void changed();

private:
    std::optional<GameWonEvent> _value;
};

class GameState : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultBustPause{4800};
    static constexpr std::chrono::milliseconds kDefaultBotPause{1000};
    static constexpr qint64 kMaxTurnTotal = 180;

    explicit GameState(QObject* parent = nullptr);
    ~GameState() override;

    // --- fields, read-only for the views ---
    const Player& player1() const { return _player1; }
    const Player& player2() const { return _player2; }
    const Player& player(int index) const { return index == 0 ? _player1 : _player2; }
    int currentPlayerIndex() const { return _currentPlayerIndex; }
    qint64 startingScore() const { return _startingScore; }
    bool isBotGame() const { return _isBotGame; }
    std::optional<BotMode> botMode() const { return _botMode; }
    ThrowRule throwRule() const { return _throwRule; }
    int lastLegWinnerIndex() const { return _lastLegWinnerIndex; }
    qint64 targetLegs() const { return _targetLegs; }
    qint64 targetSets() const { return _targetSets; }
    GameWonEventSlot& gameWonEvent() { return _gameWonEvent; }
    const GameWonEventSlot& gameWonEvent() const { return _gameWonEvent; }
    bool isGameOver() const { return _isGameOver; }
    bool isDisposed() const { return _isDisposed; }
    // True while a turn waits for its bust pause or its leg-winner notice.
    bool isTurnPending() const { return _turnPending; }
    // Every turn of the match so far for one player (statistics page).
    const QList<TurnRecord>& matchTurns(int index) const { return index == 0 ? _turns1 : _turns2; }
    // The match as its set-up and every change since, in order: played again through the
    // operations below, they give this match back.
    const MatchSetUp& matchSetUp() const { return _setUp; }
    const QList<MatchChange>& matchChanges() const { return _changes; }
    // The set-up fields as they stand now.
    MatchSetUp currentSetUp() const;

    // --- match set-up ---
    // "Player 1", "Player 2" in the language chosen now. Only a new match's set-up takes it:
    // from then on a name is the match's data and stays what it is.
    static QString defaultPlayerName(int index);
    void startNewGame(qint64 targetLegs, qint64 targetSets);
    void setStartingScore(qint64 score, qint64 targetLegs, qint64 targetSets);
    void startNewGameWithScore(qint64 score);
    void setupPlayersAndStartGame();
    void setThrowRule(ThrowRule rule);
    void setPlayerName(int index, const QString& name);
    QString getPlayerName(int index) const;
    void loadGameFromPreset(const GamePreset& preset);
    void dispose();

    // --- play ---
    void recordThrow(ViewContext* context, qint64 total);
    void continueGame(ViewContext* context);
    void undoLastThrow();
    // Puts right the total of a past turn: matchTurns(playerIndex)[turnIndex] becomes total
    // and the match is played again from its changes, every later total as it was keyed (the
    // computer's as it threw them). When that changes how the turn's leg ended, the turns
    // after the leg's new end are removed. Refused (false, nothing changed) for a total
    // outside 0 to 180, a turn that does not exist, while a bust waits for its pause, and
    // once the state is disposed. A leg-winner notice that the correction leaves open opens
    // again on the context; a computer turn that is due follows after its pause.
    bool correctTurn(ViewContext* context, int playerIndex, int turnIndex, qint64 total);
    CorrectionPreview previewCorrection(int playerIndex, int turnIndex, qint64 total) const;
    void toggleBot(ViewContext* context, bool on, std::optional<BotMode> botMode = std::nullopt);
    double getPlayerAverage(int index) const;

    // --- injected pauses and dice (defaults: 4.8 s, 1 s, the system's generator) ---
    void setBustPause(std::chrono::milliseconds pause) { _bustPause = pause; }
    void setBotPause(std::chrono::milliseconds pause) { _botPause = pause; }
    void setRandomSourceFactory(RandomSourceFactory factory);

    // While a match journal is replayed, every turn comes from the journal: a bust is booked
    // at once, without its notice and pause, and the computer starts no turn of its own.
    void setReplaying(bool replaying) { _replaying = replaying; }

signals:
    void changed();

    // --- what a match journal needs to keep the match and to replay it ---
    // Each is sent once its change is made, before the change notification that shows it.
    void matchStarted();                                       // read the set-up fields
    void turnBooked(int playerIndex, qint64 total, bool bust); // a person's or the computer's
    void turnUndone();
    void playerRenamed(int index, const QString& name);
    void botToggled(); // read isBotGame() and botMode()
    void throwRuleChanged();
    void legContinued(); // the leg-winner notice is closed and the match goes on
    // A bust is on the screen; turnBooked follows for it once its notice has had its pause.
    void bustShown(int playerIndex, qint64 total);
    void presetLoaded(); // a favourite's set-up replaced the match (after matchStarted)
    // A past turn was put right: read matchSetUp() and matchChanges() for the whole match,
    // which replaces what was kept of it. Sent before the match-won event that follows from
    // it and before the change notification.
    void turnCorrected();

private:
    Player& _mutablePlayer(int index) { return index == 0 ? _player1 : _player2; }
    QList<TurnRecord>& _mutableTurns(int index) { return index == 0 ? _turns1 : _turns2; }
    void _notify();
    void _beginMatch();
    std::uint64_t _beginWait();
    bool _endWait(std::uint64_t wait);
    void _bookBust(ViewContextRef context, int thrower, qint64 total);
    // Books a won leg; sends the turn's closing notification once the leg is fully handled.
    void _handleLegWin(ViewContextRef context);
    void _finishLegWin(ViewContextRef context, int winnerIndex, bool completesSet);
    bool _checkForGameWin(bool completesSet) const;
    void _startNewLeg(ViewContextRef context);
    void _switchPlayer(ViewContextRef context);
    bool _botIsToThrow() const;
    void _handleBotTurn(ViewContextRef context);
    qint64 _calculateBotThrow();
    void _openLegWinNotice(ViewContext* target, ViewContextRef context, std::uint64_t wait,
                           int winnerIndex, bool completesSet);

    // --- the match's changes, and playing them again ---
    struct CorrectionPlan {
        QList<MatchChange> changes;
        qint64 droppedTurns = 0;
    };
    void _recordMatchStart();
    void _recordTurn(int thrower, qint64 total, bool bust, bool wonLeg);
    void _recordChange(MatchChange change);
    void _recordUndo();
    std::optional<CorrectionPlan> _planCorrection(int playerIndex, int turnIndex,
                                                  qint64 total) const;
    // Back to the set-up, with every wait of the match before cancelled.
    void _restoreSetUp();
    void _apply(const MatchChange& change, ViewContext* context);
    int _nextLegStarter(qint64 totalSets, qint64 totalLegs) const;

    Player _player1{defaultPlayerName(0), 501};
    Player _player2{defaultPlayerName(1), 501};
    int _currentPlayerIndex = 0;
    qint64 _startingScore = 501;
    bool _isBotGame = false;
    std::optional<BotMode> _botMode;
    ThrowRule _throwRule = ThrowRule::alternate;
    int _lastLegWinnerIndex = 0;
    qint64 _targetLegs = 0;
    qint64 _targetSets = 0;
    GameWonEventSlot _gameWonEvent{this};
    bool _isGameOver = false;
    bool _isDisposed = false;

    bool _turnPending = false;
    std::uint64_t _waitSerial = 0; // bumped by every bust pause and leg-winner wait
    std::uint64_t _botSerial = 0;  // bumped by every computer pause and by switching it off
    std::uint64_t _eventSerial = 0;
    qint64 _legNumber = 0;
    QList<TurnRecord> _turns1;
    QList<TurnRecord> _turns2;

    std::chrono::milliseconds _bustPause = kDefaultBustPause;
    std::chrono::milliseconds _botPause = kDefaultBotPause;
    RandomSourceFactory _randomFactory;
    bool _replaying = false;

    MatchSetUp _setUp;
    int _lastLegWinnerAtStart = 0;
    QList<MatchChange> _changes;
    std::array<QList<qsizetype>, 2> _turnChanges; // each match turn's place in _changes
    std::uint64_t _legWinWait = 0;                // the wait of the latest leg-winner notice
    // A leg won while a correction plays the match again, its notice opened once it is done.
    struct HeldLegWin {
        ViewContextRef context;
        std::uint64_t wait = 0;
        int winnerIndex = 0;
        bool completesSet = false;
    };
    std::optional<HeldLegWin> _heldLegWin;
};
