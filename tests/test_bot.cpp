/*
 * Tests the computer opponent at two levels: calculateBotThrow as a function of level, remaining
 * score and scripted draws, and the delayed turn that GameState plays with it. Randomness comes
 * from a queue of scripted turns. Pauses are real timers cut to milliseconds, so the tests let
 * events run either until a result appears or until a pause has run out. The fake view keeps a
 * journal of the notices opened and closed. Later tests interrupt a pause or an open notice, by
 * undo, a new match or deletion, and check what may still be thrown, booked or shown.
 */
#include "models/game_preset.h"
#include "models/game_state.h"
#include "support/fake_view_context.h"
#include "support/fixed_draws.h"
#include "support/match_play.h"
#include "support/pause_fence.h"
#include "support/state_recorder.h"

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <functional>

using namespace std::chrono_literals;
using match_play::brokenInvariant;

using StateOperation = std::function<void(GameState&)>;
// The test tables store their values as QVariant, so both types are registered before they are
// used as columns. The macro has to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(StateOperation)
Q_DECLARE_METATYPE(std::optional<BotMode>)

namespace {

constexpr auto kBotPause = 10ms;
constexpr auto kBustPause = 10ms;
static_assert(kBustPause <= kBotPause, "waitOutPause(kBotPause) outlasts both pauses");

// The largest draw a test uses for "just below 1".
constexpr double kAlmostOne = 0.9999999;

} // namespace

class TestBot : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GameState> state;
    std::unique_ptr<FakeViewContext> context;
    std::unique_ptr<ScriptedRandomFactory> dice;

    // Kept apart from init because stateDeletedDuringPauses sets up a second state. Both then take
    // their draws from the same dice, which must exist by now.
    void configure(GameState& target) {
        target.setBotPause(kBotPause);
        target.setBustPause(kBustPause);
        target.setRandomSourceFactory(dice->factory());
    }

    // Player 1 scores `total` against the computer, which is then to throw.
    void handTurnToComputer(qint64 startingScore = 501, qint64 total = 60,
                            BotMode mode = BotMode::beginner) {
        // The order matters: the computer is switched on while player 1 is to throw, so it is the
        // recorded throw that makes it due. A total of 0 passes the turn on and leaves player 1's
        // score as it is.
        state->startNewGameWithScore(startingScore);
        state->toggleBot(context.get(), true, mode);
        state->recordThrow(context.get(), total);
        // A failed QCOMPARE leaves just this helper; the calling test goes on.
        QCOMPARE(state->currentPlayerIndex(), 1);
    }

private slots:
    void init() {
        // Runs before each test function and each data row. The dice come first, because configure
        // takes the factory from them.
        dice = std::make_unique<ScriptedRandomFactory>();
        state = std::make_unique<GameState>();
        configure(*state);
        context = std::make_unique<FakeViewContext>();
    }
    void cleanup() {
        // The state goes first, so a turn still waiting in it cannot reach a view or dice that are
        // already gone.
        state.reset();
        context.reset();
        dice.reset();
    }

    // --- the computer's total for one turn ---

    void botThrow_data() {
        QTest::addColumn<std::optional<BotMode>>("mode");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QList<double>>("reals");
        QTest::addColumn<QList<int>>("wholes");
        QTest::addColumn<qint64>("expected");
        // The order in which draws are asked for: d for a real one, i for a whole one.
        QTest::addColumn<QString>("draws");

        using Reals = QList<double>;
        const std::optional<BotMode> beg = BotMode::beginner;
        const std::optional<BotMode> pro = BotMode::professional;
        // 105 x (0.8 + 0.5 u) comes to 120 after rounding.
        const double draw120 = (120.0 / 105.0 - 0.8) / 0.5;

        QTest::newRow("no level") << std::optional<BotMode>() << qint64{100} << Reals{}
                                  << QList<int>{} << qint64{0} << "";
        // The first draw decides on the finish, which succeeds when it is below the level's
        // chance. Here 0.79 finishes; 0.80 in the next row does not, and a second draw sets the
        // score: 105 x 0.8 = 84.
        QTest::newRow("170 finished")
            << pro << qint64{170} << Reals{0.79} << QList<int>{} << qint64{170} << "d";
        QTest::newRow("170 at the chance misses")
            << pro << qint64{170} << Reals{0.80, 0.0} << QList<int>{} << qint64{84} << "dd";
        // A draw just below 1 gives almost 105 x 1.3, a hair under 136.5, which rounds down to
        // 136.
        QTest::newRow("170 top score")
            << pro << qint64{170} << Reals{0.9, kAlmostOne} << QList<int>{} << qint64{136} << "dd";
        // 169 cannot be finished with three darts, so no draw is spent on an attempt; a first draw
        // of 0.0 would otherwise have been a finish. It sets the score instead: 45 x 0.8 = 36.
        QTest::newRow("169 no attempt, low")
            << beg << qint64{169} << Reals{0.0} << QList<int>{} << qint64{36} << "d";
        QTest::newRow("169 no attempt, high leaves 33")
            << pro << qint64{169} << Reals{kAlmostOne} << QList<int>{} << qint64{136} << "d";
        // 170 is the highest finish with three darts, so from 171 the single draw is again the
        // scoring one.
        QTest::newRow("171 no attempt")
            << beg << qint64{171} << Reals{0.0} << QList<int>{} << qint64{36} << "d";
        // After the miss the score drawn is 45 x (0.8 + 0.5 x 0.4) = 45, more than is left, so a
        // lower total takes its place: 20 from 40.
        QTest::newRow("40, a draw of 45: half of 40")
            << beg << qint64{40} << Reals{0.5, 0.4} << QList<int>{} << qint64{20} << "dd";
        // Scoring 40 leaves 1, which no double can finish. The function returns such a total as it
        // is; GameState turns it into a bust, as computerBustHasNoNoticeAndNoPause plays out.
        QTest::newRow("41, a draw of 45: leaves 1")
            << beg << qint64{41} << Reals{0.5, 0.4} << QList<int>{} << qint64{40} << "dd";
        QTest::newRow("2 missed: 1")
            << pro << qint64{2} << Reals{0.9, 0.0} << QList<int>{} << qint64{1} << "dd";
        QTest::newRow("100 overshot: 50")
            << pro << qint64{100} << Reals{0.9, kAlmostOne} << QList<int>{} << qint64{50} << "dd";
        // The attempt has missed, yet a scoring draw equal to what is left still finishes.
        QTest::newRow("120, a draw of 120: finished")
            << pro << qint64{120} << Reals{0.99, draw120} << QList<int>{} << qint64{120} << "dd";
        // The draw of 120 would leave 1, so a whole draw picks what to leave instead: 0 leaves 50
        // (121 - 71), 1 leaves 40 and 2 leaves 32.
        QTest::newRow("121 set up the bull")
            << pro << qint64{121} << Reals{0.99, draw120} << QList<int>{0} << qint64{71} << "ddi";
        QTest::newRow("121 set up double 20")
            << pro << qint64{121} << Reals{0.99, draw120} << QList<int>{1} << qint64{81} << "ddi";
        QTest::newRow("121 set up double 16")
            << pro << qint64{121} << Reals{0.99, draw120} << QList<int>{2} << qint64{89} << "ddi";
        // Too high a draw is handled the same way: 136 is over 101, and the whole draw of 1 leaves
        // 40, so 61 is scored.
        QTest::newRow("101 overshot")
            << pro << qint64{101} << Reals{0.9, kAlmostOne} << QList<int>{1} << qint64{61} << "ddi";
        QTest::newRow("1001 scores")
            << pro << qint64{1001} << Reals{0.0} << QList<int>{} << qint64{84} << "d";
        // 60 x (0.8 + 0.5 x 0.75) is exactly 70.5, 90 x (0.8 + 0.5 x 0.5) exactly 94.5.
        QTest::newRow("70.5 rounds up") << std::optional(BotMode::intermediate) << qint64{501}
                                        << Reals{0.75} << QList<int>{} << qint64{71} << "d";
        QTest::newRow("94.5 rounds up") << std::optional(BotMode::expert) << qint64{501}
                                        << Reals{0.5} << QList<int>{} << qint64{95} << "d";

        for (BotMode mode : kAllBotModes) {
            // Tests the boundary for each level: a hair below the chance finishes on one draw,
            // exactly at the chance misses and needs a second. From 100 even the professional's
            // lowest score, 84, leaves 16 and needs no correction.
            const double chance = botCheckoutChance(mode);
            const qint64 low = (botBaseScore(mode) * 4) / 5; // the draw of u = 0
            QTest::addRow("%s finishes below its chance", qPrintable(valueName(mode)))
                << std::optional(mode) << qint64{100} << Reals{chance - 1e-9} << QList<int>{}
                << qint64{100} << "d";
            QTest::addRow("%s misses at its chance", qPrintable(valueName(mode)))
                << std::optional(mode) << qint64{100} << Reals{chance, 0.0} << QList<int>{} << low
                << "dd";
        }
    }
    void botThrow() {
        QFETCH(std::optional<BotMode>, mode);
        QFETCH(qint64, remaining);
        QFETCH(QList<double>, reals);
        QFETCH(QList<int>, wholes);
        QFETCH(qint64, expected);
        QFETCH(QString, draws);
        auto log = std::make_shared<QString>();
        FixedDraws random(reals, wholes, log);
        QCOMPARE(calculateBotThrow(mode, remaining, random), expected);
        // Comparing the log as well catches a draw too many, too few or in another order, even
        // where the total is right.
        QCOMPARE(*log, draws);
    }

    void scoringDrawStaysInTheLevelsRange_data() {
        QTest::addColumn<BotMode>("mode");
        QTest::addColumn<qint64>("lowest");
        QTest::addColumn<qint64>("highest");
        // The lowest total belongs to a draw of 0, the highest to one just below 1: 45 x 0.8 = 36,
        // and a little under 45 x 1.3 = 58.5 gives 58. Where that limit is whole, as in 60 x 1.3 =
        // 78, rounding reaches it.
        QTest::newRow("beginner") << BotMode::beginner << qint64{36} << qint64{58};
        QTest::newRow("intermediate") << BotMode::intermediate << qint64{48} << qint64{78};
        QTest::newRow("advanced") << BotMode::advanced << qint64{60} << qint64{97};
        QTest::newRow("expert") << BotMode::expert << qint64{72} << qint64{117};
        QTest::newRow("professional") << BotMode::professional << qint64{84} << qint64{136};
    }
    void scoringDrawStaysInTheLevelsRange() {
        QFETCH(BotMode, mode);
        QFETCH(qint64, lowest);
        QFETCH(qint64, highest);
        auto log = std::make_shared<QString>();
        qint64 seenLow = 1000;
        qint64 seenHigh = -1;
        QList<double> draws;
        for (int step = 0; step < 1000; ++step) {
            draws.append(step / 1000.0);
        }
        draws.append(kAlmostOne);
        for (double u : draws) {
            FixedDraws random({u}, {}, log);
            // 501 is out of reach of a finish, so the one scripted draw is the scoring draw.
            const qint64 total = calculateBotThrow(mode, 501, random);
            QVERIFY2(total >= lowest && total <= highest, qPrintable(QString::number(u)));
            seenLow = qMin(seenLow, total);
            seenHigh = qMax(seenHigh, total);
        }
        // Staying inside the range is not enough: both ends must be reached, or too narrow a
        // spread would pass.
        QCOMPARE(seenLow, lowest);
        QCOMPARE(seenHigh, highest);
        QVERIFY(!log->contains(QLatin1Char('!')));
    }

    // --- the computer's delayed turn ---

    void computerThrowsAfterThePause() {
        dice->addTurn({0.4}); // 45
        handTurnToComputer();
        QCOMPARE(state->player2().name, QStringLiteral("BOT"));
        QVERIFY(state->player2().scoreHistory.isEmpty());
        // No source is made until the turn is thrown, and no events have run since the pause
        // began.
        QCOMPARE(dice->sourcesMade(), 0);
        QTRY_COMPARE(state->player2().scoreHistory, QList<qint64>{45});
        QCOMPARE(state->currentPlayerIndex(), 0);
        QCOMPARE(dice->log(), QStringLiteral("d"));
    }

    void switchingOnWhileComputerIsToThrow() {
        dice->addTurn({0.0}); // 36
        state->setPlayerName(1, QStringLiteral("Bob"));
        // Player 2 is already due when the computer is switched on, so here the switch itself
        // begins the pause.
        state->recordThrow(context.get(), 60);
        state->toggleBot(context.get(), true, BotMode::beginner);
        QCOMPARE(state->player2().name, QStringLiteral("BOT"));
        QTRY_COMPARE(state->player2().scoreHistory, QList<qint64>{36});
        QVERIFY(state->matchTurns(1).last().byComputer);
        QVERIFY(!state->matchTurns(0).last().byComputer);
        state->toggleBot(context.get(), false);
        QCOMPARE(state->player2().name, QStringLiteral("Bob"));
        // Switching off brings the name back, but the computer's turn stays in the score: 501 - 36
        // = 465.
        QCOMPARE(state->player2().score, qint64{465});
        // Bob throws for himself again: his turn is his, the computer's stays marked.
        state->recordThrow(context.get(), 20);
        state->recordThrow(context.get(), 26);
        QCOMPARE(state->player2().score, qint64{439});
        QVERIFY(!state->matchTurns(1).last().byComputer);
        QVERIFY(state->matchTurns(1).first().byComputer);
    }

    void freshSourceForEveryTurn() {
        for (int turn = 0; turn < 4; ++turn) {
            dice->addTurn({0.0}); // 36 each
        }
        state->toggleBot(context.get(), true, BotMode::beginner);
        for (int turn = 0; turn < 4; ++turn) {
            state->recordThrow(context.get(), 20);
            // Player 1's next total has to wait until the turn is back; recorded sooner, it would
            // fall into the computer's turn.
            QTRY_COMPARE(state->currentPlayerIndex(), 0);
        }
        QCOMPARE(dice->sourcesMade(), 4);
        QCOMPARE(dice->log(), QStringLiteral("d|d|d|d"));
        QCOMPARE(state->player2().score, qint64{501 - 4 * 36});
    }

    void computerWithoutLevelScoresNothing() {
        handTurnToComputer(501, 60, BotMode::beginner);
        // Switching on again while already on replaces the level. No turn is scripted, since
        // without a level no source is made.
        state->toggleBot(context.get(), true, std::nullopt);
        QTRY_COMPARE(state->player2().scoreHistory.size(), qsizetype{1});
        QCOMPARE(state->player2().scoreHistory, QList<qint64>{0});
        QCOMPARE(dice->sourcesMade(), 0);
    }

    void computerBustHasNoNoticeAndNoPause() {
        dice->addTurn({0.5, 0.4}); // a draw of 45 from 41: scores 40, leaving 1
        // If the computer's bust waited for this pause, the hour would outlast the retry below and
        // fail the test.
        state->setBustPause(1h);
        handTurnToComputer(41, 0);
        QTRY_COMPARE(state->player2().scoreHistory.size(), qsizetype{1});
        QCOMPARE(state->player2().scoreHistory, QList<qint64>{0});
        // The history books the bust as 0, while lastScore keeps the 40 that was thrown.
        QCOMPARE(state->player2().lastScore, std::optional<qint64>(40));
        QCOMPARE(state->player2().score, qint64{41});
        QVERIFY(!state->isTurnPending());
        QCOMPARE(state->currentPlayerIndex(), 0);
        QVERIFY(context->journal().isEmpty());
    }

    void computerLegWinWaitsForContinue() {
        dice->addTurn({0.0}); // finishes 101
        dice->addTurn({0.0}); // next leg: finishes again
        handTurnToComputer(101, 0);
        QTRY_VERIFY(context->isWaitingForContinue());
        QCOMPARE(context->journal(), QStringList{"legWinner:BOT|leg|BOT"});
        // The wait gives a new leg or another computer turn time to show up, were the open notice
        // not holding it back.
        QVERIFY(waitOutPause(kBotPause));
        QCOMPARE(state->player2().score, qint64{0}); // no new leg while the notice is open
        QVERIFY(context->pressContinue());
        // Player 1 opened leg 1, so the opening passes to the computer, whose pause begins without
        // any further call.
        QCOMPARE(state->currentPlayerIndex(), 1); // the computer starts leg 2
        QCOMPARE(state->player2().score, qint64{101});
        QTRY_COMPARE(state->player2().legsWon, qint64{2});
        QCOMPARE(dice->sourcesMade(), 2);
    }

    // Whatever happens during the pause, the computer's turn is dropped when it no longer holds.
    // The first row is the control: left alone, the same turn has been thrown by the time the
    // pause is waited out, so the other rows see a pause that really ran out.
    void pendingTurnDropped_data() {
        QTest::addColumn<StateOperation>("operation");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("thrown");
        QTest::newRow("left alone: thrown") << StateOperation([](GameState&) {}) << 0 << true;
        // Once switched off, player 2 is still to throw, now as a person, so the index stays 1.
        QTest::newRow("switched off")
            << StateOperation([](GameState& s) { s.toggleBot(nullptr, false); }) << 1 << false;
        QTest::newRow("undo hands the turn back")
            << StateOperation([](GameState& s) { s.undoLastThrow(); }) << 0 << false;
        QTest::newRow("new match")
            << StateOperation([](GameState& s) { s.startNewGame(0, 0); }) << 0 << false;
        QTest::newRow("new game with default players")
            << StateOperation([](GameState& s) { s.setupPlayersAndStartGame(); }) << 0 << false;
        // The favourite brings its own computer at another level, but player 1 starts, so the turn
        // left over from the old match must not be thrown into the new one.
        QTest::newRow("favourite loaded") << StateOperation([](GameState& s) {
            s.loadGameFromPreset(GamePreset{"F", 301, "A", "B", true, BotMode::expert, 0, 0});
        }) << 0 << false;
        QTest::newRow("disposed") << StateOperation([](GameState& s) { s.dispose(); }) << 1
                                  << false;
    }
    void pendingTurnDropped() {
        QFETCH(StateOperation, operation);
        QFETCH(int, current);
        QFETCH(bool, thrown);
        dice->addTurn({0.0}); // 36
        handTurnToComputer();
        operation(*state);
        // Made after the operation, so the signals of the operation itself do not count.
        QSignalSpy spy(state.get(), &GameState::changed);
        QVERIFY(waitOutPause(kBotPause));
        QCOMPARE(spy.count() > 0, thrown);
        QCOMPARE(dice->sourcesMade(), thrown ? 1 : 0);
        QCOMPARE(state->player2().scoreHistory, thrown ? QList<qint64>{36} : QList<qint64>{});
        QCOMPARE(state->currentPlayerIndex(), current);
    }

    // Switched off and on again within its pause, the computer waits a full pause from being
    // switched on: the pause begun before no longer throws. The pause after switching on is an
    // hour, so that the one begun before runs out while the computer is still to throw.
    void switchedOffAndOnAgainWaitsAFullPause() {
        dice->addTurn({0.0}); // 36
        dice->addTurn({0.0});
        handTurnToComputer();
        state->toggleBot(context.get(), false);
        state->setBotPause(1h);
        state->toggleBot(context.get(), true, BotMode::beginner);
        QVERIFY(waitOutPause(kBotPause));
        QVERIFY(state->player2().scoreHistory.isEmpty());
        QCOMPARE(dice->sourcesMade(), 0);
        QCOMPARE(state->currentPlayerIndex(), 1);

        // Switched on again with the short pause: one throw when it has run out, and one more
        // after the person's next turn.
        state->toggleBot(context.get(), false);
        state->setBotPause(kBotPause);
        state->toggleBot(context.get(), true, BotMode::beginner);
        QTRY_COMPARE(state->player2().scoreHistory, QList<qint64>{36});
        state->recordThrow(context.get(), 20);
        QCOMPARE(state->currentPlayerIndex(), 1);
        QTRY_COMPARE(state->player2().scoreHistory, (QList<qint64>{36, 36}));
        // Waits for a throw too many: a pause left over from the earlier switching would show as a
        // third entry.
        QVERIFY(waitOutPause(kBotPause));
        QCOMPARE(state->player2().scoreHistory, (QList<qint64>{36, 36}));
        QCOMPARE(dice->sourcesMade(), 2);
        QCOMPARE(state->currentPlayerIndex(), 0);
    }

    // --- lifetimes: views and the state going away while a turn waits ---

    void viewGoneDuringComputerPause() {
        dice->addTurn({0.0});      // the computer finishes 101 with no view to show the notice
        dice->addTurn({0.9, 0.0}); // and opens the next leg with 36
        handTurnToComputer(101, 0);
        // The shared journal outlives the view and can be read after it is gone; the copy below
        // holds what stood in it before.
        const std::shared_ptr<QStringList> journal = context->sharedJournal();
        const QStringList shown = *journal;
        context.reset();
        // The history starts over with leg 2, so 36 is its single entry. The won leg did not wait
        // for "Continue", as there was no view to show the notice.
        QTRY_COMPARE(state->player2().scoreHistory, QList<qint64>{36});
        QCOMPARE(state->player2().legsWon, qint64{1});
        QCOMPARE(state->player1().score, qint64{101});
        QCOMPARE(state->currentPlayerIndex(), 0);
        QVERIFY(!state->isTurnPending());
        QCOMPARE(*journal, shown); // nothing reached the view that went away
        QCOMPARE(brokenInvariant(*state), QString());
    }

    void viewGoneDuringBustPause() {
        state->startNewGameWithScore(101);
        state->recordThrow(context.get(), 102);
        QCOMPARE(context->openDialogs(), QStringList{"bust"});
        const std::shared_ptr<QStringList> journal = context->sharedJournal();
        context.reset();
        // The bust is booked when its pause ends, even with no view left.
        QTRY_VERIFY(!state->isTurnPending());
        QCOMPARE(state->player1().scoreHistory, QList<qint64>{0});
        QCOMPARE(state->currentPlayerIndex(), 1);
        QCOMPARE(*journal, QStringList{"bust:Player 2|Player 1"}); // no close sent to it
    }

    void viewGoneWithLegWinnerOpen() {
        state->startNewGameWithScore(101);
        state->recordThrow(context.get(), 101);
        QVERIFY(state->isTurnPending());
        context.reset(); // the notice goes with its view and never completes
        // A new match is not held up by the orphaned notice.
        state->startNewGame(0, 0);
        QVERIFY(!state->isTurnPending());
        state->recordThrow(nullptr, 60);
        QCOMPARE(state->player1().score, qint64{41});
    }

    void stateDeletedDuringPauses_data() {
        QTest::addColumn<QString>("pause");
        QTest::newRow("bust pause") << "bust";
        QTest::newRow("computer pause") << "computer";
        QTest::newRow("leg-winner notice") << "legWinner";
    }
    void stateDeletedDuringPauses() {
        QFETCH(QString, pause);
        // A wait that outlived the state would find it gone: the AddressSanitizer build
        // reports that use after free, and any build sees a wait that goes on to play, close
        // or book in the journal or the dice.
        auto doomed = std::make_unique<GameState>();
        configure(*doomed);
        // Scripts a turn that must not be used: thrown after the deletion, it would show in
        // sourcesMade.
        dice->addTurn({0.0});
        doomed->startNewGameWithScore(101);
        if (pause == QLatin1String("bust")) {
            doomed->recordThrow(context.get(), 102);
        } else if (pause == QLatin1String("computer")) {
            doomed->toggleBot(context.get(), true, BotMode::beginner);
            doomed->recordThrow(context.get(), 0);
        } else {
            doomed->recordThrow(context.get(), 101);
        }
        const QStringList journal = context->journal();
        std::function<void()> continuation = context->takeContinuation();
        // Of the three waits, the leg-winner notice is the one that ends by a call from the view,
        // so it alone leaves something to call.
        QCOMPARE(static_cast<bool>(continuation), pause == QLatin1String("legWinner"));

        doomed.reset();

        if (continuation) {
            // The continuation outlives the state that made it and must cope with finding it gone.
            continuation(); // "Continue" pressed after the state went away
        }
        QVERIFY(waitOutPause(kBotPause));
        QCOMPARE(context->journal(), journal); // nothing closed, nothing opened
        QCOMPARE(dice->sourcesMade(), 0);
    }

    void disposedDuringBustPause() {
        state->startNewGameWithScore(101);
        state->recordThrow(context.get(), 102);
        // Made before dispose, so the count of 0 shows that dispose itself sends no signal either.
        QSignalSpy spy(state.get(), &GameState::changed);
        state->dispose();
        QVERIFY(waitOutPause(kBotPause));
        QCOMPARE(spy.count(), 0);
        QVERIFY(state->player1().scoreHistory.isEmpty());
    }

    // --- a new match started while a turn waits (possible through the interface only) ---

    void newMatchDuringBustPause() {
        state->startNewGameWithScore(101);
        state->recordThrow(context.get(), 102);
        state->startNewGameWithScore(301);
        QVERIFY(!state->isTurnPending());
        state->recordThrow(context.get(), 60);
        // The old notice still closes: the new match drops the booking of the bust, not the
        // closing of its notice.
        QTRY_COMPARE(context->journal().size(), 2);
        // The notice is closed, but the old bust is not booked into the new match.
        QCOMPARE(context->journal().constLast(), QStringLiteral("close:bust"));
        QCOMPARE(state->player1().scoreHistory, QList<qint64>{60});
        QVERIFY(state->player2().scoreHistory.isEmpty());
        QCOMPARE(state->currentPlayerIndex(), 1);
        QVERIFY(state->matchTurns(0).size() == 1);
        QCOMPARE(brokenInvariant(*state), QString());
    }

    void newMatchWhileLegWinnerOpen() {
        state->startNewGameWithScore(101);
        state->recordThrow(context.get(), 101);
        state->startNewGame(0, 0);
        state->recordThrow(context.get(), 60);
        state->recordThrow(context.get(), 101); // player 2 wins leg 1 of the new match
        QVERIFY(context->isWaitingForContinue());
        // The first notice's late "Continue" must not start a leg.
        QCOMPARE(state->player1().legsWon, qint64{0});
        QVERIFY(context->pressContinue());
        QCOMPARE(state->player2().legsWon, qint64{1});
        // A new leg has begun: player 1 is back at 101 instead of the 41 left from leg 1.
        QCOMPARE(state->player1().score, qint64{101});
        QCOMPARE(brokenInvariant(*state), QString());
    }

    void continueTwiceStartsOneLeg() {
        state->startNewGameWithScore(101);
        state->recordThrow(context.get(), 101);
        // Taken out of the view so that it can be called twice, as a double press would do.
        std::function<void()> continuation = context->takeContinuation();
        continuation();
        state->recordThrow(context.get(), 60); // player 2 opens leg 2
        continuation();
        // Another start of a leg would have put player 2 back at 101; 41 shows that the second
        // call changed nothing.
        QCOMPARE(state->player2().score, qint64{41});
        QCOMPARE(state->currentPlayerIndex(), 0);
    }
};

// An application object without a GUI is enough here: the pauses need its event loop, and no
// widget may be created in these tests.
QTEST_GUILESS_MAIN(TestBot)
#include "test_bot.moc"
