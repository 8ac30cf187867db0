/*
 * Builds a dialog panel afresh for each test, drives it through its public calls and reads the
 * result back from its widgets, its layout or the pixels it paints. Colours and text styles are
 * held to literal values, buttons to the presses they report and to their positions. For growth, a
 * text listing of all widget sizes is taken before and after, so that a single comparison shows
 * whether the panel came back unchanged. The fonts are loaded once, ahead of all tests.
 */
#include "widgets/dialog_panel.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// What a panel's growth changes, widget by widget and layout by layout, in one text.
QString builtSizes(DialogPanel* panel) {
    panel->ensurePolished(); // style sheets set their part of the sizes when polished
    QStringList lines;
    QList<QWidget*> widgets{panel};
    // The search goes down through all levels, so a label inside a plain container is listed too.
    widgets += panel->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        const QFont font = widget->font();
        lines << QStringLiteral("%1 font %2 spacing %3 min %4x%5 max %6x%7 sheet %8")
                     .arg(widget->objectName())
                     .arg(font.pixelSize())
                     .arg(font.letterSpacing())
                     .arg(widget->minimumWidth())
                     .arg(widget->minimumHeight())
                     .arg(widget->maximumWidth())
                     .arg(widget->maximumHeight())
                     .arg(widget->styleSheet());
        // Reaches the layouts installed on a widget; one nested inside another layout shows only
        // through the size hint at the end.
        if (QLayout* layout = widget->layout()) {
            const QMargins m = layout->contentsMargins();
            lines << QStringLiteral("layout %1 %2 %3 %4 spacing %5")
                         .arg(m.left())
                         .arg(m.top())
                         .arg(m.right())
                         .arg(m.bottom())
                         .arg(layout->spacing());
        }
    }
    // Catches a change in size that none of the listed numbers reveals, such as in a nested layout
    // or a spacer.
    const QSize hint = panel->sizeHint();
    lines << QStringLiteral("hint %1x%2").arg(hint.width()).arg(hint.height());
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestDialogPanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }

    // Runs before every test and every data row, so neither a grown panel nor recorded presses
    // carry over.
    void init() {
        _panel = std::make_unique<DialogPanel>();
        _pressed.clear();
    }
    // Runs after a failed test as well, so the panel never outlives its test.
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
        // The line is 2 wide, so rows 0 and 1 at the top and the last row, 199 of 200, must show
        // it. The middle of the edge is used because the corners are rounded.
        QCOMPARE(image.pixelColor(150, 0), QColor(0x81, 0xD4, 0xFA));
        QCOMPARE(image.pixelColor(150, 1), QColor(0x81, 0xD4, 0xFA));
        QCOMPARE(image.pixelColor(150, 199), QColor(0x81, 0xD4, 0xFA));
        // Well inside the line and to the left of the centred title, so only the background can be
        // there.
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
        // Tests the one flag, as the alignment may hold a vertical part as well.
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
        // Clicked in the opposite order to the one they were added in, so the list shows which
        // action ran for which button.
        QTest::mouseClick(no, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(_pressed, (QStringList{"Cancel", "OK"}));
        // A QPushButton answers Space by itself but Return only when it is a default or
        // auto-default button, so both keys are tried.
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
        // Places the buttons now; their geometry would otherwise depend on layout events still
        // waiting in the queue.
        panel->layout()->activate();
        auto* a = panel->findChild<QPushButton*>("button_A");
        auto* c = panel->findChild<QPushButton*>("button_C");
        const int leftGap = a->geometry().left();
        // right() is the last column inside the button, hence the extra 1: in a panel 400 wide, a
        // button ending at column 359 leaves 400 - 359 - 1 = 40. The difference of 1 allowed below
        // is for an odd remainder.
        const int rightGap = panel->width() - c->geometry().right() - 1;
        QVERIFY(qAbs(leftGap - rightGap) <= 1);
        QCOMPARE(a->font().pixelSize(), 16);
        QVERIFY(a->font().bold());

        panel->setButtonsSpread(true);
        panel->layout()->activate();
        auto* b = panel->findChild<QPushButton*>("button_B");
        // Without the correction for right() both gaps come out 1 too large, which doesn't affect
        // their comparison.
        const int gapAB = b->geometry().left() - a->geometry().right();
        const int gapBC = c->geometry().left() - b->geometry().right();
        QVERIFY(qAbs(gapAB - gapBC) <= 2);
        QVERIFY(gapAB > 8);
    }

    // A panel grows everything it holds from the sizes it was built at, whatever the
    // growth was before, and growth 1 gives back exactly what was built.
    void growsFromItsBuiltSizesAndBack() {
        QFont spaced = theme::textFont(32, true);
        // Absolute spacing doesn't follow the font size by itself, so the panel has to scale it
        // separately.
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        _panel->setTitle(QStringLiteral("BUST"), spaced, 0xFFFFFFFF);
        QLabel* message = _panel->addMessage(QStringLiteral("Ann has bust.\nBob to throw."),
                                             theme::textFont(20), 0xFFFFFFFF, 1.4);
        _panel->addSpacing(16);
        // A text that takes its font from its container: it follows the container's.
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("box"));
        box->setFont(theme::textFont(12));
        auto* caption = new QLabel(QStringLiteral("Favorite Name"), box);
        caption->setObjectName(QStringLiteral("caption"));
        auto* field = new QLineEdit(QStringLiteral("Ann vs. Bob"));
        field->setObjectName(QStringLiteral("field"));
        field->setMinimumWidth(320);
        // The sizes in a style sheet are plain text, so growth has to write new ones into it: a
        // padding of 6 becomes 9 at 1.5 and 15 at 2.5.
        field->setStyleSheet(theme::underlinedFieldStyle());
        _panel->addWidget(box);
        _panel->addWidget(field);
        QPushButton* button = _panel->addButton(QStringLiteral("Continue"), QStringLiteral("ok"));
        // Taken once everything is added and before the first growth, as this is the state that
        // must come back.
        const QString built = builtSizes(_panel.get());
        const QSize builtHint = _panel->sizeHint();

        // The second growth is set on top of the first. Sizes taken from the current state would
        // multiply, giving the title 32 * 1.5 * 2.5 = 120 instead of 32 * 2.5 = 80.
        for (qreal growth : {1.5, 2.5}) {
            _panel->setGrowth(growth);
            QCOMPARE(_panel->title()->font().pixelSize(), qRound(32 * growth));
            QCOMPARE(_panel->title()->font().letterSpacing(), 1.5 * growth);
            QCOMPARE(message->font().pixelSize(), qRound(20 * growth));
            // The caption has no font of its own; 12 becomes 18 only if its container grew and
            // passed the font on.
            QCOMPARE(caption->font().pixelSize(), qRound(12 * growth));
            QCOMPARE(button->font().pixelSize(), qRound(16 * growth));
            QCOMPARE(field->minimumWidth(), qRound(320 * growth));
            QVERIFY2(field->styleSheet().contains(
                         QStringLiteral("padding: %1px 0px").arg(qRound(6 * growth))),
                     qPrintable(field->styleSheet()));
            QCOMPARE(_panel->layout()->contentsMargins().left(), qRound(26 * growth));
            QCOMPARE(_panel->contentLayout()->spacing(), qRound(8 * growth));
            const QSize hint = _panel->sizeHint();
            for (auto [got, usual] : {std::pair{hint.width(), builtHint.width()},
                                      std::pair{hint.height(), builtHint.height()}}) {
                // The hint can't scale exactly, because text widths and each rounded size add
                // small differences. A usual width of 200 at 1.5 should give 300 and may be off by
                // 2 + 15 = 17.
                QVERIFY2(
                    qAbs(got - usual * growth) <= 2 + usual * growth * 0.05,
                    qPrintable(QStringLiteral("%1 from %2 at %3").arg(got).arg(usual).arg(growth)));
            }
        }
        _panel->setGrowth(1.0);
        // Compares the whole listing, so even one size that was rounded on the way up and not
        // restored fails the test.
        QCOMPARE(builtSizes(_panel.get()), built);
    }

private:
    std::unique_ptr<DialogPanel> _panel;
    QStringList _pressed;
};

QTEST_MAIN(TestDialogPanel)
#include "test_dialog_panel.moc"
