// The application window and the game screen: start-up, score entry, the enabling of the
// controls, the notices the engine opens through the screen, and the keyboard.

#include "app_info.h"
#include "models/game_preset.h"
#include "screens/game_screen.h"
#include "storage/preset_store.h"
#include "support/name_samples.h"
#include "support/pause_fence.h"
#include "support/pixel.h"
#include "support/screen_harness.h"

#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using screen_harness::Harness;

namespace {

// The states that enablingFollowsTheSituation() brings the game into. Its data table has one row
// for each value and its switch one case, so a new value needs both.
enum class Situation {
    humanToThrow,
    selectorRequested,
    botWithoutLevel,
    botToThrow,
    matchWonByHuman,
    matchWonByBot
};

// Object names in the order in which the buttons stand on the screen from left to right.
// topBarLooks() compares both the tooltips and the positions in this order, so a change of order
// here has to match the bar.
const QStringList kTopBarButtons = {
    QStringLiteral("game_type_button"),   QStringLiteral("match_format_button"),
    QStringLiteral("throw_rule_button"),  QStringLiteral("toggle_bot_button"),
    QStringLiteral("favorites_button"),   QStringLiteral("match_actions_button"),
    QStringLiteral("more_options_button")};

// Moves the widget's rectangle into the coordinates of its window, so that widgets with different
// parents can be compared. A widget at (10, 5) inside a panel at (100, 50) of the window gives a
// rectangle that starts at (110, 55).
QRect rectInWindow(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the test of
// the same name, which then runs once for each row and reads the columns with QFETCH by their
// exact names and types.
class TestGameScreen : public QObject {
    Q_OBJECT

private:
    // Built anew by init() and destroyed by cleanup() around each test and each data row, so no
    // score, preference of the match or open dialog carries over. A test may reset it early;
    // cleanup() then finds a null pointer and does nothing.
    std::unique_ptr<Harness> h;

    // Ends the match that was just won: the statistics page, then back.
    void leaveMatchOverDialog() {
        // The check macros return only from the function they stand in. When one fails here the
        // test is marked as failed, but its caller still runs on after this call.
        QCOMPARE(h->dialogName(), QStringLiteral("match_over_dialog"));
        h->clickDialogButton(QStringLiteral("match_over_statistics_button"));
        QTRY_COMPARE(h->stack->layerCount(), 1);
        QVERIFY(h->stack->closeTopmost());
        QTRY_COMPARE(h->stack->layerCount(), 0);
    }

private slots:
    // Runs once, before the first init(), so the fonts are there before any window is built or any
    // text is measured.
    void initTestCase() { theme::loadFonts(); }
    void init() {
        h = std::make_unique<Harness>();
        // A failed check in init() keeps Qt Test from running the test itself, so the tests can
        // rely on an exposed window.
        QVERIFY(h->exposed);
    }
    void cleanup() { h.reset(); }

    void windowSettings() {
        QCOMPARE(h->app->windowTitle(), QStringLiteral("Quorlen Darts Scorer"));
        QVERIFY(!h->app->windowIcon().isNull());
        QCOMPARE(h->app->size(), QSize(1280, 800));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(h->stack->root(), h->app->gameScreen());
        QCOMPARE(h->stack->layerCount(), 0);
        // Pixel sizes: the system's text-size setting does not reach the screen.
        QCOMPARE(h->find<QLabel>(QStringLiteral("entry_display"))->font().pixelSize(), 32);
        QCOMPARE(h->enterButton()->font().pixelSize(), 18);
    }

    // The window this suite drives keeps its preferences and data in the suite's own
    // folders, never in the user's.
    void preferencesAndDataStayInTheSuitesFolders() {
        QVERIFY(screen_harness::kUserFolders.isValid());
        // The closing slash makes the prefix end at a folder boundary. Without it a root of
        // /tmp/ab would also accept /tmp/abc/settings.
        const QString root = screen_harness::kUserFolders.path() + QLatin1Char('/');
        // The settings object is made only to ask which file Qt would use for these two names;
        // nothing is written through it.
        const QString preferences =
            QSettings(app_info::organisationName(), app_info::applicationName()).fileName();
        QVERIFY2(preferences.startsWith(root), qPrintable(preferences));
        for (const auto location :
             {QStandardPaths::GenericConfigLocation, QStandardPaths::AppConfigLocation,
              QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
            const QString folder = QStandardPaths::writableLocation(location);
            QVERIFY2(folder.startsWith(root), qPrintable(folder));
        }
    }

    void startsWithTheDefaultMatch() {
        // Exactly one card may be marked as the current player's, and at the start it is the
        // first. The names count from 1 while the cards count from 0.
        for (int index : {0, 1}) {
            const PlayerCardParams& params = h->card(index)->params();
            QCOMPARE(params.playerName, QStringLiteral("Player %1").arg(index + 1));
            QCOMPARE(params.score, qint64{501});
            QCOMPARE(params.isCurrentPlayer, index == 0);
            QVERIFY(!params.isBot);
            QCOMPARE(h->card(index)->reportsBadgeTaps(), index == 1);
        }
        QVERIFY(h->marked(QStringLiteral("game_type_game501")));
        QCOMPARE(h->action(QStringLiteral("game_type_game501"))->text(),
                 QStringLiteral("501 (Default)"));
        QVERIFY(h->marked(QStringLiteral("match_format_continuous")));
        QVERIFY(h->marked(QStringLiteral("throw_rule_alternate")));
        // A sample of the other entries from the three menus. Checking only the marked ones would
        // also pass if the menus marked everything.
        for (const QString& name :
             {QStringLiteral("game_type_game101"), QStringLiteral("match_format_bestOf1Set"),
              QStringLiteral("match_format_customize"), QStringLiteral("throw_rule_quorlen")}) {
            QVERIFY2(!h->marked(name), qPrintable(name));
        }
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QVERIFY(!h->selectorShown());
        QVERIFY(h->keypad()->isEnabled());
        QVERIFY(h->undoButton()->isEnabled());
        QVERIFY(h->enterButton()->isEnabled());
    }

    void topBarLooks() {
        QStringList tips;
        for (const QString& name : kTopBarButtons) {
            auto* button = h->find<QToolButton>(name);
            QVERIFY2(button != nullptr, qPrintable(name));
            tips.append(button->toolTip());
        }
        // The list is compared as a whole, so a wrong tooltip and a wrong order both fail here.
        QCOMPARE(tips, (QStringList{"Game Type", "Match Format", "Throwing Rule", "Toggle Bot Game",
                                    "Favorites", "Match Actions", "More Options"}));
        // The seven stand at the trailing end, in that order.
        int lastRight = -1;
        // The start value of -1 lets a first button at x = 0 pass. QRect::right() is the last
        // pixel inside the rectangle, so buttons that touch are accepted: one at 100 with a width
        // of 40 ends at 139, and the next may start at 140.
        for (const QString& name : kTopBarButtons) {
            const QRect rect = rectInWindow(h->find<QWidget>(name));
            QVERIFY(rect.left() > lastRight);
            lastRight = rect.right();
        }
        // The last pixel column of a window 1280 wide is 1279, and the bar may end as early as
        // 1272, which leaves room for a small margin.
        QVERIFY(lastRight >= h->app->width() - 8);
        QCOMPARE(h->find<QToolButton>(QStringLiteral("throw_rule_button"))->iconSize().height(),
                 28);

        // The texts are read from the menu's own list of actions, so an entry that is missing,
        // added or moved fails the comparison. A separator would appear as an empty text and fail
        // it too.
        QStringList labels;
        for (QAction* entry : h->find<QWidget>(QStringLiteral("match_format_menu"))->actions()) {
            labels.append(entry->text());
        }
        QCOMPARE(labels, (QStringList{"Continuous Play", "Best of 1 Set (3 Legs/Set)",
                                      "Best of 3 Sets (3 Legs/Set)", "Best of 5 Sets (3 Legs/Set)",
                                      "First to 5 Legs", "First to 7 Legs", "Customize..."}));
        labels.clear();
        for (QAction* entry : h->find<QWidget>(QStringLiteral("game_type_menu"))->actions()) {
            labels.append(entry->text());
        }
        QCOMPARE(labels, (QStringList{"101", "301", "501 (Default)", "701", "1001"}));
    }

    // Each row starts from an empty entry. "Enter Score" in the second column means that the entry
    // is empty, as the display shows this prompt in place of digits.
    void keyPressesBuildTheEntry_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        // The fourth key is dropped, not shifted in: 1, 8, 0, 5 leaves 180, not 805.
        QTest::newRow("three digits at most") << QStringList{"1", "8", "0", "5"} << "180";
        QTest::newRow("leading zeros stay") << QStringList{"0", "6", "0"} << "060";
        QTest::newRow("backspace") << QStringList{"1", "8", "<-"} << "1";
        QTest::newRow("backspace on empty") << QStringList{"<-"} << "Enter Score";
        QTest::newRow("backspace to empty") << QStringList{"7", "<-", "<-"} << "Enter Score";
        QTest::newRow("clear") << QStringList{"1", "2", "CLR"} << "Enter Score";
        QTest::newRow("clear on empty") << QStringList{"CLR"} << "Enter Score";
        QTest::newRow("clear then digits") << QStringList{"9", "9", "CLR", "4", "5"} << "45";
    }
    void keyPressesBuildTheEntry() {
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        for (const QString& key : keys) {
            h->pressKey(key);
        }
        QCOMPARE(h->display(), shown);
        // Keying in scores nothing.
        QVERIFY(h->game->player1().scoreHistory.isEmpty());
    }

    // The entry is text and the total a number, so the rows pin down how one becomes the other:
    // leading zeros have no weight (060 is 60), and an empty entry counts as a turn of 0.
    void submitRecordsTheTotal_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<qint64>("total");
        QTest::newRow("empty entry is 0") << "" << qint64{0};
        QTest::newRow("000") << "000" << qint64{0};
        QTest::newRow("060") << "060" << qint64{60};
        QTest::newRow("180") << "180" << qint64{180};
        // Three darts cannot make 179, yet the screen passes it on, since its own limit is only
        // that a total may not exceed 180.
        QTest::newRow("179 is the engine's to judge") << "179" << qint64{179};
        QTest::newRow("7") << "7" << qint64{7};
    }
    void submitRecordsTheTotal() {
        QFETCH(QString, entry);
        QFETCH(qint64, total);
        h->enterScore(entry);
        QCOMPARE(h->game->player1().scoreHistory, QList<qint64>{total});
        // For the row 180 this expects 501 - 180 = 321; for the empty entry the score stays at
        // 501, although the turn still passes to the second player.
        QCOMPARE(h->game->player1().score, 501 - total);
        QCOMPARE(h->game->currentPlayerIndex(), 1);
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QVERIFY(h->card(1)->params().isCurrentPlayer);
        // The card holds an optional, so a turn of 0 has to arrive as the value 0 and not as "no
        // throw yet".
        QCOMPARE(h->card(0)->params().lastScore, std::optional<qint64>(total));
    }

    // 181 is the lowest total refused and 999 the highest that three digits can make. Each row
    // also closes the dialog in a different way.
    void totalsAbove180AreRefused_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("closeByTapOutside");
        QTest::newRow("181, OK") << "181" << false;
        QTest::newRow("999, tap outside") << "999" << true;
    }
    void totalsAbove180AreRefused() {
        QFETCH(QString, entry);
        QFETCH(bool, closeByTapOutside);
        // The spy is connected before the entry is submitted, so it would catch even a change that
        // was taken back at once. A count of 0 means the total was refused without the game state
        // ever reporting a change.
        QSignalSpy changes(h->game, &GameState::changed);
        h->enterScore(entry);
        QCOMPARE(h->dialogName(), QStringLiteral("invalid_score_dialog"));
        QCOMPARE(h->dialogTexts(),
                 (QStringList{"Invalid Score", "Maximum Score is 180\nPlease Re-Enter Score"}));
        QCOMPARE(h->dialog()->findChild<QPushButton*>("invalid_score_ok_button")->text(),
                 QStringLiteral("OK"));
        // The refused entry is already cleared while the dialog is open, so the player starts
        // afresh after closing it either way.
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QCOMPARE(changes.count(), 0);
        QVERIFY(h->game->player1().scoreHistory.isEmpty());
        QCOMPARE(h->game->currentPlayerIndex(), 0);
        if (closeByTapOutside) {
            h->tapOutside();
        } else {
            h->clickDialogButton(QStringLiteral("invalid_score_ok_button"));
        }
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QCOMPARE(h->game->currentPlayerIndex(), 0);
    }

    // "12" is keyed in before each situation is set up, so the shown column also tells what
    // becomes of a half-typed entry. It stays while the selector is up and after a person has won,
    // and gives way only to the text for the computer's turn.
    void enablingFollowsTheSituation_data() {
        QTest::addColumn<Situation>("situation");
        QTest::addColumn<bool>("selectorShown");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("keypadEnabled");
        QTest::addColumn<bool>("turnButtonsEnabled");
        QTest::newRow("human to throw") << Situation::humanToThrow << false << "12" << true << true;
        QTest::newRow("level requested")
            << Situation::selectorRequested << true << "12" << false << false;
        QTest::newRow("computer on without a level")
            << Situation::botWithoutLevel << true << "12" << false << false;
        QTest::newRow("computer to throw")
            << Situation::botToThrow << false << "Bot is throwing..." << false << false;
        // The one row in which the keypad and the turn buttons differ: digits can still be typed
        // after a person's win, but neither Undo nor Enter Score is available.
        QTest::newRow("match won by a person")
            << Situation::matchWonByHuman << false << "12" << true << false;
        QTest::newRow("match won by the computer")
            << Situation::matchWonByBot << false << "Bot is throwing..." << false << false;
    }
    void enablingFollowsTheSituation() {
        QFETCH(Situation, situation);
        QFETCH(bool, selectorShown);
        QFETCH(QString, shown);
        QFETCH(bool, keypadEnabled);
        QFETCH(bool, turnButtonsEnabled);

        GameScreen* screen = h->app->gameScreen();
        // The throws below go straight to the engine and not through "Enter Score", because
        // submitting would empty the entry that the display check relies on.
        h->keyIn(QStringLiteral("12"));
        switch (situation) {
        case Situation::humanToThrow:
            break;
        case Situation::selectorRequested:
            h->click(h->find<QWidget>(QStringLiteral("toggle_bot_button")));
            break;
        // The preset turns the computer player on but sets no level, which cannot be reached by
        // answering the selector. The screen has to ask for the level then.
        case Situation::botWithoutLevel: {
            GamePreset preset;
            preset.presetName = QStringLiteral("no level");
            preset.player1Name = QStringLiteral("Ann");
            preset.player2Name = QStringLiteral("Bob");
            preset.isBotGame = true;
            h->game->loadGameFromPreset(preset);
            break;
        }
        case Situation::botToThrow:
            // The pause is set before the turn passes to the computer. At an hour it cannot run
            // out during the test, so the computer's turn stays pending while the controls are
            // checked.
            h->game->setBotPause(std::chrono::hours(1));
            h->game->toggleBot(screen, true, BotMode::expert);
            h->game->recordThrow(screen, 60);
            break;
        case Situation::matchWonByHuman:
            // A throw of 101 from 101 leaves 0 and, with these settings, wins the whole match, so
            // the match-over dialog is what leaveMatchOverDialog() finds.
            h->game->setStartingScore(101, 1, 0);
            h->game->recordThrow(screen, 101);
            leaveMatchOverDialog();
            break;
        case Situation::matchWonByBot:
            h->game->setStartingScore(101, 1, 0);
            h->game->toggleBot(screen, true, BotMode::professional);
            // The person scores 0 only to hand over the turn. The computer then plays after its
            // pause, so the result has to be waited for with the event loop running.
            h->game->recordThrow(screen, 0);
            QTRY_VERIFY(h->game->isGameOver());
            leaveMatchOverDialog();
            break;
        }
        QCOMPARE(h->selectorShown(), selectorShown);
        QCOMPARE(h->display(), shown);
        QCOMPARE(!h->keypad()->isEnabled(), !keypadEnabled);
        QCOMPARE(h->undoButton()->isEnabled(), turnButtonsEnabled);
        QCOMPARE(h->enterButton()->isEnabled(), turnButtonsEnabled);
        // The top bar stays usable in each of these situations, so a player can always change the
        // settings or leave the match.
        for (const QString& name : kTopBarButtons) {
            QVERIFY2(h->find<QWidget>(name)->isEnabled(), qPrintable(name));
        }

        // What is disabled does nothing when pressed.
        const qint64 p1Turns = h->game->player1().scoreHistory.size();
        // Taken before the presses below, since a disabled control must leave the display just as
        // it was.
        const QString before = h->display();
        // Enter Score comes before Undo on purpose. With a person to throw all three work: 12
        // becomes 127, Enter records it and Undo takes it back, so the number of turns is the same
        // again. Where the buttons are disabled, the number stays the same because nothing
        // happened.
        h->click(h->keypad()->key(QStringLiteral("7")));
        h->click(h->enterButton());
        h->click(h->undoButton());
        QCOMPARE(h->game->player1().scoreHistory.size(), p1Turns);
        // With the keypad off the text must not change; with only the turn buttons off the 7 is
        // added to 12 and stays, giving 127. When everything is enabled the entry was submitted,
        // so its text is not checked here.
        if (!keypadEnabled) {
            QCOMPARE(h->display(), before);
        } else if (!turnButtonsEnabled) {
            QCOMPARE(h->display(), QStringLiteral("127"));
        }
    }

    // The display keeps one height, the tallest of its three texts with 10 units above and
    // below it, so that the first digit or the computer's turn moves nothing on the screen.
    void entryDisplayKeepsOneHeight() {
        // A layout pass can post further layout events, so one round may not be enough. The number
        // of rounds is fixed, so this returns even if events keep coming.
        const auto settle = [] {
            for (int round = 0; round < 3; ++round) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        auto* display = h->find<QLabel>(QStringLiteral("entry_display"));
        settle();
        const QRect shape = rectInWindow(display);
        const QRect card = rectInWindow(h->card(0));
        int tallest = 0;
        // The height is worked out from the same theme fonts and not written as a number, because
        // it depends on the font files in use. The 32 pixel font is the one of the prompt; the
        // other two are for the digits and the computer's turn.
        for (const QFont& font : {theme::textFont(32, true, true), theme::textFont(40, true),
                                  theme::textFont(36, true)}) {
            tallest = qMax(tallest, QFontMetrics(font).height());
        }
        QCOMPARE(shape.height(), tallest + 20);

        h->keyIn(QStringLiteral("1"));
        settle();
        QCOMPARE(h->display(), QStringLiteral("1"));
        // The card is compared as well as the display: a display that kept its own size could
        // still be pushed along by a neighbour, and the cards would show it.
        QCOMPARE(rectInWindow(display), shape);
        QCOMPARE(rectInWindow(h->card(0)), card);

        GameScreen* screen = h->app->gameScreen();
        // With the pause at an hour, settle() can run the event loop without the computer throwing
        // and its text going away.
        h->game->setBotPause(std::chrono::hours(1));
        h->game->toggleBot(screen, true, BotMode::expert);
        h->game->recordThrow(screen, 60);
        settle();
        QCOMPARE(h->display(), QStringLiteral("Bot is throwing..."));
        QCOMPARE(rectInWindow(display), shape);
        QCOMPARE(rectInWindow(h->card(0)), card);
    }

    // Turns come back in reverse order. After 60 and 45 the first Undo restores the second player
    // to 501 and leaves the first at 501 - 60 = 441; the second Undo restores the first player to
    // 501 and gives that player the throw.
    void undoTakesBackTheLastTurn() {
        h->enterScore(QStringLiteral("60"));
        h->enterScore(QStringLiteral("45"));
        h->click(h->undoButton());
        QCOMPARE(h->game->currentPlayerIndex(), 1);
        QCOMPARE(h->card(1)->params().score, qint64{501});
        QCOMPARE(h->card(0)->params().score, qint64{441});
        h->click(h->undoButton());
        QCOMPARE(h->card(0)->params().score, qint64{501});
        QVERIFY(h->card(0)->params().isCurrentPlayer);
    }

    void bustNoticeClosesByItself() {
        h->choose(QStringLiteral("game_type_game101"));
        // 101 - 100 would leave 1, which counts as a bust. The score therefore goes back to 101
        // and the turn passes, while the card still shows 100 as the last throw.
        h->enterScore(QStringLiteral("100"));
        QCOMPARE(h->dialogName(), QStringLiteral("bust_dialog"));
        QCOMPARE(h->dialog()->findChild<QLabel*>(QStringLiteral("bust_dialog_title"))->text(),
                 QStringLiteral("BUST"));
        QCOMPARE(
            name_samples::withoutIsolates(
                h->dialog()->findChild<QLabel*>(QStringLiteral("bust_dialog_message"))->text()),
            QStringLiteral("Player 1 has bust.\nPlayer 2 to throw."));
        // The entry empties at once, behind the notice.
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        h->tapOutside();
        // The tap must not close this notice, so it is still the open dialog here. Only then does
        // the wait below prove that it goes away by itself.
        QCOMPARE(h->dialogName(), QStringLiteral("bust_dialog"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QCOMPARE(h->card(0)->params().score, qint64{101});
        QCOMPARE(h->card(0)->params().lastScore, std::optional<qint64>(100));
        QVERIFY(h->card(1)->params().isCurrentPlayer);
    }

    // After the first leg both rules let Player 2 start. They differ only after the second:
    // "alternate" goes back to Player 1, "quorlen" names Player 2 again. The second-leg rows are
    // there to tell the two apart.
    void legWinnerNotice_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("sets");
        QTest::addColumn<bool>("secondLeg");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("nextThrower");
        QTest::newRow("leg") << "alternate" << false << false << "Player 1 wins Leg!"
                             << "Player 2 to throw first." << 1;
        QTest::newRow("set") << "alternate" << true << false << "Player 1 wins the Set!"
                             << "Player 2 to throw first." << 1;
        QTest::newRow("alternate, second leg")
            << "alternate" << false << true << "Player 1 wins Leg!"
            << "Player 1 to throw first." << 0;
        QTest::newRow("quorlen, second leg") << "quorlen" << false << true << "Player 1 wins Leg!"
                                             << "Player 2 to throw first." << 1;
    }
    void legWinnerNotice() {
        QFETCH(QString, rule);
        QFETCH(bool, sets);
        QFETCH(bool, secondLeg);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, nextThrower);

        h->choose(QStringLiteral("game_type_game101"));
        // Both formats need more than one leg, so a won leg opens the leg notice and not the
        // match-over dialog. In the customized format a single leg already takes a set, which
        // gives the other title.
        if (sets) {
            h->customize(QString(), QStringLiteral("3"));
        } else {
            h->choose(QStringLiteral("match_format_firstTo5Legs"));
        }
        // The rule column is the end of an object name: "quorlen" selects the entry
        // throw_rule_quorlen.
        h->choose(QStringLiteral("throw_rule_") + rule);
        if (secondLeg) {
            h->enterScore(QStringLiteral("101"));
            h->clickDialogButton(QStringLiteral("leg_winner_continue_button"));
            QTRY_COMPARE(h->stack->layerCount(), 0);
            // Player 2 starts the second leg under either rule, so that player has to throw first;
            // the 0 below hands the turn back to Player 1, who then wins again with 101.
            QCOMPARE(h->game->currentPlayerIndex(), 1);
            h->enterScore(QStringLiteral("0"));
        }
        h->enterScore(QStringLiteral("101"));
        QCOMPARE(h->dialogName(), QStringLiteral("leg_winner_dialog"));
        QCOMPARE(
            name_samples::withoutIsolates(
                h->dialog()->findChild<QLabel*>(QStringLiteral("leg_winner_dialog_title"))->text()),
            title);
        QCOMPARE(name_samples::withoutIsolates(
                     h->dialog()
                         ->findChild<QLabel*>(QStringLiteral("leg_winner_dialog_message"))
                         ->text()),
                 message);
        // Nothing goes on until "Continue".
        h->tapOutside();
        QCOMPARE(h->dialogName(), QStringLiteral("leg_winner_dialog"));
        h->clickDialogButton(QStringLiteral("leg_winner_continue_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QCOMPARE(h->game->currentPlayerIndex(), nextThrower);
        QVERIFY(h->card(nextThrower)->params().isCurrentPlayer);
        // The winner's score is back at 101 because the next leg has been set up by the time the
        // notice is gone.
        QCOMPARE(h->card(0)->params().score, qint64{101});
        if (sets) {
            QCOMPARE(h->card(0)->params().setsWon, qint64{1});
        } else {
            QCOMPARE(h->card(0)->params().legsWon, qint64{secondLeg ? 2 : 1});
        }
    }

    void keyboardShortcuts() {
        // Keyboard focus belongs to the active window, so the window has to be activated before
        // any key is sent. The steps below build on each other: each starts with the scores and
        // the turn that the one before left.
        QVERIFY(h->showActive());
        QWidget* window = h->app.get();
        QTest::keyClick(window, Qt::Key_1);
        QTest::keyClick(window, Qt::Key_8, Qt::KeypadModifier);
        QTest::keyClick(window, Qt::Key_3);
        // The limit of 180 applies only on submitting, so 183 may stand in the display. Backspace
        // then removes the last digit alone, while Escape and Delete each empty the whole entry.
        QCOMPARE(h->display(), QStringLiteral("183"));
        QTest::keyClick(window, Qt::Key_Backspace);
        QCOMPARE(h->display(), QStringLiteral("18"));
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QTest::keyClicks(window, QStringLiteral("45"));
        QTest::keyClick(window, Qt::Key_Delete);
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));

        QTest::keyClicks(window, QStringLiteral("60"));
        QTest::keyClick(window, Qt::Key_Return);
        // Return and the keypad's Enter both submit: 501 - 60 = 441 for the first player and 501 -
        // 45 = 456 for the second. Ctrl+Z then brings the second player back to 501 with the
        // throw.
        QCOMPARE(h->game->player1().score, qint64{441});
        QTest::keyClicks(window, QStringLiteral("45"));
        QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(h->game->player2().score, qint64{456});
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h->game->player2().score, qint64{501});
        QCOMPARE(h->game->currentPlayerIndex(), 1);

        // An open dialog takes the keys.
        QTest::keyClicks(window, QStringLiteral("999"));
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(h->dialogName(), QStringLiteral("invalid_score_dialog"));
        QTest::keyClicks(window, QStringLiteral("5"));
        // The last turn still standing is the first player's 60. If this key reached the screen
        // behind the dialog, that score would go from 441 back to 501.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QCOMPARE(h->game->player1().score, qint64{441});
        h->clickDialogButton(QStringLiteral("invalid_score_ok_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);

        // Keys follow the on-screen controls: with the selector up they do nothing.
        h->click(h->find<QWidget>(QStringLiteral("toggle_bot_button")));
        QTest::keyClicks(window, QStringLiteral("5"));
        // It is the second player's throw. A Return that got through would record a turn and pass
        // the throw to the first player, which the index check below would show.
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QCOMPARE(h->game->currentPlayerIndex(), 1);
    }

    void keysGoToAFocusedNameField() {
        QVERIFY(h->showActive());
        auto* field = h->card(0)->findChild<QLineEdit*>(QStringLiteral("player_name_field"));
        QVERIFY(field != nullptr);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // Selecting the old name makes the typed text replace it instead of being added to it.
        field->selectAll();
        // The digit is the point of this name: 7 is also a score key, and so are the Backspace and
        // Return used below. All three have to act on the field while it has the focus.
        QTest::keyClicks(field, QStringLiteral("Ann 7"));
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("Ann "));
        QTest::keyClick(field, Qt::Key_Return);
        // The field held "Ann " after the Backspace; the name that reaches the game has lost the
        // space at its end.
        QCOMPARE(h->game->player1().name, QStringLiteral("Ann"));
        // Return submitted the name, not a score.
        QVERIFY(h->game->player1().scoreHistory.isEmpty());
        QCOMPARE(h->game->currentPlayerIndex(), 0);
    }

    void fitsTheSmallestWindow_data() {
        QTest::addColumn<bool>("withSelector");
        QTest::newRow("plain") << false;
        QTest::newRow("with the skill-level selector") << true;
    }
    void fitsTheSmallestWindow() {
        QFETCH(bool, withSelector);
        // A window with a layout cannot shrink below its minimum size. These checks come first, so
        // that a layout grown too large is reported directly and not as a resize that never
        // arrives.
        QVERIFY(h->app->minimumSizeHint().width() <= 800);
        QVERIFY(h->app->minimumSizeHint().height() <= 480);
        h->app->resize(800, 480);
        if (withSelector) {
            h->click(h->find<QWidget>(QStringLiteral("toggle_bot_button")));
        }
        QTRY_COMPARE(h->app->size(), QSize(800, 480));

        QList<QWidget*> controls;
        for (const QString& name : kTopBarButtons) {
            controls.append(h->find<QWidget>(name));
        }
        // The cards, the display and the two turn buttons join the seven top-bar buttons. With the
        // twelve keys below that makes 24 widgets, or 25 with the selector.
        controls << h->card(0) << h->card(1) << h->find<QWidget>(QStringLiteral("entry_display"))
                 << h->undoButton() << h->enterButton();
        for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "CLR", "0", "<-"}) {
            controls.append(h->keypad()->key(QString::fromLatin1(key)));
        }
        if (withSelector) {
            controls.append(h->selector());
        }
        // The change of density relays the layout once more.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QRect window = h->app->rect();
        for (int i = 0; i < controls.size(); ++i) {
            const QRect rect = rectInWindow(controls[i]);
            QVERIFY2(window.contains(rect), qPrintable(controls[i]->objectName()));
            // Tall enough for its text to be read.
            QVERIFY2(rect.height() >= QFontMetrics(controls[i]->font()).height(),
                     qPrintable(controls[i]->objectName()));
            // Comparing only with earlier entries covers each pair once and never a widget with
            // itself: 276 pairs for 24 widgets. Rectangles that merely touch share no pixel and do
            // not count as intersecting.
            for (int j = 0; j < i; ++j) {
                QVERIFY2(!rect.intersects(rectInWindow(controls[j])),
                         qPrintable(controls[i]->objectName() + QStringLiteral(" over ") +
                                    controls[j]->objectName()));
            }
        }
        // Undo and Enter Score share the width 1 : 2.
        const double ratio = double(h->enterButton()->width()) / h->undoButton()->width();
        // Widths are whole pixels, so the ratio is rarely exactly 2. Widths of 200 and 401, for
        // example, give 2.005 and pass.
        QVERIFY2(ratio > 1.9 && ratio < 2.1, qPrintable(QString::number(ratio)));
        QCOMPARE(h->card(0)->width(), h->card(1)->width());
    }

    // Closing the window disposes of the match: a computer turn still waiting plays nowhere.
    void closingTheWindowDropsAWaitingTurn() {
        // The pause is left as the harness set it, unlike in the tests that stretch it to an hour,
        // because here it has to run out after the window is gone.
        GameScreen* screen = h->app->gameScreen();
        h->game->toggleBot(screen, true, BotMode::expert);
        h->enterScore(QStringLiteral("60"));
        // Confirms that a computer turn is really waiting; otherwise closing the window would have
        // nothing to drop.
        QCOMPARE(h->display(), QStringLiteral("Bot is throwing..."));
        // A QPointer becomes null when its object is destroyed, so it can be asked about the game
        // after the harness is gone, which the plain pointer could not.
        const QPointer<GameState> game(h->game);
        h.reset();
        QVERIFY(game.isNull());
        // Had the turn outlived its match, it would play into freed memory (which the
        // AddressSanitizer build reports) or bring a window of its own back up.
        QVERIFY(waitOutPause(Harness::kBotPause));
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
    }

    // A notice at the bottom lies over "Enter Score"; a tap there still enters the score.
    void noticeLetsTapsThroughToEnterScore() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The path lies in a fresh, empty folder, so there are no favorites to list and loading
        // them leads to the notice.
        h->app->gameScreen()->setPresetStore(PresetStore(dir.filePath(QStringLiteral("p.ini"))));
        h->choose(QStringLiteral("favorites_load"));
        // The list is read on the store's thread; the notice follows its answer.
        QLabel* notice = nullptr;
        // The notice may not exist yet at the first look, so the lookup itself is part of the
        // repeated condition and sets the pointer anew each time.
        QTRY_VERIFY((notice = h->find<QLabel>(QStringLiteral("notice"))) != nullptr &&
                    notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("No saved favorites found."));
        const QRect under = rectInWindow(notice).intersected(rectInWindow(h->enterButton()));
        // Without a shared area the tap would miss the notice and prove nothing about letting it
        // through.
        QVERIFY(!under.isEmpty());

        h->keyIn(QStringLiteral("60"));
        // The click goes to the native window and not to the button, so Qt itself decides which
        // widget lies under the point. A click sent to the button would reach it whatever covered
        // it.
        QTest::mouseClick(h->app->windowHandle(), Qt::LeftButton, {}, under.center());
        QCOMPARE(h->game->player1().score, qint64{441});
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        // The notice is still up, so it did lie over the button at the moment of the tap, and the
        // tap did not dismiss it.
        QVERIFY(notice->isVisible());
    }

    // A top-bar button lit by the pointer goes dark when its menu closes, whether an entry
    // was chosen (opening a dialog) or the menu was dismissed, and stays dark until the
    // pointer moves over it again. On X11 the open menu takes the pointer without a leave
    // ever reaching the button; the offscreen platform sends one, so the button is lit
    // here the way X11 leaves it: under the pointer, hovered, and no leave to follow.
    void topBarButtonsGoDarkWhenTheirMenuCloses_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("entry"); // empty: the menu is dismissed
        QTest::newRow("dismissed") << "game_type_button"
                                   << "";
        QTest::newRow("about dialog") << "more_options_button"
                                      << "more_options_about";
        QTest::newRow("end match dialog") << "match_actions_button"
                                          << "match_actions_stop";
    }
    void topBarButtonsGoDarkWhenTheirMenuCloses() {
        QFETCH(QString, button);
        QFETCH(QString, entry);
        auto* tool = h->find<QToolButton>(button);
        QVERIFY(tool != nullptr);
        // Inside the round highlight, above the symbol.
        const QPoint spot(tool->width() / 2, 5);
        // Sampled before the pointer arrives, as the reference for "dark". The later checks
        // compare with this exact colour.
        const QColor dark = pixel(tool, spot);
        // Sets the state Qt keeps for a widget under the pointer and sends the hover move straight
        // to the button, so the result does not depend on where the real pointer is.
        const auto pointerOver = [tool, spot] {
            tool->setAttribute(Qt::WA_UnderMouse);
            QHoverEvent move(QEvent::HoverMove, spot, spot, spot);
            QApplication::sendEvent(tool, &move);
        };
        pointerOver();
        const QColor lit = pixel(tool, spot);
        // Makes sure that the chosen spot shows the highlight at all. If both colours were equal,
        // each later comparison would pass without testing anything.
        QVERIFY(lit.lightness() > dark.lightness());

        QMenu* menu = tool->menu();
        QVERIFY(menu != nullptr);
        // popup() returns at once, where exec() would block until the menu closed and leave no
        // chance to sample the button in between.
        menu->popup(tool->mapToGlobal(QPoint(0, tool->height())));
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(pixel(tool, spot), lit); // lit while its menu is open
        menu->hide();
        QCOMPARE(pixel(tool, spot), dark);
        if (!entry.isEmpty()) {
            // The entry is chosen once the menu is hidden. The dialog it opens and closes again
            // must not light the button, as no pointer movement has followed.
            h->choose(entry);
            QVERIFY(h->overlay() != nullptr);
            h->tapOutside();
            QTRY_COMPARE(h->stack->layerCount(), 0);
            QCOMPARE(pixel(tool, spot), dark);
        }
        // The pointer moving over it again lights it again.
        pointerOver();
        QCOMPARE(pixel(tool, spot), lit);
    }

    // A screen that is gone no longer listens to the match-won event.
    void listenerLeavesWithTheScreen() {
        // The game is declared before the stack and outlives it, so a match can still be won after
        // the screen has been destroyed.
        GameState game;
        auto stack = std::make_unique<PageStack>();
        stack->setRoot(new GameScreen(game, *stack));
        game.setStartingScore(101, 1, 0);
        game.recordThrow(qobject_cast<GameScreen*>(stack->root()), 101);
        // The dialog proves that the screen was listening. Without this step the second half would
        // also pass for a screen that had never subscribed.
        QCOMPARE(stack->layerCount(), 1);
        stack.reset();
        game.startNewGame(1, 0);
        // No screen is left to pass along, hence the null. A listener that was still registered
        // would now run on the destroyed screen.
        game.recordThrow(nullptr, 101);
        QVERIFY(game.isGameOver());
        // The win was published even though no screen was there to react, so the quiet end is not
        // due to a missing event.
        QVERIFY(game.gameWonEvent().value().has_value());
    }
};

// Supplies main() with a QApplication and runs the slots of the class. The moc file has to be
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestGameScreen)
#include "test_game_screen.moc"
