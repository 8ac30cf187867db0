// The match history pages over a history of a few played matches: the list, a match's
// statistics page, deleting with its question, the players' figures and the CSV export through
// the file dialog.

#include "models/game_state.h"
#include "models/match_statistics.h"
#include "screens/history_screen.h"
#include "screens/match_row_delegate.h"
#include "screens/players_screen.h"
#include "screens/statistics_screen.h"
#include "storage/match_database.h"
#include "storage/match_history.h"
#include "storage/match_journal.h"
#include "support/file_snapshot.h"
#include "support/name_samples.h"
#include "support/screen_harness.h"
#include "support/shown_stack.h"
#include "widgets/theme.h"

#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QListView>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A double quote, a comma, a line break and an apostrophe in one name: the first three force
// quoting in a CSV field, and the last would end a string literal in SQL text.
const QString kAnn = QStringLiteral("Ann \"Arrow\", Jr.\nO'Neil");

// Three matches: Ann against Bob, finished (Ann 2 legs to 0, a 180, a 121 finish in 9 darts
// and an undone turn); Ann against the computer at "professional", left unfinished; and the
// newest, Bob against Cid, one turn in.
class History {
public:
    // Plays the matches through a real GameState with a journal attached, so the rows and events
    // come from the code that writes them in play. The state and the journal live only as long as
    // this constructor; the newest match keeps its in-play status in the database afterwards,
    // which matchInPlayOffersNoBin relies on.
    History() : database(dir.filePath(QStringLiteral("matches.sqlite"))) {
        QVERIFY(database.open());
        MatchJournal journal(database);
        GameState state;
        // An hour's pause keeps the computer from throwing by itself while the matches are set up;
        // its one turn is keyed below instead.
        state.setBotPause(std::chrono::hours(1));
        // Attached before the first setting and throw, so that the journal hears the match from
        // its start.
        journal.attach(&state);
        state.setStartingScore(301, 2, 0);
        state.setPlayerName(0, kAnn);
        state.setPlayerName(1, QStringLiteral("Bob"));
        // Ann and Bob throw in turn from 301: Ann 180 leaves 121, Bob 60 leaves 241, Ann 1 leaves
        // 120, Bob 100 leaves 141.
        for (qint64 total : {180, 60, 1, 100}) {
            state.recordThrow(nullptr, total);
        }
        state.undoLastThrow(); // Bob's 100 stands no more
        state.undoLastThrow(); // nor Ann's 1
        // Ann is to throw again from 121: her 0 leaves 121, Bob's 100 leaves 141, and her 121 ends
        // the leg. Her three turns 180, 0 and 121 make the 9 darts that the tests expect.
        for (qint64 total : {0, 100, 121}) {
            state.recordThrow(nullptr, total); // Ann takes the leg with 121 (9 darts)
        }
        // Second leg, Bob starts: Ann wins with 101, 100, 100 after three turns of Bob's.
        for (qint64 total : {50, 101, 50, 100, 50, 100}) {
            // No view is passed, so no leg notice waits for an answer and the turns follow one
            // another. Ann's 101 + 100 + 100 = 301 closes the leg exactly; Bob is left on 151.
            state.recordThrow(nullptr, total);
        }
        // The second leg won reaches the target of 2 legs, which makes this the one finished match
        // of the three.
        QVERIFY(state.isGameOver());

        // Zero legs and zero sets mean no target, listed as "Continuous". The starting score of
        // 301 and Ann's name carry over from the match before.
        state.startNewGame(0, 0);
        state.toggleBot(nullptr, true, BotMode::professional);
        state.recordThrow(nullptr, 41);
        state.recordThrow(nullptr, 140); // the computer's turn, as the journal sees it
        // Starts the third match while the second has no winner yet, which is what leaves the
        // second one unfinished.
        state.setupPlayersAndStartGame();
        state.setPlayerName(0, QStringLiteral("Bob"));
        state.setPlayerName(1, QStringLiteral("Cid"));
        state.recordThrow(nullptr, 26);
        ids = {};
        QSqlQuery query(database.database());
        // In id order the list follows the order of play: ids[0] is Ann against Bob, ids[1] Ann
        // against the computer, ids[2] Bob against Cid. The page lists the newest first, so its
        // row i shows ids[2 - i].
        query.exec(QStringLiteral("SELECT id FROM matches ORDER BY id"));
        while (query.next()) {
            ids << query.value(0).toLongLong();
        }
        QCOMPARE(ids.size(), 3);
        // Distinct start times, one minute apart, oldest first.
        for (int i = 0; i < 3; ++i) {
            query.prepare(QStringLiteral("UPDATE matches SET started_at = ? WHERE id = ?"));
            // The argument is the day of the month: ids[0] starts on March 1, ids[1] on March 2
            // and ids[2] on March 3. The matches were played within moments of each other, so
            // without this their order and the shown date could not be tested.
            query.addBindValue(QStringLiteral("2026-03-0%1T18:30:00.000Z").arg(i + 1));
            query.addBindValue(ids[i]);
            QVERIFY(query.exec());
        }
    }
    // Returns the first column of the first row, or -1 if the query fails or yields no row, so
    // that a broken query cannot pass for a count of 0.
    qint64 count(const QString& sql) {
        QSqlQuery query(database.database());
        return query.exec(sql) && query.next() ? query.value(0).toLongLong() : -1;
    }

    // Declared before the database because the database path is built from it. Members are
    // destroyed in reverse order, so the database object is gone before the directory is removed.
    QTemporaryDir dir;
    MatchDatabase database;
    QList<qint64> ids;
};

} // namespace

// Tests that need matches build a History of their own in a fresh temporary directory, so a
// deletion in one test does not reach the next. Qt Test calls each _data slot first and then runs
// its partner once for every row.
class TestHistoryScreen : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests and points the standard locations at test directories, away from
    // the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void listsMatchesNewestFirst();
    void rowOpensTheMatchStatisticsWithoutMatchActions();
    void deleteAsksFirst();
    void matchInPlayOffersNoBin();
    void deleteFollowsTheMatchNotTheRow();
    void deleteMatchRefusesWhatIsStillBeingWritten_data();
    void deleteMatchRefusesWhatIsStillBeingWritten();
    void eachNameIsShortenedOnItsOwn_data();
    void eachNameIsShortenedOnItsOwn();
    void gameText_data();
    void gameText();
    void playersFigures();
    void exportThroughTheFileDialog();
};

void TestHistoryScreen::listsMatchesNewestFirst() {
    History history;
    ShownStack shown = showStack();
    auto* page = new HistoryScreen(history.database, shown.stack.get());
    shown.stack->pushPage(page);
    // Row rectangles and grabbed pixels mean something only once the window is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(shown.stack.get()));
    QCOMPARE(page->model()->rowCount(), 3);
    const auto row = [page](int i) {
        return page->model()->data(page->model()->index(i), Qt::DisplayRole).toString();
    };
    QVERIFY2(row(0).contains(QStringLiteral("Bob vs Cid")), qPrintable(row(0)));
    QVERIFY(row(0).contains(QStringLiteral("unfinished")));
    // The match starts at " vs ", so the check does not depend on how the line break and quotes in
    // Ann's name are shown in the row.
    QVERIFY2(row(1).contains(QStringLiteral(" vs Bot (Pro)")), qPrintable(row(1)));
    QVERIFY(row(1).contains(QStringLiteral("301 \u00B7 Continuous")));
    QVERIFY(row(1).contains(QStringLiteral("unfinished")));
    QVERIFY(row(2).contains(QStringLiteral("301 \u00B7 First to 2 Legs")));
    QVERIFY2(row(2).contains(QStringLiteral("2\u20130 Legs")), qPrintable(row(2)));
    QVERIFY(row(2).contains(QStringLiteral("Mar 1, 2026")));
    // Ann: 180 + 0 + 121 + 101 + 100 + 100 = 602 in 6 turns: 100.33.
    QVERIFY2(row(2).contains(QStringLiteral("Avg 100.33 \u00B7 ")), qPrintable(row(2)));
    auto* list = page->findChild<QListView*>(QStringLiteral("history_list"));
    QVERIFY(list->isVisible());
    // Below the last row the list shows the page's black, not the item view's white ground.
    const QImage shot = list->viewport()->grab().toImage();
    const QRect last = list->visualRect(page->model()->index(2));
    // Makes sure that there is empty ground below the last row; otherwise the pixel read next
    // would lie outside the image.
    QVERIFY(last.bottom() + 20 < shot.height());
    QCOMPARE(shot.pixelColor(shot.width() / 2, last.bottom() + 20), QColor(Qt::black));
}

void TestHistoryScreen::rowOpensTheMatchStatisticsWithoutMatchActions() {
    History history;
    ShownStack shown = showStack();
    auto* page = new HistoryScreen(history.database, shown.stack.get());
    shown.stack->pushPage(page);
    QVERIFY(QTest::qWaitForWindowExposed(shown.stack.get()));
    QListView* list = page->list();
    const QRect row = list->visualRect(page->model()->index(2));
    // Row 2 is the oldest match, Ann against Bob. The click lands near the row's top left corner;
    // one on its deleteButtonRect would ask about deletion instead, as deleteAsksFirst shows.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.topLeft() + QPoint(40, 20));
    QWidget* top = shown.stack->topmost();
    QVERIFY(top);
    QCOMPARE(top->objectName(), QStringLiteral("statistics_screen"));
    // Names on the pages can be wrapped in invisible direction marks, as the question in
    // deleteAsksFirst is, so they are taken off before comparing with the bare name.
    QCOMPARE(name_samples::withoutIsolates(
                 top->findChild<QLabel*>(QStringLiteral("stats_player2_name"))->text()),
             QStringLiteral("Bob"));
    // A match opened from the history is not one being played: rematch and new game are hidden,
    // while the exit button is only required to be disabled.
    QVERIFY(!top->findChild<QPushButton*>(QStringLiteral("stats_rematch_button"))->isVisible());
    QVERIFY(!top->findChild<QPushButton*>(QStringLiteral("stats_new_game_button"))->isVisible());
    QVERIFY(!top->findChild<QPushButton*>(QStringLiteral("stats_exit_button"))->isEnabled());
    // The match's own figures: Ann's 180 and her 121 finish.
    const auto value = [top](const QString& label, int player) {
        for (int row = 0;; ++row) {
            auto* line = top->findChild<QWidget*>(QStringLiteral("stats_row_%1").arg(row));
            if (!line) {
                return QStringLiteral("no row ") + label;
            }
            if (line->findChild<QLabel*>(QStringLiteral("stats_label"))->text() == label) {
                return line->findChild<QLabel*>(QStringLiteral("stats_value_%1").arg(player))
                    ->text();
            }
        }
    };
    QCOMPARE(value(QStringLiteral("180s"), 1), QStringLiteral("1"));
    QCOMPARE(value(QStringLiteral("Highest Finish"), 1), QStringLiteral("121"));
    QTest::mouseClick(top->findChild<QWidget*>(QStringLiteral("stats_back_button")),
                      Qt::LeftButton);
    // Polls, because the page may leave the stack only after the event loop has run.
    QTRY_COMPARE(shown.stack->topmost(), page);
}

void TestHistoryScreen::deleteAsksFirst() {
    History history;
    ShownStack shown = showStack();
    auto* page = new HistoryScreen(history.database, shown.stack.get());
    shown.stack->pushPage(page);
    QVERIFY(QTest::qWaitForWindowExposed(shown.stack.get()));
    const qint64 changesBefore = history.count(QStringLiteral("SELECT COUNT(*) FROM events"));
    // The oldest match, finished, is the last row.
    const QString changesOfTheOldest =
        QStringLiteral("SELECT COUNT(*) FROM events WHERE match_id = %1").arg(history.ids[0]);
    const qint64 deletedChanges = history.count(changesOfTheOldest);
    // Without events to begin with, the later check that none are left would prove nothing.
    QVERIFY(deletedChanges > 0);
    // Cancel first, then confirm, on the same row. The second round finds the same question with
    // the same names and date, which shows that cancelling left the match in place.
    for (const char* answer : {"delete_match_cancel_button", "delete_match_confirm_button"}) {
        QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {},
                          page->deleteButtonRect(2).center());
        // The cast gives null if the click opened something else, for instance the statistics
        // page, and the next check stops the test there.
        auto* overlay = qobject_cast<ModalOverlay*>(shown.stack->topmost());
        QVERIFY(overlay);
        QCOMPARE(overlay->panel()->objectName(), QStringLiteral("delete_match_dialog"));
        QStringList texts;
        for (const QLabel* label : overlay->panel()->findChildren<QLabel*>()) {
            texts << label->text();
        }
        // The names each in their own direction, then the date.
        const QString question = texts.join(QLatin1Char('|'));
        QVERIFY2(question.contains(QStringLiteral(" vs \u2068Bob\u2069\nMar 1, 2026")),
                 qPrintable(question));
        QTest::mouseClick(overlay->panel()->findChild<QPushButton*>(QLatin1String(answer)),
                          Qt::LeftButton);
        QTRY_COMPARE(shown.stack->topmost(), page);
    }
    QCOMPARE(page->model()->rowCount(), 2);
    QCOMPARE(history.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 2);
    QCOMPARE(history.count(changesOfTheOldest), 0);
    // The total falls by just the deleted match's events, so those of the other two matches are
    // untouched.
    QCOMPARE(history.count(QStringLiteral("SELECT COUNT(*) FROM events")),
             changesBefore - deletedChanges);
}

// The newest match is still in play: its changes are still being written under its row.
void TestHistoryScreen::matchInPlayOffersNoBin() {
    History history;
    QCOMPARE(history.count(
                 QStringLiteral("SELECT status FROM matches WHERE id = %1").arg(history.ids[2])),
             qint64(MatchLog::Status::inPlay));
    ShownStack shown = showStack();
    auto* page = new HistoryScreen(history.database, shown.stack.get());
    shown.stack->pushPage(page);
    QVERIFY(QTest::qWaitForWindowExposed(shown.stack.get()));
    MatchListModel* model = page->model();
    QCOMPARE(model->index(0).data(MatchListModel::MatchIdRole).toLongLong(), history.ids[2]);
    QCOMPARE(model->index(0).data(MatchListModel::DeletableRole).toBool(), false);
    QCOMPARE(model->index(1).data(MatchListModel::DeletableRole).toBool(), true);
    QCOMPARE(model->index(2).data(MatchListModel::DeletableRole).toBool(), true);

    // The bin's grey is painted on the finished match's row, and nowhere on the one in play.
    const QImage shot = page->list()->viewport()->grab().toImage();
    // Counts the pixels of a rectangle that are fairly bright and bluer than they are red. Black,
    // white and neutral grey have equal red and blue and do not count, so only the bin's bluish
    // grey does. QRect's bottom and right are inclusive, hence the <=.
    const auto binPixels = [&shot](const QRect& bin) {
        int count = 0;
        for (int y = bin.top(); y <= bin.bottom(); ++y) {
            for (int x = bin.left(); x <= bin.right(); ++x) {
                const QColor colour = shot.pixelColor(x, y);
                count += colour.blue() > 100 && colour.blue() > colour.red();
            }
        }
        return count;
    };
    // The finished row needs only more than 20 such pixels, which leaves room for differences in
    // edge smoothing, while the row in play must have none at all.
    QVERIFY(binPixels(page->deleteButtonRect(2)) > 20);
    QCOMPARE(binPixels(page->deleteButtonRect(0)), 0);

    // A tap where a bin would be opens the match, as a tap anywhere else on its row does.
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {},
                      page->deleteButtonRect(0).center());
    QWidget* top = shown.stack->topmost();
    QVERIFY(top);
    QCOMPARE(top->objectName(), QStringLiteral("statistics_screen"));
    QCOMPARE(name_samples::withoutIsolates(
                 top->findChild<QLabel*>(QStringLiteral("stats_player2_name"))->text()),
             QStringLiteral("Cid"));
    QCOMPARE(history.count(QStringLiteral("SELECT COUNT(*) FROM matches")), 3);
}

// The question is answered after the rows moved: the match asked about goes, not the row.
void TestHistoryScreen::deleteFollowsTheMatchNotTheRow() {
    History history;
    ShownStack shown = showStack();
    auto* page = new HistoryScreen(history.database, shown.stack.get());
    shown.stack->pushPage(page);
    QVERIFY(QTest::qWaitForWindowExposed(shown.stack.get()));
    QCOMPARE(page->model()->index(2).data(MatchListModel::MatchIdRole).toLongLong(),
             history.ids[0]);
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {},
                      page->deleteButtonRect(2).center());
    auto* overlay = qobject_cast<ModalOverlay*>(shown.stack->topmost());
    QVERIFY(overlay);

    // Meanwhile the oldest match becomes the newest: row 2 now holds the match against the
    // computer.
    QSqlQuery query(history.database.database());
    QVERIFY(query.exec(QStringLiteral("UPDATE matches SET started_at = '2026-03-09T18:30:00.000Z'"
                                      " WHERE id = %1")
                           .arg(history.ids[0])));
    // The order becomes ids[0] (March 9), ids[2] (March 3), ids[1] (March 2) while the question is
    // still open. A deletion by row number would now hit ids[1].
    page->model()->reload();
    QCOMPARE(page->model()->index(2).data(MatchListModel::MatchIdRole).toLongLong(),
             history.ids[1]);

    QTest::mouseClick(
        overlay->panel()->findChild<QPushButton*>(QStringLiteral("delete_match_confirm_button")),
        Qt::LeftButton);
    QTRY_COMPARE(shown.stack->topmost(), page);
    QCOMPARE(history.count(
                 QStringLiteral("SELECT COUNT(*) FROM matches WHERE id = %1").arg(history.ids[0])),
             0);
    QCOMPARE(history.count(
                 QStringLiteral("SELECT COUNT(*) FROM matches WHERE id = %1").arg(history.ids[1])),
             1);
    QList<qint64> shownIds;
    for (int row = 0; row < page->model()->rowCount(); ++row) {
        shownIds << page->model()->index(row).data(MatchListModel::MatchIdRole).toLongLong();
    }
    QCOMPARE(shownIds, (QList<qint64>{history.ids[2], history.ids[1]}));
}

void TestHistoryScreen::deleteMatchRefusesWhatIsStillBeingWritten_data() {
    // The status travels as an int, which is also how it is put into the SQL text.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("in play") << int(MatchLog::Status::inPlay) << false;
    QTest::newRow("set up, not yet played") << int(MatchLog::Status::setUp) << false;
    QTest::newRow("unfinished") << int(MatchLog::Status::unfinished) << true;
    QTest::newRow("finished") << int(MatchLog::Status::finished) << true;
}

void TestHistoryScreen::deleteMatchRefusesWhatIsStillBeingWritten() {
    QFETCH(int, status);
    QFETCH(bool, deleted);
    History history;
    // The same match is used for every row with only its status rewritten, so the status alone
    // decides the outcome.
    const qint64 matchId = history.ids[0];
    QSqlQuery query(history.database.database());
    QVERIFY(query.exec(
        QStringLiteral("UPDATE matches SET status = %1 WHERE id = %2").arg(status).arg(matchId)));
    const QString changes =
        QStringLiteral("SELECT COUNT(*) FROM events WHERE match_id = %1").arg(matchId);
    const qint64 changesBefore = history.count(changes);
    QVERIFY(changesBefore > 0);
    const QString file = history.dir.filePath(QStringLiteral("matches.sqlite"));
    const FileSnapshot before = snapshot(file);
    // In SQLite's write-ahead mode a commit goes to the -wal file first, so the main file alone
    // would not reveal a write. Both snapshots come after the status update above, which therefore
    // does not count as a change.
    const FileSnapshot walBefore = snapshot(file + QStringLiteral("-wal"));

    QCOMPARE(match_history::deleteMatch(history.database.database(), matchId), deleted);
    QCOMPARE(
        history.count(QStringLiteral("SELECT COUNT(*) FROM matches WHERE id = %1").arg(matchId)),
        deleted ? 0 : 1);
    QCOMPARE(history.count(changes), deleted ? 0 : changesBefore);
    // A refusal must write nothing at all, not merely leave the rows as they were. The counts in
    // between only read.
    if (!deleted) {
        QCOMPARE(snapshot(file), before);
        QCOMPARE(snapshot(file + QStringLiteral("-wal")), walBefore);
    }
}

void TestHistoryScreen::eachNameIsShortenedOnItsOwn_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("firstWhole");
    QTest::addColumn<bool>("secondWhole");
    // 200 wide letters are far more than the 250 pixels that both names share, so this name has to
    // be cut even beside a short one.
    const QString longName = QString(200, QLatin1Char('W'));
    QTest::newRow("both fit") << "Ann"
                              << "Bot (Pro)" << true << true;
    QTest::newRow("long first") << longName << "Bob" << false << true;
    QTest::newRow("long second") << "Ann" << longName << true << false;
    QTest::newRow("both long") << longName << longName << false << false;
    // Ain and beh both join to the letters beside them, so the cut falls inside a joined run. The
    // two strings are added before the stream operator applies and make one name of 120 letters.
    QTest::newRow("long right-to-left first")
        << QString(60, QChar(0x0639)) + QString(60, QChar(0x0628)) << "Bob" << false << true;
}

void TestHistoryScreen::eachNameIsShortenedOnItsOwn() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, firstWhole);
    QFETCH(bool, secondWhole);
    const QFont font = theme::textFont(16, true);
    const QFontMetrics metrics(font);
    constexpr int kWidth = 250; // a names column of an 800-wide window
    // The same font must serve for fitting and for the metrics above, or the widths checked below
    // would not be those that were fitted.
    const auto [shownFirst, shownSecond] =
        MatchRowDelegate::fittedNames(first, second, font, kWidth);
    QCOMPARE(shownFirst == first, firstWhole);
    QCOMPARE(shownSecond == second, secondWhole);
    const QString ellipsis(QChar(0x2026));
    // A shortened name keeps a readable part of itself, not a lone "…".
    for (const auto& [name, shown] :
         {std::pair{first, shownFirst}, std::pair{second, shownSecond}}) {
        if (shown != name) {
            QVERIFY(shown.endsWith(ellipsis));
            // Before the "…" an Arabic name keeps its joining form with a zero-width joiner.
            QVERIFY(name.startsWith(shown.chopped(1).remove(QChar(0x200D))));
            // A quarter of the column, 62 pixels in whole numbers. It also keeps two long names
            // from being shared out so that one gets nearly all the room.
            QVERIFY2(metrics.horizontalAdvance(shown) > kWidth / 4, qPrintable(shown));
        }
    }
    // Measured as one string with the " vs " between the names, since all three have to fit the
    // column together.
    QVERIFY(metrics.horizontalAdvance(shownFirst + QStringLiteral(" vs ") + shownSecond) <= kWidth);
}

// A sets target wins over a legs target and is worded as "best of": first to n sets is best of 2n
// - 1, so 2 gives 3 and 3 gives 5. With no sets the legs are worded as "first to", and with
// neither the match is continuous.
void TestHistoryScreen::gameText_data() {
    QTest::addColumn<qint64>("startingScore");
    QTest::addColumn<qint64>("targetLegs");
    QTest::addColumn<qint64>("targetSets");
    QTest::addColumn<QString>("text");
    QTest::newRow("best of 1 set")
        << qint64(501) << qint64(3) << qint64(1) << QStringLiteral("501 \u00B7 Best of 1 Set");
    QTest::newRow("best of 3 sets")
        << qint64(501) << qint64(3) << qint64(2) << QStringLiteral("501 \u00B7 Best of 3 Sets");
    QTest::newRow("best of 5 sets")
        << qint64(301) << qint64(3) << qint64(3) << QStringLiteral("301 \u00B7 Best of 5 Sets");
    QTest::newRow("custom sets, every leg a set")
        << qint64(101) << qint64(0) << qint64(1) << QStringLiteral("101 \u00B7 Best of 1 Set");
    QTest::newRow("first to 5 legs")
        << qint64(501) << qint64(5) << qint64(0) << QStringLiteral("501 \u00B7 First to 5 Legs");
    QTest::newRow("continuous") << qint64(701) << qint64(0) << qint64(0)
                                << QStringLiteral("701 \u00B7 Continuous");
}

void TestHistoryScreen::gameText() {
    QFETCH(qint64, startingScore);
    QFETCH(qint64, targetLegs);
    QFETCH(qint64, targetSets);
    QFETCH(QString, text);
    QCOMPARE(match_history::gameText(startingScore, targetLegs, targetSets), text);
}

void TestHistoryScreen::playersFigures() {
    History history;
    PlayersScreen page(history.database);
    QHash<QString, PlayerSummary> byName;
    for (int row = 0; row < page.model()->rowCount(); ++row) {
        byName.insert(page.model()->player(row).name, page.model()->player(row));
    }
    // Ann, Bob, Cid and "Bot (Pro)": a name that plays in two matches is one player.
    QCOMPARE(byName.keys().size(), 4);
    const PlayerSummary ann = byName.value(kAnn);
    // The unfinished match against the computer counts as played but not as won.
    QCOMPARE(ann.matchesPlayed, 2);
    QCOMPARE(ann.matchesWon, 1);
    // Both of Ann's legs took three turns, 180, 0, 121 and 101, 100, 100, so 9 darts is the best
    // either way. The finishes were 121 and 100.
    QCOMPARE(ann.bestLegDarts, std::optional<qint64>(9));
    QCOMPARE(ann.highestFinish, std::optional<qint64>(121));
    QCOMPARE(ann.count180, 1);
    // 602 in six turns, then 41 in one: 643 / 21 darts.
    QCOMPARE(formatAverage(ann.average), QStringLiteral("91.86"));
    QCOMPARE(ann.recentAverages.size(), 2);
    const PlayerSummary bot = byName.value(QStringLiteral("Bot (Pro)"));
    QCOMPARE(bot.matchesPlayed, 1);
    QCOMPARE(bot.count180, 0);
    QCOMPARE(formatAverage(bot.average), QStringLiteral("140.00"));
    const PlayerSummary bob = byName.value(QStringLiteral("Bob"));
    QCOMPARE(bob.matchesPlayed, 2);
    QCOMPARE(bob.matchesWon, 0);
    // Bob won no leg, so there is no value rather than a 0, and the text below says N/A.
    QCOMPARE(bob.bestLegDarts, std::nullopt);
    QCOMPARE(playerRecordsText(bob),
             QStringLiteral("Best leg N/A \u00B7 Highest finish N/A \u00B7 180s: 0"));
    QVERIFY(!byName.contains(QStringLiteral("BOT")));
}

void TestHistoryScreen::exportThroughTheFileDialog() {
    History history;
    ShownStack shown = showStack();
    auto* page = new HistoryScreen(history.database, shown.stack.get());
    shown.stack->pushPage(page);
    QVERIFY(QTest::qWaitForWindowExposed(shown.stack.get()));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("history_export_button")),
                      Qt::LeftButton);
    // The dialog is found right after the click, so it must be opened without blocking: a call
    // that waited for its answer would not return here.
    auto* dialog = page->findChild<QFileDialog*>(QStringLiteral("history_export_dialog"));
    QVERIFY(dialog);
    const QString path = history.dir.filePath(QStringLiteral("chosen.csv"));
    dialog->selectFile(path);
    // accept() is protected in QFileDialog, but as a slot it can be invoked by name through the
    // meta-object.
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
    // Looks the label up afresh on each call and gives an empty string while it is missing or
    // hidden, so the polling below waits until the notice is really on screen.
    const auto notice = [page] {
        auto* label = page->findChild<QLabel*>(QStringLiteral("history_notice"));
        return label && label->isVisible() ? label->text() : QString();
    };
    QTRY_COMPARE(notice(), QStringLiteral("Matches exported."));
    QVERIFY(QFile::exists(path));
}

// The pages are widgets and need a full QApplication, which this macro creates when the test is
// built with Qt Widgets.
QTEST_MAIN(TestHistoryScreen)
#include "test_history_screen.moc"
