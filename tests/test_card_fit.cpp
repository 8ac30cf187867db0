#include "widgets/card_fit.h"

#include <QTest>

using card_fit::CardFit;
using card_fit::CardMetrics;
using card_fit::CardRoom;

namespace {

// Lines of round sizes, near those of the card's fonts: four score digits take 2.4 units per
// unit of text size (144 at the usual 60), the figures 150 x 66, the route 120 x 21.
CardMetrics sampleMetrics() {
    CardMetrics m;
    m.header = 36;
    m.route = 21;
    m.routeWidth = 120;
    m.figures = 66;
    m.figuresWidth = 150;
    m.scoreWidth = 2.4;
    m.lineHeight = 1.2;
    return m;
}

CardRoom roomOf(QSize size, qreal growth) {
    return {size, growth, true, 120};
}

} // namespace

// The fitting search on its own: the room a card has, and how its lines are set in it.
class TestCardFit : public QObject {
    Q_OBJECT

private slots:
    void fitsTheRoom_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<qreal>("growth");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("scoreSize");
        // Stacked the lines take 189 units of height and 150 of width at their usual sizes;
        // beside the score 123 of height and 310 of width.
        QTest::newRow("room to spare keeps the usual sizes")
            << QSize(600, 400) << 1.0 << false << 1.0 << 60;
        QTest::newRow("low and wide: the figures beside the score")
            << QSize(800, 130) << 1.0 << true << 1.0 << 60;
        QTest::newRow("low and narrower: beside, a little smaller, the score grown back")
            << QSize(300, 150) << 1.0 << true << 0.96 << 58;
        QTest::newRow("narrow and tall: stacked, shrunk to the width")
            << QSize(140, 500) << 1.0 << false << 0.92 << 55;
        QTest::newRow("too small for anything: the smallest scale")
            << QSize(100, 60) << 1.0 << false << 0.4 << 24;
        QTest::newRow("a larger window: the score takes half the height")
            << QSize(900, 600) << 1.5 << false << 1.5 << 272;
        QTest::newRow("a slightly larger window: the score part of the way")
            << QSize(900, 600) << 1.1 << false << 1.1 << 148;
    }
    void fitsTheRoom() {
        QFETCH(QSize, room);
        QFETCH(qreal, growth);
        QFETCH(bool, sideBySide);
        QFETCH(qreal, scale);
        QFETCH(int, scoreSize);

        const CardFit fit = card_fit::fitCard(roomOf(room, growth), sampleMetrics());
        QCOMPARE(fit.sideBySide, sideBySide);
        // The search steps by hundredths: the last step may fall either side of a bound.
        QVERIFY2(qAbs(fit.scale - scale) < 0.011, qPrintable(QString::number(fit.scale)));
        QCOMPARE(fit.scoreSize, scoreSize);
    }

    // Over a sweep of rooms the lines never go below their smallest scale, never above their
    // usual sizes in a window of the usual size, and, where they fit at all, fit the room.
    void staysWithinBounds() {
        const CardMetrics m = sampleMetrics();
        for (int width = 60; width <= 1000; width += 47) {
            for (int height = 40; height <= 700; height += 33) {
                const CardFit fit = card_fit::fitCard(roomOf({width, height}, 1.0), m);
                const QByteArray where =
                    QByteArray::number(width) + 'x' + QByteArray::number(height);
                QVERIFY2(fit.scale >= card_fit::kSmallestScale - 1e-9, where);
                QVERIFY2(fit.scale <= 1.0, where);
                QVERIFY2(fit.scoreSize <= card_fit::kScoreSize, where);
                if (fit.scale > card_fit::kSmallestScale + 1e-9) {
                    QVERIFY2(m.scoreWidth * fit.scoreSize <= width, where);
                    QVERIFY2(card_fit::scoreLine(fit.scoreSize) <= height, where);
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCardFit)
#include "test_card_fit.moc"
