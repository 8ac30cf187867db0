// Replays the fuzzer's seed corpus and every crasher it has found through the same entry
// function, built with the normal compiler and without sanitizers.

#include "../fuzz/fuzz_preset_reader_one.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

QString fuzzDir() {
    return QDir::cleanPath(QStringLiteral(QUORLEN_TEST_DATA_DIR "/../../fuzz"));
}

QFileInfoList inputsIn(const QString& folder) {
    // Hidden files (.gitkeep) are not inputs.
    return QDir(fuzzDir() + QLatin1Char('/') + folder)
        .entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PresetFuzzOutcome replay(const QByteArray& bytes) {
    return fuzzPresetReaderOne(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()));
}

} // namespace

class TestPresetFuzzCorpus : public QObject {
    Q_OBJECT

private slots:
    void corpusIsThere();
    void replaysInput_data();
    void replaysInput();
};

void TestPresetFuzzCorpus::corpusIsThere() {
    const QFileInfoList seeds = inputsIn(QStringLiteral("corpus"));
    QVERIFY2(seeds.size() >= 10, qPrintable(fuzzDir()));
    QVERIFY(QFileInfo::exists(fuzzDir() + QStringLiteral("/crashes/.gitkeep")));
}

// Every input must keep the reader's promises. Beyond that, the name of a seed says what it
// is: exact- an entry that writes back byte for byte, read- a readable entry in some other
// spelling, bad- an unreadable entry, list-ok- and list-bad- a stored list with one entry per
// line. Crashers only have to pass.
void TestPresetFuzzCorpus::replaysInput_data() {
    QTest::addColumn<QString>("path");
    for (const QString& folder : {QStringLiteral("corpus"), QStringLiteral("crashes")}) {
        for (const QFileInfo& file : inputsIn(folder)) {
            QTest::newRow(qPrintable(folder + QLatin1Char('/') + file.fileName()))
                << file.filePath();
        }
    }
}

void TestPresetFuzzCorpus::replaysInput() {
    QFETCH(QString, path);
    const QByteArray bytes = contents(path);
    const PresetFuzzOutcome outcome = replay(bytes);
    QVERIFY2(outcome.consistent, outcome.broken);

    const QFileInfo file(path);
    if (file.dir().dirName() != QLatin1String("corpus")) {
        return;
    }
    const QString name = file.fileName();
    QVERIFY(!bytes.isEmpty());
    if (name.startsWith(QLatin1String("exact-"))) {
        QVERIFY(outcome.entryRead);
        QVERIFY(outcome.listRead);
        QCOMPARE(outcome.listSize, 1);
        QCOMPARE(GamePreset::fromJsonText(bytes)->toJsonText().toUtf8(), bytes);
    } else if (name.startsWith(QLatin1String("read-"))) {
        QVERIFY(outcome.entryRead);
        QVERIFY(GamePreset::fromJsonText(bytes)->toJsonText().toUtf8() != bytes);
    } else if (name.startsWith(QLatin1String("bad-"))) {
        QVERIFY(!outcome.entryRead);
        // Text from the preferences is always UTF-8; other bytes are mended on the way in.
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            QVERIFY(!outcome.listRead);
        }
    } else if (name.startsWith(QLatin1String("list-ok-"))) {
        QVERIFY(outcome.listRead);
        const PresetReadResult list =
            PresetStore::decode(QString::fromUtf8(bytes).split(QLatin1Char('\n')));
        QCOMPARE(list.presets.size(), bytes.count('\n') + 1);
        QCOMPARE(PresetStore::encode(list.presets).join(QLatin1Char('\n')).toUtf8(), bytes);
    } else if (name.startsWith(QLatin1String("list-bad-"))) {
        QVERIFY(bytes.contains('\n'));
        QVERIFY(!outcome.listRead);
        QCOMPARE(outcome.listSize, 0);
    } else {
        QFAIL("seed file without a known prefix");
    }
}

QTEST_APPLESS_MAIN(TestPresetFuzzCorpus)
#include "test_preset_fuzz_corpus.moc"
