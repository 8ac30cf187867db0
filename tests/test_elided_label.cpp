// A name in a label of its own (a favourite's row, the statistics header): whole when it
// fits, cut with "…" when not, left-aligned in a left-aligned row with the name in its own
// direction, for names of every script and length.

#include "support/name_samples.h"
#include "widgets/elided_label.h"
#include "widgets/theme.h"

#include <QImage>
#include <QTest>

namespace {

// The leftmost and rightmost columns where the label drew anything.
std::pair<int, int> inkColumns(QLabel& label) {
    const QImage image = label.grab().toImage();
    const QColor background = image.pixelColor(image.width() - 1, 0);
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

class TestElidedLabel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }

    void nameKeepsLeftAndWhole_data() { name_samples::addNameRows(); }
    void nameKeepsLeftAndWhole() {
        QFETCH(QString, name);
        ElidedLabel label(name);
        label.setFont(theme::textFont(16));
        label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label.resize(240, 30);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QCOMPARE(label.fullText(), name);
        name_samples::checkNameLine(label.text(), name, QString(), label.font(), label.width());
        const auto [left, right] = inkColumns(label);
        QVERIFY2(left <= 3, qPrintable(QString::number(left)));
        QVERIFY(right < label.width());

        // A new name is fitted at once.
        label.setFullText(QStringLiteral("Bo"));
        QCOMPARE(name_samples::withoutIsolates(label.text()), QStringLiteral("Bo"));
    }
};

QTEST_MAIN(TestElidedLabel)
#include "test_elided_label.moc"
