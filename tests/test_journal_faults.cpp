// The match history against files it cannot use and disks that fail: the match is played as
// usual, one notice says what happened, and the file on disk keeps every byte. The disks are
// small tmpfs mounts of this test's own (read-only by remounting, full by a filler file);
// where mounting is not allowed those cases are skipped.

#include "storage/match_database.h"
#include "storage/match_journal.h"
#include "storage/match_log.h"
#include "support/file_snapshot.h"
#include "support/match_digest.h"
#include "support/screen_harness.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>

using screen_harness::Harness;

namespace {

// Compared with the notice word for word: the first when the history cannot be opened, the second
// when a later write fails.
const QString kUnavailable = QStringLiteral("Match history is not available.");
const QString kNotSaved = QStringLiteral("Match could not be saved.");

// Each value is one way to spoil the path; the switch in unusableHistoryIsLeftAlone() sets it up
// before the application opens the file.
enum class Fault {
    notADatabase,
    truncated,
    newerSchema,
    negativeVersion,
    otherProgramsTables,
    tableMissing,
    otherColumns,
    flippedBytes,
    staleLogOfAnotherFile,
    folderInTheWay,
    fifo,
    danglingLink,
    readOnlyDisk,
    fullDisk,
    otherInstance
};

// A tmpfs of its own at a temporary folder, unmounted when done.
class SmallDisk {
public:
    // A refused mount is no failure here: it is kept in _mounted, and the tests that need the disk
    // skip themselves. For 512 the option reads size=512k.
    explicit SmallDisk(int kibibytes) : _options(QStringLiteral("size=%1k").arg(kibibytes)) {
        _mounted = ::mount("tmpfs", QFile::encodeName(_dir.path()).constData(), "tmpfs", 0,
                           _options.toLatin1().constData()) == 0;
    }
    // The filler is closed before unmounting. MNT_DETACH takes the mount away even if some file on
    // it is still open.
    ~SmallDisk() {
        _filler.reset();
        if (_mounted) {
            ::umount2(QFile::encodeName(_dir.path()).constData(), MNT_DETACH);
        }
    }
    bool mounted() const { return _mounted; }
    QString path(const QString& name) const { return _dir.filePath(name); }
    // The kernel refuses to make a mount read-only while a file on it is open for writing, so
    // whoever wrote the history must have closed it by now.
    bool remountReadOnly() {
        return ::mount(nullptr, QFile::encodeName(_dir.path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, _options.toLatin1().constData()) == 0;
    }
    // Writes a filler file until the disk has no room left.
    void fill() {
        _filler = std::make_unique<QFile>(path(QStringLiteral("filler")));
        QVERIFY(_filler->open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // The flush in each round is needed because QFile buffers: write() can report all 4096
        // bytes taken while the disk is already full, and the error shows when the buffer is
        // written out.
        while (_filler->write(block) == block.size() && _filler->flush()) {
        }
        _filler->close();
    }
    // The QFile goes before the file does, since a deleted file keeps its space as long as a
    // handle on it is open.
    void makeRoom() {
        _filler.reset();
        QFile::remove(path(QStringLiteral("filler")));
    }

private:
    // Declared first and so destroyed last: the folder is removed after the destructor has
    // unmounted the disk from it.
    QTemporaryDir _dir;
    QString _options;
    bool _mounted = false;
    std::unique_ptr<QFile> _filler;
};

// A good history file with one match in it, closed again.
void writeGoodHistory(const QString& path) {
    // Locals are destroyed in reverse order: the journal goes before the state it is attached to,
    // and the database last, so the caller can tamper with a closed file.
    MatchDatabase database(path);
    QVERIFY(database.open());
    GameState state;
    MatchJournal journal(database);
    journal.attach(&state);
    state.recordThrow(nullptr, 60);
    state.recordThrow(nullptr, 45);
}

// Runs statements on the file through a connection of its own, as another program would.
void runOn(const QString& path, const QStringList& statements) {
    {
        // The inner block ends the query and the connection object before removeDatabase(), which
        // Qt requires; otherwise it warns that the connection is still in use. Removing the name
        // lets the next call use it again.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements) {
            QVERIFY2(query.exec(statement), qPrintable(statement));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
}

// The table is foreign to the match history, so the version number decides which case this is: one
// above the current schema is a newer file, while 0 is what SQLite gives a database whose version
// was not set, so the number alone cannot tell a new file from another program's.
void writeDatabaseOfVersion(const QString& path, int version) {
    runOn(path, {QStringLiteral("CREATE TABLE future (x)"),
                 QStringLiteral("INSERT INTO future VALUES ('kept')"),
                 QStringLiteral("PRAGMA user_version = %1").arg(version)});
}

// A history with many matches, so that its tables span many pages.
void writeLongHistory(const QString& path, int matches) {
    MatchDatabase database(path);
    QVERIFY(database.open());
    GameState state;
    MatchJournal journal(database);
    journal.attach(&state);
    for (int match = 0; match < matches; ++match) {
        state.startNewGame(0, 0);
        state.setPlayerName(0, QStringLiteral("Anna %1").arg(match));
        for (qint64 total : {60, 45, 100, 26, 81, 140}) {
            state.recordThrow(nullptr, total);
        }
    }
}

// Inverts the byte at each offset, so it is certain to differ: 0x0D becomes 0xF2. The second seek
// is needed because reading moved the position one byte on.
void flipBytes(const QString& path, const QList<qint64>& offsets) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    for (qint64 offset : offsets) {
        QVERIFY(file.seek(offset));
        const char byte = file.read(1).at(0);
        QVERIFY(file.seek(offset));
        file.write(QByteArray(1, char(~byte)));
    }
}

// What the case's path holds: its bytes, or for a folder the bytes of the file inside.
FileSnapshot snapshotOf(const QString& path) {
    return QFileInfo(path).isDir() ? snapshot(path + QStringLiteral("/keep")) : snapshot(path);
}

void playTurn(Harness& h, const QString& total) {
    h.enterScore(total);
}

} // namespace

// Lets the enum travel as a test data column. It stands outside the unnamed namespace because the
// macro specialises a Qt template and has to be used at global scope.
Q_DECLARE_METATYPE(Fault)

class TestJournalFaults : public QObject {
    Q_OBJECT
private slots:
    // Points the standard locations at test folders, away from the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void unusableHistoryIsLeftAlone_data();
    void unusableHistoryIsLeftAlone();
    void failedWriteIsReportedOnceAndCaughtUp_data();
    void failedWriteIsReportedOnceAndCaughtUp();
};

void TestJournalFaults::unusableHistoryIsLeftAlone_data() {
    QTest::addColumn<Fault>("fault");
    QTest::newRow("not a database") << Fault::notADatabase;
    QTest::newRow("truncated") << Fault::truncated;
    QTest::newRow("newer schema version") << Fault::newerSchema;
    QTest::newRow("schema version -1") << Fault::negativeVersion;
    QTest::newRow("version 0 holding another program's tables") << Fault::otherProgramsTables;
    QTest::newRow("current version, events table missing") << Fault::tableMissing;
    QTest::newRow("current version, events with other columns") << Fault::otherColumns;
    QTest::newRow("20 flipped bytes in the body") << Fault::flippedBytes;
    QTest::newRow("write-ahead log of another file beside it") << Fault::staleLogOfAnotherFile;
    QTest::newRow("cannot be opened: a folder in its place") << Fault::folderInTheWay;
    QTest::newRow("a named pipe in its place") << Fault::fifo;
    QTest::newRow("a link to nowhere in its place") << Fault::danglingLink;
    QTest::newRow("read-only disk") << Fault::readOnlyDisk;
    QTest::newRow("full disk") << Fault::fullDisk;
    QTest::newRow("held by another instance") << Fault::otherInstance;
}

// Spoils the path, takes snapshots, runs the application in an inner block and compares after it
// has gone. Comparing inside the block would miss whatever is written while the application
// closes.
void TestJournalFaults::unusableHistoryIsLeftAlone() {
    QFETCH(Fault, fault);
    QTemporaryDir dir;
    SmallDisk disk(512);
    QString path = dir.filePath(QStringLiteral("matches.sqlite"));
    // Keeps the file open for the whole test in the other-instance case. Declared after dir and
    // disk, so it closes before they are removed.
    std::unique_ptr<MatchDatabase> first;
    switch (fault) {
    case Fault::notADatabase: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Not a database: the scores of last Tuesday.\n").repeated(200));
        break;
    }
    case Fault::truncated: {
        writeLongHistory(path, 40);
        QFile file(path);
        // The front half keeps a valid header, but that header describes more pages than the file
        // now holds.
        QVERIFY(file.resize(file.size() / 2));
        break;
    }
    case Fault::newerSchema:
        writeDatabaseOfVersion(path, MatchDatabase::kSchemaVersion + 1);
        break;
    case Fault::negativeVersion:
        writeGoodHistory(path);
        runOn(path, {QStringLiteral("PRAGMA user_version = -1")});
        break;
    case Fault::otherProgramsTables:
        writeDatabaseOfVersion(path, 0);
        break;
    case Fault::tableMissing:
        writeGoodHistory(path);
        // The version number stays current, so it takes a look at the tables to notice the loss.
        runOn(path, {QStringLiteral("DROP TABLE events")});
        break;
    case Fault::otherColumns:
        writeGoodHistory(path);
        runOn(path, {QStringLiteral("DROP TABLE events"),
                     QStringLiteral("CREATE TABLE events (match_id INTEGER, seq INTEGER,"
                                    " what TEXT, PRIMARY KEY (match_id, seq))")});
        break;
    case Fault::flippedBytes: {
        writeLongHistory(path, 300);
        // The first byte of every page past the first says what kind of page it is.
        const qint64 pages = QFileInfo(path).size() / 4096;
        // Pages count from 0, so flipping pages 1 to 20 needs at least 21 of them; the last offset
        // is 20 * 4096 = 81920. Page 0 is spared, which leaves the database header readable.
        QVERIFY(pages > 20);
        QList<qint64> offsets;
        for (qint64 page = 1; page <= 20; ++page) {
            offsets.append(page * 4096);
        }
        flipBytes(path, offsets);
        break;
    }
    case Fault::staleLogOfAnotherFile: {
        writeLongHistory(path, 300);
        // Another history, killed with changes still in its log; its log lands beside ours.
        const QString other = dir.filePath(QStringLiteral("other.sqlite"));
        writeLongHistory(other, 200);
        {
            MatchDatabase database(other);
            QVERIFY(database.open());
            GameState state;
            MatchJournal journal(database);
            journal.attach(&state);
            for (qint64 total : {60, 45, 100}) {
                state.recordThrow(nullptr, total);
            }
            // Copied while the other database is still open, because SQLite moves the log into the
            // file and deletes it when the last connection closes.
            QVERIFY(QFile::copy(other + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
        }
        break;
    }
    case Fault::fifo:
        // Opening a pipe for reading waits until a writer comes, so code that opened it like a
        // plain file could hang here instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Fault::danglingLink:
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere/matches.sqlite")), path));
        break;
    case Fault::folderInTheWay: {
        QVERIFY(QDir().mkpath(path));
        QFile keep(path + QStringLiteral("/keep"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("kept");
        break;
    }
    case Fault::readOnlyDisk:
    case Fault::fullDisk:
        if (!disk.mounted()) {
            QSKIP("mounting a tmpfs needs root (CAP_SYS_ADMIN), which this user lacks");
        }
        // The history moves to the small disk and is written while there is still room and write
        // access; the fault comes after.
        path = disk.path(QStringLiteral("matches.sqlite"));
        writeGoodHistory(path);
        if (fault == Fault::readOnlyDisk) {
            QVERIFY(disk.remountReadOnly());
        } else {
            disk.fill();
        }
        break;
    case Fault::otherInstance:
        writeGoodHistory(path);
        first = std::make_unique<MatchDatabase>(path);
        QVERIFY(first->open());
        break;
    }
    const FileSnapshot before = snapshotOf(path);
    const FileSnapshot logBefore = snapshot(path + QStringLiteral("-wal"));
    // There must be something at the path, or equal snapshots would prove nothing. For the link to
    // nowhere the link itself has to count, as its target does not exist.
    QVERIFY(before.exists);
    {
        Harness h;
        QVERIFY(h.exposed);
        QVERIFY(!h.app->openMatchHistory(path));
        auto* notice = h.find<QLabel>(QStringLiteral("notice"));
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), kUnavailable);
        notice->hide();
        // The match is played as usual, and the notice is not repeated.
        playTurn(h, QStringLiteral("60"));
        playTurn(h, QStringLiteral("100"));
        // The two turns go to different players: 501 - 60 = 441 and 501 - 100 = 401.
        QCOMPARE(h.game->player1().score, 441);
        QCOMPARE(h.game->player2().score, 401);
        QVERIFY(!notice->isVisible());
        QCOMPARE(h.app->matchJournal(), nullptr);
    }
    QCOMPARE(snapshotOf(path), before);
    // SQLite may touch the log's metadata as it reads it; its bytes stay.
    QCOMPARE(snapshot(path + QStringLiteral("-wal")).bytes, logBefore.bytes);
    // The -shm file is SQLite's shared index of the log, and a refused open must not leave one
    // behind. With another instance running, it may rightly belong to that one.
    if (fault != Fault::otherInstance) {
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-shm")));
    }

    if (fault == Fault::otherInstance) {
        // The instance that holds the file goes on keeping its match.
        GameState state;
        MatchJournal journal(*first);
        journal.attach(&state);
        state.recordThrow(nullptr, 26);
        QVERIFY(journal.currentMatch());
        QVERIFY(!journal.isBehind());
        QSqlQuery check(first->database());
        // On a sound file the check gives a single row reading "ok", so this shows that neither
        // the refused open nor the throw after it damaged the database.
        QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    }
}

void TestJournalFaults::failedWriteIsReportedOnceAndCaughtUp_data() {
    QTest::addColumn<bool>("atTheNextTurn");
    QTest::newRow("at the next turn") << true;
    QTest::newRow("as the window closes") << false;
}

// Books one turn, fills the disk, plays six more turns that cannot all be saved, then makes room.
// The missed turns must reach the file with the next turn or as the application closes, and the
// match replayed from the file must equal the one on screen.
void TestJournalFaults::failedWriteIsReportedOnceAndCaughtUp() {
    QFETCH(bool, atTheNextTurn);
    SmallDisk disk(1024);
    if (!disk.mounted()) {
        QSKIP("mounting a tmpfs needs root (CAP_SYS_ADMIN), which this user lacks");
    }
    Harness h;
    QVERIFY(h.exposed);
    QVERIFY(h.app->openMatchHistory(disk.path(QStringLiteral("matches.sqlite"))));
    MatchJournal* journal = h.app->matchJournal();
    playTurn(h, QStringLiteral("60"));
    QVERIFY(journal->currentMatch() && !journal->isBehind());

    disk.fill();
    auto* notice = h.find<QLabel>(QStringLiteral("notice"));
    for (const char* total : {"100", "41", "140", "22", "180", "3"}) {
        playTurn(h, QString::fromLatin1(total));
        if (notice && notice->isVisible()) {
            QCOMPARE(notice->text(), kNotSaved);
            notice->hide(); // shown once: a second showing would be seen below
        }
        // Looked up again after each turn because the label may not exist until there is something
        // to say; the check above allows for null.
        notice = h.find<QLabel>(QStringLiteral("notice"));
    }
    QVERIFY(journal->isBehind());
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    // The turns alternate, so player 1 threw 60, 41, 22 and 3 and stands at 375, while player 2
    // threw 100, 140 and 180 and stands at 81. Neither is at zero, so the match is still running.
    QCOMPARE(h.game->player1().score, 501 - 60 - 41 - 22 - 3);
    QCOMPARE(h.game->player2().score, 501 - 100 - 140 - 180);

    disk.makeRoom();
    if (atTheNextTurn) {
        // Player 2 is next and goes from 81 to 56, so this turn does not end the match. The
        // journal must book the backlog along with it to be no longer behind.
        playTurn(h, QStringLiteral("25"));
        QVERIFY(!journal->isBehind());
        QVERIFY(!notice->isVisible());
    }
    const QString shown = matchDigest(*h.game);
    // The digest and the id are taken as values now, because the journal comes from the
    // application that the next line destroys. In the closing case that destruction is also the
    // last chance to save the missed turns.
    const qint64 matchId = *journal->currentMatch();
    h.app.reset();

    MatchDatabase reopened(disk.path(QStringLiteral("matches.sqlite")));
    QVERIFY(reopened.open());
    const std::optional<MatchLog> log = MatchLog::load(reopened.database(), matchId);
    QVERIFY(log);
    GameState replayed;
    log->replay(replayed);
    QCOMPARE(matchDigest(replayed), shown);
}

QTEST_MAIN(TestJournalFaults)
#include "test_journal_faults.moc"
