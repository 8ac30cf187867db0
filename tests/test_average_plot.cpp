// The players' plot of match averages: its average axis at round numbers, where the points and
// the last value's label fall, and what it paints.

#include "widgets/average_plot.h"
#include "widgets/theme.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The rectangle starts at 0,0, so the plot's coordinates serve directly as pixels of the image in
// the paint test.
const QRectF kRect(0, 0, 320, 108); // the plot of a players' row in an 800-wide window

} // namespace

class TestAveragePlot : public QObject {
    Q_OBJECT
private slots:
    void axisAtRoundNumbers_data();
    void axisAtRoundNumbers();
    void pointsInOrderWithTheLastValueBesideIt_data();
    void pointsInOrderWithTheLastValueBesideIt();
    void paintsTheLastPointInTheBoardsRed();
};

void TestAveragePlot::axisAtRoundNumbers_data() {
    QTest::addColumn<QList<double>>("averages");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("step");
    // With nothing above 0 the axis still goes up to 5, since a top of 0 would give no scale to
    // place points by.
    QTest::newRow("no matches") << QList<double>{} << 5.0 << 5.0;
    QTest::newRow("every turn a bust") << QList<double>{0.0, 0.0} << 5.0 << 5.0;
    // The top is the highest average rounded up to a whole number of steps, and the step grows
    // with the values: 19.0 gives 20 in steps of 5, 54.2 gives 60 in steps of 20.
    QTest::newRow("a beginner") << QList<double>{12.5, 19.0, 17.2} << 20.0 << 5.0;
    QTest::newRow("just under a line") << QList<double>{39.9} << 40.0 << 10.0;
    QTest::newRow("a club player") << QList<double>{54.2, 48.1} << 60.0 << 20.0;
    // An average exactly on a line keeps that line as the top; no further step up to 80 is added.
    QTest::newRow("on a line") << QList<double>{60.0} << 60.0 << 20.0;
    QTest::newRow("a ton") << QList<double>{100.33, 91.0} << 150.0 << 50.0;
    QTest::newRow("nine-darter") << QList<double>{167.0, 180.0} << 200.0 << 50.0;
}

void TestAveragePlot::axisAtRoundNumbers() {
    QFETCH(QList<double>, averages);
    QFETCH(double, top);
    QFETCH(double, step);
    const AveragePlot plot = AveragePlot::layOut(kRect, averages);
    QCOMPARE(plot.top, top);
    QCOMPARE(plot.step, step);
}

void TestAveragePlot::pointsInOrderWithTheLastValueBesideIt_data() {
    QTest::addColumn<QList<double>>("averages");
    QTest::addColumn<QString>("lastText");
    QTest::newRow("one match") << QList<double>{45.0} << QStringLiteral("45.00");
    QTest::newRow("rising to the top")
        << QList<double>{40.0, 60.5, 100.33} << QStringLiteral("100.33");
    QTest::newRow("falling to nothing") << QList<double>{80.0, 20.0, 0.0} << QStringLiteral("0.00");
    QList<double> fifty;
    for (int i = 0; i < 50; ++i) {
        // 7 and 50 share no factor, so the fifty values all differ and jump about between 30 and
        // 79. The last is 30 + 343 % 50 = 73, expected as "73.00".
        fifty << 30.0 + (i * 7) % 50;
    }
    QTest::newRow("fifty matches") << fifty << QStringLiteral("%1.00").arg(fifty.last());
}

void TestAveragePlot::pointsInOrderWithTheLastValueBesideIt() {
    QFETCH(QList<double>, averages);
    QFETCH(QString, lastText);
    const AveragePlot plot = AveragePlot::layOut(kRect, averages);
    QVERIFY(kRect.contains(plot.area));
    QCOMPARE(plot.points.size(), averages.size());
    QCOMPARE(plot.points.first().x(), plot.area.left());
    for (qsizetype i = 0; i < averages.size(); ++i) {
        const QPointF point = plot.points[i];
        if (i > 0) {
            QVERIFY(point.x() > plot.points[i - 1].x());
        }
        // Height in proportion to the average, 0 on the bottom line.
        QCOMPARE(qRound((plot.area.bottom() - point.y()) / plot.area.height() * plot.top * 100),
                 qRound(averages[i] * 100));
    }
    // A single point stays at the left edge; two or more span the full width.
    if (averages.size() > 1) {
        QCOMPARE(plot.points.last().x(), plot.area.right());
    }
    QCOMPARE(plot.lastText, lastText);
    const QPointF last = plot.points.last();
    QVERIFY2(kRect.contains(plot.lastLabel), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                            .arg(plot.lastLabel.left())
                                                            .arg(plot.lastLabel.top())
                                                            .arg(plot.lastLabel.right())
                                                            .arg(plot.lastLabel.bottom())));
    QVERIFY(plot.lastLabel.left() > last.x());
    QVERIFY(plot.lastLabel.left() - last.x() < 10);
    // With one match the point is at the left edge, so the label beside it may lie over the area;
    // there is no line to cover.
    if (averages.size() > 1) {
        QVERIFY(!plot.lastLabel.intersects(plot.area)); // the line never runs under it
    }
    const QFontMetricsF metrics(theme::textFont(11, true));
    QVERIFY(plot.lastLabel.width() >= metrics.horizontalAdvance(lastText));
}

void TestAveragePlot::paintsTheLastPointInTheBoardsRed() {
    const QList<double> averages{40.0, 60.5, 100.33};
    const AveragePlot plot = AveragePlot::layOut(kRect, averages);
    QImage image(kRect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The painter has to be finished before the pixels are read, so it lives in a block of its
        // own.
        QPainter painter(&image);
        plot.paint(painter, kRect);
    }
    QCOMPARE(image.pixelColor(plot.points.last().toPoint()), QColor::fromRgba(theme::kBoardRed));
    // The plot's ground inside its frame, above the line's middle point.
    const QPoint above(qRound(plot.points[1].x()), qRound(plot.area.top() + 2));
    // The middle average, 60.5 of 150, lies at about 40% of the height, so a pixel two below the
    // area's top edge is well clear of the line.
    QCOMPARE(image.pixelColor(above), QColor::fromRgba(theme::kBoardBlack));
    // The last value's label is written: some of its pixels are the board's cream.
    int cream = 0;
    // toAlignedRect widens the label to whole pixels. A QRect's right() and bottom() are the last
    // pixels inside it, so the loops include them.
    const QRect label = plot.lastLabel.toAlignedRect();
    for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x) {
            cream += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() > 200;
        }
    }
    QVERIFY(cream > 10);
}

QTEST_MAIN(TestAveragePlot)
#include "test_average_plot.moc"
