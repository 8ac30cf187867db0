#pragma once

// Names of every kind and length, as players type them, for the texts that show names.

#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QTest>

namespace name_samples {

inline const QString kLong = QString(QStringLiteral("Maximilian ")).repeated(18).left(200);

// Adds a "name" column with one row per kind of name.
inline void addNameRows() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Latin") << QStringLiteral("Alice");
    QTest::newRow("Greek") << QStringLiteral("Αλέξανδρος");
    QTest::newRow("Japanese") << QStringLiteral("山田太郎");
    QTest::newRow("emoji") << QStringLiteral("🎯 Ann 👩‍👩‍👧");
    QTest::newRow("Arabic") << QStringLiteral("عربى");
    QTest::newRow("Hebrew with digits") << QStringLiteral("דנה 2");
    QTest::newRow("200 characters") << kLong;
}

// The text without the isolate marks around names, as it reads.
inline QString withoutIsolates(QString text) {
    return text.remove(QChar(0x2068)).remove(QChar(0x2069));
}

// Checks one line that sets a name before the rest of an English sentence: the name is
// isolated, whole or cut with "…", the sentence reads left to right, and the name fits the
// width at the font.
inline void checkNameLine(const QString& line, const QString& name, const QString& rest,
                          const QFont& font, int width) {
    QVERIFY2(line.endsWith(rest), qPrintable(line));
    QVERIFY2(line.startsWith(QChar(0x2068)), qPrintable(line));
    const qsizetype pop = line.indexOf(QChar(0x2069));
    QVERIFY(pop > 0);
    QCOMPARE(pop + 1 + rest.size(), line.size());
    QString shown = line.mid(1, pop - 1);
    if (shown != name) {
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        shown.chop(1);
        if (shown.endsWith(QChar(0x200D)) && !name.startsWith(shown)) {
            shown.chop(1); // the joiner that keeps a joined letter's form
        }
        QVERIFY2(name.startsWith(shown), qPrintable(shown));
    }
    QVERIFY(!line.isRightToLeft());
    QVERIFY2(QFontMetrics(font).horizontalAdvance(line.left(pop + 1)) <= width,
             qPrintable(QStringLiteral("%1 wider than %2").arg(line).arg(width)));
}

// Whether a label shows all of its text: tall enough for its lines at its width.
inline bool showsAllOf(const QLabel* label) {
    return label->height() >= label->heightForWidth(label->width());
}

} // namespace name_samples
