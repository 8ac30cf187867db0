/*
 * Gives a new tracker one list of events per table row and checks follow() after each of them: it
 * returns true when that event changed the lit state and false when it did not. Once the list is
 * used up, hovered() must give the state the whole sequence leads to. A separate test puts a paint
 * event after a move to show that the lit state outlasts it.
 */
#include "widgets/hover_tracker.h"

#include <QHoverEvent>
#include <QtTest>

// Buttons light once the pointer moves over them and go dark when it leaves; any other event
// leaves them as they are.
class TestHoverTracker : public QObject {
    Q_OBJECT

private slots:
    void followsMovesAndLeaves_data() {
        // The two lists run in parallel: changed[i] is the answer expected for events[i], so both
        // need the same length in every row.
        QTest::addColumn<QList<int>>("events");
        QTest::addColumn<QList<bool>>("changed");
        QTest::addColumn<bool>("hovered");
        const int move = QEvent::HoverMove;
        const int leave = QEvent::HoverLeave;
        const int enter = QEvent::HoverEnter;
        QTest::newRow("nothing yet") << QList<int>{} << QList<bool>{} << false;
        // Entering the window under a resting pointer is not a move over the button.
        QTest::newRow("enter alone") << QList<int>{enter} << QList<bool>{false} << false;
        QTest::newRow("a move lights it") << QList<int>{move} << QList<bool>{true} << true;
        QTest::newRow("further moves change nothing")
            << QList<int>{move, move} << QList<bool>{true, false} << true;
        QTest::newRow("leaving darkens it")
            << QList<int>{move, leave} << QList<bool>{true, true} << false;
        QTest::newRow("a leave when dark changes nothing")
            << QList<int>{leave} << QList<bool>{false} << false;
        QTest::newRow("lit again")
            << QList<int>{move, leave, move} << QList<bool>{true, true, true} << true;
    }
    void followsMovesAndLeaves() {
        QFETCH(QList<int>, events);
        QFETCH(QList<bool>, changed);
        QFETCH(bool, hovered);
        HoverTracker tracker;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QPointF at(5, 5);
            // The point is the same for all events, so nothing but the event type can account for
            // a change.
            const QHoverEvent event(static_cast<QEvent::Type>(events[i]), at, at, at);
            QCOMPARE(tracker.follow(&event), changed[i]);
        }
        QCOMPARE(tracker.hovered(), hovered);
    }

    void otherEventsAreIgnored() {
        HoverTracker tracker;
        QHoverEvent move(QEvent::HoverMove, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QVERIFY(tracker.follow(&move));
        // The tracker is lit first, so a paint event that darkened it would show in hovered() too.
        const QEvent paint(QEvent::Paint);
        QVERIFY(!tracker.follow(&paint));
        QVERIFY(tracker.hovered());
    }
};

QTEST_MAIN(TestHoverTracker)
#include "test_hover_tracker.moc"
