/*
 * Checks the darts game state model from outside, through its public calls, its signals and a fake
 * view that writes a journal. Test slots drive a new state with turn totals or whole won legs,
 * then compare scores, names, targets and the match record, and count change notifications with
 * signal spies. Where order matters, a recorder and the fake view write into one shared journal,
 * so that dialogs and notifications can be compared as one sequence. The last tests need no match:
 * they pin the enumerations, their text forms and the tables behind the menus and computer levels.
 */
#include "models/game_preset.h"
#include "models/game_state.h"
#include "support/fake_view_context.h"
#include "support/match_play.h"
#include "support/state_recorder.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <functional>
#include <type_traits>

using namespace std::chrono_literals;
using match_play::brokenInvariant;
using match_play::winLeg;

using StateOperation = std::function<void(GameState&)>;
// Lets a std::function travel through a test data column, which stores its values as QVariant. The
// macro has to stand at global scope and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(StateOperation)

namespace {

// Bust pause used by the tests: long enough that a busted turn is still pending when recordThrow
// returns, short enough that QTRY macros see it end at once.
constexpr auto kShortPause = 5ms;

// Ann against the computer (Bob's seat), 101, best of 3 sets, quorlen, and the match won.
void playFinishedMatch(GameState& state, FakeViewContext& context) {
    // Differs from the default alternate rule, so a test can tell whether starting a match keeps
    // the rule or resets it.
    state.setThrowRule(ThrowRule::quorlen);
    state.setStartingScore(101, 3, 2);
    state.setPlayerName(0, QStringLiteral("Ann"));
    state.setPlayerName(1, QStringLiteral("Bob"));
    // Comes after the rename on purpose: switching the computer on shows "BOT" in the second seat
    // and remembers "Bob" as the saved name, which the tests expect to find again.
    state.toggleBot(&context, true, BotMode::professional);
    // Six legs are exactly enough: a set takes 3 legs and the match takes 2 sets, so 3 x 2 wins by
    // player 1 end it on the last leg.
    for (int leg = 0; leg < 6; ++leg) {
        winLeg(state, context, 0);
    }
}

} // namespace

// Qt Test runs each private slot as a test, and init and cleanup run around every data row, so no
// row sees state left by another. The slots ending in _data run before init, when both pointers
// are still empty. They must therefore only describe rows and not touch the state, which is why
// operations on it are passed as functions.
class TestGameState : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GameState> state;
    std::unique_ptr<FakeViewContext> context;

private slots:
    void init() {
        state = std::make_unique<GameState>();
        state->setBustPause(kShortPause);
        state->setBotPause(1h); // the computer's own turns are tested elsewhere
        context = std::make_unique<FakeViewContext>();
    }
    // The state goes first because it has been handed pointers to the context. Left to the
    // destructor, the members would go in reverse order of declaration, context before state.
    void cleanup() {
        state.reset();
        context.reset();
    }

    // A new state is already playable: 501 for both, player 1 to throw, nothing pending. Targets
    // of 0 legs and 0 sets mean play without an end.
    void newState() {
        for (int index : {0, 1}) {
            const Player& player = state->player(index);
            const QString name = QStringLiteral("Player %1").arg(index + 1);
            QCOMPARE(player.name, name);
            QCOMPARE(player.savedName, name);
            QCOMPARE(player.score, qint64{501});
            QCOMPARE(player.startingScore, qint64{501});
            QCOMPARE(player.legsWon, qint64{0});
            QCOMPARE(player.setsWon, qint64{0});
            QVERIFY(player.scoreHistory.isEmpty());
            QCOMPARE(player.lastScore, std::nullopt);
            QCOMPARE(player.dartsThrown, qint64{0});
            QCOMPARE(player.average(), 0.0);
            QVERIFY(state->matchTurns(index).isEmpty());
        }
        QCOMPARE(state->currentPlayerIndex(), 0);
        QCOMPARE(state->startingScore(), qint64{501});
        QVERIFY(!state->isBotGame());
        QCOMPARE(state->botMode(), std::nullopt);
        QCOMPARE(state->throwRule(), ThrowRule::alternate);
        QCOMPARE(state->lastLegWinnerIndex(), 0);
        QCOMPARE(state->targetLegs(), qint64{0});
        QCOMPARE(state->targetSets(), qint64{0});
        QVERIFY(!state->gameWonEvent().value());
        QVERIFY(!state->isGameOver());
        QVERIFY(!state->isDisposed());
        QVERIFY(!state->isTurnPending());
    }

    // Every start of a match, applied to a finished best-of-3-sets match against the computer.
    void startingAMatch_data() {
        // Each row holds one way to start a match and the state expected after it. The finished
        // match has 101 points, 3 legs, 2 sets and a computer opponent, so an expected value equal
        // to these shows what the operation keeps, and another value shows what it replaces.
        QTest::addColumn<StateOperation>("operation");
        QTest::addColumn<qint64>("startingScore");
        QTest::addColumn<qint64>("targetLegs");
        QTest::addColumn<qint64>("targetSets");
        QTest::addColumn<QStringList>("names"); // name 1, name 2, saved name 2
        QTest::addColumn<bool>("bot");
        QTest::addColumn<int>("notifications");

        const QStringList keptNames{"Ann", "BOT", "Bob"};
        QTest::newRow("re-match") << StateOperation([](GameState& s) { s.startNewGame(3, 2); })
                                  << qint64{101} << qint64{3} << qint64{2} << keptNames << true
                                  << 1;
        // Choosing a score alone also drops the format: the targets go from 3 legs and 2 sets to 0
        // and 0, while names and computer opponent stay.
        QTest::newRow("new game type")
            << StateOperation([](GameState& s) { s.startNewGameWithScore(301); }) << qint64{301}
            << qint64{0} << qint64{0} << keptNames << true << 1;
        QTest::newRow("new format")
            << StateOperation([](GameState& s) { s.setStartingScore(701, 5, 0); }) << qint64{701}
            << qint64{5} << qint64{0} << keptNames << true << 1;
        // The reverse of the row for a new game type: score and format survive, but both names,
        // the remembered name and the computer opponent are reset. It is the one row that notifies
        // twice.
        QTest::newRow("new game with default players")
            << StateOperation([](GameState& s) { s.setupPlayersAndStartGame(); }) << qint64{101}
            << qint64{3} << qint64{2} << QStringList{"Player 1", "Player 2", "Player 2"} << false
            << 2;
        // The preset's last two values are the leg and set targets, here 7 and 0. Its second name
        // becomes both the shown and the saved name, because no computer takes that seat.
        QTest::newRow("favourite") << StateOperation([](GameState& s) {
            s.loadGameFromPreset(GamePreset{"Fav", 1001, "Cy", "Di", false, std::nullopt, 7, 0});
        }) << qint64{1001} << qint64{7}
                                   << qint64{0} << QStringList{"Cy", "Di", "Di"} << false << 1;
    }
    void startingAMatch() {
        QFETCH(StateOperation, operation);
        QFETCH(qint64, startingScore);
        QFETCH(qint64, targetLegs);
        QFETCH(qint64, targetSets);
        QFETCH(QStringList, names);
        QFETCH(bool, bot);
        QFETCH(int, notifications);

        playFinishedMatch(*state, *context);
        // These checks prove that there is something to clear. Without them, the expectations
        // after the operation could hold for a match that was never won.
        QVERIFY(state->isGameOver());
        QVERIFY(state->gameWonEvent().value());
        QVERIFY(!state->matchTurns(0).isEmpty());
        // Both spies are attached only after the match was played, so they count nothing but the
        // operation under test.
        QSignalSpy changed(state.get(), &GameState::changed);
        QSignalSpy won(&state->gameWonEvent(), &GameWonEventSlot::changed);

        operation(*state);

        QCOMPARE(changed.count(), notifications);
        // Clearing the won event is one change from a value to nothing, so the slot signals once
        // in every row, even where the state itself notifies twice.
        QCOMPARE(won.count(), 1);
        QVERIFY(!state->gameWonEvent().value());
        QVERIFY(!state->isGameOver());
        QCOMPARE(state->currentPlayerIndex(), 0);
        QCOMPARE(state->startingScore(), startingScore);
        QCOMPARE(state->targetLegs(), targetLegs);
        QCOMPARE(state->targetSets(), targetSets);
        QCOMPARE(state->throwRule(), ThrowRule::quorlen);
        QCOMPARE(state->isBotGame(), bot);
        QCOMPARE(state->botMode().has_value(), bot);
        // With the computer in the second seat the shown name and the saved name differ, so both
        // are compared.
        QCOMPARE(
            (QStringList{state->player1().name, state->player2().name, state->player2().savedName}),
            names);
        for (int index : {0, 1}) {
            const Player& player = state->player(index);
            QCOMPARE(player.score, startingScore);
            QCOMPARE(player.startingScore, startingScore);
            QCOMPARE(player.legsWon, qint64{0});
            QCOMPARE(player.setsWon, qint64{0});
            QVERIFY(player.scoreHistory.isEmpty());
            QCOMPARE(player.lastScore, std::nullopt);
            QCOMPARE(player.dartsThrown, qint64{0});
            QVERIFY(state->matchTurns(index).isEmpty());
        }
        // Play resumes at once in the new match.
        state->recordThrow(context.get(), 20);
        // Shows that no pending turn or finished flag blocks the first throw and that player 1
        // takes it. For the row with 301 points this leaves 281.
        QCOMPARE(state->player1().score, startingScore - 20);
    }

    void setPlayerName_data() {
        QTest::addColumn<bool>("bot");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected"); // name 1, saved 1, name 2, saved 2
        QTest::addColumn<int>("notifications");

        // Only the second seat updates its saved name on a rename. For player 1 the saved name
        // stays "Player 1", since the computer never takes that seat.
        QTest::newRow("player 1") << false << 0 << "Ann"
                                  << QStringList{"Ann", "Player 1", "Player 2", "Player 2"} << 1;
        QTest::newRow("player 2") << false << 1 << "Bob"
                                  << QStringList{"Player 1", "Player 1", "Bob", "Bob"} << 1;
        // Index 0 is player 1 and every other value falls to player 2, so an index out of range is
        // neither refused nor an error.
        QTest::newRow("any other index is player 2")
            << false << 5 << "Bob" << QStringList{"Player 1", "Player 1", "Bob", "Bob"} << 1;
        QTest::newRow("negative index is player 2")
            << false << -1 << "Bob" << QStringList{"Player 1", "Player 1", "Bob", "Bob"} << 1;
        // Setting the name already shown changes nothing and must not notify.
        QTest::newRow("same name")
            << false << 0 << "Player 1"
            << QStringList{"Player 1", "Player 1", "Player 2", "Player 2"} << 0;
        QTest::newRow("stored untrimmed")
            << false << 1 << " Bob " << QStringList{"Player 1", "Player 1", " Bob ", " Bob "} << 1;
        // While the computer plays, a rename touches the shown name only. Overwriting the saved
        // name too would lose the human's name when the computer is switched off.
        QTest::newRow("computer keeps the remembered name")
            << true << 1 << "Robo" << QStringList{"Player 1", "Player 1", "Robo", "Player 2"} << 1;
        QTest::newRow("computer, same name")
            << true << 1 << "BOT" << QStringList{"Player 1", "Player 1", "BOT", "Player 2"} << 0;
    }
    void setPlayerName() {
        QFETCH(bool, bot);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        QFETCH(int, notifications);
        if (bot) {
            state->toggleBot(context.get(), true, BotMode::beginner);
        }
        // Created after the optional toggleBot call, which sends a notification of its own that
        // must not be counted here.
        QSignalSpy spy(state.get(), &GameState::changed);
        state->setPlayerName(index, name);
        QCOMPARE(spy.count(), notifications);
        QCOMPARE((QStringList{state->player1().name, state->player1().savedName,
                              state->player2().name, state->player2().savedName}),
                 expected);
        // Reading follows the same index rule as writing, so 5 and -1 give player 2's name here
        // too.
        QCOMPARE(state->getPlayerName(index), index == 0 ? expected.at(0) : expected.at(2));
    }

    void renameDuringComputerPlayKeepsTheHumanName() {
        state->setPlayerName(1, QStringLiteral("Bob"));
        state->toggleBot(context.get(), true, BotMode::expert);
        QCOMPARE(state->player2().name, QStringLiteral("BOT"));
        state->setPlayerName(1, QStringLiteral("Robo"));
        QCOMPARE(state->player2().name, QStringLiteral("Robo"));
        // Switching off restores the saved name, so "Robo", given during computer play, is dropped
        // and "Bob" returns.
        state->toggleBot(context.get(), false);
        QCOMPARE(state->player2().name, QStringLiteral("Bob"));
        QCOMPARE(state->botMode(), std::nullopt);
        // Switching on twice must not remember "BOT" as the human's name.
        state->toggleBot(context.get(), true, BotMode::expert);
        // The second call changes the level alone. If it saved the shown name again, the saved
        // name would become "BOT" and the check at the end would fail.
        state->toggleBot(context.get(), true, BotMode::beginner);
        QCOMPARE(state->botMode(), std::optional(BotMode::beginner));
        state->toggleBot(context.get(), false);
        QCOMPARE(state->player2().name, QStringLiteral("Bob"));
    }

    void toggleBotKeepsTheMatch() {
        state->recordThrow(context.get(), 100);
        state->recordThrow(context.get(), 60);
        QSignalSpy spy(state.get(), &GameState::changed);
        state->toggleBot(context.get(), true, BotMode::advanced);
        state->toggleBot(context.get(), false);
        // One notification for each switch. The scores below, 501 - 100 = 401 and 501 - 60 = 441,
        // and the turn of player 1 are those from before the switches.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(state->player1().score, qint64{401});
        QCOMPARE(state->player2().score, qint64{441});
        QCOMPARE(state->currentPlayerIndex(), 0);
    }

    // After dispose the state can still be called, but neither it nor its won event slot signals
    // any more. The calls cover names, match start, throw rule, computer, undo and turns, each of
    // which must stay silent.
    void disposeReleasesObservers() {
        QSignalSpy changed(state.get(), &GameState::changed);
        QSignalSpy won(&state->gameWonEvent(), &GameWonEventSlot::changed);
        state->dispose();
        QVERIFY(state->isDisposed());

        state->setPlayerName(0, QStringLiteral("Ann"));
        state->startNewGame(1, 0);
        state->setThrowRule(ThrowRule::quorlen);
        state->toggleBot(context.get(), true, BotMode::beginner);
        state->undoLastThrow();
        state->recordThrow(context.get(), 60);
        // Writes to the slot directly. Nothing to event and event to nothing are both real
        // changes, so a slot that still signalled would be counted twice.
        state->gameWonEvent().setValue(GameWonEvent{});
        state->gameWonEvent().setValue(std::nullopt);

        QCOMPARE(changed.count(), 0);
        QCOMPARE(won.count(), 0);
        QCOMPARE(state->player1().score, qint64{501}); // turns are refused after dispose
        // An empty journal shows that the refused turn did not reach the view either.
        QVERIFY(context->journal().isEmpty());
    }

    // The slot signals only when its value really changes. The serial is part of that comparison:
    // the events of a row carry the same winner name, so in the row "new event" only 1 against 2
    // makes them differ.
    void gameWonEventSlot_data() {
        QTest::addColumn<int>("first"); // -1: nothing, otherwise a serial
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("notified");
        QTest::newRow("nothing to nothing") << -1 << -1 << 0;
        QTest::newRow("nothing to event") << -1 << 1 << 1;
        QTest::newRow("same event again") << 1 << 1 << 0;
        QTest::newRow("new event") << 1 << 2 << 1;
        QTest::newRow("event to nothing") << 1 << -1 << 1;
    }
    void gameWonEventSlot() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, notified);
        auto event = [](int serial) -> std::optional<GameWonEvent> {
            if (serial < 0) {
                return std::nullopt;
            }
            GameWonEvent value;
            value.winnerName = QStringLiteral("Ann");
            value.serial = static_cast<std::uint64_t>(serial);
            return value;
        };
        GameWonEventSlot slot;
        // Set before the spy exists, so only the step from the first to the second value is
        // counted.
        slot.setValue(event(first));
        QSignalSpy spy(&slot, &GameWonEventSlot::changed);
        slot.setValue(event(second));
        QCOMPARE(spy.count(), notified);
        QCOMPARE(slot.value().has_value(), second >= 0);
    }

    // Dialogs open before observers hear of the turn; each turn ends with its own notification.
    void notificationOrder_data() {
        QTest::addColumn<qint64>("targetLegs");
        QTest::addColumn<qint64>("targetSets");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QStringList>("atOnce");
        QTest::addColumn<QStringList>("afterwards"); // after the bust pause or Continue
        QTest::addColumn<QString>("firstSeen");      // state at the first notification

        // 60 from 101 leaves 41 and opens no dialog, so the whole turn is done when recordThrow
        // returns. Two notifications follow, and the first already sees the score booked and
        // player 2 to throw.
        QTest::newRow("stands") << qint64{0} << qint64{0} << qint64{60}
                                << QStringList{"changed", "changed"} << QStringList{}
                                << "p1=41 legs=0/0 sets=0/0 current=1 over=0";
        // 102 is more than the 101 left. Only the dialog appears at once; the notifications wait
        // until the pause has closed it. The score is back at 101 and the turn has passed to
        // player 2.
        QTest::newRow("bust") << qint64{0} << qint64{0} << qint64{102}
                              << QStringList{"bust:Player 2|Player 1"}
                              << QStringList{"close:bust", "changed", "changed"}
                              << "p1=101 legs=0/0 sets=0/0 current=1 over=0";
        // Without targets the leg is counted and the next one starts at 101, but only after
        // Continue. Until then observers hear nothing.
        QTest::newRow("won leg") << qint64{0} << qint64{0} << qint64{101}
                                 << QStringList{"legWinner:Player 2|leg|Player 1"}
                                 << QStringList{"continue", "changed", "changed"}
                                 << "p1=101 legs=1/0 sets=0/0 current=1 over=0";
        // With 1 leg to a set, the same throw also wins the set. The leg count is therefore back
        // at 0/0 and the set count is 1/0, with the match still open because 2 sets are needed.
        QTest::newRow("won set") << qint64{1} << qint64{2} << qint64{101}
                                 << QStringList{"legWinner:Player 2|set|Player 1"}
                                 << QStringList{"continue", "changed", "changed"}
                                 << "p1=101 legs=0/0 sets=1/0 current=1 over=0";
        // The deciding throw opens no dialog and starts no new leg: the score stays 0, the leg and
        // set counts stay 1/0 and the turn does not pass on. The won event comes before the
        // ordinary notifications.
        QTest::newRow("won match")
            << qint64{1} << qint64{1} << qint64{101} << QStringList{"won", "changed", "changed"}
            << QStringList{} << "p1=0 legs=1/0 sets=1/0 current=0 over=1";
    }
    void notificationOrder() {
        QFETCH(qint64, targetLegs);
        QFETCH(qint64, targetSets);
        QFETCH(qint64, total);
        QFETCH(QStringList, atOnce);
        QFETCH(QStringList, afterwards);
        QFETCH(QString, firstSeen);

        state->setStartingScore(101, targetLegs, targetSets);
        // Attached after the format is set, so the notification of that call stays out of the
        // journal. Sharing the context's journal puts signals and dialogs into one order.
        StateRecorder recorder(*state, context->sharedJournal());
        QStringList seen;
        // Takes a snapshot at the moment of notification. Reading the state after the turn would
        // not show whether observers were told before everything was booked.
        recorder.probe = [&] {
            const Player& p1 = state->player1();
            const Player& p2 = state->player2();
            seen.append(QStringLiteral("p1=%1 legs=%2/%3 sets=%4/%5 current=%6 over=%7")
                            .arg(p1.score)
                            .arg(p1.legsWon)
                            .arg(p2.legsWon)
                            .arg(p1.setsWon)
                            .arg(p2.setsWon)
                            .arg(state->currentPlayerIndex())
                            .arg(state->isGameOver() ? 1 : 0));
        };

        state->recordThrow(context.get(), total);
        // No event loop has run since the throw, so the pause timer cannot have fired and the
        // journal holds just what happened inside the call.
        QCOMPARE(context->journal(), atOnce);
        if (!afterwards.isEmpty()) {
            // A won leg or set waits for Continue, while a bust ends by itself. Both then finish
            // in the QTRY comparison below, which keeps the event loop running.
            if (context->isWaitingForContinue()) {
                QVERIFY(state->isTurnPending());
                QVERIFY(context->pressContinue());
            }
            QTRY_COMPARE(context->journal(), atOnce + afterwards);
        }
        QVERIFY(!state->isTurnPending());
        QVERIFY(context->openDialogs().isEmpty());
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.first(), firstSeen);
        QCOMPARE(brokenInvariant(*state), QString());
    }

    void wonMatchEventFields() {
        state->setPlayerName(0, QStringLiteral("Ann"));
        state->setPlayerName(1, QStringLiteral("Bob"));
        state->toggleBot(context.get(), true, BotMode::beginner);
        // A leg target of 0 together with a set target makes each leg win a set, so the two legs
        // below decide the match.
        state->setStartingScore(101, 0, 2);
        winLeg(*state, *context, 1);
        winLeg(*state, *context, 1);
        // A copy, because the re-match below clears the slot while the old serial is still needed
        // for the comparison.
        const GameWonEvent event = state->gameWonEvent().value().value();
        // The event carries the names on display, so the winner is "BOT" and not the saved "Bob".
        QCOMPARE(event.winnerName, QStringLiteral("BOT"));
        QCOMPARE(event.player1Name, QStringLiteral("Ann"));
        QCOMPARE(event.player2Name, QStringLiteral("BOT"));
        QCOMPARE(event.player1Sets, qint64{0});
        QCOMPARE(event.player2Sets, qint64{2});
        QCOMPARE(event.player1Legs, qint64{0});
        // Counts the legs of the deciding set only. The leg that won the first set was reset with
        // it, so the value is 1 although two legs were won.
        QCOMPARE(event.player2Legs, qint64{1});
        // A re-match and its decision post a different event.
        state->startNewGame(0, 2);
        winLeg(*state, *context, 1);
        winLeg(*state, *context, 1);
        // Names and results of both matches are the same. The serial alone lets the slot and its
        // observers tell the second win from the first.
        QVERIFY(state->gameWonEvent().value().value().serial != event.serial);
    }

    void loadGameFromPreset_data() {
        QTest::addColumn<GamePreset>("preset");
        QTest::newRow("two people")
            << GamePreset{"A", 301, "Ann", "Bob", false, std::nullopt, 7, 0};
        QTest::newRow("computer") << GamePreset{"B", 501, "Ann", "Bob", true, BotMode::expert,
                                                3,   2};
        // A preset may name a computer opponent without a level. Loading keeps that combination:
        // the game counts as a computer game while the mode stays empty.
        QTest::newRow("computer without level")
            << GamePreset{"C", 101, "Ann", "Bob", true, std::nullopt, 0, 0};
    }
    void loadGameFromPreset() {
        QFETCH(GamePreset, preset);
        // The rule is not part of a preset and has to survive loading. The throw after it leaves
        // player 1 at 441 with player 2 to throw, so the checks on score and turn can fail if
        // loading does not start afresh.
        state->setThrowRule(ThrowRule::quorlen);
        state->recordThrow(context.get(), 60);
        QSignalSpy spy(state.get(), &GameState::changed);

        state->loadGameFromPreset(preset);

        // Names, score, format and opponent change together, but observers get one notification
        // and so see no half-loaded game.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(state->startingScore(), preset.startingScore);
        QCOMPARE(state->targetLegs(), preset.targetLegs);
        QCOMPARE(state->targetSets(), preset.targetSets);
        QCOMPARE(state->isBotGame(), preset.isBotGame);
        QCOMPARE(state->botMode(), preset.botMode);
        QCOMPARE(state->throwRule(), ThrowRule::quorlen);
        QCOMPARE(state->player1().name, preset.player1Name);
        QCOMPARE(state->player2().name,
                 preset.isBotGame ? QStringLiteral("BOT") : preset.player2Name);
        // The preset's second name is remembered even when "BOT" is shown, so switching the
        // computer off at the end of the test brings it back.
        QCOMPARE(state->player2().savedName, preset.player2Name);
        QCOMPARE(state->player1().score, preset.startingScore);
        QCOMPARE(state->player2().score, preset.startingScore);
        QCOMPARE(state->currentPlayerIndex(), 0);
        QCOMPARE(brokenInvariant(*state), QString());
        state->toggleBot(context.get(), false);
        QCOMPARE(state->player2().name, preset.player2Name);
    }

    void matchRecord() {
        // No leg target and 1 set: the first leg won ends the match.
        state->setStartingScore(101, 0, 1);
        context->autoContinue = FakeViewContext::AutoContinue::synchronous;
        state->recordThrow(context.get(), 60);  // p1: 41 left
        // 100 from 101 would leave 1, which counts as a bust just like going below zero.
        state->recordThrow(context.get(), 100); // p2: bust, booked after the pause
        // The record gets the busted turn only when the pause ends, so it is still empty here.
        // Waiting for the pending turn to finish is also needed before the next throw.
        QVERIFY(state->matchTurns(1).isEmpty());
        QTRY_VERIFY(!state->isTurnPending());
        state->recordThrow(context.get(), 41); // p1 wins leg 0, and with it the match
        QVERIFY(state->isGameOver());

        const QList<TurnRecord>& p1 = state->matchTurns(0);
        const QList<TurnRecord>& p2 = state->matchTurns(1);
        QCOMPARE(p1.size(), 2);
        QCOMPARE(p2.size(), 1);
        QCOMPARE(p1.at(0).total, qint64{60});
        QVERIFY(!p1.at(0).bust && !p1.at(0).wonLeg);
        // A busted turn keeps the total that was thrown, not 0; the bust flag tells that it did
        // not count.
        QCOMPARE(p2.at(0).total, qint64{100});
        QVERIFY(p2.at(0).bust);
        QCOMPARE(p1.at(1).total, qint64{41});
        QVERIFY(p1.at(1).wonLeg);
        QCOMPARE(p1.at(1).legNumber, qint64{0});

        // Leg numbers count on across sets.
        state->startNewGame(1, 3);
        QVERIFY(state->matchTurns(0).isEmpty());
        winLeg(*state, *context, 0);
        winLeg(*state, *context, 1);
        state->recordThrow(context.get(), 20);
        QList<qint64> legs;
        for (const TurnRecord& record : state->matchTurns(0) + state->matchTurns(1)) {
            legs.append(record.legNumber);
        }
        // Player 1's turns come first, in legs 0 and 2, then player 2's single turn in leg 1. Each
        // winLeg call adds one turn, that of the winner.
        QCOMPARE(legs, (QList<qint64>{0, 2, 1}));
    }

    // --- the enumerations and their helpers ---

    void enumerationTexts() {
        // The text form is the type name, a dot and the value name. Changing either part breaks
        // the reading back of text written earlier.
        QCOMPARE(textForm(BotMode::beginner), QStringLiteral("BotMode.beginner"));
        QCOMPARE(textForm(GameTypeOptions::game1001), QStringLiteral("GameTypeOptions.game1001"));
        QCOMPARE(textForm(MatchFormatOptions::bestOf3Sets),
                 QStringLiteral("MatchFormatOptions.bestOf3Sets"));
        QCOMPARE(textForm(ThrowRule::quorlen), QStringLiteral("ThrowRule.quorlen"));
        for (BotMode mode : kAllBotModes) {
            QCOMPARE(botModeFromTextForm(textForm(mode)), std::optional(mode));
        }
        // Reading back is exact: wrong case, missing or foreign type name, missing value, another
        // separator and surrounding spaces all give no mode instead of a near match.
        for (const char* text : {"BotMode.Expert", "expert", "", "ThrowRule.expert", "BotMode.",
                                 "BotMode::expert", " BotMode.expert", "BotMode.expert "}) {
            QCOMPARE(botModeFromTextForm(QString::fromLatin1(text)), std::nullopt);
        }
        QStringList formats;
        for (MatchFormatOptions format : kAllMatchFormats) {
            formats.append(valueName(format));
        }
        QCOMPARE(formats, (QStringList{"continuous", "bestOf1Set", "bestOf3Sets", "bestOf5Sets",
                                       "firstTo5Legs", "firstTo7Legs", "customize"}));
    }

    // The value lists the menus are built from hold every value once, in declaration order.
    void valueListsHoldEveryValue() {
        // Compares a list with the enumeration's own meta data, so a value added to the
        // enumeration but not to its list fails here. A failing QCOMPARE leaves only the lambda,
        // so the lists after it are still checked.
        auto check = [](const auto& listed) {
            using Enum = std::remove_cvref_t<decltype(listed[0])>;
            // The element type is a const reference, which is why it is stripped first; fromType
            // needs the bare enumeration, registered with Qt's meta-object system.
            const QMetaEnum meta = QMetaEnum::fromType<Enum>();
            QStringList expected;
            for (int i = 0; i < meta.keyCount(); ++i) {
                // Values have to run from 0 without gaps, so that a value can serve as a position
                // in its list.
                QCOMPARE(meta.value(i), i);
                expected.append(QString::fromLatin1(meta.key(i)));
            }
            QStringList names;
            for (Enum value : listed) {
                names.append(valueName(value));
            }
            QCOMPARE(names, expected);
        };
        check(kAllGameTypes);
        check(kAllMatchFormats);
        check(kAllThrowRules);
        check(kAllBotModes);
        // The five modes have the values 0 to 4, so 5 is the first number without a name and gives
        // an empty text.
        QCOMPARE(valueName(static_cast<BotMode>(5)), QString());
    }

    // Score, name and type have to agree in both directions: 301 belongs to game301 and leads back
    // to it. A score between the types, such as 500, has no type.
    void gameTypes() {
        const qint64 scores[] = {101, 301, 501, 701, 1001};
        int i = 0;
        for (GameTypeOptions type : kAllGameTypes) {
            QCOMPARE(startingScoreOf(type), scores[i++]);
            QCOMPARE(valueName(type), QStringLiteral("game%1").arg(startingScoreOf(type)));
            QCOMPARE(gameTypeForScore(startingScoreOf(type)), std::optional(type));
        }
        QCOMPARE(gameTypeForScore(500), std::nullopt);
    }

    void matchFormats_data() {
        QTest::addColumn<MatchFormatOptions>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("targetLegs");
        QTest::addColumn<qint64>("targetSets");
        QTest::addColumn<QString>("label"); // its entry in the match-format menu

        const QStringList names{"continuous",   "bestOf1Set",   "bestOf3Sets", "bestOf5Sets",
                                "firstTo5Legs", "firstTo7Legs", "customize"};
        // Best of n sets is stored as the number of sets needed to win: 1 of 1, 2 of 3, 3 of 5,
        // each with 3 legs to a set. First to n legs leaves the set target at 0. Continuous and
        // customize share 0 and 0, so targets alone do not identify a format.
        const QList<QPair<qint64, qint64>> targets{{0, 0}, {3, 1}, {3, 2}, {3, 3},
                                                   {5, 0}, {7, 0}, {0, 0}};
        const QStringList labels{"Continuous Play",
                                 "Best of 1 Set (3 Legs/Set)",
                                 "Best of 3 Sets (3 Legs/Set)",
                                 "Best of 5 Sets (3 Legs/Set)",
                                 "First to 5 Legs",
                                 "First to 7 Legs",
                                 "Customize..."};
        int i = 0;
        // Names, targets and labels are matched to the formats by position. A new format needs an
        // entry in all three lists, at the place it has in kAllMatchFormats.
        for (MatchFormatOptions format : kAllMatchFormats) {
            QTest::newRow(qPrintable(names.at(i))) << format << names.at(i) << targets.at(i).first
                                                   << targets.at(i).second << labels.at(i);
            ++i;
        }
    }
    void matchFormats() {
        QFETCH(MatchFormatOptions, format);
        QFETCH(QString, name);
        QFETCH(qint64, targetLegs);
        QFETCH(qint64, targetSets);
        QFETCH(QString, label);
        QCOMPARE(valueName(format), name);
        QCOMPARE(textForm(format), QStringLiteral("MatchFormatOptions.") + name);
        const MatchTargets t = targetsOf(format);
        QCOMPARE(t.targetLegs, targetLegs);
        QCOMPARE(t.targetSets, targetSets);
        QCOMPARE(matchFormatLabel(format), label);
    }

    // The levels rise in even steps: the base score is 45 + 15 x index and the checkout chance
    // 0.20 + 0.15 x index. Expert, index 3, thus gets 90 and 0.65.
    void botLevels_data() {
        QTest::addColumn<BotMode>("mode");
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<double>("chance");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("badge");
        QTest::newRow("beginner") << BotMode::beginner << 0 << qint64{45} << 0.20 << "Beginner"
                                  << "Beg";
        QTest::newRow("intermediate")
            << BotMode::intermediate << 1 << qint64{60} << 0.35 << "Intermediate"
            << "Int";
        QTest::newRow("advanced") << BotMode::advanced << 2 << qint64{75} << 0.50 << "Advanced"
                                  << "Adv";
        QTest::newRow("expert") << BotMode::expert << 3 << qint64{90} << 0.65 << "Expert"
                                << "Exp";
        QTest::newRow("professional")
            << BotMode::professional << 4 << qint64{105} << 0.80 << "Professional"
            << "Pro";
    }
    void botLevels() {
        QFETCH(BotMode, mode);
        QFETCH(int, index);
        QFETCH(qint64, base);
        QFETCH(double, chance);
        QFETCH(QString, label);
        QFETCH(QString, badge);
        QCOMPARE(botModeIndex(mode), index);
        QCOMPARE(botBaseScore(mode), base);
        // QCOMPARE compares doubles with a small relative tolerance, so the chance need not match
        // the written decimal bit for bit.
        QCOMPARE(botCheckoutChance(mode), chance);
        QCOMPARE(botModeLabel(mode), label);
        QCOMPARE(botModeBadge(mode), badge);
    }
};

// Runs the tests under a QCoreApplication, which provides the event loop that the pause and the
// QTRY macros need without a display. The moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGameState)
#include "test_game_state.moc"
