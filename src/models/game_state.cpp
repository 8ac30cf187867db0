#include "models/game_state.h"

#include "models/checkout.h"
#include "models/game_preset.h"

#include <QPointer>
#include <QTimer>
#include <numeric>
#include <utility>

namespace {

const QString kBotName = QStringLiteral("BOT");

qint64 sumOf(const QList<qint64>& values) {
    return std::accumulate(values.cbegin(), values.cend(), qint64{0});
}

std::optional<qint64> lastOf(const QList<qint64>& values) {
    if (values.isEmpty()) {
        return std::nullopt;
    }
    return values.constLast();
}

} // namespace

// --- Player ---

Player::Player(QString name, qint64 startingScore)
    : name(name), savedName(std::move(name)), score(startingScore), startingScore(startingScore) {}

void Player::resetForNewLeg(qint64 newStartingScore) {
    startingScore = newStartingScore;
    score = newStartingScore;
    scoreHistory.clear();
    lastScore.reset();
    dartsThrown = 0;
}

void Player::resetForNewGame() {
    resetForNewLeg(startingScore);
    legsWon = 0;
    setsWon = 0;
}

double Player::average() const {
    if (dartsThrown == 0) {
        return 0.0;
    }
    return static_cast<double>(sumOf(scoreHistory)) / static_cast<double>(dartsThrown) * 3.0;
}

// --- GameWonEventSlot ---

void GameWonEventSlot::setValue(std::optional<GameWonEvent> value) {
    if (_value == value) {
        return;
    }
    _value = std::move(value);
    emit changed();
}

// --- GameState: set-up ---

GameState::GameState(QObject* parent) : QObject(parent), _randomFactory(&makeSystemRandomSource) {}

GameState::~GameState() = default;

void GameState::setRandomSourceFactory(RandomSourceFactory factory) {
    _randomFactory = factory ? std::move(factory) : RandomSourceFactory(&makeSystemRandomSource);
}

void GameState::_notify() {
    if (!_isDisposed) {
        emit changed();
    }
}

void GameState::_beginMatch() {
    // A bust pause or leg-winner notice still running for the previous match finds the
    // pending flag cleared when it ends, and books nothing.
    _turnPending = false;
    _legNumber = 0;
    _turns1.clear();
    _turns2.clear();
}

void GameState::startNewGame(qint64 targetLegs, qint64 targetSets) {
    _targetLegs = targetLegs;
    _targetSets = targetSets;
    _player1.resetForNewGame();
    _player2.resetForNewGame();
    if (!_isBotGame) {
        _player2.savedName = _player2.name;
    }
    _currentPlayerIndex = 0;
    _isGameOver = false;
    _beginMatch();
    _gameWonEvent.setValue(std::nullopt);
    emit matchStarted();
    _notify();
}

void GameState::setStartingScore(qint64 score, qint64 targetLegs, qint64 targetSets) {
    _startingScore = score;
    _player1.startingScore = score;
    _player2.startingScore = score;
    startNewGame(targetLegs, targetSets);
}

void GameState::startNewGameWithScore(qint64 score) {
    setStartingScore(score, 0, 0);
}

void GameState::setupPlayersAndStartGame() {
    _isBotGame = false;
    _botMode.reset();
    startNewGame(_targetLegs, _targetSets);
    _player1.name = QStringLiteral("Player 1");
    _player2.name = QStringLiteral("Player 2");
    _player2.savedName = _player2.name;
    emit matchStarted();
    _notify();
}

void GameState::setThrowRule(ThrowRule rule) {
    _throwRule = rule;
    emit throwRuleChanged();
    _notify();
}

void GameState::setPlayerName(int index, const QString& name) {
    Player& player = _mutablePlayer(index);
    if (player.name == name) {
        return;
    }
    player.name = name;
    if (index != 0 && !_isBotGame) {
        player.savedName = name;
    }
    emit playerRenamed(index, name);
    _notify();
}

QString GameState::getPlayerName(int index) const {
    return player(index).name;
}

void GameState::loadGameFromPreset(const GamePreset& preset) {
    _startingScore = preset.startingScore;
    _targetLegs = preset.targetLegs;
    _targetSets = preset.targetSets;
    _isBotGame = preset.isBotGame;
    _botMode = preset.botMode;
    _player1.name = preset.player1Name;
    _player2.name = preset.isBotGame ? kBotName : preset.player2Name;
    _player1.startingScore = preset.startingScore;
    _player2.startingScore = preset.startingScore;
    _player1.resetForNewGame();
    _player2.resetForNewGame();
    _player2.savedName = preset.player2Name;
    _currentPlayerIndex = 0;
    _isGameOver = false;
    _beginMatch();
    _gameWonEvent.setValue(std::nullopt);
    emit matchStarted();
    emit presetLoaded();
    _notify();
}

void GameState::dispose() {
    _isDisposed = true;
    disconnect(this, &GameState::changed, nullptr, nullptr);
    disconnect(&_gameWonEvent, &GameWonEventSlot::changed, nullptr, nullptr);
}

// --- GameState: play ---

void GameState::recordThrow(ViewContext* context, qint64 total) {
    if (total < 0 || total > kMaxTurnTotal || _isGameOver || _isDisposed || _turnPending) {
        return;
    }
    const ViewContextRef view(context);
    const int thrower = _currentPlayerIndex;
    Player& thrown = _mutablePlayer(thrower);
    const qint64 before = thrown.score;
    const qint64 after = before - total;
    thrown.lastScore = total;
    thrown.dartsThrown += 3;

    const bool bust = after < 0 || after == 1 ||
                      (after == 0 && (before > kHighestFinish || isNoCheckoutTotal(before)));
    if (bust) {
        if ((_isBotGame && thrower == 1) || _replaying) {
            _bookBust(view, thrower, total);
            return;
        }
        if (ViewContext* target = view.get()) {
            target->showBustDialog(player(1 - thrower).name, thrown.name);
        }
        emit bustShown(thrower, total);
        const std::uint64_t wait = _beginWait();
        QTimer::singleShot(_bustPause, this, [this, view, wait, thrower, total] {
            if (_isDisposed) {
                return;
            }
            if (ViewContext* target = view.get()) {
                target->closeTopmostAboveRoot();
            }
            if (_endWait(wait)) {
                _bookBust(view, thrower, total);
            }
        });
        return;
    }

    thrown.score = after;
    thrown.scoreHistory.append(total);
    _mutableTurns(thrower).append(
        TurnRecord{total, false, after == 0, _legNumber, _isBotGame && thrower == 1});
    emit turnBooked(thrower, total, false);
    if (after == 0) {
        _handleLegWin(view);
        return;
    }
    _switchPlayer(view);
    _notify();
}

std::uint64_t GameState::_beginWait() {
    _turnPending = true;
    return ++_waitSerial;
}

bool GameState::_endWait(std::uint64_t wait) {
    // A new match (which clears the pending flag) or a second completion finds nothing to do.
    if (!_turnPending || wait != _waitSerial) {
        return false;
    }
    _turnPending = false;
    return true;
}

void GameState::_bookBust(ViewContextRef context, int thrower, qint64 total) {
    Player& player = _mutablePlayer(thrower);
    player.scoreHistory.append(0);
    _mutableTurns(thrower).append(
        TurnRecord{total, true, false, _legNumber, _isBotGame && thrower == 1});
    emit turnBooked(thrower, total, true);
    _switchPlayer(context);
    _notify();
}

void GameState::_handleLegWin(ViewContextRef context) {
    const int winnerIndex = _currentPlayerIndex;
    _lastLegWinnerIndex = winnerIndex;
    Player& winner = _mutablePlayer(winnerIndex);
    winner.legsWon += 1;
    const bool completesSet = _targetSets > 0 && winner.legsWon >= _targetLegs;

    if (_checkForGameWin(completesSet)) {
        _isGameOver = true;
        if (completesSet) {
            winner.setsWon += 1;
        }
        _gameWonEvent.setValue(GameWonEvent{winner.name, _player1.name, _player2.name,
                                            _player1.setsWon, _player2.setsWon, _player1.legsWon,
                                            _player2.legsWon, ++_eventSerial});
        _notify();
        _notify(); // the turn's own notification
        return;
    }

    const qint64 setsAfter = _player1.setsWon + _player2.setsWon + (completesSet ? 1 : 0);
    const qint64 legsAfter = completesSet ? 0 : _player1.legsWon + _player2.legsWon;
    const Player& nextStarter = player(_nextLegStarter(setsAfter, legsAfter));

    ViewContext* target = context.get();
    if (!target) {
        // No view to show the notice: the next leg follows at once.
        _finishLegWin(context, winnerIndex, completesSet);
        return;
    }
    const std::uint64_t wait = _beginWait();
    const QPointer<GameState> self(this);
    target->showLegWinnerDialog(nextStarter.name, completesSet, winner.name,
                                [self, context, wait, winnerIndex, completesSet] {
                                    if (!self || self->_isDisposed || !self->_endWait(wait)) {
                                        return;
                                    }
                                    self->_finishLegWin(context, winnerIndex, completesSet);
                                });
}

void GameState::_finishLegWin(ViewContextRef context, int winnerIndex, bool completesSet) {
    emit legContinued();
    if (completesSet) {
        _mutablePlayer(winnerIndex).setsWon += 1;
        _player1.legsWon = 0;
        _player2.legsWon = 0;
    }
    continueGame(context.get());
    _notify(); // the turn's own notification
}

bool GameState::_checkForGameWin(bool completesSet) const {
    const Player& winner = player(_currentPlayerIndex);
    if (_targetSets > 0) {
        return winner.setsWon + (completesSet ? 1 : 0) >= _targetSets;
    }
    return _targetLegs > 0 && winner.legsWon >= _targetLegs;
}

int GameState::_nextLegStarter(qint64 totalSets, qint64 totalLegs) const {
    if (_throwRule == ThrowRule::quorlen) {
        return 1 - _lastLegWinnerIndex;
    }
    return (totalSets + totalLegs) % 2 == 0 ? 0 : 1;
}

void GameState::continueGame(ViewContext* context) {
    if (_isGameOver) {
        return;
    }
    _startNewLeg(ViewContextRef(context));
}

void GameState::_startNewLeg(ViewContextRef context) {
    _currentPlayerIndex =
        _nextLegStarter(_player1.setsWon + _player2.setsWon, _player1.legsWon + _player2.legsWon);
    _player1.resetForNewLeg(_startingScore);
    _player2.resetForNewLeg(_startingScore);
    _isGameOver = false;
    ++_legNumber;
    _notify();
    if (_isBotGame && _currentPlayerIndex == 1) {
        _handleBotTurn(context);
    }
}

void GameState::_switchPlayer(ViewContextRef context) {
    _currentPlayerIndex = 1 - _currentPlayerIndex;
    _notify();
    if (_isBotGame && _currentPlayerIndex == 1) {
        _handleBotTurn(context);
    }
}

void GameState::undoLastThrow() {
    // A turn still waiting for its bust pause or leg-winner notice is not over: taking back a
    // turn under it would hand the darts back to the player who just threw.
    if (_isGameOver || _turnPending) {
        return;
    }
    if (_isBotGame && _currentPlayerIndex == 0) {
        // The computer threw last: take back its turn and the human's turn before it.
        if (_player2.scoreHistory.isEmpty() || _player1.scoreHistory.isEmpty()) {
            _notify();
            return;
        }
        for (int index : {0, 1}) {
            Player& player = _mutablePlayer(index);
            player.scoreHistory.removeLast();
            player.dartsThrown -= 3;
            player.score = player.startingScore - sumOf(player.scoreHistory);
            player.lastScore = lastOf(player.scoreHistory);
            QList<TurnRecord>& turns = _mutableTurns(index);
            if (!turns.isEmpty()) {
                turns.removeLast();
            }
        }
        _currentPlayerIndex = 0;
        emit turnUndone();
        _notify();
        return;
    }

    const int lastThrower = 1 - _currentPlayerIndex;
    Player& player = _mutablePlayer(lastThrower);
    if (player.scoreHistory.isEmpty()) {
        _notify();
        return;
    }
    player.score += player.scoreHistory.takeLast();
    player.dartsThrown -= 3;
    player.lastScore = lastOf(player.scoreHistory);
    QList<TurnRecord>& turns = _mutableTurns(lastThrower);
    if (!turns.isEmpty()) {
        turns.removeLast();
    }
    _currentPlayerIndex = lastThrower;
    emit turnUndone();
    _notify();
}

double GameState::getPlayerAverage(int index) const {
    return player(index).average();
}

// --- GameState: the computer opponent ---

void GameState::toggleBot(ViewContext* context, bool on, std::optional<BotMode> botMode) {
    _isBotGame = on;
    _botMode = on ? botMode : std::nullopt;
    if (on) {
        if (_player2.name != kBotName) {
            _player2.savedName = _player2.name;
        }
        _player2.name = kBotName;
        if (_currentPlayerIndex == 1) {
            _handleBotTurn(ViewContextRef(context));
        }
    } else {
        _player2.name = _player2.savedName;
        ++_botSerial;
    }
    emit botToggled();
    _notify();
}

bool GameState::_botIsToThrow() const {
    return !_isGameOver && _isBotGame && _currentPlayerIndex == 1;
}

void GameState::_handleBotTurn(ViewContextRef context) {
    if (!_botIsToThrow() || _replaying) {
        return;
    }
    // Only the latest pause throws: one left over from before the computer was switched off
    // and on again would throw before this one has run its full length.
    const std::uint64_t pause = ++_botSerial;
    QTimer::singleShot(_botPause, this, [this, context, pause] {
        // The menus stay usable during the pause: the match may have been decided or
        // restarted, the computer switched off, or the turn handed back by an undo.
        if (_isDisposed || pause != _botSerial || !_botIsToThrow() || _turnPending) {
            return;
        }
        recordThrow(context.get(), _calculateBotThrow());
    });
}

qint64 GameState::_calculateBotThrow() {
    if (!_botMode) {
        return 0;
    }
    std::unique_ptr<RandomSource> random = _randomFactory();
    if (!random) {
        random = makeSystemRandomSource();
    }
    return calculateBotThrow(_botMode, _player2.score, *random);
}
