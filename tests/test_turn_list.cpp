// The players' lists of turns: which leg they show and how each line reads, that a turn
// changes only the rows it concerns, and that a line tapped or picked from the keyboard is
// reported as the player's turn of the match, the winning turn of a leg just won included.

#include "screens/game_screen.h"
#include "support/name_samples.h"
#include "support/screen_harness.h"
#include "support/scripted_match.h"
#include "widgets/turn_list.h"

#include <QSignalSpy>
#include <QTest>

using screen_harness::Harness;

namespace {

// Reads the rows through the text given to screen readers, which holds the whole line: total, bust
// or computer, and what is left.
QStringList sentences(const TurnListModel& model) {
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row) {
        lines.append(model.index(row).data(Qt::AccessibleTextRole).toString());
    }
    return lines;
}

// The index is the turn's place among the player's turns of the whole match, which differs from
// the row once a leg has gone before.
QList<int> turnIndexes(const TurnListModel& model) {
    QList<int> indexes;
    for (int row = 0; row < model.rowCount(); ++row) {
        indexes.append(model.index(row).data(TurnListModel::TurnIndexRole).toInt());
    }
    return indexes;
}

// Both players' lists as the game screen fills them.
void fill(const GameState& state, std::array<TurnListModel, 2>& models) {
    // Worked out once for both players, so the two lists show the same leg even when one player
    // has not thrown in it yet.
    const qint64 leg = TurnListModel::legOnBoard(state);
    for (int index : {0, 1}) {
        models[std::size_t(index)].setLeg(state.matchTurns(index),
                                          state.player(index).startingScore, leg);
    }
}

} // namespace

class TestTurnList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }

    void linesOfTheLegOnBoard_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("player1");
        QTest::addColumn<QStringList>("player2");
        QTest::addColumn<QList<int>>("indexes1");

        QTest::newRow("before the first throw")
            << qint64{501} << "" << QStringList{} << QStringList{} << QList<int>{};
        QTest::newRow("a leg in play")
            << qint64{501} << "60 45 100 26"
            << QStringList{"60 scored, 441 left", "100 scored, 341 left"}
            << QStringList{"45 scored, 456 left", "26 scored, 430 left"} << QList<int>{0, 1};
        // 60 leaves 41, so the second 60 is too much: the line names the 60 that was keyed, and
        // player 1 stays on 41.
        QTest::newRow("a bust keeps the keyed total and the score")
            << qint64{101} << "60 0 60 7" << QStringList{"60 scored, 41 left", "Bust, 60 keyed"}
            << QStringList{"0 scored, 101 left", "7 scored, 94 left"} << QList<int>{0, 1};
        // A single "bot" in the script yields two computer turns: one after the 60 and another in
        // answer to the 100. Two 47s take 501 to 454 and 407.
        QTest::newRow("the computer's turns are marked")
            << qint64{501} << "60 bot 100"
            << QStringList{"60 scored, 441 left", "100 scored, 341 left"}
            << QStringList{"Computer: 47 scored, 454 left", "Computer: 47 scored, 407 left"}
            << QList<int>{0, 1};
        QTest::newRow("a won leg stays until the next leg's first throw")
            << qint64{101} << "60 0 41" << QStringList{"60 scored, 41 left", "41 scored, 0 left"}
            << QStringList{"0 scored, 101 left"} << QList<int>{0, 1};
        // Player 2 starts the second leg, so its first throw empties player 1's list while player
        // 2's gets one line.
        QTest::newRow("the next leg's first throw starts the lists afresh")
            << qint64{101} << "60 0 41 20" << QStringList{} << QStringList{"20 scored, 81 left"}
            << QList<int>{};
        QTest::newRow("that throw undone brings the won leg back")
            << qint64{101} << "60 0 41 20 u"
            << QStringList{"60 scored, 41 left", "41 scored, 0 left"}
            << QStringList{"0 scored, 101 left"} << QList<int>{0, 1};
        // Player 1's 60 and 41 of the first leg are turns 0 and 1, so the 50 is turn 2 although it
        // stands in row 0.
        QTest::newRow("the second leg counts on from the match's turns")
            << qint64{101} << "60 0 41 20 50 30" << QStringList{"50 scored, 51 left"}
            << QStringList{"20 scored, 81 left", "30 scored, 51 left"} << QList<int>{2};
        QStringList latest;
        for (int turn = 0; turn < 100; ++turn) {
            latest.append(QStringLiteral("0 scored, 441 left"));
        }
        // 202 turns make 101 for each player. Player 1's 60 is the oldest and drops out, leaving
        // 100 lines of "0 scored, 441 left". The empty index list tells the test to use its other
        // check.
        QTest::newRow("a leg of more turns than any real one keeps its latest 100")
            << qint64{501} << "60 " + QStringLiteral("0 ").repeated(201) << latest
            << QStringList(100, QStringLiteral("0 scored, 501 left")) << QList<int>{};
        QTest::newRow("a rematch empties both lists")
            << qint64{501} << "60 45 rematch" << QStringList{} << QStringList{} << QList<int>{};
    }
    void linesOfTheLegOnBoard() {
        QFETCH(qint64, start);
        QFETCH(QString, script);
        QFETCH(QStringList, player1);
        QFETCH(QStringList, player2);
        QFETCH(QList<int>, indexes1);
        GameState state;
        FakeViewContext context;
        prepareQuickMatch(state, context);
        // More than one leg to win, so that a won leg does not end the match and a next one can
        // begin.
        state.setStartingScore(start, 3, 0);
        playScript(state, context, script);
        QVERIFY(!QTest::currentTestFailed());

        std::array<TurnListModel, 2> models;
        fill(state, models);
        QCOMPARE(sentences(models[0]), player1);
        QCOMPARE(sentences(models[1]), player2);
        // No indexes beside expected lines marks the row with 100 lines. An empty list of lines
        // still goes through the plain comparison, where no indexes are right.
        if (!indexes1.isEmpty() || player1.isEmpty()) {
            QCOMPARE(turnIndexes(models[0]), indexes1);
        } else {
            // Player 1 has 101 turns there, so the first line kept must be turn 1.
            QCOMPARE(turnIndexes(models[0]).first(), state.matchTurns(0).size() - 100);
        }
        for (int index : {0, 1}) {
            const TurnListModel& model = models[std::size_t(index)];
            for (int row = 0; row < model.rowCount(); ++row) {
                // Follows the index back to the match's own record, so a line that reads well but
                // points at the wrong turn is caught by its total or bust mark.
                const TurnRecord& turn = state.matchTurns(index).at(turnIndexes(model).at(row));
                QCOMPARE(model.index(row).data().toString(), QString::number(turn.total));
                QCOMPARE(model.index(row).data(TurnListModel::BustRole).toBool(), turn.bust);
            }
        }
    }

    // The list follows the match by rows: a turn adds its row, an undo takes it away, and
    // a redraw with nothing new touches none, so that a turn repaints one line.
    void aTurnChangesOnlyItsOwnRow() {
        GameState state;
        FakeViewContext context;
        prepareQuickMatch(state, context);
        playScript(state, context, QStringLiteral("60 45 100"));
        std::array<TurnListModel, 2> models;
        fill(state, models);
        TurnListModel& model = models[0];
        // The spies are set up after the first fill, so they count what the later turns cause and
        // not the first rows.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // setLeg() returns false when the list already shows these turns.
        QVERIFY(!model.setLeg(state.matchTurns(0), 501, TurnListModel::legOnBoard(state)));
        playScript(state, context, QStringLiteral("26 140"));
        fill(state, models);
        // Player 2's 26 leaves this list alone; player 1's 140 becomes its third line. The signal
        // carries parent, first and last row, so arguments 1 and 2 are both row 2.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 2);
        QCOMPARE(inserted.first().at(2).toInt(), 2);
        // Takes back the 140, the last throw, so row 2 goes again and the two older lines stay.
        state.undoLastThrow();
        fill(state, models);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 2);
        // A list rebuilt from scratch could end with the same lines, but it would show up here as
        // a reset.
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(sentences(model), (QStringList{"60 scored, 441 left", "100 scored, 341 left"}));
    }

    // A tap reports the line's turn and leaves the keys with the keypad.
    void aTappedLineIsReported() {
        Harness h;
        QVERIFY(h.exposed);
        QVERIFY(h.showActive());
        // A window in which the lists are open without a tap on their toggle, as
        // listsFoldBehindOneTap() checks.
        h.app->resize(1280, 800);
        QSignalSpy chosen(h.app->gameScreen(), &GameScreen::turnChosen);
        for (const char* total : {"60", "45", "100", "26"}) {
            h.enterScore(QString::fromLatin1(total));
        }
        // Player 1's 100 and player 2's 45. In the first leg a row and the turn's index are the
        // same number, so one value serves for both.
        for (auto [player, row] : {std::pair{0, 1}, std::pair{1, 0}}) {
            auto* list = h.find<TurnList>(QStringLiteral("turn_list_%1").arg(player + 1));
            QVERIFY(list->isVisible());
            // visualRect() is in the viewport's coordinates, so the click goes to the viewport and
            // not to the list. A line outside it could not be tapped.
            const QRect line = list->visualRect(list->model()->index(row, 0));
            QVERIFY(list->viewport()->rect().contains(line));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
            // Taking the signal out leaves the spy empty for the next tap, so a second report from
            // the same tap would be caught.
            QCOMPARE(chosen.takeFirst(), (QVariantList{player, row}));
            QVERIFY(!list->hasFocus());
        }
        // The last line tapped is the turn being corrected.
        QTest::keyClicks(h.app.get(), QStringLiteral("5"));
        // The text counts from 1, so player 1, turn 0 reads as turn 1 of Player 2. The digit typed
        // after the tap has reached the keypad, not the list.
        QCOMPARE(name_samples::withoutIsolates(h.display()),
                 QStringLiteral("Correct turn 1 of Player 2: 45 \u2192 5"));
        QVERIFY(chosen.isEmpty());
    }

    // Reached with Tab, the list starts at the newest line; Up and Down move, Enter picks
    // the line (and enters no score), and the keys go back to the page for the total.
    void theKeyboardPicksALine() {
        Harness h;
        QVERIFY(h.exposed);
        QVERIFY(h.showActive());
        h.app->resize(1280, 800);
        QSignalSpy chosen(h.app->gameScreen(), &GameScreen::turnChosen);
        for (const char* total : {"60", "45", "100", "26", "140"}) {
            h.enterScore(QString::fromLatin1(total));
        }
        // Typed but not entered: picking a line must discard this 7 and not score it.
        QTest::keyClicks(h.app.get(), QStringLiteral("7"));
        auto* list = h.find<TurnList>(QStringLiteral("turn_list_1"));
        int presses = 0;
        // Sends Tab to whatever has the focus at the time. The limit of 20 makes an unreachable
        // list fail below instead of looping for ever.
        while (QApplication::focusWidget() != list && presses++ < 20) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(list->hasFocus());
        // Player 1 has 60, 100 and 140, so the newest line is row 2.
        QCOMPARE(list->currentIndex().row(), 2);
        // Two up and one down lead from row 2 over 1 and 0 back to 1, so both directions are
        // tested before Enter.
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first(), (QVariantList{0, 1}));
        QCOMPARE(h.game->matchTurns(0).size(), 3);
        // The line picked opens its correction, in place of the total keyed before.
        QCOMPARE(name_samples::withoutIsolates(h.display()),
                 QStringLiteral("Correct turn 2 of Player 1: 100"));
        QCOMPARE(QApplication::focusWidget(), h.app->gameScreen());
    }

    // After a leg is won, the notice closed, the lists keep the leg, and the winning turn
    // can be tapped until the next leg's first throw.
    void theWinningTurnCanBeTappedAfterTheLeg() {
        Harness h;
        QVERIFY(h.exposed);
        h.app->resize(1280, 800);
        h.game->setStartingScore(101, 3, 0);
        QSignalSpy chosen(h.app->gameScreen(), &GameScreen::turnChosen);
        for (const char* total : {"60", "0", "41"}) {
            h.enterScore(QString::fromLatin1(total));
        }
        QCOMPARE(h.dialogName(), QStringLiteral("leg_winner_dialog"));
        h.clickDialogButton(QStringLiteral("leg_winner_continue_button"));
        // Closing the notice may take some turns of the event loop, so this waits until the layer
        // is gone.
        QTRY_COMPARE(h.stack->layerCount(), 0);
        // The score already stands at 101 for the next leg while the list still shows the leg just
        // won: the two change at different moments.
        QCOMPARE(h.game->player1().score, qint64{101});
        auto* list = h.find<TurnList>(QStringLiteral("turn_list_1"));
        QCOMPARE(sentences(list->turns()),
                 (QStringList{"60 scored, 41 left", "41 scored, 0 left"}));
        const QRect winning = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, winning.center());
        QCOMPARE(chosen.takeFirst(), (QVariantList{0, 1}));

        // Put right, the finish was 20: the leg is open again, from 21.
        h.enterScore(QStringLiteral("20"));
        // 60 left 41, and 20 in place of the 41 leaves 21. The leg is no longer won, so it comes
        // off player 1's count.
        QCOMPARE(sentences(list->turns()),
                 (QStringList{"60 scored, 41 left", "20 scored, 21 left"}));
        QCOMPARE(h.game->player1().legsWon, qint64{0});
        // Player 1's corrected turn still counts as thrown, so player 2 is next.
        QCOMPARE(h.game->currentPlayerIndex(), 1);
    }

    // The lists are shown where the cards have room beside their lines, folded in smaller
    // windows; one tap on either toggle shows or folds both, and the window's size no
    // longer decides after that.
    void listsFoldBehindOneTap_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("shown");
        QTest::newRow("800x480") << QSize(800, 480) << false;
        QTest::newRow("1024x600") << QSize(1024, 600) << false;
        // As wide as the next row's window but 80 pixels lower, and folded: height decides as well
        // as width.
        QTest::newRow("1280x720") << QSize(1280, 720) << false;
        QTest::newRow("1280x800") << QSize(1280, 800) << true;
        QTest::newRow("1366x768") << QSize(1366, 768) << true;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << true;
    }
    void listsFoldBehindOneTap() {
        QFETCH(QSize, window);
        QFETCH(bool, shown);
        Harness h;
        QVERIFY(h.exposed);
        h.app->resize(window);
        // Proves that the window took the size asked for and was not held to a larger minimum,
        // which would test another case.
        QCOMPARE(h.app->size(), window);
        const auto lists = [&h] {
            return QList<bool>{h.find<TurnList>(QStringLiteral("turn_list_1"))->isVisible(),
                               h.find<TurnList>(QStringLiteral("turn_list_2"))->isVisible()};
        };
        QCOMPARE(lists(), (QList<bool>{shown, shown}));
        // The toggle on player 2's card is used first and the one on player 1's card later, so
        // both are seen to act on the two lists together.
        auto* toggle = h.card(1)->findChild<QAbstractButton*>(QStringLiteral("turn_list_toggle"));
        QVERIFY(toggle->isVisible());
        QCOMPARE(toggle->isChecked(), shown);
        h.click(toggle);
        QCOMPARE(lists(), (QList<bool>{!shown, !shown}));
        // The tip names what the next tap will do, the opposite of the present state.
        QCOMPARE(toggle->toolTip(),
                 shown ? QStringLiteral("Show turns") : QStringLiteral("Hide turns"));
        // A list folded by hand at 1280x800 stays folded at 1480x1000, though that window has more
        // room than one that opens it by itself.
        h.app->resize(window.width() + 200, window.height() + 200);
        QCOMPARE(lists(), (QList<bool>{!shown, !shown}));
        h.click(h.card(0)->findChild<QAbstractButton*>(QStringLiteral("turn_list_toggle")));
        QCOMPARE(lists(), (QList<bool>{shown, shown}));
    }
};

QTEST_MAIN(TestTurnList)
#include "test_turn_list.moc"
