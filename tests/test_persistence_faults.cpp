// The application against a damaged, unreadable, read-only or full configuration folder: it
// starts, the favourites menu says what went wrong, and the bytes on disk stay exactly as
// they were, also after the window has closed.
//
// The window is the application's own, with its own favourites store (no test store is
// injected): each case has a fresh configuration folder of its own.

#include "models/game_preset.h"
#include "screens/game_screen.h"
#include "storage/preset_store.h"
#include "support/file_size_limit.h"
#include "support/file_snapshot.h"
#include "support/isolated_preferences.h"
#include "support/name_samples.h"
#include "support/screen_harness.h"
#include "widgets/favorite_delegate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QSettings>
#include <QTest>
#include <memory>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using screen_harness::Harness;

namespace {

const QString kLoadUnreadable = QStringLiteral("Saved favorites could not be read.");
const QString kSaveUnreadable =
    QStringLiteral("Favorite not saved: saved favorites could not be read.");
const QString kSaveRefused = QStringLiteral("Favorite could not be saved.");
const QString kUpdateRefused = QStringLiteral("Favorites could not be updated.");
const QString kNoneStored = QStringLiteral("No saved favorites found.");
const QString kSuggestedSaved =
    QStringLiteral("Favorite \"Player 1 vs. Player 2 (501 Continuous)\" saved!");

// Which file holds the favourites: the list file, or (before the first save of this
// version) the preferences file of earlier versions.
enum class Holder { favoritesFile, preferencesFile };

// How the holder is laid out before the application starts.
enum class Layout {
    file,          // a file holding the given bytes
    fileNoReading, // ... that its owner may not read (root still can)
    folderInPlace, // a folder where the file should be: nobody can read or replace it
    namedPipe,     // a named pipe where the file should be: a blocking read would hang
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

QByteArrayList texts(const QList<GamePreset>& presets) {
    QByteArrayList entries;
    for (const GamePreset& preset : presets) {
        entries.append(preset.toJsonText().toUtf8());
    }
    return entries;
}

// The bytes of a file holding kStored, as the application (or an earlier version, in its
// preferences) wrote it.
QByteArray goodBytes(Holder holder) {
    if (holder == Holder::favoritesFile) {
        return PresetStore::formatFile(texts(kStored));
    }
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("good.conf"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QString::fromLatin1(PresetStore::kKey), PresetStore::encode(kStored));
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

} // namespace

Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(Layout)

class TestPersistenceFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void unreadableStoreIsLeftAlone_data();
    void unreadableStoreIsLeftAlone();
    void unsearchableFolderIsNotAnEmptyList_data();
    void unsearchableFolderIsNotAnEmptyList();
    void readOnlyFolderIsLeftAlone_data();
    void readOnlyFolderIsLeftAlone();
    void nowhereToStore();
    void writeCutOffKeepsTheOldList_data();
    void writeCutOffKeepsTheOldList();
    void fullDisk_data();
    void fullDisk();

private:
    // Lays out the holder. Returns why not, when this user cannot make the layout.
    const char* _prepare(Holder holder, Layout layout, const QByteArray& bytes);
    // A small file system of its own in the configuration folder; why not, when impossible.
    const char* _mountSmallFileSystem(const char* options);
    void _startApp();
    QString _notice() const;
    // "Save as Favorite" with the suggested name, then "Save", and the store's answer.
    void _saveFavorite();
    QString _path(Holder holder) const {
        return holder == Holder::favoritesFile ? _preferences.favoritesFile()
                                               : _preferences.preferencesFile();
    }

    IsolatedPreferences _preferences;
    QString _folder; // where the application keeps its files
    bool _mounted = false;
    QStringList _fullDiskTable;
    std::unique_ptr<Harness> h;
};

void TestPersistenceFaults::initTestCase() {
    theme::loadFonts();
    QVERIFY(_preferences.holds());
    QVERIFY(!goodBytes(Holder::preferencesFile).isEmpty());
}

void TestPersistenceFaults::init() {
    _preferences.reset();
    QVERIFY(_preferences.holds());
    _folder = _preferences.folder();
    QVERIFY(QDir().mkpath(_folder));
}

void TestPersistenceFaults::cleanup() {
    h.reset();
    // Permissions back, so that the folder can go.
    QFile::setPermissions(_folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const QString& path : {_preferences.favoritesFile(), _preferences.preferencesFile()}) {
        if (QFileInfo(path).isFile()) {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    if (_mounted) {
        QCOMPARE(::umount2(QFile::encodeName(_folder).constData(), MNT_DETACH), 0);
        _mounted = false;
    }
}

void TestPersistenceFaults::cleanupTestCase() {
    if (!_fullDiskTable.isEmpty()) {
        qInfo("%s", "free KiB | notice | list bytes before | list bytes after");
        for (const QString& row : std::as_const(_fullDiskTable)) {
            qInfo("%s", qPrintable(row));
        }
    }
}

const char* TestPersistenceFaults::_prepare(Holder holder, Layout layout, const QByteArray& bytes) {
    const QString path = _path(holder);
    switch (layout) {
    case Layout::folderInPlace:
        [&] {
            QVERIFY(QDir().mkpath(path));
            QFile inside(path + QStringLiteral("/keep"));
            QVERIFY(inside.open(QIODevice::WriteOnly));
            inside.write("not a favourites file");
        }();
        return nullptr;
    case Layout::namedPipe:
        [&] { QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }();
        return nullptr;
    case Layout::file:
    case Layout::fileNoReading:
        break;
    }
    [&] {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }();
    if (layout == Layout::fileNoReading) {
        QFile::setPermissions(path, {});
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly)) {
            return "this user reads files without read permission (root); the folder and the "
                   "pipe in place of the file cover an unreadable store";
        }
    }
    return nullptr;
}

const char* TestPersistenceFaults::_mountSmallFileSystem(const char* options) {
    if (::geteuid() != 0) {
        return "mounting a small file system needs root";
    }
    if (::mount("tmpfs", QFile::encodeName(_folder).constData(), "tmpfs", 0, options) != 0) {
        return "this machine refuses to mount a tmpfs";
    }
    _mounted = true;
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
    // As a person reads it: the isolate marks around the favourite's name are not seen.
    return notice != nullptr && notice->isVisible() ? name_samples::withoutIsolates(notice->text())
                                                    : QString();
}

void TestPersistenceFaults::_saveFavorite() {
    if (auto* notice = h->find<QLabel>(QStringLiteral("notice"))) {
        notice->hide(); // the answer to this save, not the last one
    }
    h->choose(QStringLiteral("favorites_save"));
    QCOMPARE(h->dialogName(), QStringLiteral("save_favorite_dialog"));
    h->clickDialogButton(QStringLiteral("save_favorite_button"));
    QCOMPARE(h->stack->layerCount(), 0);
}

void TestPersistenceFaults::unreadableStoreIsLeftAlone_data() {
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QByteArray>("bytes");

    for (const Holder holder : {Holder::favoritesFile, Holder::preferencesFile}) {
        const char* which = holder == Holder::favoritesFile ? "list" : "earlier preferences";
        const QByteArray good = goodBytes(holder);
        const qsizetype key = good.indexOf("game_presets");
        const qsizetype secondEntry = good.indexOf("Club night");
        QVERIFY(key >= 0 && secondEntry > key);
        QTest::addRow("%s: cut off inside a favourite", which)
            << holder << Layout::file << good.left(secondEntry + 4);
        QTest::addRow("%s: cut off inside the key", which)
            << holder << Layout::file << good.left(key + 8);
        QTest::addRow("%s: binary garbage", which) << holder << Layout::file << binaryGarbage();
        QTest::addRow("%s: no read permission", which) << holder << Layout::fileNoReading << good;
        QTest::addRow("%s: folder in its place", which)
            << holder << Layout::folderInPlace << QByteArray();
        QTest::addRow("%s: named pipe in its place", which)
            << holder << Layout::namedPipe << QByteArray();
    }
    QTest::newRow("earlier preferences: good list, garbage after it")
        << Holder::preferencesFile << Layout::file
        << goodBytes(Holder::preferencesFile) + QByteArray("\n[Gen\xff\x00\x01", 8) +
               binaryGarbage();
}

void TestPersistenceFaults::unreadableStoreIsLeftAlone() {
    QFETCH(Holder, holder);
    QFETCH(Layout, layout);
    QFETCH(QByteArray, bytes);
    if (const char* impossible = _prepare(holder, layout, bytes)) {
        QSKIP(impossible);
    }
    if (QTest::currentTestFailed()) {
        return;
    }
    const FileSnapshot before = snapshot(_path(holder));
    const FileSnapshot folderBefore = snapshot(_folder);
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
    QCOMPARE(snapshot(_path(holder)), before);

    // A second try changes nothing either, and the match was never touched.
    h->enterScore(QStringLiteral("60"));
    _saveFavorite();
    QCOMPARE(_notice(), kSaveUnreadable);
    QCOMPARE(h->game->player1().score, qint64{441});

    // Closing the window writes nothing behind the user's back.
    h.reset();
    QCOMPARE(snapshot(_path(holder)), before);
    QCOMPARE(snapshot(_folder).listing, folderBefore.listing); // the lock file comes and goes
}

void TestPersistenceFaults::unsearchableFolderIsNotAnEmptyList_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("644") << 0644;
    QTest::newRow("000") << 0;
}

void TestPersistenceFaults::unsearchableFolderIsNotAnEmptyList() {
    QFETCH(int, mode);
    if (_prepare(Holder::favoritesFile, Layout::file, goodBytes(Holder::favoritesFile))) {
        QFAIL("no list file");
    }
    QCOMPARE(::chmod(QFile::encodeName(_folder).constData(), static_cast<mode_t>(mode)), 0);
    if (QFileInfo::exists(_preferences.favoritesFile())) {
        QSKIP("this user searches folders without permission (root); the store's own test "
              "of a read refused with EACCES needs another user");
    }
    _startApp();
    h->choose(QStringLiteral("favorites_load"));
    QCOMPARE(_notice(), kLoadUnreadable);
    _saveFavorite();
    QCOMPARE(_notice(), kSaveUnreadable);
    h.reset();
    QCOMPARE(::chmod(QFile::encodeName(_folder).constData(), 0700), 0);
    QCOMPARE(snapshot(_preferences.favoritesFile()).bytes, goodBytes(Holder::favoritesFile));
}

void TestPersistenceFaults::readOnlyFolderIsLeftAlone_data() {
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<bool>("readOnlyMount");
    // Permissions refuse nothing to root; a file system mounted read-only refuses everyone.
    QTest::newRow("list, folder without write permission") << Holder::favoritesFile << false;
    QTest::newRow("earlier preferences, folder without write permission")
        << Holder::preferencesFile << false;
    QTest::newRow("list, read-only file system") << Holder::favoritesFile << true;
    QTest::newRow("earlier preferences, read-only file system") << Holder::preferencesFile << true;
}

void TestPersistenceFaults::readOnlyFolderIsLeftAlone() {
    QFETCH(Holder, holder);
    QFETCH(bool, readOnlyMount);
    if (readOnlyMount) {
        if (const char* impossible = _mountSmallFileSystem("size=64k,mode=0700")) {
            QSKIP(impossible);
        }
    }
    if (_prepare(holder, Layout::file, goodBytes(holder))) {
        QFAIL("no favourites laid out");
    }
    if (readOnlyMount) {
        QCOMPARE(::mount(nullptr, QFile::encodeName(_folder).constData(), nullptr,
                         MS_REMOUNT | MS_RDONLY, nullptr),
                 0);
    } else {
        QVERIFY(QFile::setPermissions(_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QFile probe(_folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this user writes into folders without write permission (root); the "
                  "read-only file system covers a read-only store");
        }
    }
    const FileSnapshot before = snapshot(_path(holder));
    const FileSnapshot folderBefore = snapshot(_folder);

    _startApp();
    // Saving is refused and says so.
    _saveFavorite();
    QCOMPARE(_notice(), kSaveRefused);
    QCOMPARE(snapshot(_path(holder)), before);

    // The stored favourites still load: the list shows them, and choosing one applies it.
    h->choose(QStringLiteral("favorites_load"));
    QCOMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
    auto* list = h->dialog()->findChild<QListView*>(QStringLiteral("favorite_list"));
    QCOMPARE(list->model()->rowCount(), 2);
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(second.left() + 40, second.center().y()));
    QCOMPARE(h->stack->layerCount(), 0);
    QCOMPARE(h->game->startingScore(), qint64{701});
    QCOMPARE(h->game->targetLegs(), qint64{5});

    // A deletion cannot be stored: it says so, and nothing on disk moves.
    h->choose(QStringLiteral("favorites_load"));
    QCOMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
    list = h->dialog()->findChild<QListView*>(QStringLiteral("favorite_list"));
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {},
        FavoriteDelegate::binRect(list->visualRect(list->model()->index(1, 0))).center());
    QCOMPARE(list->model()->rowCount(), 1);
    h->clickDialogButton(QStringLiteral("load_favorite_cancel_button"));
    QCOMPARE(_notice(), kUpdateRefused);
    QCOMPARE(snapshot(_path(holder)), before);

    h.reset();
    QCOMPARE(snapshot(_path(holder)), before);
    QCOMPARE(snapshot(_folder).listing, folderBefore.listing); // the lock file comes and goes
}

void TestPersistenceFaults::nowhereToStore() {
    // A file where the configuration folder should be: nothing is stored, and nothing can be.
    QVERIFY(QDir(_folder).removeRecursively());
    {
        QFile blocker(_folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("in the way");
    }
    const FileSnapshot before = snapshot(_folder);

    _startApp();
    h->choose(QStringLiteral("favorites_load"));
    QCOMPARE(_notice(), kNoneStored);
    _saveFavorite();
    QCOMPARE(_notice(), kSaveRefused);
    h->choose(QStringLiteral("favorites_load"));
    QCOMPARE(_notice(), kNoneStored);

    h.reset();
    QCOMPARE(snapshot(_folder), before);
    QFile::remove(_folder);
}

void TestPersistenceFaults::writeCutOffKeepsTheOldList_data() {
    QTest::addColumn<bool>("deleting");
    QTest::newRow("save") << false;
    QTest::newRow("deletion") << true;
}

// The write of the new list cut off as a disk filling up would: at its first byte, in its
// middle and at its last byte (the store's own test cuts it at every byte). The notice says
// so and the list on disk stays byte for byte what it was; with room for it, it is saved.
void TestPersistenceFaults::writeCutOffKeepsTheOldList() {
    QFETCH(bool, deleting);
    const QString path = _preferences.favoritesFile();
    if (_prepare(Holder::favoritesFile, Layout::file, goodBytes(Holder::favoritesFile))) {
        QFAIL("no list file");
    }
    const FileSnapshot before = snapshot(path);
    const FileSnapshot folderBefore = snapshot(_folder);
    _startApp();
    QVERIFY(h->showActive());

    QList<GamePreset> after = kStored;
    if (deleting) {
        after.removeAt(1);
    } else {
        GamePreset added =
            favourite(QStringLiteral("Player 1 vs. Player 2 (501 Continuous)"), 501, 0);
        added.player1Name = QStringLiteral("Player 1");
        added.player2Name = QStringLiteral("Player 2");
        after.append(added);
    }
    const QByteArray newList = PresetStore::formatFile(texts(after));

    for (const qsizetype limit :
         {qsizetype(0), newList.size() / 2, newList.size() - 1, newList.size()}) {
        const bool fits = limit == newList.size();
        {
            FileSizeLimit disk(static_cast<rlim_t>(limit));
            QVERIFY(disk.ok);
            if (deleting) {
                h->choose(QStringLiteral("favorites_load"));
                QCOMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
                auto* list = h->dialog()->findChild<QListView*>(QStringLiteral("favorite_list"));
                QTest::mouseClick(
                    list->viewport(), Qt::LeftButton, {},
                    FavoriteDelegate::binRect(list->visualRect(list->model()->index(1, 0)))
                        .center());
                if (auto* notice = h->find<QLabel>(QStringLiteral("notice"))) {
                    notice->hide();
                }
                h->clickDialogButton(QStringLiteral("load_favorite_cancel_button"));
            } else {
                _saveFavorite();
            }
        }
        if (fits) {
            QCOMPARE(snapshot(path).bytes, newList);
            QCOMPARE(_notice(), deleting ? QString() : kSuggestedSaved);
            break;
        }
        QVERIFY2(
            _notice() == (deleting ? kUpdateRefused : kSaveRefused),
            qPrintable(QStringLiteral("cut off after %1 bytes: \"%2\"").arg(limit).arg(_notice())));
        QCOMPARE(snapshot(path), before);
        QCOMPARE(snapshot(_folder).listing, folderBefore.listing);
    }
}

void TestPersistenceFaults::fullDisk_data() {
    QTest::addColumn<int>("freeKiB");
    QTest::newRow("4 KiB free") << 4;
    QTest::newRow("8 KiB free") << 8;
    QTest::newRow("16 KiB free") << 16;
}

// Sixty favourites (about 10 KiB) on a small file system with little room left, then a save.
void TestPersistenceFaults::fullDisk() {
    QFETCH(int, freeKiB);
    if (const char* impossible = _mountSmallFileSystem("size=64k,mode=0700")) {
        QSKIP(impossible);
    }
    QList<GamePreset> sixty;
    for (int index = 0; index < 60; ++index) {
        sixty.append(
            favourite(QStringLiteral("Ann vs. Bob (First to 5 Legs) %1").arg(index), 501, 5));
    }
    const QString path = _preferences.favoritesFile();
    QVERIFY(PresetStore(path).write(sixty));
    const FileSnapshot before = snapshot(path);

    // Fill the rest, page by page, until exactly the free room asked for is left.
    const auto freeBytes = [this] {
        struct statvfs info {};
        ::statvfs(QFile::encodeName(_folder).constData(), &info);
        return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_bsize);
    };
    {
        QFile filler(_folder + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (freeBytes() > qint64{freeKiB} * 1024) {
            QCOMPARE(filler.write(page), page.size());
        }
    }
    QCOMPARE(freeBytes(), qint64{freeKiB} * 1024);

    _startApp();
    _saveFavorite();
    const QString notice = _notice();
    const FileSnapshot after = snapshot(path);
    _fullDiskTable.append(QStringLiteral("%1 | %2 | %3 | %4")
                              .arg(freeKiB)
                              .arg(notice)
                              .arg(before.bytes.size())
                              .arg(after.bytes.size()));

    // Either the whole new list is on disk and announced, or the old one is, byte for byte,
    // and the notice says the favourite was not saved.
    if (notice == kSuggestedSaved) {
        const PresetReadResult stored = PresetStore(path).read();
        QVERIFY(stored.ok);
        QCOMPARE(stored.presets.size(), 61);
        QCOMPARE(stored.presets.mid(0, 60), sixty);
    } else {
        QCOMPARE(notice, kSaveRefused);
        QCOMPARE(after, before);
    }
    // No room for the new list beside the old one: it cannot be saved.
    if (freeKiB * 1024 < before.bytes.size()) {
        QCOMPARE(notice, kSaveRefused);
    }
    h.reset();
}

QTEST_MAIN(TestPersistenceFaults)
#include "test_persistence_faults.moc"
