// Putting a past turn right from the game screen: the correction mode, the question before
// turns are removed, and the "Correct" buttons of the leg-winner notice and "Match Over!".

#include "screens/game_screen.h"
#include "support/name_samples.h"
#include "support/screen_harness.h"
#include "widgets/turn_list.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

using screen_harness::Harness;

// Plays short matches through a test harness and checks that a booked turn can be given another
// total, with scores, turn order and notices following. A test enters totals, opens a correction
// by a direct call, by tapping a line or from a notice's button, then books or leaves it. The
// outcome is read in two places: the texts the widgets show and the state in h->game. Calls count
// players and turns from 0, while the shown texts count them from 1. The harness is rebuilt for
// each test, so no match carries over.
class TestGameScreenCorrection : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Harness> h;

    GameScreen* screen() const { return h->app->gameScreen(); }
    // Reads the label on the card and not the model, so a card left stale after a correction fails
    // the test even if the game's own score is right.
    QString shownScore(int index) const {
        return h->card(index)->findChild<QLabel*>(QStringLiteral("player_score"))->text();
    }
    QString shown() const { return name_samples::withoutIsolates(h->display()); }
    // The throw passes to the other player after each total: {60, 45, 100} gives player 1 the
    // turns 60 and 100 and player 2 the turn 45. A total that ends a leg opens a notice, so it
    // must come last in its list.
    void enterAll(std::initializer_list<int> totals) {
        for (int total : totals) {
            h->enterScore(QString::number(total));
        }
    }

private slots:
    // Qt Test skips the test function when init() fails, so no test runs on a window that was not
    // exposed.
    void init() {
        h = std::make_unique<Harness>();
        QVERIFY(h->exposed);
    }
    // Frees the harness before the next init(). Without this, the assignment there would build the
    // new harness while the old one was still alive.
    void cleanup() { h.reset(); }

    // Player 2 is to throw while player 1's second turn goes from 100 to 140. The score must come
    // to 501 - 60 - 140 = 301, and player 2 must still be the one to throw afterwards.
    void keyedCorrectionIsBooked() {
        enterAll({60, 45, 100});
        QVERIFY(screen()->beginCorrection(0, 1));
        QCOMPARE(shown(), QStringLiteral("Correct turn 2 of Player 1: 100"));
        QVERIFY(!h->undoButton()->isEnabled());
        h->keyIn(QStringLiteral("140"));
        QCOMPARE(shown(), QStringLiteral("Correct turn 2 of Player 1: 100 \u2192 140"));
        h->click(h->enterButton());

        QVERIFY(!screen()->isCorrecting());
        QCOMPARE(shownScore(0), QStringLiteral("301"));
        QCOMPARE(h->game->matchTurns(0)[1].total, qint64(140));
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QCOMPARE(h->game->currentPlayerIndex(), 1);
        QVERIFY(h->undoButton()->isEnabled());
        QCOMPARE(h->stack->layerCount(), 0);
    }

    // Keys are sent to the window itself, not to a button. Escape must drop the keyed 85 and leave
    // 501 - 45 = 456; the second pass books it with Return and gives 501 - 85 = 416.
    void escapeLeavesTheTurnAsItWas() {
        QVERIFY(h->showActive());
        QWidget* window = h->app.get();
        enterAll({60, 45});
        QVERIFY(screen()->beginCorrection(1, 0));
        QTest::keyClicks(window, QStringLiteral("85"));
        QCOMPARE(shown(), QStringLiteral("Correct turn 1 of Player 2: 45 \u2192 85"));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!screen()->isCorrecting());
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QCOMPARE(shownScore(1), QStringLiteral("456"));

        // Keyed and booked from the keyboard as well.
        QVERIFY(screen()->beginCorrection(1, 0));
        QTest::keyClicks(window, QStringLiteral("85"));
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(shownScore(1), QStringLiteral("416"));
    }

    // 181 is one more than a turn may score, so Enter opens the dialog and books nothing: the
    // correction stays open and the stored turn is still 60.
    void totalOver180StaysInTheCorrection() {
        enterAll({60, 45});
        QVERIFY(screen()->beginCorrection(0, 0));
        h->enterScore(QStringLiteral("181"));
        QCOMPARE(h->dialogName(), QStringLiteral("invalid_score_dialog"));
        QVERIFY(screen()->isCorrecting());
        QCOMPARE(h->game->matchTurns(0)[0].total, qint64(60));
        // Player 1 has a single turn, index 0, so index 5 names no turn and the return value must
        // say so.
        QVERIFY(!screen()->beginCorrection(0, 5));
    }

    // Player 1 has 60, 20 and 5, player 2 has 30 and 40. Turning the 20 into 41 makes 60 + 41 =
    // 101 and ends the leg there, so the 40 and the 5 that followed can't stand.
    void removedTurnsAreAskedForFirst() {
        h->game->setStartingScore(101, 3, 0);
        enterAll({60, 30, 20, 40, 5});
        QVERIFY(screen()->beginCorrection(0, 1));
        h->enterScore(QStringLiteral("41"));
        QCOMPARE(h->dialogName(), QStringLiteral("remove_turns_dialog"));
        QVERIFY(h->dialogTexts().contains(QStringLiteral("2 turns after it will be removed.")));

        // Going back keeps the correction open and the match as it was.
        h->clickDialogButton(QStringLiteral("remove_turns_back_button"));
        // The dialog may still be closing when the click returns, so the layer count is polled
        // until it reaches 0.
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QVERIFY(screen()->isCorrecting());
        QCOMPARE(h->game->matchTurns(0).size(), 3);
        QCOMPARE(shown(), QStringLiteral("Correct turn 2 of Player 1: 20 \u2192 41"));

        // The keyed 41 survived going back, so Enter alone is enough to bring the question up
        // again.
        h->click(h->enterButton());
        QCOMPARE(h->dialogName(), QStringLiteral("remove_turns_dialog"));
        h->clickDialogButton(QStringLiteral("remove_turns_confirm_button"));
        // 41 now finishes the leg: its notice opens, and the two later turns are gone.
        QTRY_COMPARE(h->dialogName(), QStringLiteral("leg_winner_dialog"));
        QCOMPARE(h->game->matchTurns(0).size(), 2);
        QCOMPARE(h->game->matchTurns(1).size(), 1);
        h->clickDialogButton(QStringLiteral("leg_winner_continue_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QCOMPARE(h->game->player1().legsWon, qint64(1));
        // Continue has started the next leg, so the card shows the full 101 and not the 0 that
        // won.
        QCOMPARE(shownScore(0), QStringLiteral("101"));
    }

    // 60 and 41 use up player 1's 101. The winning turn is corrected while the notice still waits
    // for Continue, so the leg must be able to go either way: won after all, or reopened.
    void legWinnerNoticeCorrectsTheWinningTurn() {
        h->game->setStartingScore(101, 3, 0);
        enterAll({60, 30, 41});
        QCOMPARE(h->dialogName(), QStringLiteral("leg_winner_dialog"));
        h->clickDialogButton(QStringLiteral("leg_winner_correct_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QVERIFY(screen()->isCorrecting());
        QCOMPARE(shown(), QStringLiteral("Correct turn 2 of Player 1: 41"));

        // Left: the notice is back, and its Continue goes on as before.
        QVERIFY(h->showActive());
        QTest::keyClick(h->app.get(), Qt::Key_Escape);
        QTRY_COMPARE(h->dialogName(), QStringLiteral("leg_winner_dialog"));
        QVERIFY(!screen()->isCorrecting());
        h->clickDialogButton(QStringLiteral("leg_winner_correct_button"));
        QTRY_VERIFY(screen()->isCorrecting());

        // With 21 the leg is no longer won: 101 - 60 - 21 = 20 is left, no leg is counted and
        // player 2 throws next. That player's 26 then leaves 101 - 30 - 26 = 45.
        h->enterScore(QStringLiteral("21"));
        QCOMPARE(h->stack->layerCount(), 0);
        QCOMPARE(h->game->player1().legsWon, qint64(0));
        QCOMPARE(shownScore(0), QStringLiteral("20"));
        QCOMPARE(h->game->currentPlayerIndex(), 1);
        QVERIFY(!h->game->isTurnPending());
        h->enterScore(QStringLiteral("26"));
        QCOMPARE(shownScore(1), QStringLiteral("45"));
    }

    // The target is one leg here, so the same three totals that won a leg above now win the whole
    // match.
    void matchOverCorrectsTheMatchWinningTurn() {
        h->game->setStartingScore(101, 1, 0);
        enterAll({60, 30, 41});
        QCOMPARE(h->dialogName(), QStringLiteral("match_over_dialog"));
        h->clickDialogButton(QStringLiteral("match_over_correct_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QVERIFY(screen()->isCorrecting());
        // Enter has to work although the match is over, otherwise the correction could not be
        // booked.
        QVERIFY(h->enterButton()->isEnabled());

        QVERIFY(h->showActive());
        QTest::keyClick(h->app.get(), Qt::Key_Escape);
        QTRY_COMPARE(h->dialogName(), QStringLiteral("match_over_dialog"));
        h->clickDialogButton(QStringLiteral("match_over_correct_button"));
        QTRY_VERIFY(screen()->isCorrecting());

        h->enterScore(QStringLiteral("21"));
        QCOMPARE(h->stack->layerCount(), 0);
        QVERIFY(!h->game->isGameOver());
        QCOMPARE(shownScore(0), QStringLiteral("20"));
        QVERIFY(h->enterButton()->isEnabled());
        QVERIFY(h->undoButton()->isEnabled());

        // Won again by a later turn: "Match Over!" as before.
        h->enterScore(QStringLiteral("0"));
        h->enterScore(QStringLiteral("20"));
        QCOMPARE(h->dialogName(), QStringLiteral("match_over_dialog"));
    }

    void tappedLineOpensItsCorrection() {
        h->app->resize(1280, 800);
        enterAll({60, 45, 100});
        auto* list = h->find<TurnList>(QStringLiteral("turn_list_1"));
        QVERIFY(list->isVisible());
        const QRect line = list->lineRect(0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QCOMPARE(shown(), QStringLiteral("Correct turn 1 of Player 1: 60"));
        h->enterScore(QStringLiteral("85"));
        QVERIFY(!screen()->isCorrecting());
        QCOMPARE(shownScore(0), QStringLiteral("316"));
    }

    // The turn being put right is marked on its list, brought into view when the list had
    // scrolled past it, and the mark goes with the correction.
    void correctedTurnIsMarkedOnItsList() {
        h->app->resize(1280, 800);
        for (int turn = 0; turn < 12; ++turn) {
            enterAll({10, 10});
        }
        auto* list = h->find<TurnList>(QStringLiteral("turn_list_1"));
        auto* other = h->find<TurnList>(QStringLiteral("turn_list_2"));
        QVERIFY(list->isVisible());
        // Gives the accessible state and the painted bar as a pair, so a mark that is drawn but
        // not announced, or the reverse, fails the comparison. The bar is sampled at the left
        // edge, halfway down the line.
        const auto marked = [](TurnList* turns, int line) {
            // What a screen reader says of the line, and what the eye sees at its start.
            QAccessibleInterface* item = QAccessible::queryAccessibleInterface(turns)->child(line);
            const QRect rect = turns->lineRect(line);
            const QImage image = turns->viewport()->grab(rect).toImage();
            const bool bar = image.pixelColor(0, image.height() / 2) == QColor(0x81, 0xD4, 0xFA);
            return std::pair<bool, bool>{bool(item->state().selected), bar};
        };
        QVERIFY(!list->viewport()->rect().contains(list->lineRect(0))); // scrolled past it
        QCOMPARE(marked(list, 0), std::pair(false, false));

        QVERIFY(screen()->beginCorrection(0, 0));
        QVERIFY(list->viewport()->rect().contains(list->lineRect(0)));
        QCOMPARE(marked(list, 0), std::pair(true, true));
        QCOMPARE(marked(list, 1), std::pair(false, false));
        QCOMPARE(marked(other, 0), std::pair(false, false));

        // Another turn chosen instead moves the mark, to the other list too.
        QVERIFY(screen()->beginCorrection(1, 0));
        QCOMPARE(marked(list, 0), std::pair(false, false));
        QCOMPARE(marked(other, 0), std::pair(true, true));
        screen()->leaveCorrection();
        QCOMPARE(marked(other, 0), std::pair(false, false));
        // -1 means that no turn is marked.
        QCOMPARE(list->markedTurn(), -1);
        QCOMPARE(other->markedTurn(), -1);
    }

    // Another line chosen while the winning turn is being corrected: leaving still brings
    // the notice back, and the leg can be continued.
    void noticeComesBackAfterAnotherTurnWasChosen() {
        h->game->setStartingScore(101, 3, 0);
        enterAll({60, 30, 41});
        h->clickDialogButton(QStringLiteral("leg_winner_correct_button"));
        QTRY_VERIFY(screen()->isCorrecting());
        QVERIFY(screen()->beginCorrection(1, 0));
        screen()->leaveCorrection();
        QTRY_COMPARE(h->dialogName(), QStringLiteral("leg_winner_dialog"));
        h->clickDialogButton(QStringLiteral("leg_winner_continue_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QCOMPARE(h->game->player1().legsWon, qint64(1));
        QVERIFY(!h->game->isTurnPending());
    }

    void newMatchEndsTheCorrection() {
        enterAll({60, 45});
        QVERIFY(screen()->beginCorrection(0, 0));
        h->choose(QStringLiteral("game_type_game301"));
        QVERIFY(!screen()->isCorrecting());
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output is included after it; without that
// the class has no meta-object code to link.
QTEST_MAIN(TestGameScreenCorrection)
#include "test_game_screen_correction.moc"
