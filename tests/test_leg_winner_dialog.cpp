/*
 * Drives the notice shown when a leg or set is won, on a real exposed page stack, through its
 * texts, border and fill colours, clicks and destruction. Before each test a fresh stack is shown
 * and afterwards it is dropped, so no overlay passes from one test to the next. Widgets are looked
 * up by object name inside the overlay that showLegWinnerDialog returns. Closing a layer and
 * destroying it are separate steps, so the tests flush deferred deletes before they rely on the
 * overlay being gone.
 */
#include "support/name_samples.h"
#include "support/pixel.h"
#include "support/shown_stack.h"
#include "widgets/dialog_panel.h"
#include "widgets/leg_winner_dialog.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A null receiver means the pending deleteLater() requests of all objects in this thread. Without
// this the guarded overlay pointer could still be set after the layer has closed.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestLegWinnerDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }

    void init() {
        _stack = showStack().stack;
        QVERIFY(QTest::qWaitForWindowExposed(_stack.get()));
    }
    void cleanup() { _stack.reset(); }

    void legWinnerNoticeNamesWinnerAndNextStarter_data() {
        QTest::addColumn<bool>("isSetWon");
        QTest::addColumn<QString>("title");
        QTest::newRow("leg") << false << "Alice wins Leg!";
        QTest::newRow("set") << true << "Alice wins the Set!";
    }

    void legWinnerNoticeNamesWinnerAndNextStarter() {
        QFETCH(bool, isSetWon);
        QFETCH(QString, title);
        int completions = 0;
        // The next starter comes before the winner in the arguments: Bob is to throw, Alice has
        // won.
        QPointer<ModalOverlay> overlay = showLegWinnerDialog(*_stack, "Bob", isSetWon, "Alice",
                                                             [&completions] { ++completions; });
        auto* panel = overlay->findChild<DialogPanel*>("leg_winner_dialog");
        QVERIFY(panel);
        QCOMPARE(name_samples::withoutIsolates(
                     panel->findChild<QLabel*>("leg_winner_dialog_title")->text()),
                 title);
        QCOMPARE(name_samples::withoutIsolates(
                     panel->findChild<QLabel*>("leg_winner_dialog_message")->text()),
                 QString("Bob to throw first."));
        auto* button = panel->findChild<QPushButton*>("leg_winner_continue_button");
        QCOMPARE(button->text(), QString("Continue"));

        // Lets pending layout and paint events run before colours are read from the panel.
        QCoreApplication::processEvents();
        // The middle of the top edge gives the border colour; eight pixels in from the left at
        // half height gives the fill.
        QCOMPARE(pixel(panel, QPoint(panel->width() / 2, 0)), QColor(0x81, 0xD4, 0xFA));
        QCOMPARE(pixel(panel, QPoint(8, panel->height() / 2)), QColor(0x26, 0x32, 0x38));

        // The corner of the overlay lies outside the panel. A click there must neither close the
        // notice nor report completion.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(_stack->layerCount(), 1);
        QCOMPARE(completions, 0);

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(_stack->layerCount(), 0);
        QCOMPARE(completions, 1);
        flushDeletes();
        QVERIFY(overlay.isNull());
        // Destroying the overlay must not report completion a second time.
        QCOMPARE(completions, 1);
    }

    // The winner's and the next starter's names, whole or cut with "…", leave the sentences
    // in their order and within the notice.
    void namesOfEveryKind_data() { name_samples::addNameRows(); }
    void namesOfEveryKind() {
        QFETCH(QString, name);
        for (bool isSetWon : {false, true}) {
            // The same name serves as winner and next starter, so both sentences are tried with it
            // in one pass.
            QPointer<ModalOverlay> overlay =
                showLegWinnerDialog(*_stack, name, isSetWon, name, [] {});
            auto* panel = overlay->findChild<DialogPanel*>("leg_winner_dialog");
            auto* title = panel->findChild<QLabel*>("leg_winner_dialog_title");
            auto* message = panel->findChild<QLabel*>("leg_winner_dialog_message");
            QCoreApplication::processEvents();
            QVERIFY(overlay->rect().contains(panel->geometry()));
            QTRY_VERIFY(name_samples::showsAllOf(title) && name_samples::showsAllOf(message));
            name_samples::checkNameLine(title->text(), name,
                                        isSetWon ? " wins the Set!" : " wins Leg!", title->font(),
                                        title->width());
            name_samples::checkNameLine(message->text(), name, " to throw first.", message->font(),
                                        message->width());
            // Closed without the button, then destroyed, so the second pass starts on an empty
            // stack.
            QVERIFY(_stack->closeTopmost());
            flushDeletes();
        }
    }

private:
    std::unique_ptr<PageStack> _stack;
};

QTEST_MAIN(TestLegWinnerDialog)
#include "test_leg_winner_dialog.moc"
