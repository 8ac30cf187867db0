// The CSV export of the match history: what each cell holds (names that a spreadsheet would
// run as formulas, quoting, scripts of every direction), that it runs in slices without
// holding the window, and that a cancelled or failed export leaves the target as it was.

#include "storage/csv_export.h"
#include "storage/match_database.h"
#include "storage/match_history.h"
#include "support/exported_history.h"
#include "support/file_size_limit.h"
#include "support/file_snapshot.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <unistd.h>

using exported_history::count;
using exported_history::readCsv;

namespace {

// The three leading bytes are the UTF-8 byte order mark. The escape \xBF ends at the m of match_id
// because m is no hex digit; a column name starting with a to f would be read as part of it.
const QByteArray kHeader = "\xEF\xBB\xBFmatch_id,date,player,leg,set,turn,total,bust,"
                           "remaining_after\r\n";

// A history in a folder of its own; exports go into out/, which starts empty.
struct History {
    History() : database(dir.filePath(QStringLiteral("matches.sqlite"))) {
        QVERIFY(database.open());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    }
    // An empty name gives the path of out/ itself, which the snapshots of the whole folder use.
    QString out(const QString& name) const { return dir.filePath(QStringLiteral("out/") + name); }
    // The folder must be declared before the database: members are built in this order, so its
    // path exists when the database is constructed, and destroyed in reverse, so the database goes
    // before the folder is removed.
    QTemporaryDir dir;
    MatchDatabase database;
};

// Runs an export to its end; its outcome.
CsvExport::Outcome exportTo(MatchDatabase& database, const QString& path) {
    CsvExport job(database.database(), path);
    // The spy is connected before start, so a signal sent from within start is caught too.
    QSignalSpy finished(&job, &CsvExport::finished);
    job.start();
    // wait only sees a signal that arrives after it is called, so one already caught must be
    // looked for first or the full minute would pass. Running out of time counts as a failure.
    if (finished.isEmpty() && !finished.wait(60000)) {
        return CsvExport::Outcome::failed;
    }
    return finished.first().first().value<CsvExport::Outcome>();
}

// A file that can't be opened gives the same empty array as an empty file, so a caller has to
// compare the result with content that isn't empty.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void makeLarge(History& history) {
    QVERIFY(exported_history::makeLarge(history.database));
}

} // namespace

// Each test builds its own History and runs a real export into its out/ folder, then judges it by
// the reported outcome and by what is on disk. The cancel and failure tests take snapshots before
// the export, because they must show that nothing changed.
class TestCsvExport : public QObject {
    Q_OBJECT
private slots:
    void cells_data();
    void cells();
    void turnsThatStand();
    void largeExportInSlices();
    void cancelLeavesNothing_data();
    void cancelLeavesNothing();
    void failureKeepsTheTarget_data();
    void failureKeepsTheTarget();
};

void TestCsvExport::cells_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("cell"); // as written into the file
    // Two rules meet here: the leading = gets an apostrophe, and the commas and quotes then put
    // the whole cell in quotes with each inner quote doubled. The apostrophe therefore stands
    // inside the opening quote.
    QTest::newRow("formula =HYPERLINK")
        << QStringLiteral("=HYPERLINK(\"http://example.com\",\"click\")")
        << QByteArray("\"'=HYPERLINK(\"\"http://example.com\"\",\"\"click\"\")\"");
    QTest::newRow("formula +") << QStringLiteral("+cmd") << QByteArray("'+cmd");
    QTest::newRow("formula -") << QStringLiteral("-1+2") << QByteArray("'-1+2");
    QTest::newRow("formula @") << QStringLiteral("@SUM(A1)") << QByteArray("'@SUM(A1)");
    QTest::newRow("leading tab") << QStringLiteral("\tAnn") << QByteArray("'\tAnn");
    // A carriage return needs both the apostrophe, for being first, and the quotes, for being a
    // line break; the leading tab above needs the apostrophe alone.
    QTest::newRow("leading CR") << QStringLiteral("\rAnn") << QByteArray("\"'\rAnn\"");
    QTest::newRow("formula with a comma") << QStringLiteral("=1,2") << QByteArray("\"'=1,2\"");
    // Only a leading character makes a formula, so the same signs further in leave the name as it
    // is.
    QTest::newRow("= inside") << QStringLiteral("Ann = 1") << QByteArray("Ann = 1");
    QTest::newRow("- inside") << QStringLiteral("Ann-Marie") << QByteArray("Ann-Marie");
    QTest::newRow("quotes") << QStringLiteral("Ann \"Arrow\"")
                            << QByteArray("\"Ann \"\"Arrow\"\"\"");
    QTest::newRow("comma") << QStringLiteral("Smith, Jo") << QByteArray("\"Smith, Jo\"");
    QTest::newRow("newline") << QStringLiteral("Ann\nO'Neil") << QByteArray("\"Ann\nO'Neil\"");
    QTest::newRow("CRLF inside") << QStringLiteral("Ann\r\nBee") << QByteArray("\"Ann\r\nBee\"");
    // An apostrophe the player typed is neither doubled nor quoted.
    QTest::newRow("apostrophe first") << QStringLiteral("'Ann") << QByteArray("'Ann");
    QTest::newRow("Arabic") << QStringLiteral("عربى") << QStringLiteral("عربى").toUtf8();
    QTest::newRow("Hebrew, digits") << QStringLiteral("דנה 2") << QStringLiteral("דנה 2").toUtf8();
    QTest::newRow("Greek") << QStringLiteral("Αλέξανδρος") << QStringLiteral("Αλέξανδρος").toUtf8();
    QTest::newRow("Japanese") << QStringLiteral("山田太郎") << QStringLiteral("山田太郎").toUtf8();
    QTest::newRow("emoji") << QStringLiteral("🎯 Ann") << QStringLiteral("🎯 Ann").toUtf8();
}

void TestCsvExport::cells() {
    QFETCH(QString, name);
    QFETCH(QByteArray, cell);
    History history;
    const qint64 id =
        exported_history::playMatch(history.database, name, QStringLiteral("-Bob"), {60, 45});
    QVERIFY(id > 0);
    QSqlQuery update(history.database.database());
    // Replaces the recorded start time with a fixed one, so that the file can be compared byte for
    // byte. It needs no WHERE, as this history holds just the match played above.
    QVERIFY(
        update.exec(QStringLiteral("UPDATE matches SET started_at = '2026-03-01T18:30:00.000Z'")));
    const QString path = history.out(QStringLiteral("names.csv"));
    QCOMPARE(exportTo(history.database, path), CsvExport::Outcome::exported);

    const QByteArray match = QByteArray::number(id) + ",2026-03-01T18:30:00.000Z,";
    // The remaining scores follow from a start at 301: 301 - 60 = 241 for the first player and 301
    // - 45 = 256 for the second, whose leading minus is neutralised as well.
    const QByteArray expected =
        kHeader + match + cell + ",1,1,1,60,0,241\r\n" + match + "'-Bob,1,1,1,45,0,256\r\n";
    const QByteArray bytes = bytesOf(path);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes, expected);
    // Read back, the cell is the name, with the apostrophe where it was neutralised.
    const QList<QStringList> rows = readCsv(bytes);
    // The header and one row for each of the two turns; a line break inside a name must not add a
    // row.
    QCOMPARE(rows.size(), 3);
    // Compares the end of the cell, since a neutralised name has one more character in front.
    QVERIFY(rows[1].value(2).endsWith(name));
    // Called directly, the field function must give the same bytes that the export wrote.
    QCOMPARE(csvField(name).toUtf8(), cell);
}

void TestCsvExport::turnsThatStand() {
    History history;
    // Ann busts on her third turn (141 from 101), so it counts 0; Bob's last turn is undone.
    MatchJournal journal(history.database);
    GameState state;
    // With no pause the turn after a bust can begin as soon as the event loop runs.
    state.setBustPause(std::chrono::milliseconds(0));
    // Attached before the first change to the game, so that the names and the throws below reach
    // the journal.
    journal.attach(&state);
    state.setStartingScore(301, 0, 0);
    state.setPlayerName(0, QStringLiteral("Ann"));
    state.setPlayerName(1, QStringLiteral("Bob"));
    // The totals alternate between the players: Ann goes 301, 201, 101 and then throws 141, Bob
    // goes 301, 241, 181.
    for (qint64 total : {100, 60, 100, 60, 141}) {
        state.recordThrow(nullptr, total);
    }
    // Even a pause of zero needs a pass of the event loop to end. Bob's throw has to wait for it,
    // as the busted turn is still pending until then.
    QTRY_VERIFY(!state.isTurnPending());
    // This would leave Bob 181 - 81 = 100; once undone it must not appear as a row.
    state.recordThrow(nullptr, 81);
    state.undoLastThrow();
    QSqlQuery query(history.database.database());
    QVERIFY(query.exec(QStringLiteral("SELECT id, started_at FROM matches")) && query.next());
    const QString id = query.value(0).toString();
    const QString date = query.value(1).toString();
    // Ends the open SELECT before the export reads through the same connection.
    query.finish();

    const QString path = history.out(QStringLiteral("turns.csv"));
    QCOMPARE(exportTo(history.database, path), CsvExport::Outcome::exported);
    const QList<QStringList> rows = readCsv(bytesOf(path));
    // The busted turn keeps the 141 thrown in its total, while the remaining score stays at the
    // 101 from before it.
    const QList<QStringList> expected{
        {"match_id", "date", "player", "leg", "set", "turn", "total", "bust", "remaining_after"},
        {id, date, "Ann", "1", "1", "1", "100", "0", "201"},
        {id, date, "Bob", "1", "1", "1", "60", "0", "241"},
        {id, date, "Ann", "1", "1", "2", "100", "0", "101"},
        {id, date, "Bob", "1", "1", "2", "60", "0", "181"},
        {id, date, "Ann", "1", "1", "3", "141", "1", "101"},
    };
    QCOMPARE(rows, expected);
}

void TestCsvExport::largeExportInSlices() {
    History history;
    makeLarge(history);
    const qint64 turns =
        count(history.database, QStringLiteral("SELECT COUNT(*) FROM events WHERE kind = 1"));
    // Makes sure that the history spans more than eight slices, on which the minimum of eight
    // progress signals below rests.
    QVERIFY(turns > 8 * CsvExport::kSliceRows);
    CsvExport job(history.database.database(), history.out(QStringLiteral("large.csv")));
    QSignalSpy finished(&job, &CsvExport::finished);
    // A zero timer fires once per pass of the event loop.
    int passes = 0;
    QTimer ticker;
    ticker.setInterval(0);
    connect(&ticker, &QTimer::timeout, this, [&passes] { ++passes; });
    QList<int> progress;
    QList<int> passesAtProgress;
    // Notes the count of passes along with each value, which later shows whether the event loop
    // ran between two reports.
    connect(&job, &CsvExport::progressed, this, [&](int value) {
        progress << value;
        passesAtProgress << passes;
    });
    ticker.start();
    job.start();
    // start has to return with the work still ahead, not run the export to its end.
    QVERIFY(job.isRunning());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().value<CsvExport::Outcome>(), CsvExport::Outcome::exported);
    QVERIFY2(progress.size() >= 8, qPrintable(QString::number(progress.size())));
    QCOMPARE(progress.last(), CsvExport::kProgressEnd);
    for (qsizetype i = 1; i < progress.size(); ++i) {
        QVERIFY(progress[i] > progress[i - 1]);
        // Two reports with the same count would mean that two slices ran without giving other
        // events a turn.
        QVERIFY2(passesAtProgress[i] > passesAtProgress[i - 1], "no pass of the event loop");
    }
    const QList<QStringList> rows = readCsv(bytesOf(history.out(QStringLiteral("large.csv"))));
    QCOMPARE(rows.size(), 1 + turns);
    // In order of match and turn, each match whole.
    QCOMPARE(rows[1][0], QString::number(count(history.database,
                                               QStringLiteral("SELECT MIN(id) FROM matches"))));
    QCOMPARE(rows.last()[0], QString::number(count(history.database,
                                                   QStringLiteral("SELECT MAX(id) FROM matches"))));
    QCOMPARE(rows.last()[6], QStringLiteral("41"));
}

void TestCsvExport::cancelLeavesNothing_data() {
    // 0 cancels straight after start, before the event loop has run; 3 cancels with part of the
    // rows done, as the large history takes more than eight slices.
    QTest::addColumn<int>("afterProgress"); // progress signals before the cancel
    QTest::addColumn<bool>("oldFile");
    QTest::newRow("at once, no file before") << 0 << false;
    QTest::newRow("at once, over an old file") << 0 << true;
    QTest::newRow("half-way, no file before") << 3 << false;
    QTest::newRow("half-way, over an old file") << 3 << true;
}

void TestCsvExport::cancelLeavesNothing() {
    QFETCH(int, afterProgress);
    QFETCH(bool, oldFile);
    History history;
    makeLarge(history);
    const QString path = history.out(QStringLiteral("matches.csv"));
    if (oldFile) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the export of last week\r\n");
    }
    // Taken after the old file is written. The folder's listing shows whether a stray file was
    // left behind, the snapshot of the path whether the target itself was touched.
    const FileSnapshot before = snapshot(history.out(QString()));
    const FileSnapshot fileBefore = snapshot(path);

    CsvExport job(history.database.database(), path);
    QSignalSpy finished(&job, &CsvExport::finished);
    QSignalSpy progressed(&job, &CsvExport::progressed);
    job.start();
    // One wait may bring several signals, so the count is checked again each time; with 0 the loop
    // is skipped.
    while (progressed.size() < afterProgress) {
        QVERIFY(progressed.wait(10000));
    }
    job.cancel();
    // The signal has to arrive through the event loop: one sent from within cancel would already
    // be past, and this wait would time out.
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<CsvExport::Outcome>(), CsvExport::Outcome::cancelled);
    QVERIFY(!job.isRunning());
    QCOMPARE(snapshot(history.out(QString())).listing, before.listing);
    QCOMPARE(snapshot(path), fileBefore);
}

void TestCsvExport::failureKeepsTheTarget_data() {
    QTest::addColumn<QString>("target"); // inside out/
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<QString>("fault");
    // Here the parent folder doesn't exist, while in the next row the target is itself a folder,
    // which the test creates first.
    QTest::newRow("into a missing folder") << "missing/matches.csv" << false << "";
    QTest::newRow("a folder") << "folder" << false << "";
    QTest::newRow("full disk") << "matches.csv" << true << "full disk";
    QTest::newRow("read-only folder") << "matches.csv" << true << "read-only";
}

void TestCsvExport::failureKeepsTheTarget() {
    QFETCH(QString, target);
    QFETCH(bool, oldFile);
    QFETCH(QString, fault);
    // Root isn't held back by permission bits, so the export would succeed and the case would
    // prove nothing.
    if (fault == QLatin1String("read-only") && ::geteuid() == 0) {
        QSKIP("root writes into a read-only folder");
    }
    History history;
    makeLarge(history);
    const QString path = history.out(target);
    if (target == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    }
    if (oldFile) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the export of last week\r\n");
    }
    const QString folder = history.out(QString());
    const FileSnapshot before = snapshot(folder);
    const FileSnapshot targetBefore = snapshot(path);
    CsvExport::Outcome outcome;
    if (fault == QLatin1String("full disk")) {
        // Stands for the full disk by capping file size at 64 * 1024 = 65536 bytes, which the
        // large history must exceed. The limit object lives only for this block, around the
        // export.
        FileSizeLimit limit(64 * 1024);
        QVERIFY(limit.ok);
        outcome = exportTo(history.database, path);
    } else if (fault == QLatin1String("read-only")) {
        // Takes the write permission from the folder, not the file, since creating or renaming an
        // entry needs it on the folder.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        outcome = exportTo(history.database, path);
        // Given back before the outcome is compared: a failed comparison returns at once, and the
        // temporary folder couldn't then be emptied.
        QVERIFY(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    } else {
        outcome = exportTo(history.database, path);
    }
    QCOMPARE(outcome, CsvExport::Outcome::failed);
    QCOMPARE(snapshot(path), targetBefore);
    QCOMPARE(snapshot(folder).listing, before.listing);
}

QTEST_MAIN(TestCsvExport)
#include "test_csv_export.moc"
