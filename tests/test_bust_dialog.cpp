/*
 * Opens the bust notice over a freshly shown page stack and checks its wording, look, fit and hold
 * on input. Each test gets its own stack from init() and loses it in cleanup(), so layers left
 * open by one test never reach the next. The tests reach the notice through the overlay that
 * showBustDialog() returns, then look up its labels by object name.
 */
#include "support/name_samples.h"
#include "support/pixel.h"
#include "support/shown_stack.h"
#include "widgets/bust_dialog.h"
#include "widgets/dialog_panel.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

class TestBustDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }

    void init() {
        ShownStack shown = showStack();
        // The unique_ptr has to be moved out, which leaves the stack owned by the fixture, while
        // _rootField is a plain pointer that is valid only until cleanup().
        _stack = std::move(shown.stack);
        _rootField = shown.rootField;
        QVERIFY(QTest::qWaitForWindowExposed(_stack.get()));
    }
    void cleanup() { _stack.reset(); }

    void bustNoticeShowsTheBustAndWhoThrowsNext() {
        // The next thrower comes first and the player who bust second, the reverse of the order in
        // the message.
        QPointer<ModalOverlay> overlay = showBustDialog(*_stack, "Bob", "Alice");
        QVERIFY(overlay);
        QCOMPARE(_stack->topmost(), overlay.data());
        auto* panel = overlay->findChild<DialogPanel*>("bust_dialog");
        QVERIFY(panel);
        QCOMPARE(overlay->panel(), panel);
        auto* title = panel->findChild<QLabel*>("bust_dialog_title");
        auto* message = panel->findChild<QLabel*>("bust_dialog_message");
        QCOMPARE(title->text(), QString("BUST"));
        QCOMPARE(name_samples::withoutIsolates(message->text()),
                 QString("Alice has bust.\nBob to throw."));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0xEF, 0x53, 0x50));
        QCOMPARE(title->font().pixelSize(), 32);
        QVERIFY(title->font().bold());
        QCOMPARE(message->font().pixelSize(), 20);
        // Two lines 1.4 times the size apart.
        QCOMPARE(message->heightForWidth(500), 56);
        QVERIFY(panel->findChildren<QPushButton*>().isEmpty());

        // Lets pending layout and paint events run before pixels are read: one near the top edge
        // for the accent, one near the left side for the background.
        QCoreApplication::processEvents();
        QCOMPARE(pixel(panel, QPoint(panel->width() / 2, 1)), QColor(0xFF, 0x52, 0x52));
        QCOMPARE(pixel(panel, QPoint(8, panel->height() / 2)), QColor(0x1E, 0x1E, 0x1E));

        // A click in the overlay's corner must not dismiss the notice; only closeTopmost() takes
        // the layer count from 1 to 0.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(_stack->layerCount(), 1);
        QVERIFY(_stack->closeTopmost());
        QCOMPARE(_stack->layerCount(), 0);
    }

    // Each name stands whole, or cut with "…", on its own line, which reads left to right
    // and fits the notice.
    void namesOfEveryKind_data() { name_samples::addNameRows(); }
    void namesOfEveryKind() {
        QFETCH(QString, name);
        QPointer<ModalOverlay> overlay = showBustDialog(*_stack, "Bob", name);
        auto* panel = overlay->findChild<DialogPanel*>("bust_dialog");
        auto* message = panel->findChild<QLabel*>("bust_dialog_message");
        QCoreApplication::processEvents();
        QVERIFY(overlay->rect().contains(panel->geometry()));
        QTRY_VERIFY(name_samples::showsAllOf(message));
        const QStringList lines = message->text().split(QLatin1Char('\n'));
        // Exactly two lines also proves that no sample name brings a line break of its own into
        // the message.
        QCOMPARE(lines.size(), 2);
        name_samples::checkNameLine(lines[0], name, " has bust.", message->font(),
                                    message->width());
        name_samples::checkNameLine(lines[1], "Bob", " to throw.", message->font(),
                                    message->width());
        QVERIFY(_stack->closeTopmost());

        // The same name now fills both roles, so the second line is tried with every sample too.
        // The message label must be looked up again, as the earlier one belonged to the closed
        // notice.
        overlay = showBustDialog(*_stack, name, name);
        message = overlay->findChild<QLabel*>("bust_dialog_message");
        QCoreApplication::processEvents();
        name_samples::checkNameLine(message->text().section(QLatin1Char('\n'), 1), name,
                                    " to throw.", message->font(), message->width());
    }

    void dialogWithoutControlsStillTakesTheKeyboard() {
        // focusWidget() is null unless a window of the application is active, so activation has to
        // come before the focus checks.
        _stack->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_stack.get()));
        _rootField->setFocus();
        QPointer<ModalOverlay> overlay = showBustDialog(*_stack, "Bob", "Alice");
        QCOMPARE(QApplication::focusWidget(), overlay->panel());
        // The keys go to whatever holds the focus: digits must not reach the field underneath, and
        // Escape must leave the notice open.
        QTest::keyClicks(QApplication::focusWidget(), "12");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(_rootField->text(), QString());
        QCOMPARE(_stack->layerCount(), 1);
    }

private:
    std::unique_ptr<PageStack> _stack;
    QLineEdit* _rootField = nullptr;
};

QTEST_MAIN(TestBustDialog)
#include "test_bust_dialog.moc"
