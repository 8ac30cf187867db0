#include "widgets/dialog_panel.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

class TestDialogPanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }

    void init() {
        _panel = std::make_unique<DialogPanel>();
        _pressed.clear();
    }
    void cleanup() { _panel.reset(); }

    void commonLookIsBlueGreyWithALightBlueLine() {
        const DialogShape shape = getDialogShape();
        QCOMPARE(shape.background, QRgb(0xFF263238));
        QCOMPARE(shape.outline, QRgb(0xFF81D4FA));
        QCOMPARE(shape.radius, 12);
        QCOMPARE(shape.outlineWidth, 2);

        _panel->setTitle("Title");
        _panel->resize(300, 200);
        const QImage image = _panel->grab().toImage();
        QCOMPARE(image.pixelColor(150, 0), QColor(0x81, 0xD4, 0xFA));
        QCOMPARE(image.pixelColor(150, 1), QColor(0x81, 0xD4, 0xFA));
        QCOMPARE(image.pixelColor(150, 199), QColor(0x81, 0xD4, 0xFA));
        QCOMPARE(image.pixelColor(10, 150), QColor(0x26, 0x32, 0x38));
        // The rounded corner leaves the very corner to what lies beneath.
        QVERIFY(image.pixelColor(0, 0) != QColor(0x81, 0xD4, 0xFA));
        QVERIFY(image.pixelColor(0, 0) != QColor(0x26, 0x32, 0x38));
    }

    void textStyles_data() {
        QTest::addColumn<bool>("isTitle");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("title") << true << 22 << true;
        QTest::newRow("message") << false << 16 << false;
    }
    void textStyles() {
        QFETCH(bool, isTitle);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QLabel* label =
            isTitle ? _panel->setTitle("Invalid Score") : _panel->addMessage("Line one\nLine two");
        QCOMPARE(label->text(), isTitle ? QString("Invalid Score") : QString("Line one\nLine two"));
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(label->alignment() & Qt::AlignHCenter);
    }

    void buttonsRunTheirActions() {
        QPushButton* ok = _panel->addButton("OK", "ok_button");
        QPushButton* no = _panel->addButton("Cancel", "cancel_button");
        connect(ok, &QPushButton::clicked, this, [this] { _pressed << "OK"; });
        connect(no, &QPushButton::clicked, this, [this] { _pressed << "Cancel"; });
        _panel->show();
        QCOMPARE(_panel->findChild<QPushButton*>("ok_button"), ok);
        QCOMPARE(ok->font().pixelSize(), 16);
        QVERIFY(ok->font().bold());
        QCOMPARE(ok->palette().color(QPalette::ButtonText), QColor(0x81, 0xD4, 0xFA));
        QTest::mouseClick(no, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(_pressed, (QStringList{"Cancel", "OK"}));
        QTest::keyClick(ok, Qt::Key_Return);
        QTest::keyClick(no, Qt::Key_Space);
        QCOMPARE(_pressed, (QStringList{"Cancel", "OK", "OK", "Cancel"}));
    }

    void dialogButtonsAreCentredOrSpread() {
        DialogPanel* panel = _panel.get();
        for (const QString label : {"A", "B", "C"}) {
            panel->addButton(label, "button_" + label);
        }
        panel->setTitle("Title");
        panel->resize(400, 200);
        panel->show();
        panel->layout()->activate();
        auto* a = panel->findChild<QPushButton*>("button_A");
        auto* c = panel->findChild<QPushButton*>("button_C");
        const int leftGap = a->geometry().left();
        const int rightGap = panel->width() - c->geometry().right() - 1;
        QVERIFY(qAbs(leftGap - rightGap) <= 1);
        QCOMPARE(a->font().pixelSize(), 16);
        QVERIFY(a->font().bold());

        panel->setButtonsSpread(true);
        panel->layout()->activate();
        auto* b = panel->findChild<QPushButton*>("button_B");
        const int gapAB = b->geometry().left() - a->geometry().right();
        const int gapBC = c->geometry().left() - b->geometry().right();
        QVERIFY(qAbs(gapAB - gapBC) <= 2);
        QVERIFY(gapAB > 8);
    }

private:
    std::unique_ptr<DialogPanel> _panel;
    QStringList _pressed;
};

QTEST_MAIN(TestDialogPanel)
#include "test_dialog_panel.moc"
