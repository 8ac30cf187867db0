// The correction of a past turn: each corrected match must be the match played from scratch
// with the right totals, field by field, with the turns after a leg's new end removed.

#include "models/game_state.h"
#include "support/fake_view_context.h"
#include "support/fixed_draws.h"
#include "support/match_digest.h"

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Plays a script as a journal would: every total in order for whoever is to throw (the
// computer's too), busts booked at once, and each won leg continued at once.
//   a number  the total of the player to throw
//   u         undo
//   r1=Bob    player 2 renamed Bob (r0= for player 1)
//   bot       the computer takes player 2's seat (expert)
//   q         the throwing rule becomes quorlen
void play(GameState& state, qint64 start, qint64 legs, qint64 sets, const QString& script) {
    state.setStartingScore(start, legs, sets);
    state.setReplaying(true);
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool number = false;
        const qint64 total = step.toLongLong(&number);
        if (number) {
            state.recordThrow(nullptr, total);
        } else if (step == QLatin1String("u")) {
            state.undoLastThrow();
        } else if (step.startsWith(QLatin1Char('r'))) {
            state.setPlayerName(step.mid(1, 1).toInt(), step.mid(3));
        } else if (step == QLatin1String("bot")) {
            state.toggleBot(nullptr, true, BotMode::expert);
        } else if (step == QLatin1String("q")) {
            state.setThrowRule(ThrowRule::quorlen);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    state.setReplaying(false);
}

void compareDigests(const GameState& actual, const GameState& expected) {
    const QStringList got = matchDigest(actual).split(QLatin1Char('\n'));
    const QStringList want = matchDigest(expected).split(QLatin1Char('\n'));
    QCOMPARE(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i], want[i]);
    }
}

} // namespace

class TestGameStateCorrection : public QObject {
    Q_OBJECT
private slots:
    void correctedMatchIsTheMatchPlayedRight_data();
    void correctedMatchIsTheMatchPlayedRight();
    void matchOfAFreshStateIsCorrected();
    void refusedCorrectionChangesNothing_data();
    void refusedCorrectionChangesNothing();
    void refusedWhileABustWaitsForItsPause();
    void correctionThatMakesAFinishOpensTheLegNotice();
    void winningTurnCorrectedBehindItsNotice();
    void matchWonAgainIsAnnouncedAgain();
    void computerKeepsItsTotalsAndThrowsWhenDue();
};

void TestGameStateCorrection::correctedMatchIsTheMatchPlayedRight_data() {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("legs");
    QTest::addColumn<qint64>("sets");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("turn");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("right");
    QTest::addColumn<qint64>("dropped");

    QTest::newRow("in a leg") << qint64(501) << qint64(0) << qint64(0) << "60 45 100 26" << 0 << 1
                              << qint64(140) << "60 45 140 26" << qint64(0);
    // 60 from 41 busts; 21 leaves 20, and player 2's later 30 stands as keyed.
    QTest::newRow("of a bust") << qint64(101) << qint64(0) << qint64(0) << "60 41 60 30" << 0 << 1
                               << qint64(21) << "60 41 21 30" << qint64(0);
    // A bust that the correction makes: later totals are worked out from the new score.
    QTest::newRow("into a bust") << qint64(101) << qint64(0) << qint64(0) << "20 10 50 10 30" << 0
                                 << 0 << qint64(80) << "80 10 50 10 30" << qint64(0);
    // The finish of the first leg keyed by mistake: the second leg's two turns go.
    QTest::newRow("of a finish") << qint64(101) << qint64(3) << qint64(0) << "60 41 41 50 20" << 0
                                 << 1 << qint64(21) << "60 41 21" << qint64(2);
    // 41 now finishes the leg: the leg's later turns (40, 5, 7) are gone.
    QTest::newRow("that makes a finish")
        << qint64(101) << qint64(0) << qint64(0) << "60 30 20 40 5 7" << 0 << 1 << qint64(41)
        << "60 30 41" << qint64(3);
    // Player 2 checks out on the corrected turn; player 1's later finish goes with the rest.
    QTest::newRow("that makes the other player finish first")
        << qint64(101) << qint64(0) << qint64(0) << "60 1 41 60" << 1 << 0 << qint64(101)
        << "60 101" << qint64(2);
    // Set 1 reopened: its last leg goes on from 11, and set 2's turns are gone.
    QTest::newRow("in a sets match, set reopened")
        << qint64(101) << qint64(2) << qint64(2) << "101 101 50 60 51 20 30 40" << 0 << 2
        << qint64(40) << "101 101 50 60 40" << qint64(3);
    // The loser's turn in set 1: the set ends as it did, and set 2 stands.
    QTest::newRow("in a sets match, the loser's turn")
        << qint64(101) << qint64(2) << qint64(2) << "101 101 50 60 51 20 30 40" << 1 << 1
        << qint64(45) << "101 101 50 45 51 20 30 40" << qint64(0);
    // The quorlen rule: the loser of a leg starts the next; the leg still ends as it did.
    QTest::newRow("under the quorlen rule")
        << qint64(101) << qint64(0) << qint64(0) << "q 60 20 41 30 40" << 1 << 0 << qint64(25)
        << "q 60 25 41 30 40" << qint64(0);
    // The computer threw 45 and 26: kept as it threw them.
    QTest::newRow("against the computer")
        << qint64(101) << qint64(0) << qint64(0) << "bot 60 45 20 26" << 0 << 0 << qint64(40)
        << "bot 40 45 20 26" << qint64(0);
    QTest::newRow("after a rename")
        << qint64(501) << qint64(0) << qint64(0) << "r0=Ann 60 45 r1=Bob 100 26" << 1 << 1
        << qint64(30) << "r0=Ann 60 45 r1=Bob 100 30" << qint64(0);
    QTest::newRow("around an undo") << qint64(501) << qint64(0) << qint64(0) << "60 45 100 u 80 26"
                                    << 0 << 0 << qint64(61) << "61 45 100 u 80 26" << qint64(0);
    // 100 was taken back; the correction ends the leg on 41 and the undo with its turn stays
    // gone rather than bringing 100 back.
    QTest::newRow("ends the leg before an undo")
        << qint64(101) << qint64(0) << qint64(0) << "60 10 20 10 100 u 5" << 0 << 1 << qint64(41)
        << "60 10 41" << qint64(2);
    // The match-winning finish keyed by mistake: the match is open again.
    QTest::newRow("of the match-winning turn")
        << qint64(101) << qint64(2) << qint64(0) << "101 101 50 60 51" << 0 << 2 << qint64(30)
        << "101 101 50 60 30" << qint64(0);
}

void TestGameStateCorrection::correctedMatchIsTheMatchPlayedRight() {
    QFETCH(qint64, start);
    QFETCH(qint64, legs);
    QFETCH(qint64, sets);
    QFETCH(QString, script);
    QFETCH(int, player);
    QFETCH(int, turn);
    QFETCH(qint64, total);
    QFETCH(QString, right);
    QFETCH(qint64, dropped);

    GameState corrected;
    play(corrected, start, legs, sets, script);
    const CorrectionPreview preview = corrected.previewCorrection(player, turn, total);
    QVERIFY(preview.acceptable);
    QCOMPARE(preview.droppedTurns, dropped);

    QSignalSpy correctedSpy(&corrected, &GameState::turnCorrected);
    QSignalSpy changedSpy(&corrected, &GameState::changed);
    QSignalSpy bookedSpy(&corrected, &GameState::turnBooked);
    QVERIFY(corrected.correctTurn(nullptr, player, turn, total));
    QCOMPARE(correctedSpy.count(), 1);
    QCOMPARE(changedSpy.count(), 1);
    QCOMPARE(bookedSpy.count(), 0); // the listeners hear the correction, not the replay

    GameState scratch;
    play(scratch, start, legs, sets, right);
    compareDigests(corrected, scratch);
    QCOMPARE(corrected.isTurnPending(), scratch.isTurnPending());

    // The corrected match is a match like any other: corrected again to the same total, it
    // stays as it is.
    QVERIFY(corrected.correctTurn(nullptr, player, turn, total));
    compareDigests(corrected, scratch);
}

void TestGameStateCorrection::matchOfAFreshStateIsCorrected() {
    // The match a new state holds was never started by an operation.
    GameState state;
    for (qint64 total : {60, 45}) {
        state.recordThrow(nullptr, total);
    }
    QVERIFY(state.correctTurn(nullptr, 0, 0, 100));
    GameState scratch;
    for (qint64 total : {100, 45}) {
        scratch.recordThrow(nullptr, total);
    }
    compareDigests(state, scratch);
    QCOMPARE(state.matchSetUp().player1Name, QStringLiteral("Player 1"));
}

void TestGameStateCorrection::refusedCorrectionChangesNothing_data() {
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("turn");
    QTest::addColumn<qint64>("total");

    QTest::newRow("over 180") << 0 << 0 << qint64(181);
    QTest::newRow("negative total") << 0 << 0 << qint64(-1);
    QTest::newRow("turn past the last") << 0 << 2 << qint64(20);
    QTest::newRow("negative turn") << 1 << -1 << qint64(20);
    QTest::newRow("no such player") << 2 << 0 << qint64(20);
    QTest::newRow("turn taken back") << 1 << 1 << qint64(20);
}

void TestGameStateCorrection::refusedCorrectionChangesNothing() {
    QFETCH(int, player);
    QFETCH(int, turn);
    QFETCH(qint64, total);

    GameState state;
    // Player 1 has two turns, player 2 one (the second was taken back).
    play(state, 501, 0, 0, "60 45 100 30 u");
    const QString before = matchDigest(state);
    const qsizetype changes = state.matchChanges().size();
    QSignalSpy changedSpy(&state, &GameState::changed);
    QSignalSpy correctedSpy(&state, &GameState::turnCorrected);

    QVERIFY(!state.previewCorrection(player, turn, total).acceptable);
    QVERIFY(!state.correctTurn(nullptr, player, turn, total));
    QCOMPARE(matchDigest(state), before);
    QCOMPARE(state.matchChanges().size(), changes);
    QCOMPARE(changedSpy.count(), 0);
    QCOMPARE(correctedSpy.count(), 0);
}

void TestGameStateCorrection::refusedWhileABustWaitsForItsPause() {
    GameState state;
    state.setBustPause(1h);
    FakeViewContext view;
    state.startNewGameWithScore(101);
    state.recordThrow(&view, 60);
    state.recordThrow(&view, 30);
    state.recordThrow(&view, 60); // bust from 41: its notice is up
    QVERIFY(state.isTurnPending());
    QVERIFY(!state.previewCorrection(0, 0, 50).acceptable);
    QVERIFY(!state.correctTurn(&view, 0, 0, 50));
    QCOMPARE(state.player(0).score, qint64(41));
    QVERIFY(state.isTurnPending());
}

void TestGameStateCorrection::correctionThatMakesAFinishOpensTheLegNotice() {
    GameState state;
    FakeViewContext view;
    play(state, 101, 0, 0, "60 30 20 40");
    QVERIFY(state.correctTurn(&view, 0, 1, 41));
    QCOMPARE(view.journal(), QStringList{QStringLiteral("legWinner:Player 2|leg|Player 1")});
    QVERIFY(state.isTurnPending());
    QCOMPARE(state.player(0).legsWon, qint64(1));

    view.pressContinue();
    GameState scratch;
    FakeViewContext scratchView;
    scratchView.autoContinue = FakeViewContext::AutoContinue::synchronous;
    scratch.startNewGameWithScore(101);
    for (qint64 total : {60, 30, 41}) {
        scratch.recordThrow(&scratchView, total);
    }
    compareDigests(state, scratch);
    QVERIFY(!state.isTurnPending());
    QCOMPARE(state.matchChanges().constLast().kind, MatchChange::Kind::legContinued);
}

void TestGameStateCorrection::winningTurnCorrectedBehindItsNotice() {
    GameState state;
    FakeViewContext view;
    state.startNewGameWithScore(101);
    for (qint64 total : {60, 30, 41}) {
        state.recordThrow(&view, total);
    }
    QVERIFY(view.isWaitingForContinue());
    // The screen takes the notice away to correct the finish it announces.
    std::function<void()> continuation = view.takeContinuation();
    QVERIFY(state.previewCorrection(0, 1, 21).acceptable);
    QVERIFY(state.correctTurn(&view, 0, 1, 21));
    QVERIFY(!state.isTurnPending());
    QCOMPARE(state.player(0).score, qint64(20));
    QCOMPARE(state.player(0).legsWon, qint64(0));
    QCOMPARE(state.currentPlayerIndex(), 1);

    // The notice's completion belongs to the leg as it was: it continues nothing now.
    const QString before = matchDigest(state);
    continuation();
    QCOMPARE(matchDigest(state), before);
}

void TestGameStateCorrection::matchWonAgainIsAnnouncedAgain() {
    GameState state;
    play(state, 101, 1, 0, "60 30 41");
    QVERIFY(state.isGameOver());
    QVERIFY(state.gameWonEvent().value().has_value());
    QSignalSpy eventSpy(&state.gameWonEvent(), &GameWonEventSlot::changed);

    // Player 2's turn: the match still ends as it did; its event stays as it was.
    QVERIFY(state.correctTurn(nullptr, 1, 0, 31));
    QCOMPARE(eventSpy.count(), 0);
    QVERIFY(state.isGameOver());

    // The winning turn: the match is open again, and its event is emptied.
    QVERIFY(state.correctTurn(nullptr, 0, 1, 21));
    QCOMPARE(eventSpy.count(), 1);
    QVERIFY(!state.gameWonEvent().value().has_value());
    QVERIFY(!state.isGameOver());

    // Won again by a correction: announced as a new event.
    QVERIFY(state.correctTurn(nullptr, 0, 1, 41));
    QCOMPARE(eventSpy.count(), 2);
    QVERIFY(state.isGameOver());
    QCOMPARE(state.gameWonEvent().value()->winnerName, QStringLiteral("Player 1"));
}

void TestGameStateCorrection::computerKeepsItsTotalsAndThrowsWhenDue() {
    GameState state;
    FakeViewContext view;
    view.autoContinue = FakeViewContext::AutoContinue::synchronous;
    state.setBotPause(0ms);
    // A beginner at 0.5 scores 47 a turn and never checks out.
    state.setRandomSourceFactory(fixedDice(0.5));
    state.startNewGameWithScore(101);
    state.toggleBot(&view, true, BotMode::beginner);
    for (qint64 total : {60, 10}) {
        state.recordThrow(&view, total);
        QTRY_COMPARE(state.currentPlayerIndex(), 0);
    }
    QCOMPARE(state.matchTurns(1).size(), 2);

    // Other dice from now on: a turn drawn again would not score 47.
    state.setRandomSourceFactory(fixedDice(0.0));
    QVERIFY(state.correctTurn(&view, 0, 0, 70));
    QCOMPARE(state.matchTurns(1).size(), 2);
    for (const TurnRecord& turn : state.matchTurns(1)) {
        QCOMPARE(turn.total, qint64(47));
        QVERIFY(turn.byComputer);
    }
    QCOMPARE(state.player(0).score, qint64(101 - 70 - 10));
    QCOMPARE(state.player(1).score, qint64(101 - 47 - 47));
    QCOMPARE(state.currentPlayerIndex(), 0);

    // 31 now finishes the leg: the computer's second turn goes, and it starts the next leg
    // with a turn of its own, drawn with the dice of now.
    QCOMPARE(state.previewCorrection(0, 1, 31).droppedTurns, qint64(1));
    QVERIFY(state.correctTurn(&view, 0, 1, 31));
    QCOMPARE(state.player(0).legsWon, qint64(1));
    QCOMPARE(state.currentPlayerIndex(), 1);
    QTRY_COMPARE(state.matchTurns(1).size(), 2);
    QCOMPARE(state.matchTurns(1).first().total, qint64(47));
    QVERIFY(state.matchTurns(1).last().total != 47);
    QCOMPARE(state.matchTurns(1).last().legNumber, qint64(1));
}

QTEST_GUILESS_MAIN(TestGameStateCorrection)
#include "test_game_state_correction.moc"
