// The application's start with a match history: the "Resume Match?" question when the last
// match was left in play, both answers, and the history page from the overflow menu.

#include "models/game_state.h"
#include "models/match_statistics.h"
#include "screens/resume_prompt.h"
#include "storage/match_database.h"
#include "storage/match_history.h"
#include "storage/match_journal.h"
#include "storage/match_log.h"
#include "support/match_digest.h"
#include "support/screen_harness.h"

#include <QFile>
#include <QListView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using screen_harness::Harness;

// Exercises start-up against a match database that already holds an unfinished match. Tests that
// need such a file call leaveMatchInPlay, which plays six turns in one Harness and destroys it.
// They then open the same path in a new Harness, which stands for the next start of the
// application. From there they answer the prompt and check the game state, the widgets and what
// the database holds.
class TestResumePrompt : public QObject {
    Q_OBJECT
private slots:
    // Redirects QStandardPaths to test locations, so the default database path used by the last
    // test does not point at the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void resumeBringsTheMatchBack();
    void bodyNamesTheFormat_data();
    void bodyNamesTheFormat();
    void newMatchKeepsTheOldOneAsUnfinished();
    void historyOpensFromTheOverflowMenu();
    void historyOpensAfterTheFirstFrame();

private:
    // Plays a match into the history and leaves it in play, as a killed application would.
    QString leaveMatchInPlay(const QTemporaryDir& dir);
    // Digest of the game as leaveMatchInPlay left it. Each call overwrites it, so it describes
    // only the latest match played.
    QString _left;
};

QString TestResumePrompt::leaveMatchInPlay(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("matches.sqlite"));
    Harness h;
    // QVERIFY returns without a value and cannot be used in a function returning QString. Failure
    // is reported as an empty path, which callers must check before going on.
    if (!h.exposed || !h.app->openMatchHistory(path)) {
        return {};
    }
    h.choose(QStringLiteral("game_type_game301"));
    h.choose(QStringLiteral("match_format_bestOf3Sets"));
    h.choose(QStringLiteral("throw_rule_quorlen"));
    h.game->setPlayerName(0, QStringLiteral("Ann"));
    h.game->setPlayerName(1, QStringLiteral("Bob"));
    // Turns alternate from Ann. Her 180 and 121 add up to 301 and win the first leg; Bob's 0,
    // Ann's 100 and Bob's 45 fall in the second, so the match stays open at one leg to none with
    // Ann to throw.
    for (const char* total : {"180", "60", "121", "0", "100", "45"}) {
        h.enterScore(QString::fromLatin1(total));
        if (h.dialogName() == QStringLiteral("leg_winner_dialog")) {
            h.clickDialogButton(QStringLiteral("leg_winner_continue_button"));
        }
    }
    // Must be taken here, as the harness and its game are gone once the function returns.
    _left = matchDigest(*h.game);
    return path;
}

void TestResumePrompt::resumeBringsTheMatchBack() {
    QTemporaryDir dir;
    const QString path = leaveMatchInPlay(dir);
    QVERIFY(!path.isEmpty());
    Harness h;
    QVERIFY(h.exposed);
    QVERIFY(h.app->openMatchHistory(path));
    QCOMPARE(h.dialogName(), QStringLiteral("resume_dialog"));
    // The names are wrapped in Unicode directional isolates (U+2068 and U+2069), which keep a
    // right-to-left name from reordering the text around it.
    QCOMPARE(h.dialogTexts(),
             QStringList({QStringLiteral("Resume Match?"),
                          QStringLiteral("\u2068Ann\u2069 vs \u2068Bob\u2069\n301 \u00B7 Best of 3 "
                                         "Sets\nSets 0\u20130 \u00B7 Legs 1\u20130")}));
    QCOMPARE(h.game->startingScore(), 501); // nothing changes before the answer
    h.clickDialogButton(QStringLiteral("resume_button"));
    QCOMPARE(matchDigest(*h.game), _left);
    QVERIFY(h.marked(QStringLiteral("game_type_game301")));
    QVERIFY(h.marked(QStringLiteral("match_format_bestOf3Sets")));
    QVERIFY(h.marked(QStringLiteral("throw_rule_quorlen")));
    QCOMPARE(h.card(0)->findChild<QLineEdit*>(QStringLiteral("player_name_field"))->text(),
             QStringLiteral("Ann"));
    // The resumed match goes on being kept.
    h.enterScore(QStringLiteral("26"));
    GameState again;
    // Rebuilds the match from the database alone into a fresh GameState. The digests agree only if
    // the 26 entered after resuming was stored along with the earlier turns.
    MatchLog::load(h.app->matchDatabase()->database(), *h.app->matchJournal()->currentMatch())
        ->replay(again);
    QCOMPARE(matchDigest(again), matchDigest(*h.game));
}

void TestResumePrompt::bodyNamesTheFormat_data() {
    QTest::addColumn<qint64>("targetLegs");
    QTest::addColumn<qint64>("targetSets");
    QTest::addColumn<QString>("format");
    // As the match-format menu writes them.
    QTest::newRow("best of 1 set") << qint64(3) << qint64(1) << QStringLiteral("Best of 1 Set");
    // The menu's "best of" count is turned into sets needed to win: 2 sets to win gives 2 * 2 - 1
    // = 3. With a set target of 0 the format is counted in legs instead.
    QTest::newRow("best of 3 sets") << qint64(3) << qint64(2) << QStringLiteral("Best of 3 Sets");
    QTest::newRow("first to 5 legs") << qint64(5) << qint64(0) << QStringLiteral("First to 5 Legs");
}

void TestResumePrompt::bodyNamesTheFormat() {
    QFETCH(qint64, targetLegs);
    QFETCH(qint64, targetSets);
    QFETCH(QString, format);
    GameState match;
    match.setStartingScore(501, targetLegs, targetSets);
    const QStringList lines = resumePromptBody(match).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(1), QStringLiteral("501 \u00B7 ") + format);
}

void TestResumePrompt::newMatchKeepsTheOldOneAsUnfinished() {
    QTemporaryDir dir;
    const QString path = leaveMatchInPlay(dir);
    QVERIFY(!path.isEmpty());
    {
        // The inner scope destroys this harness before the next one opens the same file, making
        // that a separate start.
        Harness h;
        QVERIFY(h.exposed);
        QVERIFY(h.app->openMatchHistory(path));
        QCOMPARE(h.dialogName(), QStringLiteral("resume_dialog"));
        h.clickDialogButton(QStringLiteral("resume_new_match_button"));
        QCOMPARE(h.stack->layerCount(), 0);
        QCOMPARE(h.game->startingScore(), 501);
        QCOMPARE(h.game->player1().name, QStringLiteral("Player 1"));
    }
    Harness h;
    QVERIFY(h.app->openMatchHistory(path));
    QCOMPARE(h.stack->layerCount(), 0); // not asked again
    const QList<MatchSummary> matches =
        match_history::listMatches(h.app->matchDatabase()->database());
    // Only the old match is listed, although a new one was chosen, since no turn was entered in
    // it. The check also guards the matches[0] reads below.
    QCOMPARE(matches.size(), 1);
    QCOMPARE(match_history::resultText(matches[0]), QStringLiteral("unfinished"));
    // Its figures are summed from the turns it was left with: Ann 180, 121 and 100, Bob 60,
    // 0 and 45.
    QCOMPARE(formatAverage(matches[0].player1Average), QStringLiteral("133.67"));
    // Ann's 401 points over three turns give 133.67, and Bob's 105 over three give 35.00.
    QCOMPARE(formatAverage(matches[0].player2Average), QStringLiteral("35.00"));
}

void TestResumePrompt::historyOpensFromTheOverflowMenu() {
    QTemporaryDir dir;
    const QString path = leaveMatchInPlay(dir);
    QVERIFY(!path.isEmpty());
    Harness h;
    QVERIFY(h.exposed);
    h.choose(QStringLiteral("more_options_history")); // before the history is open
    QCOMPARE(h.find<QLabel>(QStringLiteral("notice"))->text(),
             QStringLiteral("Match history is not available."));
    QVERIFY(h.app->openMatchHistory(path));
    // The prompt has to be answered first, so that the history page is the topmost layer when it
    // is looked up below.
    h.clickDialogButton(QStringLiteral("resume_new_match_button"));
    h.choose(QStringLiteral("more_options_history"));
    QWidget* page = h.stack->topmost();
    QVERIFY(page);
    QCOMPARE(page->objectName(), QStringLiteral("history_screen"));
    QCOMPARE(page->findChild<QListView*>(QStringLiteral("history_list"))->model()->rowCount(), 1);
    h.click(page->findChild<QWidget*>(QStringLiteral("history_back_button")));
    // Retries while events are processed, so the page need not be gone the moment the click
    // returns.
    QTRY_COMPARE(h.stack->layerCount(), 0);
}

void TestResumePrompt::historyOpensAfterTheFirstFrame() {
    // The application's own file, in the test mode's data folder.
    const QString path = MatchDatabase::defaultPath();
    // Guards the removal below: the test stops here if the path is outside the test folder, before
    // a real history could be deleted.
    QVERIFY(path.contains(QStringLiteral(".qttest")));
    // A file left by an earlier run would make the check that nothing exists yet fail.
    QFile::remove(path);
    {
        MyApp app;
        app.openMatchHistoryAfterFirstFrame();
        QCOMPARE(app.matchJournal(), nullptr); // nothing is opened before the window paints
        QVERIFY(!QFile::exists(path));
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // Exposure alone does not mean the database is open, so this polls until the journal
        // appears.
        QTRY_VERIFY(app.matchJournal() != nullptr);
        QVERIFY(QFile::exists(path));
    }
    QFile::remove(path);
}

QTEST_MAIN(TestResumePrompt)
#include "test_resume_prompt.moc"
