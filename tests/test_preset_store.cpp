/*
 * Checks on real files that the list of favourites is read whole or not at all, and that a save or
 * deletion either replaces it completely or leaves the old bytes in place. init prepares a folder
 * and a path, the helpers build favourites and raw files, and the tests then drive PresetStore and
 * compare its results with the file on disk. Favourites kept in an older INI file are read as long
 * as there is no list file. Some tests limit file sizes, take permissions away or fork, so cleanup
 * and the scoped helpers have to put things back.
 */
#include "storage/preset_store.h"
#include "storage/whole_file.h"
#include "support/file_size_limit.h"
#include "support/file_snapshot.h"
#include "support/isolated_preferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(GamePreset)

char* toString(const GamePreset& preset) {
    // QCOMPARE finds this function through the type of its argument, which is why it stands
    // outside the unnamed namespace. A failed comparison then prints the favourites as JSON. Qt
    // Test frees the returned text.
    return QTest::toString(preset.toJsonText());
}

namespace {

// A match between two people; what is not set here keeps the defaults of GamePreset.
GamePreset preset(const QString& name, qint64 startingScore = 501) {
    GamePreset result;
    result.presetName = name;
    result.startingScore = startingScore;
    result.player1Name = QStringLiteral("Ann");
    result.player2Name = QStringLiteral("Bob");
    return result;
}

// Sets the fields that preset() leaves at their defaults, so a round trip through the file covers
// the level and both targets as well.
GamePreset botPreset(const QString& name) {
    GamePreset result = preset(name, 301);
    result.isBotGame = true;
    result.botMode = BotMode::advanced;
    result.targetLegs = 3;
    result.targetSets = 2;
    return result;
}

// The bytes of one entry as the list holds them. remove() finds entries by this text and
// formatFile() takes a list of them.
QByteArray text(const GamePreset& favourite) {
    return favourite.toJsonText().toUtf8();
}

// QVERIFY and QCOMPARE leave the function with a plain return, so helpers that use them must
// return void. A failure here marks the test as failed but ends only the helper.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Puts a raw value under the key of an INI file, as earlier versions or a hand edit left it.
void storeLegacy(const QString& path, const QVariant& value) {
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(PresetStore::kKey), value);
    // Writes the file now, so that status() can report a failed write and a snapshot taken
    // afterwards sees the final bytes. Other keys already in the file are kept.
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

// Files of the folder other than the given ones: a failed write must leave no new file
// behind.
QStringList strayFiles(const QString& folder, const QStringList& expected) {
    // Hidden brings in names with a leading dot, System brings in pipes and dangling links;
    // temporary and lock files therefore count whatever they are called.
    QStringList stray = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : expected) {
        stray.removeAll(name);
    }
    return stray;
}

// Picks the operation in writeFailureAtEveryByteKeepsTheOldList, which runs once with a save and
// once with a deletion.
enum class Change { append, remove };

// The messages of the favourites' logging category while it lives.
class CaughtLog {
public:
    // The list is set before the handler goes in and cleared after it is taken out, so the handler
    // has somewhere to write while it is installed. Only one object may live at a time, because
    // _caught is shared by all of them.
    CaughtLog() {
        _caught = &messages;
        _previous = qInstallMessageHandler(&CaughtLog::handle);
    }
    ~CaughtLog() {
        qInstallMessageHandler(_previous);
        _caught = nullptr;
    }
    // A copy would put the previous handler back a second time and clear _caught too early.
    CaughtLog(const CaughtLog&) = delete;
    CaughtLog& operator=(const CaughtLog&) = delete;

    QStringList messages;

private:
    // Qt takes a plain function without user data as its handler, hence static and the shared
    // pointer. Messages of other categories are dropped while the object lives.
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        // qstrcmp accepts a null category, which plain strcmp would not.
        if (_caught != nullptr && qstrcmp(context.category, "quorlen.favorites") == 0) {
            _caught->append(message);
        }
    }
    static inline QStringList* _caught = nullptr;
    QtMessageHandler _previous = nullptr;
};

// Bytes this process has read from files so far.
qint64 bytesReadSoFar() {
    // Linux counts in "rchar" what read calls have delivered to the process, whether it came from
    // the disk or from the cache. The number only grows, so the difference of two calls tells how
    // much was read in between.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) {
        // Without the file both calls give -1 and their difference is 0.
        return -1;
    }
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:")) {
            // Skips the six characters of "rchar:"; a line "rchar: 4096" gives 4096.
            return line.mid(6).trimmed().toLongLong();
        }
    }
    return -1;
}

} // namespace

// The macro needs global scope, so it follows the unnamed namespace that holds Change, and it
// comes before the tests that use the type as a column.
Q_DECLARE_METATYPE(Change)

class TestPresetStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void absentListReadsAsEmptyList();
    void appendKeepsSavingOrder();
    void sameNameTwiceGivesTwoEntries();
    void removeTakesOutTheDeletedEntries();
    void storesOneCompactTextPerFavourite();
    void survivesRestart();
    void deeplyNestedFileIsReadWithoutBuildingIt();
    void unreadableFileFailsWholeReadWithoutWriting_data();
    void unreadableFileFailsWholeReadWithoutWriting();
    void byteOrderMarkIsIgnored_data();
    void byteOrderMarkIsIgnored();
    void earlierFavouritesAreBroughtOverOnce();
    void unreadableEarlierFavouritesAreLeftAlone_data();
    void unreadableEarlierFavouritesAreLeftAlone();
    void notAPlainFileIsRefusedAtOnce_data();
    void notAPlainFileIsRefusedAtOnce();
    void unsearchableFolderIsUnreadable_data();
    void unsearchableFolderIsUnreadable();
    void writeFailureAtEveryByteKeepsTheOldList_data();
    void writeFailureAtEveryByteKeepsTheOldList();
    void writeFailsWhenFileCannotBeReplaced();
    void refusedWriteLeavesNothingBehind_data();
    void refusedWriteLeavesNothingBehind();
    void twoStoresOnOneFolderKeepEachOthersChanges();
    void listChangedElsewhereIsCheckedAgain_data();
    void listChangedElsewhereIsCheckedAgain();
    void twoWritersAtOnceLoseNothing();
    void lockLeftByAKilledWriterIsTakenOver();
    void defaultStoreUsesTheConfigurationFolder();
    void oversizedFileIsRefusedUnread_data();
    void oversizedFileIsRefusedUnread();
    void failuresAreLoggedWithTheirReason_data();
    void failuresAreLoggedWithTheirReason();
    void failuresAreSilentByDefault();

private:
    IsolatedPreferences _preferences;
    QString _path;
    QString _folder;
};

void TestPresetStore::initTestCase() {
    // When initTestCase fails, Qt Test runs none of the test functions, so none of them starts
    // without the isolated preferences.
    QVERIFY(_preferences.holds());
}

// Runs before each test and each row of its table, and the tests count on finding no list file at
// first. The _data functions run before it, so their rows carry bytes or kinds and the files are
// made in the test itself.
void TestPresetStore::init() {
    _preferences.reset();
    _folder = _preferences.root() + QStringLiteral("/lists");
    QVERIFY(QDir().mkpath(_folder));
    _path = _folder + QStringLiteral("/favorites.json");
}

void TestPresetStore::cleanup() {
    // A test may have taken permissions away; give them back so the folder can go.
    QFile::setPermissions(_folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Has to follow the folder's permissions: in a folder that cannot be searched, the file would
    // not be found. A folder, pipe or device in its place is not a plain file and keeps its
    // permissions.
    if (QFileInfo(_path).isFile()) {
        QFile::setPermissions(_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// Three ways of having no favourites, namely no file, a file without a list and an emptied list,
// must all read as ok with no entries, unlike a damaged file, where ok is false.
void TestPresetStore::absentListReadsAsEmptyList() {
    PresetStore store(_path);
    StoredPresets result = store.readEntries();
    QVERIFY(result.ok);
    QVERIFY(result.entries.isEmpty());
    QVERIFY2(!QFileInfo::exists(_path), "reading must not create the file");
    QCOMPARE(strayFiles(_folder, {}), QStringList());

    // A list that holds nothing, and a file holding other keys but not the list.
    for (const QByteArray& bytes :
         {QByteArray("{\"game_presets\":null}"), QByteArray("{\"window\":[1,{\"a\":2}]}")}) {
        // A null list and a missing key both count as nothing stored, and other keys do not
        // disturb the reader.
        writeBytes(_path, bytes);
        result = store.readEntries();
        QVERIFY2(result.ok, bytes.constData());
        QVERIFY(result.entries.isEmpty());
    }

    // An emptied list reads back empty, not as a list of one empty entry.
    QVERIFY(store.write({preset(QStringLiteral("A"))}));
    QVERIFY(store.write({}));
    result = store.readEntries();
    QVERIFY(result.ok);
    QVERIFY(result.entries.isEmpty());
}

// Mixes scores and a bot match so that a swapped or merged entry shows; the lists are compared in
// order.
void TestPresetStore::appendKeepsSavingOrder() {
    PresetStore store(_path);
    const QList<GamePreset> saved = {preset(QStringLiteral("First"), 101),
                                     botPreset(QStringLiteral("Second")),
                                     preset(QStringLiteral("Third"), 1001)};
    for (const GamePreset& favourite : saved) {
        QCOMPARE(store.append(favourite), PresetAppendResult::saved);
    }

    const PresetReadResult result = store.read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, saved);
}

// Names are no keys. The third save repeats the first entry down to the last byte and must still
// be added, not merged or refused.
void TestPresetStore::sameNameTwiceGivesTwoEntries() {
    PresetStore store(_path);
    const GamePreset first = preset(QStringLiteral("Friday"), 501);
    const GamePreset second = botPreset(QStringLiteral("Friday"));
    QCOMPARE(store.append(first), PresetAppendResult::saved);
    QCOMPARE(store.append(second), PresetAppendResult::saved);
    QCOMPARE(store.append(first), PresetAppendResult::saved);

    const PresetReadResult result = store.read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, (QList<GamePreset>{first, second, first}));
}

void TestPresetStore::removeTakesOutTheDeletedEntries() {
    PresetStore store(_path);
    const GamePreset a = preset(QStringLiteral("A"));
    const GamePreset b = preset(QStringLiteral("B"), 301);
    const GamePreset c = botPreset(QStringLiteral("C"));
    QVERIFY(store.write({a, b, a, c}));

    // One entry per text given, the first that matches; a text no longer stored is passed
    // over.
    QCOMPARE(store.remove({text(a), text(c), text(preset(QStringLiteral("Gone")))}),
             PresetAppendResult::saved);
    PresetReadResult result = store.read();
    QVERIFY(result.ok);
    // Of a, b, a, c the first a and the c are gone, leaving b and the second a. The text of "Gone"
    // matches nothing and does not turn the result into a failure.
    QCOMPARE(result.presets, (QList<GamePreset>{b, a}));

    // Taking out the last entries leaves an empty list that still reads as ok.
    QCOMPARE(store.remove({text(a), text(b)}), PresetAppendResult::saved);
    result = store.read();
    QVERIFY(result.ok);
    QVERIFY(result.presets.isEmpty());
}

// Parses the file with the JSON library instead of PresetStore, so that a matching mistake in
// writing and reading cannot cancel itself out.
void TestPresetStore::storesOneCompactTextPerFavourite() {
    PresetStore store(_path);
    // An entry is JSON text inside a JSON string and is escaped twice: a quote in the name is \"
    // in the entry and \\\" in the file. The second name checks text beyond ASCII.
    const QList<GamePreset> saved = {preset(QStringLiteral("A, \"B\" and C\\\n")),
                                     botPreset(QStringLiteral("Zoë ダーツ"))};
    QVERIFY(store.write(saved));

    QFile file(_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const nlohmann::json document = nlohmann::json::parse(file.readAll().toStdString());
    QVERIFY(document.is_object());
    // The list is the only key of the file the store writes.
    QCOMPARE(document.size(), std::size_t{1});
    const nlohmann::json& list = document.at(PresetStore::kKey);
    QVERIFY(list.is_array());
    QCOMPARE(list.size(), std::size_t{2});
    for (std::size_t index = 0; index < 2; ++index) {
        // Each entry must be a string holding JSON, not an object placed directly in the list.
        QVERIFY(list[index].is_string());
        QCOMPARE(QByteArray::fromStdString(list[index].get<std::string>()), text(saved[index]));
    }
}

// The first store is gone before the second one reads, and the second reads a copy under another
// name, so only what is in the file can bring the favourites back.
void TestPresetStore::survivesRestart() {
    const QList<GamePreset> saved = {botPreset(QStringLiteral("Bot night")),
                                     preset(QStringLiteral("Zoë vs. Ann"), 701)};
    {
        PresetStore store(_path);
        QVERIFY(store.write(saved));
    }
    const QString copy = _folder + QStringLiteral("/copied.json");
    QVERIFY(QFile::copy(_path, copy));

    const PresetReadResult result = PresetStore(copy).read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, saved);
}

void TestPresetStore::unreadableFileFailsWholeReadWithoutWriting_data() {
    QTest::addColumn<QByteArray>("bytes");

    // The damaged rows start from this readable file; each changes one thing, so the refusal can
    // be put down to that change.
    const QByteArray good = PresetStore::formatFile(
        {text(preset(QStringLiteral("Good"))), text(botPreset(QStringLiteral("Also")))});
    const QByteArray decimal =
        QByteArray(good).replace("\\\"startingScore\\\":501", "\\\"startingScore\\\":501.0");
    // A replacement that finds nothing would leave a readable file and a pointless row. The
    // patterns carry backslashes because the quotes of an entry are escaped within the file.
    QVERIFY(decimal != good);
    const QByteArray bareLevel =
        QByteArray(good).replace("\\\"BotMode.advanced\\\"", "\\\"advanced\\\"");
    QVERIFY(bareLevel != good);

    QTest::newRow("cut off in an entry") << good.left(good.size() / 2);
    QTest::newRow("cut off before the end") << good.left(good.size() - 3);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("decimal score") << decimal;
    QTest::newRow("level without prefix") << bareLevel;
    // The favourite itself is fine, but it is placed in the list as an object instead of a string.
    QTest::newRow("entry that is no text")
        << QByteArray("{\"game_presets\":[") + text(preset(QStringLiteral("Bare"))) + "]}";
    // Here the string is in place, but its own JSON is no object.
    QTest::newRow("entry of an array") << QByteArray("{\"game_presets\":[\"[1]\"]}");
    QTest::newRow("empty entry") << QByteArray("{\"game_presets\":[\"\"]}");
    QTest::newRow("list of one text, not a list")
        << QByteArray("{\"game_presets\":\"") +
               QByteArray(text(preset(QStringLiteral("One")))).replace("\"", "\\\"") + "\"}";
    // Many JSON parsers quietly keep one of two equal keys. The store has to refuse the file,
    // since it cannot know which list is meant.
    QTest::newRow("list twice") << QByteArray("{\"game_presets\":[],\"game_presets\":[]}");
    QTest::newRow("a list, not an object") << QByteArray("[]");
    QTest::newRow("a number") << QByteArray("7");
    QTest::newRow("garbage after the object") << good + "x";
    // A reader that calls itself for each level could run out of stack here. The brackets stand
    // where the list should be, so the file is unreadable, unlike in
    // deeplyNestedFileIsReadWithoutBuildingIt.
    QTest::newRow("nested 100,000 deep") << QByteArray("{\"game_presets\":") +
                                                QByteArray(100000, '[') + QByteArray(100000, ']') +
                                                "}";
    // The length is given because the data contains zero bytes, at which the constructor would
    // otherwise stop.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\xff", 12);
}

// One bad entry makes the whole list unreadable. Were the good ones returned alone, the next save
// would write them back and lose the rest for good.
void TestPresetStore::unreadableFileFailsWholeReadWithoutWriting() {
    QFETCH(QByteArray, bytes);
    writeBytes(_path, bytes);
    const FileSnapshot before = snapshot(_path);

    PresetStore store(_path);
    const StoredPresets result = store.readEntries();
    QVERIFY(!result.ok);
    QVERIFY(result.entries.isEmpty());
    QVERIFY(!store.read().ok);

    // Saving and deleting read first and stop there: no partial list, no new favourite.
    QCOMPARE(store.append(preset(QStringLiteral("New"))), PresetAppendResult::unreadable);
    // "Good" is readable in some of these files and still must not be deleted, because that would
    // mean rewriting a list that was not understood.
    QCOMPARE(store.remove({text(preset(QStringLiteral("Good")))}), PresetAppendResult::unreadable);
    QCOMPARE(snapshot(_path), before);
    QCOMPARE(strayFiles(_folder, {QStringLiteral("favorites.json")}), QStringList());
}

void TestPresetStore::byteOrderMarkIsIgnored_data() {
    QTest::addColumn<bool>("earlierPreferences");
    QTest::newRow("list file") << false;
    QTest::newRow("earlier preferences file") << true;
}

void TestPresetStore::byteOrderMarkIsIgnored() {
    // The mark can stand in front of either source, so the same favourites are written to the list
    // file or to the INI file and read back through one store that knows both paths.
    QFETCH(bool, earlierPreferences);
    const QList<GamePreset> saved = {preset(QStringLiteral("Marked")),
                                     botPreset(QStringLiteral("Zoë"))};
    const QString legacy = _folder + QStringLiteral("/preferences.conf");
    const QString target = earlierPreferences ? legacy : _path;
    if (earlierPreferences) {
        storeLegacy(legacy, PresetStore::encode(saved));
    } else {
        QVERIFY(PresetStore(_path).write(saved));
    }
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // The three bytes are the UTF-8 byte order mark that some editors put at the start of a file.
    // A reader that took them as content would stumble before the first brace or section line.
    writeBytes(target, "\xEF\xBB\xBF" + bytes);

    PresetStore store(_path, legacy);
    const PresetReadResult result = store.read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, saved);
}

// The older file is only ever read: it must be byte for byte the same after the reading, the save
// and the deletion.
void TestPresetStore::earlierFavouritesAreBroughtOverOnce() {
    const QString legacy = _folder + QStringLiteral("/preferences.conf");
    const QList<GamePreset> earlier = {preset(QStringLiteral("Old one")),
                                       botPreset(QStringLiteral("Old two"))};
    {
        QSettings settings(legacy, QSettings::IniFormat);
        // A key that has nothing to do with favourites. The block ends first, so that this object
        // has written the file before storeLegacy opens it again.
        settings.setValue(QStringLiteral("window/geometry"), 42);
    }
    storeLegacy(legacy, PresetStore::encode(earlier));
    const FileSnapshot legacyBefore = snapshot(legacy);

    PresetStore store(_path, legacy);
    PresetReadResult result = store.read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, earlier);
    // Reading alone brings nothing over; the list file appears with the first save.
    QVERIFY(!QFileInfo::exists(_path));

    // The first save takes them over into the list file; the preferences stay as they were.
    const GamePreset added = preset(QStringLiteral("New"), 701);
    QCOMPARE(store.append(added), PresetAppendResult::saved);
    result = store.read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, (QList<GamePreset>{earlier[0], earlier[1], added}));
    QCOMPARE(snapshot(legacy), legacyBefore);

    // From now on the list file alone holds the list, even when emptied.
    QCOMPARE(store.remove({text(earlier[0]), text(earlier[1]), text(added)}),
             PresetAppendResult::saved);
    result = store.read();
    QVERIFY(result.ok);
    QVERIFY(result.presets.isEmpty());
    QCOMPARE(snapshot(legacy), legacyBefore);
}

void TestPresetStore::unreadableEarlierFavouritesAreLeftAlone_data() {
    QTest::addColumn<QVariant>("stored");

    const QString good = preset(QStringLiteral("Good")).toJsonText();
    const QString decimal = QString(good).replace(QStringLiteral("\"startingScore\":501"),
                                                  QStringLiteral("\"startingScore\":501.0"));
    // The good entry comes second here and first in the next row, so neither a good start nor a
    // good end rescues the list.
    QTest::newRow("not JSON first") << QVariant(QStringList{QStringLiteral("{oops"), good});
    QTest::newRow("decimal score") << QVariant(QStringList{good, decimal});
    QTest::newRow("a number") << QVariant(7);
    QTest::newRow("a map") << QVariant(QVariantMap{{QStringLiteral("presetName"), good}});
    // The content is a good entry, but a byte array is not the list of texts the store expects.
    QTest::newRow("bytes") << QVariant(good.toUtf8());
}

void TestPresetStore::unreadableEarlierFavouritesAreLeftAlone() {
    QFETCH(QVariant, stored);
    const QString legacy = _folder + QStringLiteral("/preferences.conf");
    storeLegacy(legacy, stored);
    const FileSnapshot before = snapshot(legacy);

    PresetStore store(_path, legacy);
    QVERIFY(!store.read().ok);
    QCOMPARE(store.append(preset(QStringLiteral("New"))), PresetAppendResult::unreadable);
    QCOMPARE(snapshot(legacy), before);
    // A list file made here would take precedence from then on and hide the earlier favourites,
    // even if they were repaired later.
    QVERIFY(!QFileInfo::exists(_path));
}

void TestPresetStore::notAPlainFileIsRefusedAtOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("earlierPreferences");
    // Six kinds for each of the two places give twelve rows.
    for (const bool earlier : {false, true}) {
        const char* where = earlier ? "earlier preferences" : "list";
        for (const char* kind : {"named pipe", "device", "link to a pipe", "link to a device",
                                 "folder", "dangling link"}) {
            QTest::addRow("%s: %s", where, kind) << QString::fromLatin1(kind) << earlier;
        }
    }
}

void TestPresetStore::notAPlainFileIsRefusedAtOnce() {
    QFETCH(QString, kind);
    QFETCH(bool, earlierPreferences);
    const QString legacy = _folder + QStringLiteral("/preferences.conf");
    const QString target = earlierPreferences ? legacy : _path;
    const QString pipe = _folder + QStringLiteral("/pipe");
    if (kind.contains(QLatin1String("pipe"))) {
        // Both pipe rows need a real pipe: the first moves it to the target, the other leaves it
        // and puts a link to it there.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    }
    if (kind == QLatin1String("named pipe")) {
        QVERIFY(QFile::rename(pipe, target));
    } else if (kind == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), target));
    } else if (kind == QLatin1String("link to a pipe")) {
        QVERIFY(QFile::link(pipe, target));
    } else if (kind == QLatin1String("link to a device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/tty"), target));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(target));
    } else {
        QVERIFY(QFile::link(_folder + QStringLiteral("/nowhere"), target));
    }
    // A device by its own node would need root; /dev/zero is one behind a link, and reading
    // it would never end.
    const FileSnapshot before = snapshot(target);

    PresetStore store(_path, legacy);
    // The one kind that is not refused: the link is there, but what it points to is not, which
    // counts as no file.
    if (kind == QLatin1String("dangling link")) {
        // Nothing there: the list is empty, and a save makes it.
        QVERIFY(store.readEntries().ok);
        return;
    }
    // A blocking read of the pipe would hang here until the test's time ran out.
    QVERIFY(!store.readEntries().ok);
    // The save has to stop at the reading, so that the pipe, device or folder is not replaced by a
    // list.
    QCOMPARE(store.append(preset(QStringLiteral("New"))), PresetAppendResult::unreadable);
    QCOMPARE(snapshot(target), before);
}

void TestPresetStore::unsearchableFolderIsUnreadable_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("readable");
    // The control row: the same steps with a searchable folder must find the entry, which shows
    // that the refusals below come from the mode.
    QTest::newRow("755 (searchable)") << 0755 << true;
    // Read permission without the search bit lets the names be listed but no file inside be
    // opened.
    QTest::newRow("644") << 0644 << false;
    QTest::newRow("000") << 0 << false;
}

// A folder that may not be searched hides whether the list is there: that is no empty list.
// Root searches every folder, so as root the read runs in a child process as another user.
void TestPresetStore::unsearchableFolderIsUnreadable() {
    QFETCH(int, mode);
    QFETCH(bool, readable);
    // Written while the folder is still open; the permissions change only afterwards.
    QVERIFY(PresetStore(_path).write({preset(QStringLiteral("Hidden"))}));
    const bool asRoot = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    if (asRoot) {
        // The way down to the folder open to the other user, the folder and list its own.
        QCOMPARE(::chmod(QFile::encodeName(_preferences.root()).constData(), 0711), 0);
        // As owner, the child is bound by the first digit of the mode, just as an ordinary user
        // running the test is.
        QCOMPARE(::chown(QFile::encodeName(_folder).constData(), kNobody, kNobody), 0);
        QCOMPARE(::chown(QFile::encodeName(_path).constData(), kNobody, kNobody), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(_folder).constData(), static_cast<mode_t>(mode)), 0);
    // Gives 1 for the one stored entry, 2 for a successful read with any other number and 0 for a
    // refused one. Small numbers are used because the child can hand its result back only as an
    // exit status.
    const auto readsAsEmptyOrList = [this] {
        const StoredPresets stored = PresetStore(_path).readEntries();
        return stored.ok ? (stored.entries.size() == 1 ? 1 : 2) : 0;
    };
    int outcome = -1;
    if (asRoot) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, because after setuid the process may no longer change it. The
            // child leaves through _exit, so it runs neither the destructors nor the rest of the
            // test program.
            const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
            ::_exit(dropped ? readsAsEmptyOrList() : 3);
        }
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // False if a signal ended the child; its status would then hold no result.
        QVERIFY(WIFEXITED(status));
        outcome = WEXITSTATUS(status);
        QVERIFY2(outcome != 3, "could not become another user");
    } else {
        outcome = readsAsEmptyOrList();
    }
    ::chmod(QFile::encodeName(_folder).constData(), 0700);
    // 1: the list read; 0: unreadable; 2 would be the fault, an empty list.
    QCOMPARE(outcome, readable ? 1 : 0);
}

void TestPresetStore::writeFailureAtEveryByteKeepsTheOldList_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("save") << Change::append;
    QTest::newRow("deletion") << Change::remove;
}

void TestPresetStore::writeFailureAtEveryByteKeepsTheOldList() {
    QFETCH(Change, change);
    const QList<GamePreset> saved = {preset(QStringLiteral("Kept")),
                                     botPreset(QStringLiteral("Zoë")),
                                     preset(QStringLiteral("Third"), 701)};
    PresetStore store(_path);
    QVERIFY(store.write(saved));
    const FileSnapshot before = snapshot(_path);
    const GamePreset added = preset(QStringLiteral("Added"), 101);
    // The complete file the change would produce. Its size sets the range of limits below, and the
    // last check compares the written file with it.
    const QByteArray newList =
        change == Change::append
            ? PresetStore::formatFile({text(saved[0]), text(saved[1]), text(saved[2]), text(added)})
            : PresetStore::formatFile({text(saved[0]), text(saved[2])});

    // A write cut off after every possible number of bytes of the new list. (The lock file
    // is written first and takes the smallest limits itself: the list's writer is tried on
    // its own at those too.)
    for (qsizetype limit = 0; limit < newList.size(); ++limit) {
        PresetAppendResult result;
        bool written = true;
        {
            // The limit holds only within this block and covers both attempts; the checks come
            // after it.
            FileSizeLimit full(static_cast<rlim_t>(limit));
            QVERIFY(full.ok);
            result =
                change == Change::append ? store.append(added) : store.remove({text(saved[1])});
            written = whole_file::write(_path, newList);
        }
        QVERIFY(!written);
        QVERIFY2(result == PresetAppendResult::writeFailed,
                 qPrintable(QStringLiteral("%1 bytes: %2").arg(limit).arg(int(result))));
        // Checked in each round, which also ensures that the next limit starts from the same three
        // favourites and newList stays the right result.
        QCOMPARE(snapshot(_path), before);
        QCOMPARE(strayFiles(_folder, {QStringLiteral("favorites.json")}), QStringList());
    }

    // With room for the whole list it is written, byte for byte.
    {
        // One byte more than the last limit that failed.
        FileSizeLimit roomy(static_cast<rlim_t>(newList.size()));
        QCOMPARE(change == Change::append ? store.append(added) : store.remove({text(saved[1])}),
                 PresetAppendResult::saved);
    }
    QCOMPARE(snapshot(_path).bytes, newList);
}

void TestPresetStore::writeFailsWhenFileCannotBeReplaced() {
    // Layouts that refuse a write to any user, root included.
    {
        // A folder where the file should be: it cannot even be read.
        QVERIFY(QDir().mkpath(_path));
        PresetStore store(_path);
        // The read already fails, so append reports unreadable and does not get as far as writing.
        // write() does not read first and has to fail by itself.
        QVERIFY(!store.read().ok);
        QVERIFY(!store.write({preset(QStringLiteral("Lost"))}));
        QCOMPARE(store.append(preset(QStringLiteral("Lost"))), PresetAppendResult::unreadable);
        QVERIFY(QFileInfo(_path).isDir());
    }
    {
        // A file where the folder should be: nothing stored yet, and nowhere to store it.
        const QString blocker = _folder + QStringLiteral("/blocker");
        writeBytes(blocker, "in the way");
        const FileSnapshot before = snapshot(blocker);
        PresetStore store(blocker + QStringLiteral("/favorites.json"));
        const StoredPresets result = store.readEntries();
        // A path that leads through a plain file cannot hold a list, so it reads as empty. That is
        // why append fails only at the writing and reports writeFailed, not unreadable.
        QVERIFY(result.ok);
        QVERIFY(result.entries.isEmpty());
        QVERIFY(!store.write({preset(QStringLiteral("Lost"))}));
        QCOMPARE(store.append(preset(QStringLiteral("Lost"))), PresetAppendResult::writeFailed);
        QCOMPARE(snapshot(blocker), before);
    }
}

void TestPresetStore::refusedWriteLeavesNothingBehind_data() {
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");
    // The new file is written beside the old one: a read-only folder refuses it even where
    // the file itself may be written.
    QTest::newRow("read-only folder") << false << true;
    QTest::newRow("read-only file and folder") << true << true;
}

void TestPresetStore::refusedWriteLeavesNothingBehind() {
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);
    // The folder is made read-only in both rows, so the column only describes the layout.
    Q_UNUSED(folderReadOnly);

    PresetStore store(_path);
    const QList<GamePreset> saved = {preset(QStringLiteral("Kept"))};
    QVERIFY(store.write(saved));
    const FileSnapshot before = snapshot(_path);

    if (fileReadOnly) {
        QVERIFY(QFile::setPermissions(_path, QFileDevice::ReadOwner));
    }
    // The folder can still be searched and the list read, but no new file can be made in it. The
    // failures below therefore come from writing and not from reading.
    QVERIFY(QFile::setPermissions(_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        // Tries an actual write instead of asking for the user, as permissions may not bind
        // whoever runs the test. After a skip, cleanup still gives the permissions back.
        QFile probe(_folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this user writes into folders without write permission (root); the "
                  "layouts of writeFailsWhenFileCannotBeReplaced and the full disk of "
                  "writeFailureAtEveryByteKeepsTheOldList cover a refused write");
        }
    }

    QVERIFY(!store.write({preset(QStringLiteral("Lost"))}));
    QCOMPARE(store.append(preset(QStringLiteral("Lost too"))), PresetAppendResult::writeFailed);
    // The entry exists, so there is something to delete and the new list has to be written, which
    // is refused.
    QCOMPARE(store.remove({text(saved[0])}), PresetAppendResult::writeFailed);
    QCOMPARE(snapshot(_path), before);

    // Nothing of the refused lists shows up later, once the folder can be written again.
    QVERIFY(QFile::setPermissions(_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner));
    QVERIFY(QFile::setPermissions(_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const GamePreset next = botPreset(QStringLiteral("Next"));
    QCOMPARE(store.append(next), PresetAppendResult::saved);
    const PresetReadResult result = store.read();
    QVERIFY(result.ok);
    // Neither "Lost" nor "Lost too" appears, and the favourite whose deletion was refused is still
    // there.
    QCOMPARE(result.presets, (QList<GamePreset>{saved[0], next}));
}

// Two windows on one list: one has read it for its "Load Favorite" list, the other saves a
// favourite meanwhile, then the first deletes a row. Neither change is lost.
void TestPresetStore::twoStoresOnOneFolderKeepEachOthersChanges() {
    const GamePreset a = preset(QStringLiteral("A"));
    const GamePreset b = preset(QStringLiteral("B"), 301);
    const GamePreset c = botPreset(QStringLiteral("C"));
    PresetStore first(_path);
    PresetStore second(_path);
    QVERIFY(first.write({a, b}));

    const StoredPresets shownInFirst = first.readEntries();
    QVERIFY(shownInFirst.ok);
    QCOMPARE(second.append(c), PresetAppendResult::saved);
    // Deletes by the text shown earlier, not by position and not by writing the shown list back.
    // The store reads the file again, finds a, b, c and leaves b, c; writing back its old view
    // would have lost c.
    QCOMPARE(first.remove({shownInFirst.entries.at(0)}), PresetAppendResult::saved);

    PresetReadResult result = second.read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, (QList<GamePreset>{b, c}));

    // And the other way round: a deletion in one, then a save in the other.
    QCOMPARE(second.remove({text(c)}), PresetAppendResult::saved);
    QCOMPARE(first.append(a), PresetAppendResult::saved);
    result = first.read();
    QVERIFY(result.ok);
    // Deleting c left b, and the save in the other store adds a behind it.
    QCOMPARE(result.presets, (QList<GamePreset>{b, a}));
}

// Another program changed the list since this store read it: the list is read and checked
// again, its new texts as strictly as ever, beside texts this store has seen before.
void TestPresetStore::listChangedElsewhereIsCheckedAgain_data() {
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<bool>("readable");

    const QByteArray a = text(preset(QStringLiteral("A")));
    const QByteArray b = text(botPreset(QStringLiteral("B")));
    const QByteArray c = text(preset(QStringLiteral("C"), 301));
    const QByteArray decimalA =
        QByteArray(a).replace("\"startingScore\":501", "\"startingScore\":501.0");
    // Makes sure the replacement found its text; otherwise the last row would hold a readable
    // list.
    QVERIFY(decimalA != a);

    QTest::newRow("one more") << QByteArrayList{a, b, c} << true;
    QTest::newRow("one gone") << QByteArrayList{b} << true;
    QTest::newRow("reordered, one twice") << QByteArrayList{b, a, b} << true;
    // Turns the name into the number 5: still valid JSON, but no favourite.
    QTest::newRow("an unreadable one more")
        << QByteArrayList{a, b, QByteArray(c).replace("\"C\"", "5")} << false;
    // Drops the last byte, the closing brace. The bad text stands ahead of two known ones, which
    // must not be returned without it.
    QTest::newRow("an unreadable one first")
        << QByteArrayList{QByteArray(c).chopped(1), a, b} << false;
    // Differs from a known text only by ".0", so having read A before must not help it through.
    QTest::newRow("a known text changed") << QByteArrayList{decimalA, b} << false;
}

void TestPresetStore::listChangedElsewhereIsCheckedAgain() {
    QFETCH(QByteArrayList, entries);
    QFETCH(bool, readable);

    PresetStore store(_path);
    QVERIFY(store.write({preset(QStringLiteral("A")), botPreset(QStringLiteral("B"))}));
    // Lets the store read A and B once, so that anything it may remember of them is in place
    // before the file changes behind its back.
    QVERIFY(store.readEntries().ok);
    writeBytes(_path, PresetStore::formatFile(entries));

    // Both ways of reading are checked, as one gives favourites and the other the stored texts.
    const PresetReadResult result = store.read();
    QCOMPARE(result.ok, readable);
    const StoredPresets stored = store.readEntries();
    QCOMPARE(stored.ok, readable);
    if (!readable) {
        QVERIFY(result.presets.isEmpty());
        QVERIFY(stored.entries.isEmpty());
        QCOMPARE(store.append(preset(QStringLiteral("New"))), PresetAppendResult::unreadable);
        return;
    }
    // The texts come back byte for byte and in the order of the file, the repeated one included.
    QCOMPARE(stored.entries, entries);
    QCOMPARE(result.presets.size(), entries.size());
    for (qsizetype index = 0; index < entries.size(); ++index) {
        QCOMPARE(result.presets.at(index), *GamePreset::fromJsonText(entries.at(index)));
    }
}

// Saves from two threads at once, each through a store of its own: every favourite is kept.
void TestPresetStore::twoWritersAtOnceLoseNothing() {
    // Two writers with 40 saves each must leave 80 entries. A save that read the list before the
    // other's write and wrote after it would drop one.
    constexpr int kEach = 40;
    QList<QThread*> writers;
    for (int writer = 0; writer < 2; ++writer) {
        writers.append(QThread::create([this, writer] {
            PresetStore store(_path);
            for (int index = 0; index < kEach; ++index) {
                // The thread checks nothing itself but stops at the first failed save; the count
                // of entries below then comes out short.
                if (store.append(preset(QStringLiteral("W%1-%2").arg(writer).arg(index))) !=
                    PresetAppendResult::saved) {
                    return;
                }
            }
        }));
    }
    // Started only once both exist, so that their saves overlap as far as possible.
    for (QThread* writer : writers) {
        writer->start();
    }
    for (QThread* writer : writers) {
        // Waits for at most a minute, so that two writers blocking each other fail the test
        // instead of hanging it.
        QVERIFY(writer->wait(60000));
        delete writer;
    }
    const PresetReadResult result = PresetStore(_path).read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets.size(), 2 * kEach);
    // Each writer's favourites in the order it saved them.
    for (int writer = 0; writer < 2; ++writer) {
        int next = 0;
        for (const GamePreset& saved : result.presets) {
            // The other writer's entries may lie in between in any pattern; only the order within
            // one writer is fixed.
            if (saved.presetName.startsWith(QStringLiteral("W%1-").arg(writer))) {
                QCOMPARE(saved.presetName, QStringLiteral("W%1-%2").arg(writer).arg(next));
                ++next;
            }
        }
        QCOMPARE(next, kEach);
    }
}

// A writer killed while it held the lock leaves the lock file behind; the next save takes it
// over instead of failing for good.
void TestPresetStore::lockLeftByAKilledWriterIsTakenOver() {
    PresetStore store(_path);
    QVERIFY(store.write({preset(QStringLiteral("Before"))}));
    // A process of its own is needed, because the lock file names the process that holds it, and
    // that one has to be gone.
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile lock(store.lockFilePath());
        lock.lock();
        ::_exit(lock.isLocked() ? 0 : 1); // ends without unlocking, as a kill would
    }
    QVERIFY(child > 0);
    int status = 0;
    // Waiting also clears the ended child away. Until then its process number would still count as
    // in use and the lock as held.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Without a lock file left behind, the save below would prove nothing.
    QVERIFY(QFileInfo::exists(store.lockFilePath()));

    QCOMPARE(store.append(preset(QStringLiteral("After"))), PresetAppendResult::saved);
    QCOMPARE(store.read().presets.size(), 2);
}

void TestPresetStore::defaultStoreUsesTheConfigurationFolder() {
    QVERIFY(_preferences.holds());
    // A store made without a path has to choose the file itself. Here that must be the one in the
    // isolated folder, next to the preferences.
    QCOMPARE(PresetStore().filePath(), _preferences.favoritesFile());
    QCOMPARE(QFileInfo(PresetStore().filePath()).absolutePath(),
             QFileInfo(_preferences.preferencesFile()).absolutePath());

    // The favourites an earlier version kept in the preferences come along.
    const QList<GamePreset> earlier = {botPreset(QStringLiteral("Default store"))};
    storeLegacy(_preferences.preferencesFile(), PresetStore::encode(earlier));
    PresetReadResult result = PresetStore().read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, earlier);

    const GamePreset added = preset(QStringLiteral("Added"));
    // Each step uses a new default store, so the favourites can pass from one to the next only
    // through the files.
    QCOMPARE(PresetStore().append(added), PresetAppendResult::saved);
    QVERIFY(QFileInfo::exists(_preferences.favoritesFile()));
    result = PresetStore().read();
    QCOMPARE(result.presets, (QList<GamePreset>{earlier[0], added}));
}

// Whatever the list file holds beside the list is passed over, however deep it nests; the
// tree is not built that deep.
void TestPresetStore::deeplyNestedFileIsReadWithoutBuildingIt() {
    const QByteArray entry = text(preset(QStringLiteral("Under the deep one")));
    const QByteArray list = PresetStore::formatFile({entry});
    // Puts the deep value first and the list behind it: the opening brace of the list file is cut
    // off and the rest appended after the comma. The reader has to get past 100,000 levels to
    // reach the list.
    QByteArray bytes = "{\"window\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + ',' +
                       list.mid(list.indexOf('{') + 1);
    writeBytes(_path, bytes);
    const StoredPresets result = PresetStore(_path).readEntries();
    QVERIFY(result.ok);
    QCOMPARE(result.entries, QByteArrayList{entry});
}

void TestPresetStore::oversizedFileIsRefusedUnread_data() {
    QTest::addColumn<bool>("earlierPreferences");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("readable");
    // The shift starts from a qint64, as 2 to the power of 40 is too large for an int.
    constexpr qint64 kTebibyte = qint64{1} << 40;
    QTest::newRow("list, 1 TiB sparse") << false << kTebibyte << false;
    QTest::newRow("list, one byte above 16 MiB") << false << whole_file::kMaxBytes + 1 << false;
    // The limit itself is still allowed; the row before, one byte larger, is not.
    QTest::newRow("list, 16 MiB exactly") << false << whole_file::kMaxBytes << true;
    QTest::newRow("earlier preferences, 1 TiB sparse") << true << kTebibyte << false;
}

// A readable list padded with blanks (or, sparse, with a hole) to the size.
void TestPresetStore::oversizedFileIsRefusedUnread() {
    QFETCH(bool, earlierPreferences);
    QFETCH(qint64, size);
    QFETCH(bool, readable);
    const QString legacy = _folder + QStringLiteral("/preferences.conf");
    const QString target = earlierPreferences ? legacy : _path;
    const GamePreset kept = preset(QStringLiteral("Kept"));
    if (earlierPreferences) {
        storeLegacy(legacy, PresetStore::encode({kept}));
    } else {
        writeBytes(_path, PresetStore::formatFile({text(kept)}));
    }
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Below 1 GiB real blanks are written, which JSON allows after the last brace. A hole
        // would read as zero bytes and spoil the row that must stay readable, while writing out 1
        // TiB is not practical.
        if (size < qint64{1} << 30) {
            QVERIFY(file.seek(file.size()));
            const QByteArray blanks(size - file.size(), ' ');
            QCOMPARE(file.write(blanks), blanks.size());
        } else {
            QVERIFY2(file.resize(size), qPrintable(file.errorString()));
        }
    }
    QCOMPARE(QFileInfo(target).size(), size);

    PresetStore store(_path, legacy);
    // Taken right before and after the read, so that making the file does not count.
    const qint64 readBefore = bytesReadSoFar();
    const PresetReadResult result = store.read();
    const qint64 read = bytesReadSoFar() - readBefore;
    QCOMPARE(result.ok, readable);
    if (!readable) {
        QVERIFY(result.presets.isEmpty());
        // Refused by its size alone: not a byte of it was read.
        QVERIFY2(read < 64 * 1024, qPrintable(QString::number(read)));
        // Saving must not replace the oversized file with a list of one.
        QCOMPARE(store.append(preset(QStringLiteral("New"))), PresetAppendResult::unreadable);
        QCOMPARE(QFileInfo(target).size(), size);
        return;
    }
    QCOMPARE(result.presets, QList<GamePreset>{kept});
    const GamePreset added = preset(QStringLiteral("Added"), 301);
    // At the limit, a save has to work too and leave a list the store can read back.
    QCOMPARE(store.append(added), PresetAppendResult::saved);
    QCOMPARE(store.read().presets, (QList<GamePreset>{kept, added}));
}

void TestPresetStore::failuresAreLoggedWithTheirReason_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("list cut off") << QStringLiteral("cut off")
                                  << QStringLiteral("unexpected end of input");
    // Entries are counted from one, and the second is the bad one.
    QTest::newRow("favourite with a decimal score")
        << QStringLiteral("decimal") << QStringLiteral("favourite 2 of 2 is unreadable");
    QTest::newRow("folder in place of the list")
        << QStringLiteral("folder") << QStringLiteral("not a plain file");
    QTest::newRow("list above 16 MiB")
        << QStringLiteral("oversized") << QStringLiteral("larger than 16777216 bytes");
    // The system's own words for a write beyond the file size limit, which plays the part of a
    // full disk here.
    QTest::newRow("disk full while writing")
        << QStringLiteral("disk full") << QStringLiteral("File too large");
}

// Switched on as QT_LOGGING_RULES would: each failure names the file and says why, in the
// words of the parser or the system.
void TestPresetStore::failuresAreLoggedWithTheirReason() {
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    const QByteArray good = text(preset(QStringLiteral("Good")));
    if (failure == QLatin1String("cut off")) {
        writeBytes(_path, "{\"game_presets\":[");
    } else if (failure == QLatin1String("decimal")) {
        writeBytes(_path,
                   PresetStore::formatFile({good, QByteArray(good).replace("501", "501.0")}));
    } else if (failure == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(_path));
    } else if (failure == QLatin1String("oversized")) {
        QFile file(_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(whole_file::kMaxBytes + 1));
    } else {
        writeBytes(_path, PresetStore::formatFile({good}));
    }

    // The category's warnings are off by default, so they are switched on before the store is
    // used.
    QLoggingCategory::setFilterRules(QStringLiteral("quorlen.favorites.warning=true"));
    CaughtLog log;
    PresetStore store(_path);
    if (failure == QLatin1String("disk full")) {
        // Saving "Good" again would give exactly this list of two equal texts; the limit is one
        // byte short of it, so the write breaks off at the very end.
        const QByteArray longer = PresetStore::formatFile({good, good});
        FileSizeLimit full(static_cast<rlim_t>(longer.size() - 1));
        QCOMPARE(store.append(preset(QStringLiteral("Good"))), PresetAppendResult::writeFailed);
    } else {
        QVERIFY(!store.readEntries().ok);
    }
    // Put back before the checks, as a failed check would leave the function and the rule would
    // stay on for later tests.
    QLoggingCategory::setFilterRules(QString());

    // One failed call must give exactly one message, not one per layer it passes through.
    QCOMPARE(log.messages.size(), 1);
    QVERIFY2(log.messages.first().contains(_path), qPrintable(log.messages.first()));
    QVERIFY2(log.messages.first().contains(reason), qPrintable(log.messages.first()));
}

void TestPresetStore::failuresAreSilentByDefault() {
    // The variable could switch the category on from outside, and the result would then say
    // nothing about the default.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
        QSKIP("QT_LOGGING_RULES is set: the rules of this run are not the default ones");
    }
    // Clears rules an earlier test may have set.
    QLoggingCategory::setFilterRules(QString());
    writeBytes(_path, "{\"game_presets\":[");
    CaughtLog log;
    PresetStore store(_path);
    QVERIFY(!store.readEntries().ok);
    QCOMPARE(store.append(preset(QStringLiteral("New"))), PresetAppendResult::unreadable);
    // Both calls failed and reported it only through their results.
    QCOMPARE(log.messages, QStringList());
}

// Runs with a QCoreApplication and no window system, which is enough for files, threads and
// settings.
QTEST_GUILESS_MAIN(TestPresetStore)
#include "test_preset_store.moc"
