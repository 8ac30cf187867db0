// The application against a damaged, unreadable or read-only preferences file: it starts,
// the favourites menu says what went wrong, and the bytes on disk stay exactly as they were,
// also after the window has closed.
//
// The window is the application's own, with its own preferences store (no test store is
// injected): each case points the platform's preferences folder at a fresh temporary one.

#include "models/game_preset.h"
#include "models/preset_store.h"
#include "support/screen_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <random>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using screen_harness::Harness;

namespace {

const QString kLoadUnreadable = QStringLiteral("Saved favorites could not be read.");
const QString kSaveUnreadable =
    QStringLiteral("Favorite not saved: saved favorites could not be read.");
const QString kSaveRefused = QStringLiteral("Favorite could not be saved.");
const QString kNoneStored = QStringLiteral("No saved favorites found.");

// How the preferences file is laid out before the application starts.
enum class Layout {
    file,            // a file holding the given bytes
    fileNoReading,   // ... that its owner may not read (root still can)
    folderInPlace,   // a folder where the file should be: nobody can read or replace it
    readOnlyFile,    // a good file without write permission (root still writes)
    readOnlyFolder,  // a good file in a folder without write permission (root still writes)
    immutableFile,   // a good file marked immutable: nobody, root included, may change it
    immutableFolder, // a good file in a folder marked immutable
};

GamePreset favourite(const QString& name, qint64 startingScore, qint64 targetLegs) {
    GamePreset preset;
    preset.presetName = name;
    preset.startingScore = startingScore;
    preset.player1Name = QStringLiteral("Ann");
    preset.player2Name = QStringLiteral("Bob");
    preset.targetLegs = targetLegs;
    return preset;
}

const QList<GamePreset> kStored = {
    favourite(QStringLiteral("Ann vs. Bob (301 Continuous)"), 301, 0),
    favourite(QStringLiteral("Club night"), 701, 5)};

// The bytes of a preferences file holding kStored, as the application writes it.
QByteArray goodFileBytes() {
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("good.conf"));
    if (!PresetStore(path).write(kStored)) {
        return {};
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray binaryGarbage() {
    std::mt19937 random(20261214);
    QByteArray bytes(600, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    // Make sure of the bytes a line-based reader trips over.
    bytes.replace(10, 12, QByteArray("\0[Gen\xff\n=\x89PNG\n", 12));
    return bytes;
}

// What is at a path: a file's bytes, inode and change time, or a folder's listing.
struct Snapshot {
    bool exists = false;
    bool isFolder = false;
    QByteArray bytes;
    ino_t inode = 0;
    qint64 changedNs = 0;
    QStringList listing;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const QString& path) {
    Snapshot result;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return result;
    }
    result.exists = true;
    result.isFolder = S_ISDIR(info.st_mode);
    result.inode = info.st_ino;
    result.changedNs = qint64{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
    if (result.isFolder) {
        result.listing = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                              QDir::Hidden | QDir::System);
    } else {
        QFile file(path);
        // Read as root may where the owner may not; a file nobody reads keeps its metadata.
        if (file.open(QIODevice::ReadOnly)) {
            result.bytes = file.readAll();
        }
    }
    return result;
}

char* toString(const Snapshot& s) {
    return QTest::toString(
        QStringLiteral("exists %1 folder %2 inode %3 ctime %4 bytes %5 [%6] listing %7")
            .arg(s.exists)
            .arg(s.isFolder)
            .arg(s.inode)
            .arg(s.changedNs)
            .arg(s.bytes.size())
            .arg(QString::fromLatin1(s.bytes.left(60).toPercentEncoding()))
            .arg(s.listing.join(QLatin1Char(','))));
}

// The immutable attribute of ext4 and its kin; false where the file system or the user
// cannot set it.
bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

Q_DECLARE_METATYPE(Layout)

class TestPersistenceFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unreadableStoreIsLeftAlone_data();
    void unreadableStoreIsLeftAlone();
    void readOnlyStoreIsLeftAlone_data();
    void readOnlyStoreIsLeftAlone();
    void nowhereToStore();

private:
    // Lays out the preferences file. Returns why not, when this user or this file system
    // cannot make the layout.
    const char* _prepare(Layout layout, const QByteArray& bytes);
    void _startApp();
    QString _notice() const;
    void _saveFavorite();

    std::unique_ptr<QTemporaryDir> _dir;
    QString _prefsPath; // the application's preferences file
    QStringList _immutable;
    std::unique_ptr<Harness> h;
};

void TestPersistenceFaults::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    theme::loadFonts();
    QVERIFY(!goodFileBytes().isEmpty());
}

void TestPersistenceFaults::init() {
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    // Every case has preferences of its own, where the application looks for them.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _dir->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir->path());
    _prefsPath =
        QSettings(QStringLiteral("Quorlen"), QStringLiteral("Quorlen Darts Scorer")).fileName();
    QVERIFY(_prefsPath.startsWith(_dir->path()));
}

void TestPersistenceFaults::cleanup() {
    h.reset();
    for (const QString& path : std::as_const(_immutable)) {
        setImmutable(path, false);
    }
    _immutable.clear();
    // Permissions back, so that the folder can go.
    for (const QString& path : {QFileInfo(_prefsPath).absolutePath(), _prefsPath}) {
        QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (QFileInfo(path).isDir()) {
            owner |= QFileDevice::ExeOwner;
        }
        QFile::setPermissions(path, owner);
    }
    _dir.reset();
}

const char* TestPersistenceFaults::_prepare(Layout layout, const QByteArray& bytes) {
    const QString folder = QFileInfo(_prefsPath).absolutePath();
    [&] { QVERIFY(QDir().mkpath(folder)); }();
    if (layout == Layout::folderInPlace) {
        [&] {
            QVERIFY(QDir().mkpath(_prefsPath));
            QFile inside(_prefsPath + QStringLiteral("/keep"));
            QVERIFY(inside.open(QIODevice::WriteOnly));
            inside.write("not a preferences file");
        }();
        return nullptr;
    }
    [&] {
        QFile file(_prefsPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }();
    switch (layout) {
    case Layout::fileNoReading: {
        QFile::setPermissions(_prefsPath, {});
        QFile probe(_prefsPath);
        if (probe.open(QIODevice::ReadOnly)) {
            return "this user reads files without read permission (root); the folder in place "
                   "of the file covers an unreadable store";
        }
        break;
    }
    case Layout::readOnlyFile: {
        QFile::setPermissions(_prefsPath, QFileDevice::ReadOwner);
        QFile probe(_prefsPath);
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            return "this user writes files without write permission (root); the immutable "
                   "layouts cover a read-only store";
        }
        break;
    }
    case Layout::readOnlyFolder: {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            return "this user writes into folders without write permission (root); the "
                   "immutable layouts cover a read-only store";
        }
        break;
    }
    case Layout::immutableFile:
    case Layout::immutableFolder: {
        const QString target = layout == Layout::immutableFile ? _prefsPath : folder;
        if (!setImmutable(target, true)) {
            return "the file system or this user cannot mark files immutable";
        }
        _immutable.append(target);
        break;
    }
    case Layout::file:
    case Layout::folderInPlace:
        break;
    }
    return nullptr;
}

void TestPersistenceFaults::_startApp() {
    h = std::make_unique<Harness>();
    QVERIFY(h->exposed);
    // It starts as always: the game screen, the default match, nothing above it.
    QCOMPARE(h->stack->layerCount(), 0);
    QCOMPARE(h->card(0)->params().playerName, QStringLiteral("Player 1"));
    QCOMPARE(h->card(1)->params().score, qint64{501});
    QCOMPARE(h->display(), QStringLiteral("Enter Score"));
}

QString TestPersistenceFaults::_notice() const {
    auto* notice = h->find<QLabel>(QStringLiteral("notice"));
    return notice != nullptr && notice->isVisible() ? notice->text() : QString();
}

// "Save as Favorite" with the suggested name, then "Save".
void TestPersistenceFaults::_saveFavorite() {
    h->choose(QStringLiteral("favorites_save"));
    QCOMPARE(h->dialogName(), QStringLiteral("save_favorite_dialog"));
    h->clickDialogButton(QStringLiteral("save_favorite_button"));
    QCOMPARE(h->stack->layerCount(), 0);
}

void TestPersistenceFaults::unreadableStoreIsLeftAlone_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = goodFileBytes();
    const qsizetype key = good.indexOf("game_presets");
    const qsizetype secondEntry = good.indexOf("Club night");
    QVERIFY(key > 0 && secondEntry > key);

    QTest::newRow("cut off inside a favourite") << Layout::file << good.left(secondEntry + 4);
    QTest::newRow("cut off inside the key") << Layout::file << good.left(key + 8);
    QTest::newRow("binary garbage") << Layout::file << binaryGarbage();
    QTest::newRow("good list, garbage after it")
        << Layout::file << good + QByteArray("\n[Gen\xff\x00\x01", 8) + binaryGarbage();
    QTest::newRow("no read permission") << Layout::fileNoReading << good;
    QTest::newRow("folder where the file should be") << Layout::folderInPlace << QByteArray();
}

void TestPersistenceFaults::unreadableStoreIsLeftAlone() {
    QFETCH(Layout, layout);
    QFETCH(QByteArray, bytes);
    if (const char* impossible = _prepare(layout, bytes)) {
        QSKIP(impossible);
    }
    if (QTest::currentTestFailed()) {
        return;
    }
    const Snapshot before = snapshot(_prefsPath);
    QVERIFY(before.exists);

    _startApp();
    if (QTest::currentTestFailed()) {
        return;
    }

    h->choose(QStringLiteral("favorites_load"));
    QCOMPARE(_notice(), kLoadUnreadable);
    QCOMPARE(h->stack->layerCount(), 0); // no list, not even an empty one

    _saveFavorite();
    QCOMPARE(_notice(), kSaveUnreadable);
    QCOMPARE(snapshot(_prefsPath), before);

    // A second try changes nothing either, and the match was never touched.
    h->enterScore(QStringLiteral("60"));
    _saveFavorite();
    QCOMPARE(_notice(), kSaveUnreadable);
    QCOMPARE(h->game->player1().score, qint64{441});

    // Closing the window writes nothing behind the user's back.
    h.reset();
    QCOMPARE(snapshot(_prefsPath), before);
}

void TestPersistenceFaults::readOnlyStoreIsLeftAlone_data() {
    QTest::addColumn<Layout>("layout");

    QTest::newRow("read-only file") << Layout::readOnlyFile;
    QTest::newRow("read-only folder") << Layout::readOnlyFolder;
    QTest::newRow("immutable file") << Layout::immutableFile;
    QTest::newRow("immutable folder") << Layout::immutableFolder;
}

void TestPersistenceFaults::readOnlyStoreIsLeftAlone() {
    QFETCH(Layout, layout);
    if (const char* impossible = _prepare(layout, goodFileBytes())) {
        QSKIP(impossible);
    }
    if (QTest::currentTestFailed()) {
        return;
    }
    const Snapshot before = snapshot(_prefsPath);
    const Snapshot folderBefore = snapshot(QFileInfo(_prefsPath).absolutePath());

    _startApp();
    if (QTest::currentTestFailed()) {
        return;
    }

    // Saving is refused and says so.
    _saveFavorite();
    QCOMPARE(_notice(), kSaveRefused);
    QCOMPARE(snapshot(_prefsPath), before);

    // The stored favourites still load: the list shows them, and choosing one applies it.
    h->choose(QStringLiteral("favorites_load"));
    QCOMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
    QVERIFY(h->dialog()->findChild<QWidget*>(QStringLiteral("favorite_row_1")) != nullptr);
    h->click(h->dialog()->findChild<QWidget*>(QStringLiteral("favorite_row_1")));
    QCOMPARE(h->stack->layerCount(), 0);
    QCOMPARE(h->game->startingScore(), qint64{701});
    QCOMPARE(h->game->targetLegs(), qint64{5});
    QCOMPARE(h->game->player2().name, QStringLiteral("Bob"));

    // A deletion cannot be stored: nothing on disk moves.
    h->choose(QStringLiteral("favorites_load"));
    QCOMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
    h->click(h->dialog()->findChild<QWidget*>(QStringLiteral("favorite_delete_1")));
    h->click(h->dialog()->findChild<QWidget*>(QStringLiteral("favorite_row_0")));
    QCOMPARE(h->stack->layerCount(), 0);
    QVERIFY(!_notice().isEmpty());
    QCOMPARE(snapshot(_prefsPath), before);

    h.reset();
    QCOMPARE(snapshot(_prefsPath), before);
    QCOMPARE(snapshot(QFileInfo(_prefsPath).absolutePath()), folderBefore);
}

void TestPersistenceFaults::nowhereToStore() {
    // A file where the preferences folder should be: nothing is stored, and nothing can be.
    const QString folder = QFileInfo(_prefsPath).absolutePath();
    {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("in the way");
    }
    const Snapshot before = snapshot(folder);

    _startApp();
    h->choose(QStringLiteral("favorites_load"));
    QCOMPARE(_notice(), kNoneStored);
    _saveFavorite();
    QCOMPARE(_notice(), kSaveRefused);
    h->choose(QStringLiteral("favorites_load"));
    QCOMPARE(_notice(), kNoneStored);

    h.reset();
    QCOMPARE(snapshot(folder), before);
}

QTEST_MAIN(TestPersistenceFaults)
#include "test_persistence_faults.moc"
