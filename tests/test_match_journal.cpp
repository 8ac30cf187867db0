// The match journal: what it writes while a match is played, and whether a replay of what it
// wrote brings the match back exactly (the digest covers every field a person can see and
// every field that decides what comes next).

#include "models/game_preset.h"
#include "models/game_state.h"
#include "storage/match_database.h"
#include "storage/match_history.h"
#include "storage/match_journal.h"
#include "storage/match_log.h"
#include "support/fake_view_context.h"
#include "support/match_digest.h"
#include "support/screen_harness.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace std::chrono_literals;

namespace {

// A person keying in turns: a bust waits out its (zero) pause, a won leg is continued.
struct Play {
    // Both references must outlive this object. It holds nothing of its own, so the tests may also
    // create it as a temporary for a single call.
    GameState& state;
    FakeViewContext& view;

    // Records the totals one after another for whoever is to throw. With continueLastLeg false, a
    // leg won by the closing total keeps its notice open: {50, 50, 51} from 101 ends with player 1
    // on zero and the view waiting.
    void turns(std::initializer_list<qint64> totals, bool continueLastLeg = true) {
        for (qint64 total : totals) {
            state.recordThrow(&view, total);
            // A turn can stay pending for two reasons. A bust settles by itself once its pause is
            // over; a won leg waits for the person, so the wait must also end when the view asks
            // to continue.
            QTRY_VERIFY(!state.isTurnPending() || view.isWaitingForContinue());
            if (view.isWaitingForContinue() && (continueLastLeg || total != *(totals.end() - 1))) {
                view.pressContinue();
            }
        }
    }
    // Waits for the computer's turn (zero pause) to have been played.
    void botTurn() {
        // The computer has seat 1. Its turns are counted before the event loop gets to run, so
        // this has to be called while the turn is still due; if it had been played already, the
        // wait would be for another one.
        const qint64 before = state.matchTurns(1).size();
        QTRY_VERIFY(state.matchTurns(1).size() > before);
    }
};

using Scenario = std::function<void(Play&)>;

// Every row a query gives, its columns joined.
QStringList rowsOf(const QSqlDatabase& db, const QString& sql, qint64 matchId) {
    // The statement needs exactly one placeholder, which takes the match's id. A query that fails
    // gives its error text as the only row, so the reason shows up in the comparison that fails.
    QSqlQuery query(db);
    query.prepare(sql);
    query.addBindValue(matchId);
    QStringList rows;
    if (!query.exec()) {
        return {query.lastError().text()};
    }
    while (query.next()) {
        QStringList columns;
        for (int i = 0; i < query.record().count(); ++i) {
            columns << query.value(i).toString();
        }
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

// A journal writing to a new database file in a temporary directory, attached to a match that is
// ready to play. A test can own several, each with its own file.
class Fixture {
public:
    Fixture() : database(dir.filePath(QStringLiteral("matches.sqlite"))) {
        QVERIFY(database.open());
        journal = std::make_unique<MatchJournal>(database);
        // The match is prepared before the journal is attached, so the settings of the test are in
        // place before anything can be recorded.
        prepare(state);
        journal->attach(&state);
    }
    // Also used on the matches that are replayed or resumed. No pauses keep the tests quick, and
    // fixed dice make the computer throw the same in two matches that stand alike.
    static void prepare(GameState& game) {
        game.setBustPause(0ms);
        game.setBotPause(0ms);
        game.setRandomSourceFactory(fixedDice(0.5));
    }
    // Gives the first column of the first row as a number, or -1 when the query fails or has no
    // row. A count can never be -1, so a failure is not mistaken for an empty table.
    qint64 count(const QString& sql) {
        QSqlQuery query(database.database());
        return query.exec(sql) && query.next() ? query.value(0).toLongLong() : -1;
    }

    // The order of these members matters. The directory has to exist before the database takes its
    // path from it, and since members are destroyed in reverse, the journal goes before the
    // database and the database before the directory.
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
    void failureThatCannotPassWritesTheMatchWhole_data();
    void failureThatCannotPassWritesTheMatchWhole();
    void heldBackChangesHaveABound();
    void figuresFollowEveryTurn();
    void aPlayerIsCountedOnce_data();
    void aPlayerIsCountedOnce();
    void olderFileGetsItsFiguresFromItsTurns();
    void failuresAreLoggedOnlyWhenAskedFor();
    void bustOnTheScreenComesBackBooked();
    void finishedMatchDeletedStaysDeleted();
    void loadedFavouriteComesBackBeforeTheFirstThrow();
    void correctionRewritesTheMatch_data();
    void correctionRewritesTheMatch();
};

void TestMatchJournal::replayRestoresTheMatch_data() {
    QTest::addColumn<Scenario>("scenario");
    QTest::newRow("two players: turns, a bust, undo, rename, a won leg") << Scenario([](Play& p) {
        p.state.setStartingScore(101, 3, 0);
        p.turns({60, 45, 50}); // 41, 56, a bust (below zero)
        p.turns({26, 41});     // 30, and player 1 takes the leg
        p.state.setPlayerName(0, QStringLiteral("Ann \"the arrow\", O'Neil"));
        // The 100 is refused because it would leave 1, so player 2 stays on 101; the 1 that
        // follows is player 1's.
        p.turns({100, 1}); // player 2 starts the leg and busts on 1 left
        // The two undos take back player 1's turn and then player 2's bust, so the 60 below is
        // player 2's first turn of the leg.
        p.state.undoLastThrow();
        p.state.undoLastThrow();
        p.turns({60});
    });
    QTest::newRow("sets under the quorlen rule, rule changed mid-match") << Scenario([](Play& p) {
        p.state.setStartingScore(101, 2, 2);
        p.state.setThrowRule(ThrowRule::quorlen);
        p.turns({101, 0, 101, 20, 81, 0, 101});
        // Changed after seven turns have been played. The replay has to apply each rule from the
        // point where it was set; using the last one throughout could give the legs other
        // starters.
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
        // Against the computer one undo takes back the whole exchange, the computer's answer and
        // the person's 100, so the person is to throw again and keys 140.
        p.state.undoLastThrow();
        p.turns({140});
        p.botTurn();
        // The computer leaves its seat mid-leg, and the two turns after that are both keyed by
        // hand.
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
        // Player 1 starts the third leg and busts, since 100 from 101 leaves 1.
        p.turns({100});
        // High dice keep the computer from finishing, so the scenario stops inside a leg and not
        // at a notice.
        p.state.setRandomSourceFactory(fixedDice(0.99));
        p.botTurn();
    });
}

// Plays a scenario with the journal attached, loads what reached the file and replays it into a
// second match. That match has no journal, so replaying writes nothing back. Equal digests mean
// that nothing was lost on the way.
void TestMatchJournal::replayRestoresTheMatch() {
    QFETCH(Scenario, scenario);
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    scenario(play);
    QVERIFY(fixture.journal->currentMatch());
    // Makes sure that every change has been written before the file is read; otherwise a
    // difference could come from writes still held back.
    QVERIFY(!fixture.journal->isBehind());

    const std::optional<MatchLog> log =
        MatchLog::load(fixture.database.database(), *fixture.journal->currentMatch());
    QVERIFY(log);
    GameState replayed;
    Fixture::prepare(replayed);
    QSignalSpy changes(&replayed, &GameState::changed);
    log->replay(replayed);
    QCOMPARE(matchDigest(replayed), matchDigest(fixture.state));
    // The replay may announce itself once only. A signal for each replayed turn would let a screen
    // show the steps in between.
    QCOMPARE(changes.count(), 1);
}

void TestMatchJournal::openLegWinnerNoticeComesBack() {
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    fixture.state.setStartingScore(101, 3, 0);
    // Player 1 goes 101, 51, 0 with player 2 on 51 in between. The leg is won, and its notice is
    // left open.
    play.turns({50, 50, 51}, false);
    QVERIFY(fixture.view.isWaitingForContinue());
    const QString before = matchDigest(fixture.state);
    const qint64 id = *fixture.journal->currentMatch();
    // Destroying the journal while the notice is up stands for the application ending there. The
    // id is read beforehand, as only the journal knows it.
    fixture.journal.reset();

    MatchJournal journal(fixture.database);
    QCOMPARE(journal.resumableMatch(), std::optional<qint64>(id));
    GameState resumed;
    Fixture::prepare(resumed);
    FakeViewContext view;
    QVERIFY(journal.resume(id, &resumed, &view));
    // The notice comes back once, with the next starter named first and the winner last: player 2
    // begins the second leg, player 1 has won the first.
    QCOMPARE(view.journal(), QStringList{QStringLiteral("legWinner:Player 2|leg|Player 1")});
    QCOMPARE(matchDigest(resumed), before);
    // Continuing is journalled again: the next leg comes back after another resume.
    QVERIFY(view.pressContinue());
    // Resuming has attached the new journal to this match, so the turn must reach the same row and
    // not begin another match.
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
    // The person has thrown and the computer is due, but its turn has not been played and so is
    // not in the journal.
    QCOMPARE(fixture.state.currentPlayerIndex(), 1);
    const qint64 id = *fixture.journal->currentMatch();
    fixture.journal.reset();

    MatchJournal journal(fixture.database);
    GameState resumed;
    Fixture::prepare(resumed);
    FakeViewContext view;
    QVERIFY(journal.resume(id, &resumed, &view));
    QCOMPARE(resumed.currentPlayerIndex(), 1);
    // Has to be checked before the event loop runs again. It shows that resuming does not play the
    // turn by itself but schedules it like any other.
    QCOMPARE(resumed.matchTurns(1).size(), 0);
    QTRY_COMPARE(resumed.matchTurns(1).size(), 1); // after its (zero) pause
    QCOMPARE(resumed.currentPlayerIndex(), 0);
    // A last replay shows that the turn the computer played after the resume was written too.
    GameState again;
    MatchLog::load(fixture.database.database(), id)->replay(again);
    QCOMPARE(matchDigest(again), matchDigest(resumed));
}

void TestMatchJournal::setUpBeforeTheFirstThrowComesBackButIsNoMatch() {
    Fixture fixture;
    // A game type chosen and chosen again leaves nothing.
    fixture.state.setStartingScore(301, 0, 0);
    // Setting up is not worth a row while it is only a game type: neither the first choice nor the
    // second has written anything.
    fixture.state.setStartingScore(701, 3, 2);
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 0);

    // Names and the computer given before the first throw are kept as they are given.
    fixture.state.setPlayerName(0, QStringLiteral("Ann"));
    fixture.state.toggleBot(&fixture.view, true, BotMode::advanced);
    // A name or the computer makes the set-up worth keeping, so now there is a row to resume
    // although nobody has thrown.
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
    // The first throw turns the kept set-up into a match of the history.
    Play{fixture.state, fixture.view}.turns({100});
    QCOMPARE(match_history::countMatches(fixture.database.database()), 1);
    // The 701 was chosen before any row existed, so the row created later must have taken it from
    // the match itself.
    QCOMPARE(fixture.count(QStringLiteral("SELECT starting_score FROM matches")), 701);
    // The throw goes on in the row that held the set-up; no second one is created.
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
    // A name alone is enough to create the row that the test then expects to disappear.
    fixture.state.setPlayerName(1, QStringLiteral("Bob"));
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 1);
    if (throughThePrompt) {
        // For a match without a throw, marking it unfinished removes the row. One with throws
        // keeps it under that status, as newMatchLeavesTheOldOneUnfinished() shows.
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
    // Starting anew closes the match before it; the journal is not told separately.
    fixture.state.startNewGame(0, 0);
    play.turns({60});
    QVERIFY(*fixture.journal->currentMatch() != first);
    QSqlQuery query(fixture.database.database());
    // Rows come in order of creation, so the first belongs to the match left behind and the second
    // to the one in play.
    QVERIFY(query.exec(QStringLiteral("SELECT status FROM matches ORDER BY id")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), int(MatchLog::Status::unfinished));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), int(MatchLog::Status::inPlay));
    QCOMPARE(fixture.journal->resumableMatch(), fixture.journal->currentMatch());
    // Declining works on the journal's own current match as well: afterwards nothing is offered,
    // although the match goes on in memory.
    QVERIFY(fixture.journal->markUnfinished(*fixture.journal->currentMatch()));
    QCOMPARE(fixture.journal->resumableMatch(), std::nullopt);
}

void TestMatchJournal::finishedMatchIsNotOfferedAgain() {
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    fixture.state.setStartingScore(101, 1, 0);
    // One turn of 101 wins the only leg needed and with it the match.
    play.turns({101});
    QVERIFY(fixture.state.isGameOver());
    QCOMPARE(fixture.journal->resumableMatch(), std::nullopt);
    // The winner is stored as a seat counted from zero, so 0 stands for player 1.
    QCOMPARE(fixture.count(QStringLiteral("SELECT winner FROM matches")), 0);
    QCOMPARE(fixture.count(QStringLiteral("SELECT player1_legs FROM matches")), 1);
    GameState replayed;
    // A finished match can still be read and replayed; it is only no longer offered for resuming.
    MatchLog::load(fixture.database.database(), *fixture.journal->currentMatch())->replay(replayed);
    QVERIFY(replayed.isGameOver());
    QCOMPARE(matchDigest(replayed), matchDigest(fixture.state));
}

void TestMatchJournal::namesAreStoredAsGiven() {
    // Names are user text: quotes, semicolons and SQL keywords are bound, never spliced in.
    Fixture fixture;
    // Would end the string and the statement if it were pasted into the SQL. The two escapes at
    // the end add a text direction control and a character that takes two UTF-16 units.
    const QString name = QStringLiteral("x'); DROP TABLE matches; --\u202E\U0001F3AF");
    fixture.state.setPlayerName(1, name);
    Play{fixture.state, fixture.view}.turns({1});
    // Player 2 gets the name before the first throw and player 1 after it, so it is written once
    // as part of the set-up and once as a change during the match.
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
    QVERIFY2(fixture.database.open(), qPrintable(fixture.database.errorText()));
    // Opening a file that already has its tables must leave the version and the rows alone. The
    // two turns are the two events expected below.
    QCOMPARE(fixture.count(QStringLiteral("PRAGMA user_version")), MatchDatabase::kSchemaVersion);
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM events")), 2);
    QSqlQuery query(fixture.database.database());
    // Write-ahead logging is a property of the file and survives closing it. Foreign keys are off
    // in SQLite unless each connection turns them on, so the check below shows that reopening does
    // so again.
    QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
    QCOMPARE(fixture.count(QStringLiteral("PRAGMA foreign_keys")), 1);
}

namespace {

// Runs a statement behind the journal's back. When it fails, the test fails with the statement and
// the database's own words.
void exec(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    QVERIFY2(query.exec(sql), qPrintable(sql + QLatin1Char(' ') + query.lastError().text()));
}

// What the file holds of the match the journal keeps, replayed.
QString digestOnFile(Fixture& fixture) {
    const std::optional<qint64> id = fixture.journal->currentMatch();
    if (!id) {
        return QStringLiteral("no match");
    }
    const std::optional<MatchLog> log = MatchLog::load(fixture.database.database(), *id);
    if (!log) {
        return QStringLiteral("unreadable");
    }
    GameState replayed;
    Fixture::prepare(replayed);
    log->replay(replayed);
    return matchDigest(replayed);
}

// Three ways for a write to fail for good. The first removes the row that new events belong to.
// The second refuses events under the old id only, so a copy under a new id gets through. The
// third refuses any event until the trigger is dropped.
enum class Refusal { rowDeleted, thisMatchRefused, everyChangeRefusedForAWhile };

} // namespace

Q_DECLARE_METATYPE(Refusal)

void TestMatchJournal::failureThatCannotPassWritesTheMatchWhole_data() {
    QTest::addColumn<Refusal>("refusal");
    // Whether the person is to hear of it through saveFailed. A failure that the journal gets
    // round by writing the match again stays silent.
    QTest::addColumn<bool>("told");
    QTest::newRow("the match in play deleted from the file") << Refusal::rowDeleted << false;
    QTest::newRow("a constraint refuses this match's changes")
        << Refusal::thisMatchRefused << false;
    QTest::newRow("a constraint refuses every change for a while")
        << Refusal::everyChangeRefusedForAWhile << true;
}

// Breaks the file in the middle of a match, plays on, and expects the whole match in it again,
// with the turns from before the failure as well as those after it.
void TestMatchJournal::failureThatCannotPassWritesTheMatchWhole() {
    QFETCH(Refusal, refusal);
    QFETCH(bool, told);
    Fixture fixture;
    QSignalSpy failed(fixture.journal.get(), &MatchJournal::saveFailed);
    Play play{fixture.state, fixture.view};
    fixture.state.setStartingScore(301, 3, 0);
    fixture.state.setPlayerName(0, QStringLiteral("Anna"));
    // These totals are written before anything goes wrong. None of the turns up to the next match
    // busts or wins a leg: player 1 goes 241, 141, 60 and ends on 19.
    play.turns({60, 45, 100});
    const qint64 first = *fixture.journal->currentMatch();
    const QSqlDatabase db = fixture.database.database();
    switch (refusal) {
    case Refusal::rowDeleted:
        exec(db, QStringLiteral("DELETE FROM matches WHERE id = %1").arg(first));
        break;
    case Refusal::thisMatchRefused:
        // A temporary trigger belongs to the connection that creates it, so it has to be made on
        // the one the journal writes through. It is no part of the file.
        exec(db, QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON events"
                                " WHEN NEW.match_id = %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                     .arg(first));
        break;
    case Refusal::everyChangeRefusedForAWhile:
        exec(db, QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON events"
                                " BEGIN SELECT RAISE(ABORT, 'no'); END"));
        break;
    }
    // Turns, a rename and an undo all meet the failure, so recovery cannot rest on replaying turns
    // alone.
    play.turns({26, 81});
    fixture.state.setPlayerName(1, QStringLiteral("Bob"));
    play.turns({140, 3});
    fixture.state.undoLastThrow();
    if (refusal == Refusal::everyChangeRefusedForAWhile) {
        // Behind, yet with nothing queued: what is missing has to come from the match itself at
        // the next attempt.
        QVERIFY(fixture.journal->isBehind());
        QCOMPARE(fixture.journal->heldBack(), 0); // nothing kept that can never be written
        exec(db, QStringLiteral("DROP TRIGGER refuse"));
    }
    // With the trigger gone, this turn is the change that brings the file up to date.
    play.turns({41});
    // Several changes were refused, but the person is told once for the whole stretch.
    QCOMPARE(failed.count(), told ? 1 : 0);
    QVERIFY(!fixture.journal->isBehind());
    // The file holds the match on the screen, once, under a new row.
    QVERIFY(*fixture.journal->currentMatch() != first);
    QCOMPARE(digestOnFile(fixture), matchDigest(fixture.state));
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 1);
    QCOMPARE(fixture.journal->resumableMatch(), fixture.journal->currentMatch());
    QCOMPARE(match_history::listMatches(db).value(0).player2, QStringLiteral("Bob"));

    // The next match is kept as any other.
    fixture.state.startNewGame(3, 0);
    // The new match gets a row of its own beside the rewritten one, which makes two.
    play.turns({100, 60});
    QVERIFY(!fixture.journal->isBehind());
    QCOMPARE(digestOnFile(fixture), matchDigest(fixture.state));
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 2);
}

// Holds the disk full for hundreds of turns. The changes waiting to be written may pile up only to
// a limit, and once there is room the file must still end up with the complete match.
void TestMatchJournal::heldBackChangesHaveABound() {
    Fixture fixture;
    QSignalSpy failed(fixture.journal.get(), &MatchJournal::saveFailed);
    Play play{fixture.state, fixture.view};
    fixture.state.setStartingScore(1001, 0, 0);
    play.turns({60});
    // A full disk, as SQLite sees it: no page may be added to the file.
    const QSqlDatabase db = fixture.database.database();
    // The limit is set to the pages in use now, so the file cannot grow, though space left in
    // those pages can still be filled.
    const qint64 pages = fixture.count(QStringLiteral("PRAGMA page_count"));
    exec(db, QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    qsizetype most = 0;
    for (int turn = 0; turn < 800; ++turn) {
        // Player 2 scores 1 and player 1 nothing, in turn. After 800 turns player 2 is on 601 and
        // player 1 still on 941, so no leg ends on the way.
        play.turns({turn % 2 ? 0 : 1});
        // The highest figure counts, not the last: the queue may have been emptied by the end,
        // which would hide that it had grown too long.
        most = std::max(most, fixture.journal->heldBack());
    }
    QVERIFY(most > 0); // a full disk is waited out
    QVERIFY(fixture.journal->isBehind());
    QVERIFY(most <= MatchJournal::kMaxBacklog);
    QCOMPARE(failed.count(), 1);
    exec(db, QStringLiteral("PRAGMA max_page_count = 1073741823"));
    // The first change after the limit is lifted has to bring everything over, including what was
    // no longer queued.
    play.turns({100});
    QVERIFY(!fixture.journal->isBehind());
    QCOMPARE(digestOnFile(fixture), matchDigest(fixture.state));
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 1);
}

void TestMatchJournal::figuresFollowEveryTurn() {
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    fixture.state.setStartingScore(101, 3, 0);
    play.turns({60, 45});
    QList<MatchSummary> list = match_history::listMatches(fixture.database.database());
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].player1Average, 60.0);
    QCOMPARE(list[0].player2Average, 45.0);
    // The 20 is player 2's first turn of the second leg and is undone right after, so it must drop
    // out of the figures.
    play.turns({41, 20}); // player 1 takes the leg on 41
    fixture.state.undoLastThrow();
    play.turns({26});
    list = match_history::listMatches(fixture.database.database());
    // Averages are per turn and run across legs: player 1 has 60 and 41 over two turns, 50.5;
    // player 2 has 45 and 26, 35.5.
    QCOMPARE(list[0].player1Average, 50.5);
    QCOMPARE(list[0].player2Average, 35.5);
}

// Each row gives the names expected in the order listed, then for each name the matches played and
// the averages plotted. One match must count once for each player, however often a name or a seat
// changed.
void TestMatchJournal::aPlayerIsCountedOnce_data() {
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<qint64>>("played");
    QTest::addColumn<QList<qint64>>("plotted");
    // A rename keeps the same player, so the turns thrown as Anna count for Anne and the first
    // name is not listed.
    QTest::newRow("renamed mid-match") << Scenario([](Play& p) {
        p.state.setPlayerName(0, QStringLiteral("Anna"));
        p.turns({60, 45});
        p.state.setPlayerName(0, QStringLiteral("Anne"));
        p.turns({100, 26});
    }) << QStringList{QStringLiteral("Anne"), QStringLiteral("Player 2")}
                                       << QList<qint64>{1, 1} << QList<qint64>{1, 1};
    // Bob and the computer share a seat one after the other but are different players, so this one
    // match lists three names.
    QTest::newRow("the computer takes a seat mid-match")
        << Scenario([](Play& p) {
               p.state.setPlayerName(1, QStringLiteral("Bob"));
               p.turns({60, 45});
               p.state.toggleBot(&p.view, true, BotMode::expert);
               p.turns({100});
               p.botTurn();
           })
        << QStringList{QStringLiteral("Bob"), QStringLiteral("Bot (Exp)"),
                       QStringLiteral("Player 1")}
        << QList<qint64>{1, 1, 1} << QList<qint64>{1, 1, 1};
    // A new level renames the computer and adds no second one: only the last level is listed, with
    // the turns of both.
    QTest::newRow("the computer changes its level") << Scenario([](Play& p) {
        p.state.toggleBot(&p.view, true, BotMode::expert);
        p.turns({60});
        p.botTurn();
        p.state.toggleBot(&p.view, true, BotMode::professional);
        p.turns({60});
        p.botTurn();
    }) << QStringList{QStringLiteral("Bot (Pro)"), QStringLiteral("Player 1")}
                                                    << QList<qint64>{1, 1} << QList<qint64>{1, 1};
}

void TestMatchJournal::aPlayerIsCountedOnce() {
    QFETCH(Scenario, scenario);
    QFETCH(QStringList, names);
    QFETCH(QList<qint64>, played);
    QFETCH(QList<qint64>, plotted);
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    fixture.state.setStartingScore(501, 3, 0);
    scenario(play);
    const QList<PlayerSummary> players = match_history::listPlayers(fixture.database.database());
    QStringList shown;
    QList<qint64> playedShown;
    QList<qint64> plottedShown;
    // The three lists are filled side by side, so the same position in each belongs to the same
    // player.
    for (const PlayerSummary& player : players) {
        shown << player.name;
        playedShown << player.matchesPlayed;
        plottedShown << player.recentAverages.size();
    }
    QCOMPARE(shown, names);
    QCOMPARE(playedShown, played);
    QCOMPARE(plottedShown, plotted);
}

void TestMatchJournal::olderFileGetsItsFiguresFromItsTurns() {
    // A file of the version before the players' figures were kept: the same tables, without
    // the figures. Opening it works them out from its turns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("matches.sqlite"));
    QList<PlayerSummary> kept;
    QList<MatchSummary> listed;
    {
        // The inner block ends the first database before the same file is opened again.
        MatchDatabase database(path);
        QVERIFY(database.open());
        auto journal = std::make_unique<MatchJournal>(database);
        GameState state;
        Fixture::prepare(state);
        FakeViewContext view;
        journal->attach(&state);
        Play play{state, view};
        state.setStartingScore(101, 2, 0);
        state.setPlayerName(0, QStringLiteral("Anna"));
        // The first 180 is more than 101 and busts; the later 100 would leave 1 and busts too.
        // Turns that score nothing must be worked out as such from the file.
        play.turns({60, 180, 41, 100, 1}); // Anna takes the first leg on 41; player 2 busts
        play.turns({101, 60, 1});          // player 2 starts and takes the second in one
        // Takes back the last 1, so the figures worked out later have to leave out an undone turn.
        state.undoLastThrow();
        // A second match, with the computer in it, makes the figures cover more than one match and
        // a seat that is not a person's.
        state.startNewGame(0, 0);
        state.toggleBot(&view, true, BotMode::beginner);
        play.turns({26});
        play.botTurn();
        // Read while the figures are still those kept turn by turn; they are what the rebuilt ones
        // must equal.
        kept = match_history::listPlayers(database.database());
        listed = match_history::listMatches(database.database());
        // The journal goes first, so nothing writes to the table that is about to be dropped.
        journal.reset();
        exec(database.database(), QStringLiteral("DROP TABLE match_players"));
        // With the version set back, opening the file has to take it for an older one and build
        // the table again.
        exec(database.database(), QStringLiteral("PRAGMA user_version = 1"));
    }
    MatchDatabase reopened(path);
    QVERIFY2(reopened.open(), qPrintable(reopened.errorText()));
    const QList<PlayerSummary> migrated = match_history::listPlayers(reopened.database());
    QCOMPARE(migrated.size(), kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QCOMPARE(migrated[i].name, kept[i].name);
        QCOMPARE(migrated[i].matchesPlayed, kept[i].matchesPlayed);
        QCOMPARE(migrated[i].matchesWon, kept[i].matchesWon);
        QCOMPARE(migrated[i].average, kept[i].average);
        QCOMPARE(migrated[i].bestLegDarts, kept[i].bestLegDarts);
        QCOMPARE(migrated[i].highestFinish, kept[i].highestFinish);
        QCOMPARE(migrated[i].count180, kept[i].count180);
        QCOMPARE(migrated[i].recentAverages, kept[i].recentAverages);
    }
    // The match list shows averages as well, so it is compared apart from the players' page.
    const QList<MatchSummary> relisted = match_history::listMatches(reopened.database());
    QCOMPARE(relisted.size(), listed.size());
    for (qsizetype i = 0; i < listed.size(); ++i) {
        QCOMPARE(relisted[i].player1Average, listed[i].player1Average);
        QCOMPARE(relisted[i].player2Average, listed[i].player2Average);
    }
}

namespace {

// Qt takes a plain function as message handler, which can capture nothing, so the list it fills is
// reached through this pointer. While it is null, messages are dropped.
QStringList* loggedMessages = nullptr;

void keepMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (loggedMessages) {
        // The category goes in front of the text, so the test can tell the journal's messages from
        // others.
        loggedMessages->append(QString::fromLatin1(context.category) + QLatin1Char(' ') + message);
    }
}

} // namespace

void TestMatchJournal::failuresAreLoggedOnlyWhenAskedFor() {
    QStringList messages;
    loggedMessages = &messages;
    // Installed before the fixture, so a message from opening the database would be caught too and
    // break the check for silence.
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    Fixture fixture;
    Play play{fixture.state, fixture.view};
    play.turns({60});
    exec(fixture.database.database(),
         QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON events"
                        " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    // This write fails while the category is at its default, and nothing may be logged.
    play.turns({45});
    QCOMPARE(messages, QStringList());
    QLoggingCategory::setFilterRules(QStringLiteral("quorlen.journal.warning=true"));
    // The same failure again, now with warnings switched on for the journal.
    play.turns({100});
    // Rules, handler and pointer are put back before the checks below. A failed check returns at
    // once and would leave the handler with a pointer to a list that is gone.
    QLoggingCategory::setFilterRules({});
    qInstallMessageHandler(previous);
    loggedMessages = nullptr;
    QVERIFY(!messages.isEmpty());
    for (const QString& message : std::as_const(messages)) {
        QVERIFY2(message.startsWith(QStringLiteral("quorlen.journal ")), qPrintable(message));
    }
    // SQLite's own words for the failure, with its code (a constraint, raised by a trigger).
    QVERIFY2(messages.last().contains(QStringLiteral("refused by the test")),
             qPrintable(messages.last()));
    QVERIFY2(messages.last().contains(QStringLiteral("[SQLite code 1811]")),
             qPrintable(messages.last()));
}

void TestMatchJournal::bustOnTheScreenComesBackBooked() {
    Fixture fixture;
    fixture.state.setStartingScore(101, 3, 0);
    // Leaves player 1 on 41 and player 2 on 51, with player 1 to throw.
    Play{fixture.state, fixture.view}.turns({60, 50});
    // Long enough for the test to look at the file while the bust is still on the screen; the
    // fixture's zero pause could be over too soon.
    fixture.state.setBustPause(50ms);
    fixture.state.recordThrow(&fixture.view, 50); // 41 left: a bust, its notice up
    QVERIFY(fixture.state.isTurnPending());
    // What a resume would bring back if the application died now.
    const QString leftBehind = digestOnFile(fixture);
    QTRY_VERIFY(!fixture.state.isTurnPending());
    QCOMPARE(leftBehind, matchDigest(fixture.state));
    // The end of the pause must not write the bust a second time.
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM events WHERE bust = 1")), 1);
    Play{fixture.state, fixture.view}.turns({20});
    QCOMPARE(digestOnFile(fixture), matchDigest(fixture.state));
}

void TestMatchJournal::finishedMatchDeletedStaysDeleted() {
    Fixture fixture;
    QSignalSpy failed(fixture.journal.get(), &MatchJournal::saveFailed);
    fixture.state.setStartingScore(101, 1, 0);
    // Player 1 goes 41, 0 with player 2 on 41 in between.
    Play{fixture.state, fixture.view}.turns({60, 60, 41}); // player 1 wins the match
    QVERIFY(fixture.state.isGameOver());
    // Deleted from the history while it is still on the screen, then a name is changed.
    exec(fixture.database.database(), QStringLiteral("DELETE FROM matches"));
    // In a match still in play a missing row makes the journal write everything again. Here the
    // match is over, so neither the new name nor the computer may bring it back.
    fixture.state.setPlayerName(0, QStringLiteral("Anna"));
    fixture.state.toggleBot(&fixture.view, true, BotMode::expert);
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 0);
    // The journal must not take the missing row for a failure either: nothing is waiting and
    // nobody is told.
    QVERIFY(!fixture.journal->isBehind());
    QCOMPARE(failed.count(), 0);
    // Only the finished match is left alone; the next one is written as usual.
    fixture.state.startNewGame(1, 0);
    Play{fixture.state, fixture.view}.turns({26});
    QCOMPARE(fixture.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 1);
    QCOMPARE(digestOnFile(fixture), matchDigest(fixture.state));
}

void TestMatchJournal::loadedFavouriteComesBackBeforeTheFirstThrow() {
    Fixture fixture;
    GamePreset preset;
    preset.startingScore = 301;
    preset.player1Name = QStringLiteral("Anna");
    preset.player2Name = QStringLiteral("Bob");
    preset.isBotGame = true;
    preset.botMode = BotMode::advanced;
    preset.targetLegs = 3;
    preset.targetSets = 2;
    // Loading the favourite sets names, computer and targets in one go, and that must be enough to
    // keep the set-up.
    fixture.state.loadGameFromPreset(preset);
    const std::optional<qint64> left = fixture.journal->resumableMatch();
    QVERIFY(left);
    QCOMPARE(match_history::countMatches(fixture.database.database()), 0);
    GameState resumed;
    Fixture::prepare(resumed);
    MatchJournal again(fixture.database);
    // No view is needed here, as no notice is open and no turn is due that would use one.
    QVERIFY(again.resume(*left, &resumed, nullptr));
    QCOMPARE(matchDigest(resumed), matchDigest(fixture.state));
    // The computer has player 2's seat, but Bob's name is kept beside it and has to survive the
    // resume.
    QCOMPARE(resumed.player2().savedName, QStringLiteral("Bob"));
    QCOMPARE(resumed.botMode(), std::optional<BotMode>(BotMode::advanced));
}

// Each row has a match as it was keyed, the turn to correct by seat and turn counted from zero,
// the right total, and the match that should come out. 0 and 1 mean player 1's second turn.
void TestMatchJournal::correctionRewritesTheMatch_data() {
    QTest::addColumn<Scenario>("keyed");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("turn");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<Scenario>("right");

    QTest::newRow("a bust in a leg") << Scenario([](Play& p) {
        p.state.setStartingScore(101, 3, 0);
        // The corrected 21 takes player 1 from 41 to 20, and player 2's turns, 45 and 26, stay as
        // they are.
        p.turns({60, 45, 50, 26}); // 50 from 41 busts
    }) << 0 << 1 << qint64(21) << Scenario([](Play& p) {
        p.state.setStartingScore(101, 3, 0);
        p.turns({60, 45, 21, 26});
    });
    QTest::newRow("a match-winning finish keyed by mistake") << Scenario([](Play& p) {
        p.state.setStartingScore(101, 1, 0);
        p.state.setPlayerName(0, QStringLiteral("Ann"));
        // The 41 ends the match. Corrected to 21, it leaves 20, so the match is open again and has
        // no winner.
        p.turns({60, 30, 41});
    }) << 0 << 1 << qint64(21) << Scenario([](Play& p) {
        p.state.setStartingScore(101, 1, 0);
        p.state.setPlayerName(0, QStringLiteral("Ann"));
        p.turns({60, 30, 21});
    });
    QTest::newRow("a turn that now wins the match") << Scenario([](Play& p) {
        p.state.setStartingScore(101, 1, 0);
        // Corrected to 41, player 1's second turn leaves nothing, so the 40 and the 5 thrown after
        // it no longer belong to the match.
        p.turns({60, 30, 20, 40, 5});
    }) << 0 << 1 << qint64(41) << Scenario([](Play& p) {
        p.state.setStartingScore(101, 1, 0);
        p.turns({60, 30, 41});
    });
    QTest::newRow("a leg reopened, the next leg removed") << Scenario([](Play& p) {
        p.state.setStartingScore(101, 3, 0);
        // The 100 and the 20 are the start of the second leg. With 21 in place of 41 the first leg
        // was never won, so both have to go.
        p.turns({60, 30, 41, 100, 20});
    }) << 0 << 1 << qint64(21) << Scenario([](Play& p) {
        p.state.setStartingScore(101, 3, 0);
        p.turns({60, 30, 21});
    });
    QTest::newRow("against the computer, with an undo") << Scenario([](Play& p) {
        p.state.setStartingScore(301, 0, 0);
        p.state.toggleBot(&p.view, true, BotMode::expert);
        p.turns({60});
        p.botTurn();
        p.turns({100});
        p.botTurn();
        p.state.undoLastThrow();
        p.turns({140});
        // The undone exchange must not shift the count: turn 0 is still the 60. Fixed dice let the
        // computer's turns come out alike in both matches.
        p.botTurn();
    }) << 0 << 0 << qint64(80) << Scenario([](Play& p) {
        p.state.setStartingScore(301, 0, 0);
        p.state.toggleBot(&p.view, true, BotMode::expert);
        p.turns({80});
        p.botTurn();
        p.turns({140});
        p.botTurn();
    });
}

// Corrects one turn in a match and plays the intended match in a second fixture. Both the matches
// in memory and what their files hold must then agree.
void TestMatchJournal::correctionRewritesTheMatch() {
    QFETCH(Scenario, keyed);
    QFETCH(int, player);
    QFETCH(int, turn);
    QFETCH(qint64, total);
    QFETCH(Scenario, right);

    Fixture corrected;
    Play play{corrected.state, corrected.view};
    keyed(play);
    const qint64 id = *corrected.journal->currentMatch();
    QVERIFY(corrected.state.correctTurn(&corrected.view, player, turn, total));
    // The result is not checked, so it does not matter whether the correction has left a notice to
    // be continued.
    corrected.view.pressContinue();
    // A correction rewrites the match under its own id, unlike the recovery from a failed write,
    // which takes a new one.
    QCOMPARE(*corrected.journal->currentMatch(), id);
    QVERIFY(!corrected.journal->isBehind());

    // The file gives the corrected match back.
    GameState replayed;
    Fixture::prepare(replayed);
    MatchLog::load(corrected.database.database(), id)->replay(replayed);
    QCOMPARE(matchDigest(replayed), matchDigest(corrected.state));

    // The history and the players' page read what the match played right would give.
    Fixture scratch;
    Play playRight{scratch.state, scratch.view};
    right(playRight);
    // Each file numbers its matches for itself, so each is queried with its own id.
    const qint64 scratchId = *scratch.journal->currentMatch();
    QCOMPARE(matchDigest(corrected.state), matchDigest(scratch.state));
    // Only what both matches must share is compared. Undone events are left out, since the match
    // against the computer has an undone exchange that the one played right never had.
    for (const QString& sql :
         {QStringLiteral("SELECT status, winner, player1_sets, player1_legs, player2_sets,"
                         " player2_legs, player1_label, player2_label FROM matches WHERE id = ?"),
          QStringLiteral("SELECT seat, bot, label, points, turns, highest_finish, best_leg_turns,"
                         " count180, won FROM match_players WHERE match_id = ? ORDER BY seat, bot"),
          QStringLiteral("SELECT player, value, bust, won_leg, leg_no, set_no, turn_no, remaining,"
                         " player_label FROM events WHERE match_id = ? AND kind = 1 AND undone = 0"
                         " ORDER BY seq")}) {
        QCOMPARE(rowsOf(corrected.database.database(), sql, id),
                 rowsOf(scratch.database.database(), sql, scratchId));
    }
    const QList<MatchSummary> correctedList =
        match_history::listMatches(corrected.database.database());
    const QList<MatchSummary> scratchList = match_history::listMatches(scratch.database.database());
    // Checked before the entries are read: the correction must not have added a second match to
    // the history.
    QCOMPARE(correctedList.size(), 1);
    QCOMPARE(correctedList[0].player1Average, scratchList[0].player1Average);
    QCOMPARE(correctedList[0].player2Average, scratchList[0].player2Average);
    QCOMPARE(correctedList[0].status, scratchList[0].status);
}

QTEST_MAIN(TestMatchJournal)
#include "test_match_journal.moc"
