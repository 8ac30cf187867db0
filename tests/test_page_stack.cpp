/*
 * Drives a stack of pages and modal dialogs with simulated mouse and key input as well as direct
 * calls, then checks which layers remain, what the close reports carry and where keyboard focus
 * goes. Each test starts from a newly shown stack, builds a panel, opens it as an overlay and
 * watches that overlay through a guarded pointer. Removing a layer and destroying its overlay are
 * separate steps, so tests check the layer count straight away but flush deferred deletions before
 * expecting the pointer to be null.
 */
#include "support/shown_stack.h"
#include "widgets/dialog_panel.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Lets deleteLater() run so that QPointers to closed layers clear.
void flushDeletes() {
    // A null receiver covers the pending deletions of every object. They have to be asked for by
    // type, since processEvents() can leave them queued until control returns to an outer event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestPageStack : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }

    // Runs before every test and every data row, so no layer or focus state carries over. If the
    // window is never exposed, the check fails here and the test body is skipped.
    void init() {
        ShownStack shown = showStack();
        _stack = std::move(shown.stack);
        _rootField = shown.rootField;
        QVERIFY(QTest::qWaitForWindowExposed(_stack.get()));
    }
    // Does nothing when a test has already reset the stack itself.
    void cleanup() { _stack.reset(); }

    void barrierTapClosesOnlyWhenAllowed_data() {
        QTest::addColumn<bool>("closeOnBarrierTap");
        QTest::newRow("dismissible") << true;
        QTest::newRow("modal") << false;
    }
    void barrierTapClosesOnlyWhenAllowed() {
        QFETCH(bool, closeOnBarrierTap);
        int closed = 0;
        auto* panel = _panelWithButtons({"OK"});
        QPointer<ModalOverlay> overlay = _open(panel, closeOnBarrierTap, [&closed] { ++closed; });
        QVERIFY(overlay);
        QCOMPARE(overlay->geometry(), _stack->rect());

        // A tap on the panel itself is never a barrier tap.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, panel->geometry().center());
        QCOMPARE(_stack->layerCount(), 1);

        // The corner point lies outside the centred panel, so this press lands on the barrier.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(_stack->layerCount(), closeOnBarrierTap ? 0 : 1);
        QCOMPARE(closed, closeOnBarrierTap ? 1 : 0);
        flushDeletes();
        QCOMPARE(overlay.isNull(), closeOnBarrierTap);
    }

    // A dialog closes itself by finishing its panel; however it goes, closed() reports it
    // once, after the overlay is off the stack, with the panel's result or none.
    void panelFinishingClosesItsOverlay_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        // How often the panel itself reports finishing: zero where the overlay is closed around
        // it, although closed() still arrives once.
        QTest::addColumn<int>("finished");
        QTest::newRow("accepting button") << "accept" << int(DialogPanel::Accepted) << 1;
        QTest::newRow("rejecting button") << "reject" << int(DialogPanel::Rejected) << 1;
        QTest::newRow("result of its own") << "other" << 7 << 1;
        QTest::newRow("tap outside") << "tap" << ModalOverlay::kNoResult << 0;
        QTest::newRow("closed from outside") << "topmost" << ModalOverlay::kNoResult << 0;
    }
    void panelFinishingClosesItsOverlay() {
        QFETCH(QString, how);
        QFETCH(int, result);
        QFETCH(int, finished);
        auto* panel = new DialogPanel;
        QPushButton* accept = panel->addButton("OK", "accept", DialogPanel::Accepted);
        QPushButton* reject = panel->addButton("Cancel", "reject", DialogPanel::Rejected);
        QPushButton* other = panel->addButton("Other", "other", 7);
        QSignalSpy finishedSpy(panel, &DialogPanel::finished);
        QSignalSpy acceptedSpy(panel, &DialogPanel::accepted);
        QSignalSpy rejectedSpy(panel, &DialogPanel::rejected);
        QPointer<ModalOverlay> overlay = _stack->openDialog(panel, true);
        // Starts at an impossible count, so the later comparison with 0 also proves that the
        // handler ran.
        int layersWhenClosed = -1;
        QList<int> results;
        connect(overlay, &ModalOverlay::closed, this, [&](int closedWith) {
            layersWhenClosed = _stack->layerCount();
            results << closedWith;
        });

        if (how == QLatin1String("tap")) {
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (how == QLatin1String("topmost")) {
            QVERIFY(_stack->closeTopmost());
        } else {
            QPushButton* button = how == QLatin1String("accept")   ? accept
                                  : how == QLatin1String("reject") ? reject
                                                                   : other;
            QTest::mouseClick(button, Qt::LeftButton);
            // A second press, before the panel is gone, finishes nothing again.
            button->click();
        }
        // Comparing the whole list checks the value and the count together: a second report would
        // make it longer.
        QCOMPARE(results, QList<int>{result});
        QCOMPARE(layersWhenClosed, 0);
        QCOMPARE(_stack->layerCount(), 0);
        QCOMPARE(finishedSpy.count(), finished);
        // A result such as 7 raises finished() alone, with neither accepted() nor rejected().
        QCOMPARE(acceptedSpy.count(), result == DialogPanel::Accepted ? 1 : 0);
        QCOMPARE(rejectedSpy.count(), result == DialogPanel::Rejected ? 1 : 0);
        flushDeletes();
        QVERIFY(overlay.isNull());
    }

    void closeTopmostPopsLayersFromTheTop() {
        QSignalSpy changes(_stack.get(), &PageStack::layersChanged);
        auto* page = new QWidget;
        _stack->pushPage(page);
        QCOMPARE(page->geometry(), _stack->rect());
        QStringList order;
        QPointer<ModalOverlay> first =
            _open(_panelWithButtons({"A"}), true, [&order] { order << "first"; });
        QPointer<ModalOverlay> second =
            _open(_panelWithButtons({"B"}), false, [&order] { order << "second"; });
        // The page and the two dialogs; the root page is not counted.
        QCOMPARE(_stack->layerCount(), 3);
        QCOMPARE(_stack->topmost(), second.data());
        QCOMPARE(changes.count(), 3);

        QVERIFY(_stack->closeTopmost());
        QCOMPARE(order, QStringList{"second"});
        QCOMPARE(_stack->topmost(), first.data());

        // Closing a layer that is already closed runs nothing again.
        _stack->closeLayer(second);
        QVERIFY(_stack->closeTopmost());
        QVERIFY(_stack->closeTopmost());
        QCOMPARE(order, (QStringList{"second", "first"}));
        QCOMPARE(_stack->layerCount(), 0);
        QVERIFY(!_stack->closeTopmost());
        // Three openings and three closings. Closing the second dialog again and closing on an
        // empty stack add no signal.
        QCOMPARE(changes.count(), 6);

        flushDeletes();
        QVERIFY(first.isNull() && second.isNull());
        QVERIFY(_stack->root()); // the root is never popped
    }

    void layersDeletedElsewhereAreForgotten() {
        QSignalSpy changes(_stack.get(), &PageStack::layersChanged);
        auto* page = new QWidget;
        _stack->pushPage(page);
        bool closed = false;
        QPointer<ModalOverlay> overlay =
            _open(_panelWithButtons({"OK"}), false, [&closed] { closed = true; });
        // Deletes the overlay directly, bypassing the stack's close calls, so the stack has to
        // notice the loss by itself.
        delete overlay.data();
        QCOMPARE(_stack->topmost(), page);
        delete page;
        QCOMPARE(_stack->layerCount(), 0);
        // Two layers added and two lost to deletion: a deletion is announced just as a close is.
        QCOMPARE(changes.count(), 4);
        QVERIFY(!closed); // only a close runs the completion

        // Tearing the stack down with a dialog open runs nothing either.
        _open(_panelWithButtons({"OK"}), false, [&closed] { closed = true; });
        // Reset here rather than left to cleanup(), because the callback refers to a local
        // variable that must still exist.
        _stack.reset();
        QVERIFY(!closed);
    }

    void layersFillTheStackAndCentreThePanel() {
        auto* panel = _panelWithButtons({"OK"});
        // About 2000 characters, enough text to press the panel against its width limit.
        panel->addMessage(QString("word ").repeated(400));
        QPointer<ModalOverlay> overlay = _stack->openDialog(panel, true);
        _stack->resize(1200, 700);
        QCoreApplication::processEvents();
        QCOMPARE(overlay->geometry(), QRect(0, 0, 1200, 700));
        QVERIFY(panel->width() <= 560);
        // QRect::center() rounds down between inclusive edges. A panel 560 wide spans 320 to 879
        // in a stack of 1200, which gives 599, hence the 1 taken off for even widths.
        QCOMPARE(panel->geometry().center().x(), 600 - (panel->width() % 2 == 0 ? 1 : 0));
        QVERIFY(qAbs(panel->geometry().center().y() - 350) <= 1);

        _stack->resize(400, 300);
        QCoreApplication::processEvents();
        QCOMPARE(overlay->geometry(), QRect(0, 0, 400, 300));
        // In a stack 400 wide the last column is 399, so both checks demand a visible margin.
        QVERIFY(panel->geometry().left() > 0 && panel->geometry().right() < 399);
    }

    void keyboardFocusStaysInsideTheDialog() {
        // Widgets gain keyboard focus only in an active window; without this the hasFocus() checks
        // would fail.
        _stack->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_stack.get()));
        _rootField->setFocus();
        QVERIFY(_rootField->hasFocus());

        auto* panel = _panelWithButtons({"One", "Two"});
        QPointer<ModalOverlay> overlay = _stack->openDialog(panel, false);
        auto* one = panel->findChild<QPushButton*>("button_One");
        auto* two = panel->findChild<QPushButton*>("button_Two");
        QVERIFY(one->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(two->hasFocus());
        // Tab on the last button wraps to the first, and Backtab then wraps the other way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(one->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(two->hasFocus());

        // Focus sent beneath the barrier comes back, and typing never reaches the page.
        _rootField->setFocus();
        QVERIFY(overlay->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        QCOMPARE(_rootField->text(), QString());

        _stack->closeLayer(overlay);
        // Closing the dialog hands focus back to the field that held it before.
        QVERIFY(_rootField->hasFocus());
    }

private:
    // Opens panel; onClosed runs on each report of the dialog having been closed.
    QPointer<ModalOverlay> _open(DialogPanel* panel, bool closeOnBarrierTap,
                                 std::function<void()> onClosed) {
        QPointer<ModalOverlay> overlay = _stack->openDialog(panel, closeOnBarrierTap);
        // With the overlay as context, the connection ends when the overlay is destroyed. The
        // result is dropped, so tests that need it connect to closed() themselves.
        connect(overlay, &ModalOverlay::closed, overlay, [onClosed](int) { onClosed(); });
        return overlay;
    }

    DialogPanel* _panelWithButtons(const QStringList& labels) {
        auto* panel = new DialogPanel;
        for (const QString& label : labels) {
            // The second argument becomes the object name, so label "One" is found later as
            // "button_One".
            panel->addButton(label, "button_" + label);
        }
        return panel;
    }

    std::unique_ptr<PageStack> _stack;
    // Replaced by init() together with the stack it was created with.
    QLineEdit* _rootField = nullptr;
};

QTEST_MAIN(TestPageStack)
#include "test_page_stack.moc"
