/*
 * Runs a darts match between two players, the second of whom may be the computer, with legs, sets,
 * undo and the correction of a past turn. A turn enters through recordThrow, which books it as a
 * bust, a plain turn or a won leg and passes the darts on; while a bust pause or leg-winner notice
 * is open, new turns and undo are refused. Waits and computer pauses carry serial numbers, so a
 * late timer or callback does nothing. Turns and other changes are also kept in a list, which a
 * correction edits and plays again from the set-up recorded at the match's start.
 */
#include "models/game_state.h"

#include "models/checkout.h"
#include "models/game_preset.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

// Also a marker: toggleBot compares player 2's name with it to avoid saving it as the human name.
const QString kBotName = QStringLiteral("BOT");

qint64 sumOf(const QList<qint64>& values) {
    return std::accumulate(values.cbegin(), values.cend(), qint64{0});
}

// The last element of an empty list must not be read, so a player without turns gets no last
// score.
std::optional<qint64> lastOf(const QList<qint64>& values) {
    if (values.isEmpty()) {
        return std::nullopt;
    }
    return values.constLast();
}

// Leaves out the serial that _handleLegWin gives each event. A replayed win gets a new serial, and
// comparing it would make an unchanged result look like a new one.
bool sameOutcome(const std::optional<GameWonEvent>& a, const std::optional<GameWonEvent>& b) {
    if (!a || !b) {
        return a.has_value() == b.has_value();
    }
    return std::tie(a->winnerName, a->player1Name, a->player2Name, a->player1Sets, a->player2Sets,
                    a->player1Legs, a->player2Legs) ==
           std::tie(b->winnerName, b->player1Name, b->player2Name, b->player1Sets, b->player2Sets,
                    b->player1Legs, b->player2Legs);
}

} // namespace

// --- Player ---

Player::Player(QString name, qint64 startingScore)
    : name(name), savedName(std::move(name)), score(startingScore), startingScore(startingScore) {}

// Legs and sets won stay as they are. Because history and dart count are cleared together, the
// average covers the current leg only.
void Player::resetForNewLeg(qint64 newStartingScore) {
    startingScore = newStartingScore;
    score = newStartingScore;
    scoreHistory.clear();
    lastScore.reset();
    dartsThrown = 0;
}

// Goes back to the player's own startingScore, so a caller that changes the score has to assign it
// before this call.
void Player::resetForNewGame() {
    resetForNewLeg(startingScore);
    legsWon = 0;
    setsWon = 0;
}

double Player::average() const {
    if (dartsThrown == 0) {
        return 0.0;
    }
    // Points per three darts. Turns of 60 and 100 and a bust, which is booked as 0, give 160 / 9 *
    // 3 = 53.3.
    return static_cast<double>(sumOf(scoreHistory)) / static_cast<double>(dartsThrown) * 3.0;
}

// --- GameWonEventSlot ---

void GameWonEventSlot::setValue(std::optional<GameWonEvent> value) {
    if (_value == value) {
        return;
    }
    // Stored before the signal, so a listener that reads the slot sees the new value.
    _value = std::move(value);
    emit changed();
}

// --- GameState: set-up ---

GameState::GameState(QObject* parent) : QObject(parent), _randomFactory(&makeSystemRandomSource) {
    // The match a fresh state shows is played like any other, without a start of its own.
    _recordMatchStart();
}

GameState::~GameState() = default;

// The index counts from 0, so 0 gives "Player 1". The text is translated when called; a name
// already given to a player does not follow a later change of language.
QString GameState::defaultPlayerName(int index) {
    //: The name a player has until one is typed in; %1 is 1 or 2
    return QCoreApplication::translate("GameState", "Player %1").arg(index + 1);
}

void GameState::setRandomSourceFactory(RandomSourceFactory factory) {
    // An empty factory selects the system source again, so _calculateBotThrow can call the factory
    // without testing it.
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
    // These are positions in _changes and lose their meaning once that list is cleared, so the two
    // have to be emptied together.
    _turnChanges = {};
}

void GameState::startNewGame(qint64 targetLegs, qint64 targetSets) {
    // A target of 0 means no limit: with both at 0, _checkForGameWin never reports a win and the
    // match goes on leg after leg.
    _targetLegs = targetLegs;
    _targetSets = targetSets;
    _player1.resetForNewGame();
    _player2.resetForNewGame();
    if (!_isBotGame) {
        // The name to bring back when the computer is switched off later. With the computer
        // playing, name is "BOT", and copying it would lose the human name.
        _player2.savedName = _player2.name;
    }
    _currentPlayerIndex = 0;
    _isGameOver = false;
    _beginMatch();
    _gameWonEvent.setValue(std::nullopt);
    // Recorded only after the reset, since a correction replays the match from this snapshot.
    _recordMatchStart();
    emit matchStarted();
    _notify();
}

void GameState::setStartingScore(qint64 score, qint64 targetLegs, qint64 targetSets) {
    // The score is held in three places: a new match resets each player from their own
    // startingScore, while _startNewLeg reads _startingScore. All must agree before startNewGame
    // runs.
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
    _player1.name = defaultPlayerName(0);
    _player2.name = defaultPlayerName(1);
    _player2.savedName = _player2.name;
    // startNewGame took its snapshot with the former names. Without this second one a correction
    // would bring those names back.
    _recordMatchStart();
    emit matchStarted();
    _notify();
}

void GameState::setThrowRule(ThrowRule rule) {
    _throwRule = rule;
    MatchChange change;
    change.kind = MatchChange::Kind::throwRule;
    change.throwRule = rule;
    // The change keeps its place among the turns, so a replay starts earlier legs by the rule that
    // held then. The new rule is first asked for when the next leg starts.
    _recordChange(change);
    emit throwRuleChanged();
    _notify();
}

void GameState::setPlayerName(int index, const QString& name) {
    Player& player = _mutablePlayer(index);
    if (player.name == name) {
        return;
    }
    player.name = name;
    // While the computer plays, savedName keeps the human name that toggleBot restores.
    if (index != 0 && !_isBotGame) {
        player.savedName = name;
    }
    MatchChange change;
    change.kind = MatchChange::Kind::rename;
    change.player = index;
    change.name = name;
    _recordChange(change);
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
    // The preset holds the human name even for a match against the computer; it goes to savedName
    // below, ready for when the computer is switched off.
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
    _recordMatchStart();
    emit matchStarted();
    emit presetLoaded();
    _notify();
}

void GameState::dispose() {
    _isDisposed = true;
    // Cuts the listeners of this signal and of the win event. Timers still running find
    // _isDisposed set and stop.
    disconnect(this, &GameState::changed, nullptr, nullptr);
    disconnect(&_gameWonEvent, &GameWonEventSlot::changed, nullptr, nullptr);
}

// --- GameState: play ---

void GameState::recordThrow(ViewContext* context, qint64 total) {
    // A refused turn changes nothing. The pending test keeps a second turn from being entered
    // while a bust pause or leg-winner notice is open.
    if (total < 0 || total > kMaxTurnTotal || _isGameOver || _isDisposed || _turnPending) {
        return;
    }
    const ViewContextRef view(context);
    const int thrower = _currentPlayerIndex;
    Player& thrown = _mutablePlayer(thrower);
    const qint64 before = thrown.score;
    const qint64 after = before - total;
    // Set before the bust is decided: a bust also costs three darts and shows the total thrown,
    // not the 0 that is booked for it.
    thrown.lastScore = total;
    thrown.dartsThrown += 3;

    // A bust leaves less than 0, leaves 1, or reaches 0 from a score three darts cannot finish.
    // From 40, a 39 leaves 1 and busts, while a 40 wins the leg; from 169, a 169 busts because
    // there is no such finish.
    const bool bust = after < 0 || after == 1 ||
                      (after == 0 && (before > kHighestFinish || isNoCheckoutTotal(before)));
    if (bust) {
        // The computer's busts are booked without a pause. A replay cannot pause either, because
        // the next change is applied as soon as this call returns.
        if ((_isBotGame && thrower == 1) || _replaying) {
            _bookBust(view, thrower, total);
            return;
        }
        if (ViewContext* target = view.get()) {
            target->showBustDialog(player(1 - thrower).name, thrown.name);
        }
        emit bustShown(thrower, total);
        const std::uint64_t wait = _beginWait();
        // With this object as the timer's context, Qt drops the call if the state is destroyed
        // during the pause.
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

    // Score and history are updated before _recordTurn, which reads the remaining score and the
    // turn's number in the leg from them.
    thrown.score = after;
    thrown.scoreHistory.append(total);
    _mutableTurns(thrower).append(
        TurnRecord{total, false, after == 0, _legNumber, _isBotGame && thrower == 1});
    _recordTurn(thrower, total, false, after == 0);
    emit turnBooked(thrower, total, false);
    // The leg is counted only after the turn is recorded, so the record carries the set and leg in
    // which the turn was thrown.
    if (after == 0) {
        _handleLegWin(view);
        return;
    }
    _switchPlayer(view);
    _notify();
}

// Opens a wait and returns its number, which the completion hands to _endWait.
std::uint64_t GameState::_beginWait() {
    _turnPending = true;
    return ++_waitSerial;
}

// The flag alone would not be enough. If wait 4 is cut short by a new match in which wait 5 opens,
// the flag is set again, and only the number shows that the completion of 4 is out of date.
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
    // The history takes 0, so the score stands and undo has nothing to add back. The turn record
    // and the change keep the total thrown. The three darts were already counted in recordThrow.
    player.scoreHistory.append(0);
    _mutableTurns(thrower).append(
        TurnRecord{total, true, false, _legNumber, _isBotGame && thrower == 1});
    _recordTurn(thrower, total, true, false);
    emit turnBooked(thrower, total, true);
    _switchPlayer(context);
    _notify();
}

void GameState::_handleLegWin(ViewContextRef context) {
    const int winnerIndex = _currentPlayerIndex;
    _lastLegWinnerIndex = winnerIndex;
    Player& winner = _mutablePlayer(winnerIndex);
    winner.legsWon += 1;
    // Legs complete a set only in a match with sets. With a target of 3 legs, the winner's third
    // leg does.
    const bool completesSet = _targetSets > 0 && winner.legsWon >= _targetLegs;

    // Asked before setsWon is raised, which is why the set just completed is passed along.
    if (_checkForGameWin(completesSet)) {
        _isGameOver = true;
        if (completesSet) {
            winner.setsWon += 1;
        }
        // The legs are not set back to 0 on a match win, so the event shows those of the deciding
        // set: with targets of 2 sets and 3 legs, the winner has 2 and 3.
        _gameWonEvent.setValue(GameWonEvent{winner.name, _player1.name, _player2.name,
                                            _player1.setsWon, _player2.setsWon, _player1.legsWon,
                                            _player2.legsWon, ++_eventSerial});
        _notify();
        _notify(); // the turn's own notification
        return;
    }

    ViewContext* target = context.get();
    if (!target) {
        // No view to show the notice: the next leg follows at once.
        _finishLegWin(context, winnerIndex, completesSet);
        return;
    }
    const std::uint64_t wait = _beginWait();
    // Marks this wait as a leg-winner notice. _planCorrection allows a correction during such a
    // wait, but not during a bust pause.
    _legWinWait = wait;
    // During a replay the notice is only noted down; correctTurn opens it once the whole match is
    // in place and the signals are free again.
    if (_replaying) {
        _heldLegWin = HeldLegWin{context, wait, winnerIndex, completesSet};
        return;
    }
    _openLegWinNotice(target, context, wait, winnerIndex, completesSet);
}

void GameState::_openLegWinNotice(ViewContext* target, ViewContextRef context, std::uint64_t wait,
                                  int winnerIndex, bool completesSet) {
    // The notice names the next starter before the counts are brought up to date, so they are
    // worked out ahead. At 1-0 in sets, a leg that completes a set gives 2 sets and 0 legs: an
    // even sum, so player 0 starts under the alternating rule.
    const qint64 setsAfter = _player1.setsWon + _player2.setsWon + (completesSet ? 1 : 0);
    const qint64 legsAfter = completesSet ? 0 : _player1.legsWon + _player2.legsWon;
    const Player& nextStarter = player(_nextLegStarter(setsAfter, legsAfter));
    // The view may call back after the state is gone, which the guarded pointer shows. _endWait
    // makes a second call do nothing.
    const QPointer<GameState> self(this);
    target->showLegWinnerDialog(nextStarter.name, completesSet, player(winnerIndex).name,
                                [self, context, wait, winnerIndex, completesSet] {
                                    if (!self || self->_isDisposed || !self->_endWait(wait)) {
                                        return;
                                    }
                                    self->_finishLegWin(context, winnerIndex, completesSet);
                                });
}

void GameState::_finishLegWin(ViewContextRef context, int winnerIndex, bool completesSet) {
    MatchChange change;
    // Marks in the list that play went on after the won leg. correctTurn looks for this mark to
    // decide whether the notice has to open again.
    change.kind = MatchChange::Kind::legContinued;
    _recordChange(change);
    emit legContinued();
    if (completesSet) {
        // The set is counted only here, so until the notice is closed the state still shows the
        // old number of sets and the legs that completed this one.
        _mutablePlayer(winnerIndex).setsWon += 1;
        _player1.legsWon = 0;
        _player2.legsWon = 0;
    }
    continueGame(context.get());
    _notify(); // the turn's own notification
}

// Judges the player whose turn it is, so it has to run before the darts change hands. When sets
// are played, legs alone never decide the match.
bool GameState::_checkForGameWin(bool completesSet) const {
    const Player& winner = player(_currentPlayerIndex);
    if (_targetSets > 0) {
        return winner.setsWon + (completesSet ? 1 : 0) >= _targetSets;
    }
    return _targetLegs > 0 && winner.legsWon >= _targetLegs;
}

int GameState::_nextLegStarter(qint64 totalSets, qint64 totalLegs) const {
    // Under this rule the loser of the last leg starts the next. Otherwise the starts alternate by
    // sets plus legs played: 1 set and 2 legs make 3, which is odd, so player 1 starts.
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
    // The emptied histories also set the limit for undo: a turn of an earlier leg can no longer be
    // taken back.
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
    // Listeners hear of the change of player before the computer's pause begins.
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
    // With the computer to throw, the case below applies instead: the human's turn is taken back,
    // and the running pause then finds that it is no longer the computer's turn.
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
            // Worked out afresh from the turns that are left; a bust counts 0 there.
            player.score = player.startingScore - sumOf(player.scoreHistory);
            player.lastScore = lastOf(player.scoreHistory);
            QList<TurnRecord>& turns = _mutableTurns(index);
            if (!turns.isEmpty()) {
                turns.removeLast();
                // The change is marked, not removed, because removing it would shift the positions
                // held in _turnChanges.
                _changes[_turnChanges[index].takeLast()].undone = true;
            }
        }
        _currentPlayerIndex = 0;
        _recordUndo();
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
    // Adding back the booked value is enough, as a bust was booked as 0 and took nothing off.
    player.score += player.scoreHistory.takeLast();
    player.dartsThrown -= 3;
    player.lastScore = lastOf(player.scoreHistory);
    QList<TurnRecord>& turns = _mutableTurns(lastThrower);
    if (!turns.isEmpty()) {
        turns.removeLast();
        _changes[_turnChanges[lastThrower].takeLast()].undone = true;
    }
    _currentPlayerIndex = lastThrower;
    _recordUndo();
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
        // Switching on twice, for instance to change the skill level, must not save "BOT" as the
        // human name.
        if (_player2.name != kBotName) {
            _player2.savedName = _player2.name;
        }
        _player2.name = kBotName;
        if (_currentPlayerIndex == 1) {
            _handleBotTurn(ViewContextRef(context));
        }
    } else {
        _player2.name = _player2.savedName;
        // Makes a computer pause that is still running out of date.
        ++_botSerial;
    }
    MatchChange change;
    change.kind = MatchChange::Kind::bot;
    change.player = 1;
    change.botOn = on;
    change.botMode = _botMode;
    _recordChange(change);
    emit botToggled();
    _notify();
}

bool GameState::_botIsToThrow() const {
    return !_isGameOver && _isBotGame && _currentPlayerIndex == 1;
}

void GameState::_handleBotTurn(ViewContextRef context) {
    // In a replay the computer's turns come from the list; throwing here as well would add turns
    // that were never played.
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
        // The computer's total passes through the same checks and bust rules as a human's.
        recordThrow(context.get(), _calculateBotThrow());
    });
}

qint64 GameState::_calculateBotThrow() {
    // Without a skill level the computer still takes its turn, with a total of 0.
    if (!_botMode) {
        return 0;
    }
    std::unique_ptr<RandomSource> random = _randomFactory();
    // The factory may return nothing, and the source is dereferenced below.
    if (!random) {
        random = makeSystemRandomSource();
    }
    return calculateBotThrow(_botMode, _player2.score, *random);
}

// --- GameState: the match's changes, and the correction of a past turn ---

MatchSetUp GameState::currentSetUp() const {
    MatchSetUp setUp;
    setUp.startingScore = _startingScore;
    setUp.targetLegs = _targetLegs;
    setUp.targetSets = _targetSets;
    setUp.throwRule = _throwRule;
    setUp.player1Name = _player1.name;
    setUp.player2Name = _player2.name;
    setUp.player2SavedName = _player2.savedName;
    setUp.isBotGame = _isBotGame;
    setUp.botMode = _botMode;
    return setUp;
}

void GameState::_recordMatchStart() {
    _setUp = currentSetUp();
    // A new match does not reset the last leg's winner, so the value is kept for a replay to start
    // from.
    _lastLegWinnerAtStart = _lastLegWinnerIndex;
    _changes.clear();
    _turnChanges = {};
}

void GameState::_recordChange(MatchChange change) {
    _changes.append(std::move(change));
}

void GameState::_recordUndo() {
    MatchChange change;
    change.kind = MatchChange::Kind::undo;
    _changes.append(std::move(change));
}

// Has to run after the turn is in the history and before legs or sets are raised: the turn number
// is the history's size, while set and leg numbers are the counts won plus 1.
void GameState::_recordTurn(int thrower, qint64 total, bool bust, bool wonLeg) {
    const Player& thrown = player(thrower);
    MatchChange change;
    change.kind = MatchChange::Kind::turn;
    change.player = thrower;
    change.total = total;
    change.name = thrown.name;
    change.bust = bust;
    change.wonLeg = wonLeg;
    change.byComputer = _isBotGame && thrower == 1;
    change.remaining = thrown.score;
    change.setNumber = _player1.setsWon + _player2.setsWon + 1;
    change.legInSet = _player1.legsWon + _player2.legsWon + 1;
    change.turnInLeg = thrown.scoreHistory.size();
    // The size before the append is the position the change is about to take.
    _turnChanges[static_cast<std::size_t>(thrower)].append(_changes.size());
    _changes.append(std::move(change));
}

// Puts the match back to its recorded start with an empty list of changes. Both the trial in
// _planCorrection and the real replay begin here, and _setUp itself stays untouched for later
// corrections.
void GameState::_restoreSetUp() {
    _startingScore = _setUp.startingScore;
    _targetLegs = _setUp.targetLegs;
    _targetSets = _setUp.targetSets;
    _throwRule = _setUp.throwRule;
    _isBotGame = _setUp.isBotGame;
    _botMode = _setUp.botMode;
    _player1.name = _setUp.player1Name;
    _player2.name = _setUp.player2Name;
    _player2.savedName = _setUp.player2SavedName;
    _player1.startingScore = _startingScore;
    _player2.startingScore = _startingScore;
    _player1.resetForNewGame();
    _player2.resetForNewGame();
    _currentPlayerIndex = 0;
    _isGameOver = false;
    _lastLegWinnerIndex = _lastLegWinnerAtStart;
    _beginMatch();
    // A leg-winner notice or a computer pause still running belongs to the match as it was.
    ++_waitSerial;
    ++_botSerial;
    _heldLegWin.reset();
    _changes.clear();
    _gameWonEvent.setValue(std::nullopt);
}

void GameState::_apply(const MatchChange& change, ViewContext* context) {
    switch (change.kind) {
    case MatchChange::Kind::turn:
        // Only the total is taken from the record. Bust and won leg are decided anew, since a
        // corrected turn changes the scores after it, and recordThrow writes a fresh record.
        recordThrow(context, change.total);
        break;
    case MatchChange::Kind::undo:
        undoLastThrow();
        break;
    case MatchChange::Kind::rename:
        setPlayerName(change.player, change.name);
        break;
    case MatchChange::Kind::bot:
        toggleBot(nullptr, change.botOn, change.botMode);
        break;
    case MatchChange::Kind::throwRule:
        setThrowRule(change.throwRule);
        break;
    case MatchChange::Kind::legContinued:
        // A leg won without a view to show its notice goes on at once.
        break;
    }
}

std::optional<GameState::CorrectionPlan> GameState::_planCorrection(int playerIndex, int turnIndex,
                                                                    qint64 total) const {
    if (total < 0 || total > kMaxTurnTotal || _isDisposed ||
        (playerIndex != 0 && playerIndex != 1)) {
        return std::nullopt;
    }
    // turnIndex counts the player's standing turns over the whole match, from 0. Turns taken back
    // are no longer in this list, so the turn asked for is found in the loop below.
    const QList<qsizetype>& places = _turnChanges[static_cast<std::size_t>(playerIndex)];
    if (turnIndex < 0 || turnIndex >= places.size()) {
        return std::nullopt;
    }
    // A bust on the screen is booked only once its pause is over.
    if (_turnPending && _waitSerial != _legWinWait) {
        return std::nullopt;
    }

    // A turn taken back and the undo that took it back leave the list: a correction that ends
    // the leg before that undo would otherwise bring the turn back.
    CorrectionPlan plan;
    qsizetype at = -1;
    for (qsizetype i = 0; i < _changes.size(); ++i) {
        const MatchChange& change = _changes[i];
        if (change.kind == MatchChange::Kind::undo ||
            (change.kind == MatchChange::Kind::turn && change.undone)) {
            continue;
        }
        if (i == places[turnIndex]) {
            at = plan.changes.size();
        }
        plan.changes.append(change);
    }
    plan.changes[at].total = total;
    // The turn that won the corrected turn's leg when it was played; empty while that leg is still
    // open.
    std::optional<qsizetype> oldEnd;
    for (qsizetype i = at; i < plan.changes.size(); ++i) {
        if (plan.changes[i].kind == MatchChange::Kind::turn && plan.changes[i].wonLeg) {
            oldEnd = i;
            break;
        }
    }

    // Played again on a copy to see where the corrected turn's leg ends now.
    GameState trial;
    trial._setUp = _setUp;
    trial._lastLegWinnerAtStart = _lastLegWinnerAtStart;
    // With this flag and no view, busts are booked and legs continued at once, so the trial runs
    // through without timers or notices.
    trial._replaying = true;
    trial._restoreSetUp();
    qsizetype cut = plan.changes.size();
    for (qsizetype i = 0; i < plan.changes.size(); ++i) {
        const MatchChange& change = plan.changes[i];
        const qint64 leg = trial._legNumber;
        const bool overBefore = trial._isGameOver;
        trial._apply(change, nullptr);
        if (i < at || change.kind != MatchChange::Kind::turn) {
            continue;
        }
        // A won leg shows as a higher leg number, because the next one starts at once. The win
        // that decides the match starts no leg and shows in _isGameOver.
        const bool ended = trial._legNumber != leg || (trial._isGameOver && !overBefore);
        // This happens, for example, when a turn of the leg's loser is corrected and the winner
        // still finishes on the same turn.
        if (ended && oldEnd == i) {
            break; // the leg ends as it did: what follows stands as it was
        }
        // The leg now ends on another turn, or its old last turn no longer wins it. If change 9
        // won the leg and now leaves a rest, cut is 10: the leg stays open and the turns of later
        // legs are dropped. If change 6 wins it instead, cut is 7.
        if (ended || oldEnd == i) {
            cut = i + 1;
            break;
        }
    }

    // After the leg's new end only the names, the computer and the rule carry on.
    QList<MatchChange> kept = plan.changes.mid(0, cut);
    for (qsizetype i = cut; i < plan.changes.size(); ++i) {
        const MatchChange& change = plan.changes[i];
        if (change.kind == MatchChange::Kind::turn) {
            ++plan.droppedTurns;
        } else if (change.kind != MatchChange::Kind::legContinued) {
            kept.append(change);
        }
    }
    plan.changes = std::move(kept);
    return plan;
}

CorrectionPreview GameState::previewCorrection(int playerIndex, int turnIndex, qint64 total) const {
    // Uses the same plan as correctTurn, so the number of dropped turns shown beforehand is the
    // number the correction drops.
    const std::optional<CorrectionPlan> plan = _planCorrection(playerIndex, turnIndex, total);
    if (!plan) {
        return {};
    }
    return {true, plan->droppedTurns};
}

bool GameState::correctTurn(ViewContext* context, int playerIndex, int turnIndex, qint64 total) {
    const std::optional<CorrectionPlan> plan = _planCorrection(playerIndex, turnIndex, total);
    if (!plan) {
        return false;
    }
    const ViewContextRef view(context);
    // A won leg that the list leaves without its continuation keeps its notice open.
    qsizetype noticeTurn = -1;
    // Searches backwards for the last turn and stops if a continuation comes after it. In the
    // replay only this turn gets the view, so if it wins a leg the notice is held; the other won
    // legs go on at once.
    for (qsizetype i = plan->changes.size() - 1; context && i >= 0; --i) {
        const MatchChange::Kind kind = plan->changes[i].kind;
        if (kind == MatchChange::Kind::legContinued) {
            break;
        }
        if (kind == MatchChange::Kind::turn) {
            noticeTurn = i;
            break;
        }
    }

    const std::optional<GameWonEvent> before = _gameWonEvent.value();
    std::optional<GameWonEvent> after;
    {
        // The listeners hear the corrected match once, not each change played again.
        const QSignalBlocker quiet(this);
        // The win event is an object with a signal of its own, which blocking this one does not
        // silence.
        const QSignalBlocker quietEvent(&_gameWonEvent);
        const bool replaying = std::exchange(_replaying, true);
        _restoreSetUp();
        for (qsizetype i = 0; i < plan->changes.size(); ++i) {
            _apply(plan->changes[i], i == noticeTurn ? context : nullptr);
        }
        _replaying = replaying;
        after = _gameWonEvent.value();
        // The old event goes back while signals are still blocked, so listeners later hear of a
        // change only if the outcome differs.
        _gameWonEvent.setValue(before);
    }
    emit turnCorrected();
    // A match still won as it was keeps its event; a match won now, or won otherwise, is
    // announced again.
    if (!sameOutcome(before, after)) {
        _gameWonEvent.setValue(after);
    }
    // Taken out of the member first, so the same notice cannot be opened twice. If the view has
    // gone in the meantime, the next leg starts without a notice.
    if (const std::optional<HeldLegWin> held = std::exchange(_heldLegWin, std::nullopt)) {
        if (ViewContext* target = held->context.get()) {
            _openLegWinNotice(target, held->context, held->wait, held->winnerIndex,
                              held->completesSet);
        } else if (_endWait(held->wait)) {
            _finishLegWin(held->context, held->winnerIndex, held->completesSet);
        }
    }
    _notify();
    // The replay made any running computer pause out of date and started none, so the computer
    // would never throw without this. With a notice open it has to wait, as the next leg has not
    // begun.
    if (_botIsToThrow() && !_turnPending) {
        _handleBotTurn(view);
    }
    return true;
}
