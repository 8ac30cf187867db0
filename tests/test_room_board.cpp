// The scoreboard for the room on a second screen, with the offscreen platform given two
// screens (tests/data/two_screens.json) and its screens plugged and unplugged while the
// application runs.

#include "models/checkout.h"
#include "screens/app_language.h"
#include "screens/game_screen.h"
#include "screens/my_app.h"
#include "screens/room_board.h"
#include "screens/room_board_keeper.h"
#include "screens/room_label.h"
#include "screens/room_panel.h"
#include "support/pixel.h"
#include "support/screen_harness.h"

#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <qpa/qplatformnativeinterface.h>

using screen_harness::Harness;

namespace {

// The main screen covers x 0 to 1279 and the room's starts at 1280, so the two lie side by side
// without overlapping and a window's screen is unambiguous.
const QJsonObject kMainScreen{
    {"name", "main"}, {"x", 0}, {"y", 0}, {"width", 1280}, {"height", 800}};
const QJsonObject kRoomScreen{
    {"name", "room"}, {"x", 1280}, {"y", 0}, {"width", 1920}, {"height", 1080}};
// Has the very rectangle of kRoomScreen and differs from it in name alone, so a test that swaps
// the two shows whether a screen is told by its name or by its geometry.
const QJsonObject kOtherScreen{
    {"name", "tv"}, {"x", 1280}, {"y", 0}, {"width", 1920}, {"height", 1080}};

// Plugs and unplugs screens as cables would, through the offscreen platform's own hook for
// changing its screens while running.
bool connectScreens(const QJsonArray& screens) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    // The hook is looked up by a string and comes back as an untyped pointer. The cast must match
    // the hook's real signature, because the compiler cannot check it.
    auto* configure = reinterpret_cast<SetConfiguration>(
        native->nativeResourceForIntegration("setConfiguration"));
    // A platform that does not know the resource name gives null. Returning false turns that into
    // a failed check in the calling test instead of a call through a null pointer.
    if (configure == nullptr) {
        return false;
    }
    // The list is the complete set of screens wanted, not a change to it: a connected screen that
    // is left out is unplugged.
    configure(QJsonObject{{"screens", screens}}, native);
    // Lets what the change has queued run before returning, since callers look at the board and
    // the menu on the very next line.
    QCoreApplication::processEvents();
    // Compares the number of screens, not their names; a test that depends on which screen is
    // which asks for the name itself.
    return QGuiApplication::screens().size() == screens.size();
}

// Looks a screen up by name because its place in the list depends on what was plugged in when.
// Gives null for a screen that is not connected.
QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return nullptr;
}

// Whether the overflow menu lists "Board on Second Screen".
bool offered(const QWidget* window) {
    // Both lookups go by object name through all descendants of the window, and either may come
    // back null.
    auto* menu = window->findChild<QMenu*>(QStringLiteral("more_options_menu"));
    auto* entry = window->findChild<QAction*>(QStringLiteral("more_options_room_board"));
    // The action exists even while it is not offered, so finding it proves nothing; what counts is
    // whether the menu currently holds it. The text comparison expects the English interface.
    return menu != nullptr && entry != nullptr && menu->actions().contains(entry) &&
           entry->text() == QLatin1String("Board on Second Screen");
}

// The top-level windows a person sees.
QStringList shownWindows() {
    QStringList names;
    // Qt's list of top-level widgets also has hidden ones and popup menus in it, so both are left
    // out here.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !widget->inherits("QMenu")) {
            names.append(widget->objectName());
        }
    }
    // Qt promises no order for the list, so it is sorted; expected lists must be alphabetical,
    // "main_window" before "room_board".
    names.sort();
    return names;
}

// A missing label gives a text such as "<no room_name_1>", so a failed comparison names the label
// instead of the test crashing on a null pointer.
QString text(const QWidget* board, const QString& name) {
    auto* label = board->findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// isVisibleTo asks whether the widget would show once the board does, so the answer is also right
// for a board that has not been exposed yet. A missing widget counts as not shown.
bool shown(const QWidget* board, const QString& name) {
    auto* widget = board->findChild<QWidget*>(name);
    return widget != nullptr && widget->isVisibleTo(board);
}

// The turns of one player that the board lists, "total/left", a computer's turn marked "*".
QStringList turnRows(const QWidget* board, int player) {
    QStringList rows;
    // Rows are counted from 1, as are players in the label names: player 2's first total is
    // "room_turn_total_2_1". The first hidden row ends the list, so a row shown after a gap would
    // not be reported.
    for (int row = 1; row <= RoomPanel::kMaxTurnRows; ++row) {
        const QString at = QStringLiteral("%1_%2").arg(player).arg(row);
        if (!shown(board, QStringLiteral("room_turn_total_") + at)) {
            break;
        }
        // A person's 60 that leaves 41 reads "60/41"; a computer's 45 that leaves 456 reads
        // "*45/456".
        rows.append((shown(board, QStringLiteral("room_turn_robot_") + at) ? QStringLiteral("*")
                                                                           : QString()) +
                    text(board, QStringLiteral("room_turn_total_") + at) + QLatin1Char('/') +
                    text(board, QStringLiteral("room_turn_left_") + at));
    }
    return rows;
}

// A panel's top edge, where the outline marks the player to throw.
QRgb panelEdge(RoomPanel* panel) {
    return pixel(panel, QPoint(panel->width() / 2, 1)).rgba();
}

// A panel's background, beside its top edge where nothing is written.
QRgb panelBackground(RoomPanel* panel) {
    // The depth grows with the panel, 18 pixels for one 1080 high. The point has to lie below the
    // outline and above the first text, or the colour read is not the background.
    return pixel(panel, QPoint(panel->width() / 2, panel->height() / 60)).rgba();
}

// Counts the paints of each top-level window.
class PaintCount : public QObject {
public:
    // Keyed by the window's object name, so paints of child widgets add to the count of the window
    // they sit in.
    QHash<QString, int> byWindow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Installed on the application, the filter sees events of objects that are not widgets
        // too, so the type check has to come before the static_cast.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            byWindow[static_cast<QWidget*>(watched)->window()->objectName()] += 1;
        }
        // False passes the event on to its receiver. True would swallow it, and the windows would
        // not be painted at all.
        return false;
    }
};

// The smallest rectangle holding every pixel that is not the background.
QRect ink(const QImage& image, QRgb background) {
    // Starts as a null rectangle, and uniting a null rectangle with another gives the other. An
    // image of nothing but background therefore returns an empty box, which the caller must rule
    // out.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The match is exact, so the half-blended pixels at the edge of a glyph count as ink
            // as well.
            if (image.pixel(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() before each and a function
// ending in _data supplying the rows of its namesake. Most cases build a Harness, open the board
// from the menu, play through the main window and read the board's labels by object name. The
// screens belong to the whole process, so a case inherits what the one before it left plugged in
// until init() puts them right.
class TestRoomBoard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(screen_harness::kUserFolders.isValid());
        // Runs once, before any window exists. The cases that measure glyphs and check the font
        // family need the application's own fonts loaded.
        theme::loadFonts();
    }

    // Every case starts with the main screen first (the primary one) and the room's beside it.
    void init() {
        // A case may end with the room's screen as the only one, and that one is then primary;
        // plugging the main screen in again would merely add it behind. So all three are connected
        // first, which keeps whichever screen is left in place, and then the others go, which
        // leaves "main" alone and primary.
        if (QGuiApplication::primaryScreen()->name() != QLatin1String("main")) {
            QVERIFY(connectScreens({kMainScreen, kRoomScreen, kOtherScreen}));
            QVERIFY(connectScreens({kMainScreen}));
        }
        QVERIFY2(connectScreens({kMainScreen, kRoomScreen}), "two offscreen screens");
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("main"));
    }

    void offeredOnlyWithASecondScreen() {
        QVERIFY(connectScreens({kMainScreen}));
        // Built while one screen is connected, so the start of the application is covered here and
        // plugging in a second screen while it runs is covered further down.
        Harness h;
        QVERIFY(h.exposed);
        // The same action object is kept while screens come and go, so this pointer stays good for
        // the checks after the second screen is plugged in.
        QAction* entry = h.action(QStringLiteral("more_options_room_board"));
        QVERIFY(entry != nullptr);
        QVERIFY(!offered(h.app.get()));
        QCOMPARE(shownWindows(), QStringList{QStringLiteral("main_window")});

        QVERIFY(connectScreens({kMainScreen, kRoomScreen}));
        QVERIFY(offered(h.app.get()));
        QVERIFY(!entry->isChecked());
        // Offered, not opened: the main window stays the only window until it is chosen.
        QCOMPARE(shownWindows(), QStringList{QStringLiteral("main_window")});

        QVERIFY(connectScreens({kMainScreen}));
        QVERIFY(!offered(h.app.get()));
    }

    void opensFullScreenOnTheOtherScreen() {
        Harness h;
        QVERIFY(h.exposed);
        // The case rests on this: the board goes to the screen the main window is not on, so
        // "room" is the right answer only if the main window starts on "main".
        QCOMPARE(h.app->screen()->name(), QStringLiteral("main"));
        h.choose(QStringLiteral("more_options_room_board"));

        // board() is null while the board is closed, so it has to be asked for after the menu
        // entry was chosen.
        RoomBoard* board = h.app->roomBoard()->board();
        QVERIFY(board != nullptr);
        // The window's geometry and state are settled once it is exposed; they are compared only
        // after that.
        QVERIFY(QTest::qWaitForWindowExposed(board));
        QCOMPARE(board->screen()->name(), QStringLiteral("room"));
        QVERIFY(board->isFullScreen());
        QCOMPARE(board->geometry(), screenNamed(QStringLiteral("room"))->geometry());
        QVERIFY(h.marked(QStringLiteral("more_options_room_board")));
        QCOMPARE(shownWindows(),
                 (QStringList{QStringLiteral("main_window"), QStringLiteral("room_board")}));
        // The main window stays where it was and keeps the keyboard.
        QCOMPARE(h.app->screen()->name(), QStringLiteral("main"));
        QCOMPARE(board->focusPolicy(), Qt::NoFocus);

        // Chosen again, it closes.
        h.choose(QStringLiteral("more_options_room_board"));
        // Asked for afresh, because the pointer taken above must not be used once the board has
        // closed.
        QVERIFY(h.app->roomBoard()->board() == nullptr);
        QVERIFY(!h.marked(QStringLiteral("more_options_room_board")));
        QCOMPARE(shownWindows(), QStringList{QStringLiteral("main_window")});
    }

    // One match at 101 runs through the whole case. Player 1 scores 60 and has 41 left, player 2
    // busts with 150, and player 1 scores 20, takes it back and finishes with 41. Player 2 then
    // opens the next leg with 26, which leaves 75.
    void followsTheMatch() {
        Harness h;
        QVERIFY(h.exposed);
        h.choose(QStringLiteral("game_type_game101"));
        h.choose(QStringLiteral("more_options_room_board"));
        RoomBoard* board = h.app->roomBoard()->board();
        QVERIFY(board != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(board));
        QCOMPARE(text(board, "room_name_1"), QStringLiteral("Player 1"));
        QCOMPARE(text(board, "room_name_2"), QStringLiteral("Player 2"));
        QCOMPARE(text(board, "room_score_1"), QStringLiteral("101"));
        QCOMPARE(text(board, "room_legs_1"), QStringLiteral("Legs: 0"));
        // Panels are counted from 0 while label names count from 1, so panel(0) belongs with
        // "room_marker_1".
        QVERIFY(board->panel(0)->isCurrent());
        QVERIFY(shown(board, "room_marker_1"));
        QVERIFY(!shown(board, "room_marker_2"));

        // A turn: the board has it as soon as the main window does, and both paint in the
        // same pass of the event loop.
        QCoreApplication::sendPostedEvents();
        // Works off paints still queued from opening the window, so that the counts below come
        // from the turn alone.
        QCoreApplication::processEvents();
        PaintCount paints;
        qApp->installEventFilter(&paints);
        h.enterScore(QStringLiteral("60"));
        // Read before any event is processed: the board's text has to change within the call that
        // enters the score, not on a later pass.
        QCOMPARE(text(board, "room_score_1"), QStringLiteral("41"));
        // Delivers what is already posted and does not wait for timers or later passes. If the
        // board scheduled its paint by a detour, its count would still be 0 here.
        QCoreApplication::sendPostedEvents();
        qApp->removeEventFilter(&paints);
        QVERIFY(paints.byWindow.value(QStringLiteral("main_window")) > 0);
        QVERIFY(paints.byWindow.value(QStringLiteral("room_board")) > 0);

        QCOMPARE(text(board, "room_route_1"), getCheckout(41));
        // Without this, two empty texts would satisfy the comparison above.
        QVERIFY(!text(board, "room_route_1").isEmpty());
        QCOMPARE(turnRows(board, 1), QStringList{QStringLiteral("60/41")});
        QVERIFY(board->panel(1)->isCurrent());
        QVERIFY(shown(board, "room_marker_2"));
        // The outline alone tells the players apart: the one to throw has the accent colour at the
        // edge, the other's edge has the background colour, and both backgrounds stay the same.
        QCOMPARE(panelEdge(board->panel(1)), theme::kAccent);
        QCOMPARE(panelEdge(board->panel(0)), theme::kBlueGrey900);
        QCOMPARE(panelBackground(board->panel(1)), theme::kBlueGrey900);
        QCOMPARE(panelBackground(board->panel(0)), theme::kBlueGrey900);

        // A bust: booked as 0 after its pause, the keyed total shown as "Bust".
        h.enterScore(QStringLiteral("150"));
        // 150 from 101 would go below 0. The turn is booked after the bust pause, so the row has
        // to be waited for, and the points left stay at 101.
        QTRY_COMPARE(turnRows(board, 2), QStringList{QStringLiteral("Bust/101")});
        QCOMPARE(text(board, "room_score_2"), QStringLiteral("101"));
        QCOMPARE(
            board->findChild<QLabel*>("room_turn_total_2_1")->palette().color(QPalette::WindowText),
            QColor::fromRgba(theme::kRedAccent));
        QVERIFY(board->panel(0)->isCurrent());

        // A turn taken back.
        h.enterScore(QStringLiteral("20"));
        // 41 less 20 leaves 21. Undo must remove that row, give the 20 points back and return the
        // throw to player 1.
        QCOMPARE(turnRows(board, 1), (QStringList{"60/41", "20/21"}));
        h.click(h.undoButton());
        QCOMPARE(turnRows(board, 1), QStringList{QStringLiteral("60/41")});
        QCOMPARE(text(board, "room_score_1"), QStringLiteral("41"));
        QVERIFY(board->panel(0)->isCurrent());

        // A finish: on the board while the leg-winner notice is up, painted with the game
        // screen; the next leg starts with the leg counted.
        paints.byWindow.clear();
        // The counts were cleared just before, as those left from the first turn would satisfy the
        // checks below at once.
        qApp->installEventFilter(&paints);
        h.enterScore(QStringLiteral("41"));
        // The notice is up as soon as the score is entered, so what follows describes the board
        // while the notice still waits for Continue.
        QCOMPARE(h.dialogName(), QStringLiteral("leg_winner_dialog"));
        QCoreApplication::sendPostedEvents();
        qApp->removeEventFilter(&paints);
        QVERIFY(paints.byWindow.value(QStringLiteral("main_window")) > 0);
        QVERIFY(paints.byWindow.value(QStringLiteral("room_board")) > 0);
        QCOMPARE(text(h.card(0), "player_score"), QStringLiteral("0"));
        QCOMPARE(text(board, "room_score_1"), QStringLiteral("0"));
        QCOMPARE(turnRows(board, 1), (QStringList{"60/41", "41/0"}));
        // The leg is counted while the notice is open, although the scores go back to 101 only
        // after Continue.
        QCOMPARE(text(board, "room_legs_1"), QStringLiteral("Legs: 1"));
        QCOMPARE(turnRows(board, 2), QStringList{QStringLiteral("Bust/101")});
        h.clickDialogButton(QStringLiteral("leg_winner_continue_button"));
        QTRY_VERIFY(h.dialogName().isEmpty());
        QCOMPARE(text(board, "room_legs_1"), QStringLiteral("Legs: 1"));
        QCOMPARE(text(board, "room_legs_2"), QStringLiteral("Legs: 0"));
        QCOMPARE(text(board, "room_score_1"), QStringLiteral("101"));
        QCOMPARE(text(board, "room_score_2"), QStringLiteral("101"));
        // The won leg stays listed until the next leg's first throw, as on the game screen.
        QCOMPARE(turnRows(board, 1), (QStringList{"60/41", "41/0"}));
        // Player 1 threw first in the leg just won, so player 2 opens this one.
        QVERIFY(board->panel(1)->isCurrent());
        h.enterScore(QStringLiteral("26"));
        QCOMPARE(turnRows(board, 2), QStringList{QStringLiteral("26/75")});
        // The first turn of the new leg clears the old rows on both panels, also for the player
        // who has not thrown yet.
        QCOMPARE(turnRows(board, 1), QStringList());
    }

    // The room reads the chosen language at once, the match unchanged, and English again
    // after.
    void followsTheLanguage_data() {
        // Both rows describe the same position, a best of 3 sets after one turn of 60. Besides the
        // words, the decimal sign changes: 60.00 becomes 60,00.
        QTest::addColumn<app_language::Language>("language");
        QTest::addColumn<QString>("legs");
        QTest::addColumn<QString>("average");
        QTest::newRow("German") << app_language::Language::german
                                << QStringLiteral("Sets: 0/2   Legs: 0/3")
                                << QStringLiteral("Ø: 60,00");
        QTest::newRow("Dutch") << app_language::Language::dutch
                               << QStringLiteral("Sets: 0/2   Legs: 0/3")
                               << QStringLiteral("Gem.: 60,00");
    }
    void followsTheLanguage() {
        QFETCH(app_language::Language, language);
        QFETCH(QString, legs);
        QFETCH(QString, average);
        Harness h;
        QVERIFY(h.exposed);
        // Best of 3 sets needs 2 sets of 3 legs each, hence "0/2" and "0/3" in the expected texts.
        h.choose(QStringLiteral("match_format_bestOf3Sets"));
        h.choose(QStringLiteral("more_options_room_board"));
        RoomBoard* board = h.app->roomBoard()->board();
        QVERIFY(board != nullptr);
        h.enterScore(QStringLiteral("60"));
        QCOMPARE(text(board, "room_legs_1"), QStringLiteral("Sts: 0/2   Lgs: 0/3"));
        QCOMPARE(text(board, "room_average_1"), QStringLiteral("Avg: 60.00"));

        QVERIFY(app_language::apply(language));
        // The labels are waited for after a change of language. Once the first has changed, the
        // average is compared without waiting, so both must change together.
        QTRY_COMPARE(text(board, "room_legs_1"), legs);
        QCOMPARE(text(board, "room_average_1"), average);
        QCOMPARE(text(board, "room_score_1"), QStringLiteral("441"));
        QCOMPARE(turnRows(board, 1), QStringList{QStringLiteral("60/441")});

        // The language holds for the whole application, so going back to English also gives the
        // later cases the texts they expect.
        QVERIFY(app_language::apply(app_language::Language::english));
        QTRY_COMPARE(text(board, "room_legs_1"), QStringLiteral("Sts: 0/2   Lgs: 0/3"));
        QCOMPARE(text(board, "room_average_1"), QStringLiteral("Avg: 60.00"));
    }

    void showsTheMatchFinish() {
        Harness h;
        QVERIFY(h.exposed);
        h.choose(QStringLiteral("game_type_game101"));
        // One leg and no sets: the first leg won decides the match, and the label shows the target
        // as "0 / 1". Player 1 goes from 101 to 41 to 0, with player 2 on 81 in between.
        h.customize(QStringLiteral("1"), QStringLiteral("0"));
        h.choose(QStringLiteral("more_options_room_board"));
        RoomBoard* board = h.app->roomBoard()->board();
        QVERIFY(board != nullptr);
        QCOMPARE(text(board, "room_legs_1"), QStringLiteral("Legs: 0 / 1"));
        h.enterScore(QStringLiteral("60"));
        h.enterScore(QStringLiteral("20"));
        h.enterScore(QStringLiteral("41"));
        QTRY_COMPARE(h.dialogName(), QStringLiteral("match_over_dialog"));
        // The winning leg stays on the board, its finish last; nobody is to throw.
        QCOMPARE(turnRows(board, 1), (QStringList{"60/41", "41/0"}));
        QCOMPARE(turnRows(board, 2), QStringList{QStringLiteral("20/81")});
        QCOMPARE(text(board, "room_score_1"), QStringLiteral("0"));
        QCOMPARE(text(board, "room_legs_1"), QStringLiteral("Legs: 1 / 1"));
        // With the match decided, neither panel may keep its outline or its marker, unlike after a
        // leg, when the next player is marked.
        QVERIFY(!board->panel(0)->isCurrent());
        QVERIFY(!board->panel(1)->isCurrent());
        QVERIFY(!shown(board, "room_marker_1"));
        QVERIFY(!shown(board, "room_marker_2"));
    }

    // A past turn put right: the board shows the match as worked out again.
    void followsACorrection() {
        Harness h;
        QVERIFY(h.exposed);
        h.choose(QStringLiteral("more_options_room_board"));
        RoomBoard* board = h.app->roomBoard()->board();
        QVERIFY(board != nullptr);
        h.enterScore(QStringLiteral("60"));
        h.enterScore(QStringLiteral("45"));
        h.enterScore(QStringLiteral("81"));
        QCOMPARE(turnRows(board, 1), (QStringList{"60/441", "81/360"}));
        // Player 0's turn 0 becomes 100. Both later remainders of that player follow, 501 - 100 =
        // 401 and 401 - 81 = 320, while player 2's 456 and the player to throw stay as they were.
        QVERIFY(h.game->correctTurn(h.app->gameScreen(), 0, 0, 100));
        QCOMPARE(turnRows(board, 1), (QStringList{"100/401", "81/320"}));
        QCOMPARE(text(board, "room_score_1"), QStringLiteral("320"));
        QCOMPARE(turnRows(board, 2), QStringList{QStringLiteral("45/456")});
        QVERIFY(board->panel(1)->isCurrent());
    }

    void marksTheComputersTurns() {
        Harness h;
        QVERIFY(h.exposed);
        h.choose(QStringLiteral("more_options_room_board"));
        RoomBoard* board = h.app->roomBoard()->board();
        QVERIFY(board != nullptr);
        // The button opens the choice of level; the computer plays as player 2 once a level is
        // chosen.
        h.click(h.find(QStringLiteral("toggle_bot_button")));
        h.chooseLevel(BotMode::professional);
        QVERIFY(shown(board, "room_robot_2"));
        QVERIFY(!shown(board, "room_robot_1"));
        h.enterScore(QStringLiteral("45"));
        QCOMPARE(turnRows(board, 1), QStringList{QStringLiteral("45/456")});
        // The computer throws by itself after player 1's turn, so its row is waited for. Its total
        // is not known beforehand, and only the mark in front is checked.
        QTRY_COMPARE(turnRows(board, 2).size(), 1);
        QVERIFY(turnRows(board, 2).constFirst().startsWith(QLatin1Char('*')));
        QVERIFY(!turnRows(board, 1).constFirst().startsWith(QLatin1Char('*')));
    }

    void closesWithItsScreenAndOpensAgainWhenChosen() {
        Harness h;
        QVERIFY(h.exposed);
        h.choose(QStringLiteral("more_options_room_board"));
        QVERIFY(h.app->roomBoard()->board() != nullptr);

        QVERIFY(connectScreens({kMainScreen}));
        // Checked straight after the unplugging, so the board must be gone by the time the screen
        // change has been processed.
        QVERIFY(h.app->roomBoard()->board() == nullptr);
        QCOMPARE(shownWindows(), QStringList{QStringLiteral("main_window")});
        QAction* entry = h.action(QStringLiteral("more_options_room_board"));
        QVERIFY(!offered(h.app.get()));
        QVERIFY(!entry->isChecked());
        // The match goes on in the main window.
        h.enterScore(QStringLiteral("100"));
        // 501 - 100 = 401, thrown while there is no board. The same number is looked for on the
        // new board at the end.
        QCOMPARE(h.game->player1().score, 401);

        // Plugged in again, it is offered but waits to be chosen.
        QVERIFY(connectScreens({kMainScreen, kRoomScreen}));
        QVERIFY(offered(h.app.get()));
        QVERIFY(!entry->isChecked());
        QVERIFY(h.app->roomBoard()->board() == nullptr);
        h.choose(QStringLiteral("more_options_room_board"));
        RoomBoard* board = h.app->roomBoard()->board();
        QVERIFY(board != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(board));
        QCOMPARE(board->screen()->name(), QStringLiteral("room"));
        QVERIFY(board->isFullScreen());
        // A board opened in mid-match has to fill itself from the match so far and not wait for
        // the next change, as this turn was thrown before it existed.
        QCOMPARE(text(board, "room_score_1"), QStringLiteral("401"));
        QCOMPARE(turnRows(board, 1), QStringList{QStringLiteral("100/401")});
    }

    // The main window's screen unplugged: the main window moves to the one screen left and
    // the board must not cover it.
    void closesWhenTheMainWindowsScreenGoes() {
        Harness h;
        QVERIFY(h.exposed);
        h.choose(QStringLiteral("more_options_room_board"));
        QVERIFY(h.app->roomBoard()->board() != nullptr);
        // Leaves the room's screen as the only and primary one, the state from which init() has to
        // bring the main screen back for the next case.
        QVERIFY(connectScreens({kRoomScreen}));
        QVERIFY(h.app->roomBoard()->board() == nullptr);
        QCOMPARE(h.app->screen()->name(), QStringLiteral("room"));
        QCOMPARE(shownWindows(), QStringList{QStringLiteral("main_window")});
    }

    // Closed by the desktop, the board is off, as when unchecked in the menu.
    void closedByTheDesktopIsSwitchedOff() {
        // Declared before the application, so it is destroyed after it and the settings file still
        // has its folder while the application shuts down.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("preferences.conf"));
        MyApp app;
        app.showPlaced(std::make_unique<QSettings>(file, QSettings::IniFormat));
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        app.roomBoard()->setOpen(true);
        QVERIFY(app.roomBoard()->board() != nullptr);
        // QWidget::close() sends the board the same close event as a request from the desktop,
        // without going through setOpen() or the menu.
        QVERIFY(app.roomBoard()->board()->close());
        QVERIFY(app.roomBoard()->board() == nullptr);
        QCOMPARE(shownWindows(), QStringList{QStringLiteral("main_window")});
        QVERIFY(!app.findChild<QAction*>(QStringLiteral("more_options_room_board"))->isChecked());
        QCOMPARE(QSettings(file, QSettings::IniFormat).value("roomBoard/open").toBool(), false);
    }

    void unpluggingAnotherScreenLeavesTheBoard() {
        // Both extra screens have the same rectangle, and the board is expected on "room", the
        // first one listed after the main window's.
        QVERIFY(connectScreens({kMainScreen, kRoomScreen, kOtherScreen}));
        Harness h;
        QVERIFY(h.exposed);
        h.choose(QStringLiteral("more_options_room_board"));
        RoomBoard* board = h.app->roomBoard()->board();
        QVERIFY(board != nullptr);
        QCOMPARE(board->screen()->name(), QStringLiteral("room"));
        QVERIFY(connectScreens({kMainScreen, kRoomScreen}));
        // The same object must still be there: closing the board and opening a new one on the
        // room's screen would not pass.
        QCOMPARE(h.app->roomBoard()->board(), board);
        QVERIFY(board->isVisible());
        QVERIFY(h.marked(QStringLiteral("more_options_room_board")));
    }

    void remembersTheBoardWithItsScreen_data() {
        QTest::addColumn<bool>("chosenOff");
        QTest::addColumn<QJsonObject>("secondScreenAtStart");
        QTest::addColumn<bool>("opens");
        QTest::newRow("same screen") << false << kRoomScreen << true;
        // This screen sits exactly where the room's did, so the board stays closed because of the
        // name alone.
        QTest::newRow("another screen") << false << kOtherScreen << false;
        QTest::newRow("chosen off") << true << kRoomScreen << false;
    }

    void remembersTheBoardWithItsScreen() {
        QFETCH(bool, chosenOff);
        QFETCH(QJsonObject, secondScreenAtStart);
        QFETCH(bool, opens);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("preferences.conf"));
        {
            // The first run lives in its own block, so its window and settings are gone before the
            // second run reads the same file.
            MyApp app;
            app.showPlaced(std::make_unique<QSettings>(file, QSettings::IniFormat));
            QVERIFY(QTest::qWaitForWindowExposed(&app));
            QVERIFY(app.roomBoard()->board() == nullptr);
            app.roomBoard()->setOpen(true);
            QVERIFY(app.roomBoard()->board() != nullptr);
            if (chosenOff) {
                app.roomBoard()->setOpen(false);
            }
            // Closing the main window takes the board with it, and keeps the choice.
            app.close();
            // Closing the main window must not be recorded as switching the board off. That is the
            // difference from closing the board on its own, which does switch it off.
            QVERIFY(app.roomBoard()->board() == nullptr);
            QVERIFY(shownWindows().isEmpty());
        }
        // The second screen is exchanged while no application window exists, as if between two
        // evenings, so the second run finds it at its start.
        QVERIFY(connectScreens({kMainScreen, secondScreenAtStart}));
        MyApp app;
        app.showPlaced(std::make_unique<QSettings>(file, QSettings::IniFormat));
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // Null in the rows where the board stays closed, so it is used only inside the branch
        // below.
        RoomBoard* board = app.roomBoard()->board();
        QCOMPARE(app.findChild<QAction*>(QStringLiteral("more_options_room_board"))->isChecked(),
                 opens);
        if (opens) {
            QVERIFY(QTest::qWaitForWindowExposed(board));
            QCOMPARE(board->screen()->name(), QStringLiteral("room"));
            QVERIFY(board->isFullScreen());
        }
    }

    // A number is put together from pictures of its digits; it must stand where the same
    // text drawn whole would, at the score's size and at a list's.
    void numbersStandWhereTheTextWould_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("alignment");
        // Covers several digits centred, a single one, and a list's right-aligned number. The
        // alignment travels as an int and is turned back into Qt::Alignment in the test.
        QTest::newRow("score") << QStringLiteral("1001") << 300 << int(Qt::AlignCenter);
        QTest::newRow("one digit") << QStringLiteral("7") << 300 << int(Qt::AlignCenter);
        QTest::newRow("turn") << QStringLiteral("140") << 40
                              << int(Qt::AlignRight | Qt::AlignVCenter);
    }

    void numbersStandWhereTheTextWould() {
        QFETCH(QString, number);
        QFETCH(int, size);
        QFETCH(int, alignment);
        const QRgb background = theme::kBlueGrey900;
        RoomLabel label(background, Qt::Alignment(alignment));
        QLabel plain;
        plain.setAlignment(Qt::Alignment(alignment));
        // The plain label has to paint the same solid background as the RoomLabel, or ink() would
        // take the whole label for text.
        plain.setAutoFillBackground(true);
        QPalette palette = plain.palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(background));
        plain.setPalette(palette);
        // From here both labels get the same font, colour, text and size, so a difference in the
        // result comes from how the digits are drawn.
        for (QLabel* each : {static_cast<QLabel*>(&label), &plain}) {
            each->setFont(theme::textFont(size, true));
            theme::setTextColour(each, 0xFFFFFFFF);
            each->setText(number);
            // Four times the font size wide and a quarter more than it high: 1200 by 375 for the
            // score, 160 by 50 for the list.
            each->resize(size * 4, size * 5 / 4);
        }
        // The grabbed pixels are opaque, so the background needs full alpha to compare equal to
        // them.
        const QRect drawn = ink(label.grab().toImage(), background | 0xFF000000);
        const QRect expected = ink(plain.grab().toImage(), background | 0xFF000000);
        // If neither label drew anything, both boxes would be empty and the four sides would
        // agree.
        QVERIFY(!expected.isEmpty());
        // The sides are compared one by one, so a number of the right width that stands off centre
        // fails too. One pixel is allowed for rounding.
        for (int side : {drawn.left() - expected.left(), drawn.right() - expected.right(),
                         drawn.top() - expected.top(), drawn.bottom() - expected.bottom()}) {
            QVERIFY2(qAbs(side) <= 1, qPrintable(QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                                                     .arg(drawn.x())
                                                     .arg(drawn.y())
                                                     .arg(drawn.width())
                                                     .arg(drawn.height())
                                                     .arg(expected.x())
                                                     .arg(expected.y())
                                                     .arg(expected.width())
                                                     .arg(expected.height())));
        }
    }

    void scoreTakesTheRoomItHas_data() {
        QTest::addColumn<QString>("gameType");
        QTest::addColumn<QString>("widest");
        // Three digits and four: the wider text has to fit the same panel and still reach the
        // least size asked for below.
        QTest::newRow("501") << QStringLiteral("game_type_game501") << QStringLiteral("501");
        QTest::newRow("1001") << QStringLiteral("game_type_game1001") << QStringLiteral("1001");
    }

    void scoreTakesTheRoomItHas() {
        QFETCH(QString, gameType);
        QFETCH(QString, widest);
        Harness h;
        QVERIFY(h.exposed);
        h.choose(gameType);
        h.choose(QStringLiteral("more_options_room_board"));
        RoomBoard* board = h.app->roomBoard()->board();
        QVERIFY(board != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(board));
        // Both panels are measured with the starting score, the widest number they have to show.
        for (int index = 0; index < 2; ++index) {
            auto* score = board->findChild<QLabel*>(QStringLiteral("room_score_%1").arg(index + 1));
            QCOMPARE(score->text(), widest);
            QCOMPARE(score->font().family(), QStringLiteral("Roboto"));
            // Whole on the screen, and far larger than on the main window's card.
            QVERIFY(score->fontMetrics().horizontalAdvance(widest) <= board->panel(index)->width());
            QVERIFY(score->fontMetrics().height() <= score->height());
            // On the room's screen, 1080 high, this asks for a score size of at least 270.
            QVERIFY2(board->panel(index)->scoreSize() >= board->height() / 4,
                     qPrintable(QString::number(board->panel(index)->scoreSize())));
        }
    }
};

// Widgets need a QApplication, which this main creates. The moc include after it is needed because
// the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestRoomBoard)
#include "test_room_board.moc"
