// Names set into sentences: isolated, so that the sentence keeps its order, and cut with
// "…" where they are too wide, for names of every script and length.

#include "support/name_samples.h"
#include "widgets/name_text.h"
#include "widgets/theme.h"

#include <QFontMetrics>
#include <QTest>
#include <QTextLayout>

namespace {

const QChar kIsolate(0x2068);
const QChar kPop(0x2069);
const QString kEllipsis(QChar(0x2026));

// Whether, laid out the way a label lays out its text (the paragraph's direction taken from
// the text), every character of the name stands left of the words after it.
bool wordsFollowName(const QString& sentence, qsizetype nameEnd, const QFont& font) {
    QTextLayout layout(sentence, font);
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    const qreal words = line.cursorToX(int(nameEnd) + 1); // after the space
    for (int i = 0; i < nameEnd; ++i) {
        if (line.cursorToX(i) > words) {
            return false;
        }
    }
    return true;
}

} // namespace

class TestNameText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }

    void sentenceKeepsItsOrder_data() { name_samples::addNameRows(); }
    void sentenceKeepsItsOrder() {
        QFETCH(QString, name);
        const QFont font = theme::textFont(22, true);
        const QString isolated = name_text::isolated(name);
        QCOMPARE(isolated, kIsolate + name + kPop);
        const QString sentence = isolated + QStringLiteral(" wins Leg!");
        QVERIFY(!sentence.isRightToLeft());
        QVERIFY(wordsFollowName(sentence, isolated.size(), font));
        if (name.isRightToLeft()) {
            // Set in bare, the name would turn the sentence around.
            QVERIFY(!wordsFollowName(name + QStringLiteral(" wins Leg!"), name.size(), font));
        }
    }

    void longNamesEndInAnEllipsis_data() { name_samples::addNameRows(); }
    void longNamesEndInAnEllipsis() {
        QFETCH(QString, name);
        const QFont font = theme::textFont(20);
        const QFontMetrics metrics(font);
        for (int width : {40, 120, name_text::kDialogNameWidth}) {
            const QString fitted = name_text::fitted(name, font, width);
            QVERIFY(fitted.startsWith(kIsolate));
            QVERIFY(fitted.endsWith(kPop));
            const QString shown = fitted.mid(1, fitted.size() - 2);
            QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
            if (metrics.horizontalAdvance(name) <= width) {
                QCOMPARE(shown, name);
                continue;
            }
            QVERIFY2(shown.endsWith(kEllipsis), qPrintable(shown));
            QString kept = shown.chopped(1);
            // A joined script keeps its last letter's joined form with a joiner.
            if (kept.endsWith(QChar(0x200D)) && !name.startsWith(kept)) {
                kept.chop(1);
            }
            QVERIFY(name.startsWith(kept));
            // Never half a character.
            QVERIFY(kept.isEmpty() || !kept.back().isHighSurrogate());
        }
        QCOMPARE(name_text::fitted(name, font, 100000), name_text::isolated(name));
    }
};

QTEST_MAIN(TestNameText)
#include "test_name_text.moc"
