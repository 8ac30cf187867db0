// The match journal: what it writes while a match is played, and whether a replay of what it
// wrote brings the match back exactly (the digest covers every field a person can see and
// every field that decides what comes next).

#include "models/game_state.h"
#include "storage/match_database.h"
#include "storage/match_history.h"
#include "storage/match_journal.h"
#include "storage/match_log.h"
#include "support/fake_view_context.h"
#include "support/match_digest.h"
#include "support/screen_harness.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace std::chrono_literals;

namespace {

// A person keying in turns: a bust waits out its (zero) pause, a won leg is continued.
struct Play {
    GameState& state;
    FakeViewContext& view;

    void turns(std::initializer_list<qint64> totals, bool continueLastLeg = true) {
        for (qint64 total : totals) {
            state.recordThrow(&view, total);
            QTRY_VERIFY(!state.isTurnPending() || view.isWaitingForContinue());
            if (view.isWaitingForContinue() && (continueLastLeg || total != *(totals.end() - 1))) {
                view.pressContinue();
            }
        }
    }
    // Waits for the computer's turn (zero pause) to have been played.
    void botTurn() {
        const qint64 before = state.matchTurns(1).size();
        QTRY_VERIFY(state.matchTurns(1).size() > before);
    }
};

using Scenario = std::function<void(Play&)>;

class Fixture {
public:
    Fixture() : database(dir.filePath(QStringLiteral("matches.sqlite"))) {
        QVERIFY(database.open());
        journal = std::make_unique<MatchJournal>(database);
        prepare(state);
        journal->attach(&state);
    }
    static void prepare(GameState& game) {
        game.setBustPause(0ms);
        game.setBotPause(0ms);
        game.setRandomSourceFactory(fixedDice(0.5));
    }
    qint64 count(const QString& sql) {
        QSqlQuery query(database.database());
        return query.exec(sql) && query.next() ? query.value(0).toLongLong() : -1;
    }

    QTemporaryDir dir;
    MatchDatabase database;
    std::unique_ptr<MatchJournal> journal;
    GameState state;
    FakeViewContext view;
};

} // namespace

class TestMatchJournal : public QObject {
    Q_OBJECT
private slots:
    void replayRestoresTheMatch_data();
    void replayRestoresTheMatch();
    void openLegWinnerNoticeComesBack();
    void dueComputerTurnPlaysAfterItsPause();
    void setUpBeforeTheFirstThrowComesBackButIsNoMatch();
    void setUpOnlyMatchIsDroppedWhenAnotherStarts_data();
    void setUpOnlyMatchIsDroppedWhenAnotherStarts();
    void newMatchLeavesTheOldOneUnfinished();
    void finishedMatchIsNotOfferedAgain();
    void namesAreStoredAsGiven();
    void schemaIsCreatedOnceAndKeptOnReopen();
};

void TestMatchJournal::replayRestoresTheMatch_data() {
    QTest::addColumn<Scenario>("scenario");
    QTest::newRow("two players: turns, a bust, undo, rename, a won leg") << Scenario([](Play& p) {
        p.state.setStartingScore(101, 3, 0);
        p.turns({60, 45, 50}); // 41, 56, a bust (below zero)
        p.turns({26, 41});     // 30, and player 1 takes the leg
        p.state.setPlayerName(0, QStringLiteral("Ann \"the arrow\", O'Neil"));
        p.turns({100, 1}); // player 2 starts the leg and busts on 1 left
        p.state.undoLastThrow();
        p.state.undoLastThrow();
        p.turns({60});
    });
    QTest::newRow("sets under the quorlen rule, rule changed mid-match") << Scenario([](Play& p) {
        p.state.setStartingScore(101, 2, 2);
        p.state.setThrowRule(ThrowRule::quorlen);
        p.turns({101, 0, 101, 20, 81, 0, 101});
        p.state.setThrowRule(ThrowRule::alternate);
        p.turns({1, 2});
    });
    QTest::newRow("computer: its turns, an undone exchange, switched off") << Scenario([](Play& p) {
        p.state.setStartingScore(301, 0, 0);
        p.state.toggleBot(&p.view, true, BotMode::expert);
        p.turns({60});
        p.botTurn();
        p.turns({100});
        p.botTurn();
        p.state.undoLastThrow();
        p.turns({140});
        p.botTurn();
        p.state.toggleBot(&p.view, false);
        p.turns({1, 7});
    });
    QTest::newRow("computer wins legs and busts") << Scenario([](Play& p) {
        p.state.setRandomSourceFactory(fixedDice(0.0)); // takes every finish
        p.state.setStartingScore(101, 5, 0);
        p.state.toggleBot(&p.view, true, BotMode::professional);
        p.turns({0});
        p.botTurn(); // finishes 101
        p.view.pressContinue();
        p.botTurn(); // starts the next leg and finishes again
        p.view.pressContinue();
        p.turns({100});
        p.state.setRandomSourceFactory(fixedDice(0.99));
        p.botTurn();
    });
}

void TestMatchJournal::replayRestoresTheMatch() {
    QFETCH(Scenario, scenario);
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    scenario(play);
    QVERIFY(fixture.journal->currentMatch());
    QVERIFY(!fixture.journal->isBehind());

    const std::optional<MatchLog> log =
        MatchLog::load(fixture.database.database(), *fixture.journal->currentMatch());
    QVERIFY(log);
    GameState replayed;
    Fixture::prepare(replayed);
    QSignalSpy changes(&replayed, &GameState::changed);
    log->replay(replayed);
    QCOMPARE(matchDigest(replayed), matchDigest(fixture.state));
    QCOMPARE(changes.count(), 1);
}

void TestMatchJournal::openLegWinnerNoticeComesBack() {
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    fixture.state.setStartingScore(101, 3, 0);
    play.turns({50, 50, 51}, false);
    QVERIFY(fixture.view.isWaitingForContinue());
    const QString before = matchDigest(fixture.state);
    const qint64 id = *fixture.journal->currentMatch();
    fixture.journal.reset();

    MatchJournal journal(fixture.database);
    QCOMPARE(journal.resumableMatch(), std::optional<qint64>(id));
    GameState resumed;
    Fixture::prepare(resumed);
    FakeViewContext view;
    QVERIFY(journal.resume(id, &resumed, &view));
    QCOMPARE(view.journal(), QStringList{QStringLiteral("legWinner:Player 2|leg|Player 1")});
    QCOMPARE(matchDigest(resumed), before);
    // Continuing is journalled again: the next leg comes back after another resume.
    QVERIFY(view.pressContinue());
    resumed.recordThrow(&view, 25);
    GameState again;
    MatchLog::load(fixture.database.database(), id)->replay(again);
    QCOMPARE(matchDigest(again), matchDigest(resumed));
}

void TestMatchJournal::dueComputerTurnPlaysAfterItsPause() {
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    fixture.state.setBotPause(1h); // never comes in this test: the turn is due when killed
    fixture.state.toggleBot(&fixture.view, true, BotMode::beginner);
    play.turns({60});
    QCOMPARE(fixture.state.currentPlayerIndex(), 1);
    const qint64 id = *fixture.journal->currentMatch();
    fixture.journal.reset();

    MatchJournal journal(fixture.database);
    GameState resumed;
    Fixture::prepare(resumed);
    FakeViewContext view;
    QVERIFY(journal.resume(id, &resumed, &view));
    QCOMPARE(resumed.currentPlayerIndex(), 1);
    QCOMPARE(resumed.matchTurns(1).size(), 0);
    QTRY_COMPARE(resumed.matchTurns(1).size(), 1); // after its (zero) pause
    QCOMPARE(resumed.currentPlayerIndex(), 0);
    GameState again;
    MatchLog::load(fixture.database.database(), id)->replay(again);
    QCOMPARE(matchDigest(again), matchDigest(resumed));
}

void TestMatchJournal::setUpBeforeTheFirstThrowComesBackButIsNoMatch() {
    Fixture fixture;
    // A game type chosen and chosen again leaves nothing.
    fixture.state.setStartingScore(301, 0, 0);
    fixture.state.setStartingScore(701, 3, 2);
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 0);

    // Names and the computer given before the first throw are kept as they are given.
    fixture.state.setPlayerName(0, QStringLiteral("Ann"));
    fixture.state.toggleBot(&fixture.view, true, BotMode::advanced);
    const std::optional<qint64> kept = fixture.journal->resumableMatch();
    QVERIFY(kept);
    GameState resumed;
    Fixture::prepare(resumed);
    MatchLog::load(fixture.database.database(), *kept)->replay(resumed);
    QCOMPARE(matchDigest(resumed), matchDigest(fixture.state));
    QCOMPARE(resumed.player1().name, QStringLiteral("Ann"));
    QVERIFY(resumed.isBotGame());

    // Not a match of the history until its first throw.
    QCOMPARE(match_history::countMatches(fixture.database.database()), 0);
    QVERIFY(match_history::listPlayers(fixture.database.database()).isEmpty());
    Play{fixture.state, fixture.view}.turns({100});
    QCOMPARE(match_history::countMatches(fixture.database.database()), 1);
    QCOMPARE(fixture.count(QStringLiteral("SELECT starting_score FROM matches")), 701);
    QCOMPARE(fixture.journal->currentMatch(), kept);
}

void TestMatchJournal::setUpOnlyMatchIsDroppedWhenAnotherStarts_data() {
    QTest::addColumn<bool>("throughThePrompt");
    QTest::newRow("another game type") << false;
    QTest::newRow("\"New Match\" at the resume prompt") << true;
}

void TestMatchJournal::setUpOnlyMatchIsDroppedWhenAnotherStarts() {
    QFETCH(bool, throughThePrompt);
    Fixture fixture;
    fixture.state.setPlayerName(1, QStringLiteral("Bob"));
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 1);
    if (throughThePrompt) {
        QVERIFY(fixture.journal->markUnfinished(*fixture.journal->resumableMatch()));
    } else {
        fixture.state.setStartingScore(301, 0, 0);
    }
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 0);
    QCOMPARE(fixture.journal->resumableMatch(), std::nullopt);
}

void TestMatchJournal::newMatchLeavesTheOldOneUnfinished() {
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    play.turns({100});
    const qint64 first = *fixture.journal->currentMatch();
    fixture.state.startNewGame(0, 0);
    play.turns({60});
    QVERIFY(*fixture.journal->currentMatch() != first);
    QSqlQuery query(fixture.database.database());
    QVERIFY(query.exec(QStringLiteral("SELECT status FROM matches ORDER BY id")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), int(MatchLog::Status::unfinished));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), int(MatchLog::Status::inPlay));
    QCOMPARE(fixture.journal->resumableMatch(), fixture.journal->currentMatch());
    QVERIFY(fixture.journal->markUnfinished(*fixture.journal->currentMatch()));
    QCOMPARE(fixture.journal->resumableMatch(), std::nullopt);
}

void TestMatchJournal::finishedMatchIsNotOfferedAgain() {
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    fixture.state.setStartingScore(101, 1, 0);
    play.turns({101});
    QVERIFY(fixture.state.isGameOver());
    QCOMPARE(fixture.journal->resumableMatch(), std::nullopt);
    QCOMPARE(fixture.count(QStringLiteral("SELECT winner FROM matches")), 0);
    QCOMPARE(fixture.count(QStringLiteral("SELECT player1_legs FROM matches")), 1);
    GameState replayed;
    MatchLog::load(fixture.database.database(), *fixture.journal->currentMatch())->replay(replayed);
    QVERIFY(replayed.isGameOver());
    QCOMPARE(matchDigest(replayed), matchDigest(fixture.state));
}

void TestMatchJournal::namesAreStoredAsGiven() {
    // Names are user text: quotes, semicolons and SQL keywords are bound, never spliced in.
    Fixture fixture;
    const QString name = QStringLiteral("x'); DROP TABLE matches; --\u202E\U0001F3AF");
    fixture.state.setPlayerName(1, name);
    Play{fixture.state, fixture.view}.turns({1});
    fixture.state.setPlayerName(0, name);
    QSqlQuery query(fixture.database.database());
    QVERIFY(query.exec(QStringLiteral("SELECT player2_name, player1_label FROM matches")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), name);
    QCOMPARE(query.value(1).toString(), name);
}

void TestMatchJournal::schemaIsCreatedOnceAndKeptOnReopen() {
    Fixture fixture;
    Play{fixture.state, fixture.view}.turns({60, 60});
    fixture.journal.reset();
    fixture.database.close();
    QVERIFY(fixture.database.open());
    QCOMPARE(fixture.count(QStringLiteral("PRAGMA user_version")), MatchDatabase::kSchemaVersion);
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM events")), 2);
    QSqlQuery query(fixture.database.database());
    QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
    QCOMPARE(fixture.count(QStringLiteral("PRAGMA foreign_keys")), 1);
}

QTEST_MAIN(TestMatchJournal)
#include "test_match_journal.moc"
