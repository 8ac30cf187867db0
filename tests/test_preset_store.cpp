#include "models/preset_store.h"
#include "support/file_snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(GamePreset)

char* toString(const GamePreset& preset) {
    return QTest::toString(preset.toJsonText());
}

namespace {

GamePreset preset(const QString& name, qint64 startingScore = 501) {
    GamePreset result;
    result.presetName = name;
    result.startingScore = startingScore;
    result.player1Name = QStringLiteral("Ann");
    result.player2Name = QStringLiteral("Bob");
    return result;
}

GamePreset botPreset(const QString& name) {
    GamePreset result = preset(name, 301);
    result.isBotGame = true;
    result.botMode = BotMode::advanced;
    result.targetLegs = 3;
    result.targetSets = 2;
    return result;
}

// Puts a raw value under the key, as another version or a hand edit might have left it.
void storeRaw(const QString& path, const QVariant& value) {
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(PresetStore::kKey), value);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

} // namespace

class TestPresetStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void absentKeyReadsAsEmptyList();
    void appendKeepsSavingOrder();
    void sameNameTwiceGivesTwoEntries();
    void writeReplacesWholeList();
    void storesOneCompactTextPerFavourite();
    void survivesRestart();
    void unreadableStoreFailsWholeReadWithoutWriting_data();
    void unreadableStoreFailsWholeReadWithoutWriting();
    void damagedFileFailsRead();
    void writeFailsWhenFileCannotBeReplaced();
    void refusedWriteLeavesNothingBehind_data();
    void refusedWriteLeavesNothingBehind();
    void defaultStoreUsesApplicationPreferences();

private:
    std::unique_ptr<QTemporaryDir> _dir;
    QString _path;
};

void TestPresetStore::initTestCase() {
    // Keeps the application's own preferences out of reach of these tests.
    QStandardPaths::setTestModeEnabled(true);
}

void TestPresetStore::init() {
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    _path = _dir->filePath(QStringLiteral("presets.ini"));
}

void TestPresetStore::cleanup() {
    // A test may have taken write permission away; give it back so the folder can go.
    QFile::setPermissions(_dir->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    _dir.reset();
}

void TestPresetStore::absentKeyReadsAsEmptyList() {
    PresetStore store(_path);
    PresetReadResult result = store.read();
    QVERIFY(result.ok);
    QVERIFY(result.presets.isEmpty());
    QVERIFY2(!QFile::exists(_path), "reading must not create the file");

    // A file holding other keys but not ours.
    {
        QSettings settings(_path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("window/geometry"), 42);
    }
    result = store.read();
    QVERIFY(result.ok);
    QVERIFY(result.presets.isEmpty());

    // An emptied list reads back empty, not as a list of one empty entry.
    QVERIFY(store.write({preset(QStringLiteral("A"))}));
    QVERIFY(store.write({}));
    result = store.read();
    QVERIFY(result.ok);
    QVERIFY(result.presets.isEmpty());
}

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

void TestPresetStore::writeReplacesWholeList() {
    PresetStore store(_path);
    const GamePreset a = preset(QStringLiteral("A"));
    const GamePreset b = preset(QStringLiteral("B"), 301);
    const GamePreset c = botPreset(QStringLiteral("C"));
    QVERIFY(store.write({a, b, c}));

    // What the load dialog does after two deletions: the shortened copy replaces the list.
    QVERIFY(store.write({c}));
    const PresetReadResult result = store.read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, QList<GamePreset>{c});
}

void TestPresetStore::storesOneCompactTextPerFavourite() {
    PresetStore store(_path);
    const QList<GamePreset> saved = {preset(QStringLiteral("A, \"B\" and C")),
                                     botPreset(QStringLiteral("Zoë"))};
    QVERIFY(store.write(saved));

    QSettings settings(_path, QSettings::IniFormat);
    const QVariant stored = settings.value(QString::fromLatin1(PresetStore::kKey));
    QCOMPARE(stored.typeId(), QMetaType::QStringList);
    QCOMPARE(stored.toStringList(), (QStringList{saved[0].toJsonText(), saved[1].toJsonText()}));
}

void TestPresetStore::survivesRestart() {
    const QList<GamePreset> saved = {botPreset(QStringLiteral("Bot night")),
                                     preset(QStringLiteral("Zoë vs. Ann"), 701)};
    {
        PresetStore store(_path);
        QVERIFY(store.write(saved));
    }
    // A path this process has never opened: nothing can come from a cache in memory.
    const QString copy = _dir->filePath(QStringLiteral("copied.ini"));
    QVERIFY(QFile::copy(_path, copy));

    const PresetReadResult result = PresetStore(copy).read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, saved);
}

void TestPresetStore::unreadableStoreFailsWholeReadWithoutWriting_data() {
    QTest::addColumn<QVariant>("stored");

    const QString good = preset(QStringLiteral("Good")).toJsonText();
    const QString alsoGood = botPreset(QStringLiteral("Also good")).toJsonText();
    const QString decimal = QString(good).replace(QStringLiteral("\"startingScore\":501"),
                                                  QStringLiteral("\"startingScore\":501.0"));
    QVERIFY(decimal != good);
    const QString bareLevel = QString(alsoGood).replace(QStringLiteral("\"BotMode.advanced\""),
                                                        QStringLiteral("\"advanced\""));
    QVERIFY(bareLevel != alsoGood);

    QTest::newRow("not JSON first") << QVariant(QStringList{QStringLiteral("{oops"), good});
    QTest::newRow("decimal score in the middle") << QVariant(QStringList{good, decimal, alsoGood});
    QTest::newRow("level without prefix last") << QVariant(QStringList{good, bareLevel});
    QTest::newRow("array instead of object")
        << QVariant(QStringList{good, QStringLiteral("[") + alsoGood + QStringLiteral("]")});
    QTest::newRow("empty entry") << QVariant(QStringList{good, QString()});
    QTest::newRow("a single bad text") << QVariant(QStringLiteral("501"));
    QTest::newRow("a number") << QVariant(7);
    QTest::newRow("a map") << QVariant(QVariantMap{{QStringLiteral("presetName"), good}});
    QTest::newRow("bytes") << QVariant(good.toUtf8());
}

void TestPresetStore::unreadableStoreFailsWholeReadWithoutWriting() {
    QFETCH(QVariant, stored);
    storeRaw(_path, stored);
    const FileSnapshot before = snapshot(_path);
    QVERIFY(!before.bytes.isEmpty());

    PresetStore store(_path);
    const PresetReadResult result = store.read();
    QVERIFY(!result.ok);
    QVERIFY(result.presets.isEmpty());
    QVERIFY(snapshot(_path) == before);

    // Saving reads first and stops there: no partial list, no new favourite.
    QCOMPARE(store.append(preset(QStringLiteral("New"))), PresetAppendResult::unreadable);
    QVERIFY(snapshot(_path) == before);
}

void TestPresetStore::damagedFileFailsRead() {
    // Cut off in the middle of the list, with a broken section header after it.
    {
        QFile file(_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\ngame_presets=\"{\\\"presetName\\\":\\\"A\n[Broke\xff\n");
    }
    const FileSnapshot before = snapshot(_path);

    PresetStore store(_path);
    QVERIFY(!store.read().ok);
    QCOMPARE(store.append(preset(QStringLiteral("New"))), PresetAppendResult::unreadable);
    QVERIFY(snapshot(_path) == before);
}

void TestPresetStore::writeFailsWhenFileCannotBeReplaced() {
    // Layouts that refuse a write to any user, root included.
    {
        // A folder where the file should be: it cannot even be read.
        QVERIFY(QDir().mkpath(_path));
        PresetStore store(_path);
        QVERIFY(!store.read().ok);
        QVERIFY(!store.write({preset(QStringLiteral("Lost"))}));
        QCOMPARE(store.append(preset(QStringLiteral("Lost"))), PresetAppendResult::unreadable);
        QVERIFY(QFileInfo(_path).isDir());
    }
    {
        // A file where the folder should be: nothing stored yet, and nowhere to store it.
        const QString blocker = _dir->filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        PresetStore store(blocker + QStringLiteral("/presets.ini"));
        const PresetReadResult result = store.read();
        QVERIFY(result.ok);
        QVERIFY(result.presets.isEmpty());
        QVERIFY(!store.write({preset(QStringLiteral("Lost"))}));
        QCOMPARE(store.append(preset(QStringLiteral("Lost"))), PresetAppendResult::writeFailed);
        QVERIFY(QFileInfo(blocker).isFile());
    }
}

void TestPresetStore::refusedWriteLeavesNothingBehind_data() {
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");

    // The first is refused before writing; the second only when the new file is created.
    QTest::newRow("read-only file") << true << false;
    QTest::newRow("read-only folder") << false << true;
}

void TestPresetStore::refusedWriteLeavesNothingBehind() {
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);

    PresetStore store(_path);
    const QList<GamePreset> saved = {preset(QStringLiteral("Kept"))};
    QVERIFY(store.write(saved));
    const FileSnapshot before = snapshot(_path);

    if (fileReadOnly) {
        QVERIFY(QFile::setPermissions(_path, QFileDevice::ReadOwner));
        QFile probe(_path);
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            QSKIP("this user writes through read-only permissions (root); the layouts of "
                  "writeFailsWhenFileCannotBeReplaced cover a refused write");
        }
    }
    if (folderReadOnly) {
        QVERIFY(
            QFile::setPermissions(_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QFile probe(_dir->filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this user writes through read-only permissions (root); the layouts of "
                  "writeFailsWhenFileCannotBeReplaced cover a refused write");
        }
    }

    QVERIFY(!store.write({preset(QStringLiteral("Lost"))}));
    QCOMPARE(store.append(preset(QStringLiteral("Lost too"))), PresetAppendResult::writeFailed);
    QVERIFY(snapshot(_path) == before);

    // The preferences keep unsaved values in memory; the refused list must not show up in a
    // later read, nor be stored by a later write once the file can be written again.
    PresetReadResult result = store.read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, saved);

    QVERIFY(QFile::setPermissions(_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner));
    QVERIFY(QFile::setPermissions(_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    result = PresetStore(_path).read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, saved);
    const GamePreset next = botPreset(QStringLiteral("Next"));
    QCOMPARE(store.append(next), PresetAppendResult::saved);
    const QString copy = _dir->filePath(QStringLiteral("copied.ini"));
    QVERIFY(QFile::copy(_path, copy));
    result = PresetStore(copy).read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, (QList<GamePreset>{saved[0], next}));
}

void TestPresetStore::defaultStoreUsesApplicationPreferences() {
    QSettings settings(QStringLiteral("Quorlen"), QStringLiteral("Quorlen Darts Scorer"));
    const QString fileName = settings.fileName();
    QVERIFY2(fileName.contains(QStringLiteral(".qttest")), qPrintable(fileName));
    QFile::remove(fileName);

    const QList<GamePreset> saved = {botPreset(QStringLiteral("Default store"))};
    QVERIFY(PresetStore().write(saved));
    settings.sync();
    QCOMPARE(settings.value(QString::fromLatin1(PresetStore::kKey)).toStringList(),
             PresetStore::encode(saved));
    const PresetReadResult result = PresetStore().read();
    QVERIFY(result.ok);
    QCOMPARE(result.presets, saved);

    QFile::remove(fileName);
}

QTEST_GUILESS_MAIN(TestPresetStore)
#include "test_preset_store.moc"
