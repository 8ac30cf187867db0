// Outlines on whole device pixels at a device pixel ratio of 1.5, where a widget can start
// half-way into a pixel: the straight parts of the rounded outlines must not blur.

#include "widgets/device_pixels.h"
#include "widgets/dialog_panel.h"
#include "widgets/player_card.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QtTest>
#include <cmath>

namespace {

constexpr qreal kRatio = 1.5;

bool onWholePixel(qreal logical) {
    const qreal device = logical * kRatio;
    return std::abs(device - std::round(device)) < 1e-9;
}

// The colours met along one line of pixels, each once, in order.
QList<QRgb> coloursAlong(const QImage& image, QPoint from, QPoint step, int count) {
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i) {
        const QRgb colour = image.pixel(from + step * i) | 0xFF000000;
        if (colours.isEmpty() || colours.last() != colour) {
            colours.append(colour);
        }
    }
    return colours;
}

} // namespace

class TestDevicePixels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        theme::loadFonts();
        QCOMPARE(qApp->devicePixelRatio(), kRatio);
    }

    void snapsToTheWindowsPixels() {
        QWidget window;
        window.resize(200, 100);
        auto* child = new QWidget(&window);
        child->setGeometry(7, 3, 101, 51); // starts half-way into a pixel in both directions
        const QRectF snapped = device_pixels::snapped(child, QRectF(4, 0, 93, 51));
        const QPointF origin(7, 3);
        for (qreal edge : {snapped.left() + origin.x(), snapped.right() + origin.x(),
                           snapped.top() + origin.y(), snapped.bottom() + origin.y()}) {
            QVERIFY2(onWholePixel(edge), qPrintable(QString::number(edge)));
        }
        // Never more than half a pixel away.
        QVERIFY(std::abs(snapped.left() - 4) <= 0.5 / kRatio + 1e-9);
        QVERIFY(std::abs(snapped.bottom() - 51) <= 0.5 / kRatio + 1e-9);

        QCOMPARE(device_pixels::lineWidth(child, 3) * kRatio, 5.0);
        QCOMPARE(device_pixels::lineWidth(child, 2) * kRatio, 3.0);
        QCOMPARE(device_pixels::lineWidth(child, 0.2) * kRatio, 1.0);
    }

    // Across the middle of the top and the left edge, from outside in: the window, the
    // line, the panel. A blurred edge would add a blend between them.
    void outlinesAreSharp_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRgb>("outline");
        QTest::addColumn<QRgb>("inside");
        QTest::newRow("player card to throw") << "card" << QRgb(0xFF81D4FA) << QRgb(0xFF37474F);
        QTest::newRow("dialog panel") << "dialog" << QRgb(0xFF81D4FA) << QRgb(0xFF263238);
    }
    void outlinesAreSharp() {
        QFETCH(QString, kind);
        QFETCH(QRgb, outline);
        QFETCH(QRgb, inside);

        QWidget window;
        window.resize(420, 300);
        window.setAutoFillBackground(true);
        QPalette black = window.palette();
        black.setColor(QPalette::Window, Qt::black);
        window.setPalette(black);
        QWidget* shape = nullptr;
        if (kind == QLatin1String("card")) {
            auto* card = new PlayerCard(0, &window);
            PlayerCardParams params = card->params();
            params.playerName = QStringLiteral("Ann");
            params.isCurrentPlayer = true;
            params.score = 501;
            card->setParams(params);
            shape = card;
        } else {
            auto* panel = new DialogPanel(getDialogShape(), &window);
            panel->setTitle(QStringLiteral("Title"));
            shape = panel;
        }
        shape->setGeometry(7, 5, 301, 201);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage image = window.grab().toImage();
        QCOMPARE(image.devicePixelRatio(), kRatio);
        const QRect area(QPoint(qRound(7 * kRatio), qRound(5 * kRatio)), shape->size() * kRatio);
        // The card's frame stands 4 units in from its sides; start in the window beside it.
        const int down = 12;
        QCOMPARE(coloursAlong(image, QPoint(area.center().x(), area.top() - 2), QPoint(0, 1), down),
                 (QList<QRgb>{0xFF000000, outline, inside}));
        const int leftOutside = kind == QLatin1String("card") ? area.left() + 4 : area.left() - 2;
        QCOMPARE(coloursAlong(image, QPoint(leftOutside, area.center().y()), QPoint(1, 0), down),
                 (QList<QRgb>{0xFF000000, outline, inside}));
    }
};

int main(int argc, char* argv[]) {
    // The ratio under test; the test environment sets 1 for every other test.
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TestDevicePixels test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_device_pixels.moc"
