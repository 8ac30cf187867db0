// The match settings of the game screen's top bar: game type, match format and the
// "Customize Match" dialog, throwing rule, and the computer opponent with its skill-level
// selector.

#include "models/game_preset.h"
#include "screens/game_screen.h"
#include "support/pause_fence.h"
#include "support/screen_harness.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using screen_harness::Harness;

namespace {

// Checks what the game screen's settings do to a running match: which start it afresh, which leave
// scores and turn alone, and how the computer takes over player 2. Tests pick menu entries, fill
// in the dialog and click through the harness, then compare h->game with the cards, the display,
// the check marks and the buttons. The two enums label the rows of a table that pairs the
// skill-level selector's starting states with user actions. Some tests set the computer's pause
// before switching it on, to hold its throw back or to wait it out.
enum class SelectorStart { offHidden, offShown, onHidden, onShown, onWithoutLevel };
// The badge is used just in rows where a level is already in force, as the tests look for it on
// player 2's card.
enum class SelectorEvent { toggle, chooseLevel, badge };

// The format entries that carry the check mark.
QStringList markedEntries(const Harness& h, const QString& prefix) {
    // Returns a list and not the first match, so two entries checked at once also fail a
    // comparison with a single name. The prefix is cut off: "match_format_bestOf1Set" comes back
    // as "bestOf1Set".
    QStringList marked;
    for (QAction* entry : h.app->findChildren<QAction*>()) {
        if (entry->objectName().startsWith(prefix) && entry->isChecked()) {
            marked.append(entry->objectName().mid(prefix.size()));
        }
    }
    return marked;
}

// How many of the button's pixels show the computer's green.
int greenPixels(QWidget* button) {
    const QImage image = button->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // A range and not one exact colour, since smoothed edges blend with the background.
            // Red must stay below 150 and blue between 131 and 209, which leaves out white and
            // grey pixels.
            if (colour.green() > 200 && colour.red() < 150 && colour.blue() > 130 &&
                colour.blue() < 210) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

class TestGameScreenSettings : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Harness> h;

    // Player 1 throws 60 and 100, player 2 throws 45, and player 2 is next. From 501 that leaves
    // 341 and 456, so a restart shows up in both scores and in the turn.
    void playSomeTurns() {
        h->enterScore(QStringLiteral("60"));
        h->enterScore(QStringLiteral("45"));
        h->enterScore(QStringLiteral("100"));
    }
    // The same button opens the selector when the computer is off and switches the computer off
    // when it is on, so what a call does depends on the state before it.
    void toggleBot() { h->click(h->find<QWidget>(QStringLiteral("toggle_bot_button"))); }
    // Looked up anew at each call, and null when the card has no such child; a caller that needs
    // it must make sure the computer has a level.
    QWidget* badge() const {
        return h->card(1)->findChild<QWidget*>(QStringLiteral("player_level_badge"));
    }

private slots:
    void initTestCase() { theme::loadFonts(); }
    void init() {
        h = std::make_unique<Harness>();
        QVERIFY(h->exposed);
    }
    void cleanup() { h.reset(); }

    void gameTypeStartsAContinuousMatch() {
        // Gives the match targets of 3 legs and 2 sets first, so that the zeros checked below
        // prove that the game type cleared them.
        h->choose(QStringLiteral("match_format_bestOf3Sets"));
        h->keyIn(QStringLiteral("4"));
        playSomeTurns();
        h->choose(QStringLiteral("game_type_game701"));
        for (int index : {0, 1}) {
            const PlayerCardParams& card = h->card(index)->params();
            QCOMPARE(card.score, qint64{701});
            QCOMPARE(card.legsWon, qint64{0});
            QVERIFY(!card.lastScore.has_value());
            QVERIFY(!card.showSets);
            QVERIFY(!card.showLegTarget);
        }
        // Targets of 0 legs and 0 sets are how a continuous match is stored.
        QCOMPARE(h->game->targetLegs(), qint64{0});
        QCOMPARE(h->game->targetSets(), qint64{0});
        QCOMPARE(h->game->currentPlayerIndex(), 0);
        QCOMPARE(markedEntries(*h, QStringLiteral("game_type_")), QStringList{"game701"});
        QCOMPARE(markedEntries(*h, QStringLiteral("match_format_")), QStringList{"continuous"});
        QCOMPARE(h->game->player1().name, QStringLiteral("Player 1"));
    }

    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // per row. The literals may stand in QString columns because the row's << operator turns them
    // into QString.
    void matchFormatSetsTheTargets_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<qint64>("legs");
        QTest::addColumn<qint64>("sets");
        QTest::newRow("continuous") << "continuous" << qint64{0} << qint64{0};
        QTest::newRow("best of 1 set") << "bestOf1Set" << qint64{3} << qint64{1};
        // "Best of" becomes the number of sets needed to win: 2 out of 3, and 3 out of 5 in the
        // next row. The legs column is then the legs needed for one set.
        QTest::newRow("best of 3 sets") << "bestOf3Sets" << qint64{3} << qint64{2};
        QTest::newRow("best of 5 sets") << "bestOf5Sets" << qint64{3} << qint64{3};
        QTest::newRow("first to 5 legs") << "firstTo5Legs" << qint64{5} << qint64{0};
        QTest::newRow("first to 7 legs") << "firstTo7Legs" << qint64{7} << qint64{0};
    }
    void matchFormatSetsTheTargets() {
        QFETCH(QString, format);
        QFETCH(qint64, legs);
        QFETCH(qint64, sets);
        h->choose(QStringLiteral("game_type_game301"));
        // Starts from a format other than continuous, so that row has something to clear. In the
        // "first to 7 legs" row the same format is chosen again, which must restart the match all
        // the same.
        h->choose(QStringLiteral("match_format_firstTo7Legs"));
        playSomeTurns();
        h->choose(QStringLiteral("match_format_") + format);
        QCOMPARE(h->game->targetLegs(), legs);
        QCOMPARE(h->game->targetSets(), sets);
        // After the turns the cards stood at 141 and 256, so 301 on both shows that the new format
        // started the match over with the game type kept.
        QCOMPARE(h->card(0)->params().score, qint64{301});
        QCOMPARE(h->card(1)->params().score, qint64{301});
        QCOMPARE(h->game->currentPlayerIndex(), 0);
        QCOMPARE(h->card(0)->params().showSets, sets > 0);
        QCOMPARE(markedEntries(*h, QStringLiteral("match_format_")), QStringList{format});
        QCOMPARE(markedEntries(*h, QStringLiteral("game_type_")), QStringList{"game301"});
    }

    // A usable number of sets wins over the legs field, which then counts as 0. "Best of" is
    // halved and rounded up: 3 gives 2, 4 gives 2, 5 gives 3 and 1 gives 1. Text that is no number
    // counts as 0.
    void customizeMatch_data() {
        QTest::addColumn<QString>("legsText");
        QTest::addColumn<QString>("setsText");
        QTest::addColumn<qint64>("legs");
        QTest::addColumn<qint64>("sets");
        QTest::newRow("4 legs") << "4"
                                << "" << qint64{4} << qint64{0};
        QTest::newRow("3 sets") << "5"
                                << "3" << qint64{0} << qint64{2};
        QTest::newRow("4 sets") << ""
                                << "4" << qint64{0} << qint64{2};
        QTest::newRow("1 set") << ""
                               << "1" << qint64{0} << qint64{1};
        QTest::newRow("both empty") << ""
                                    << "" << qint64{0} << qint64{0};
        QTest::newRow("not numbers") << "x"
                                     << "x" << qint64{0} << qint64{0};
        QTest::newRow("legs x, sets 5") << "x"
                                        << "5" << qint64{0} << qint64{3};
        // Twenty digits do not fit into a qint64, and the field is then treated like text that is
        // no number.
        QTest::newRow("too large for 64 bits") << "99999999999999999999"
                                               << "" << qint64{0} << qint64{0};
        // The largest qint64, 2^63 - 1, must give 2^62. Rounding up by adding 1 before halving
        // would overflow here, so the sum has to be done another way.
        QTest::newRow("largest sets")
            << ""
            << "9223372036854775807" << qint64{0} << qint64{4611686018427387904};
        // 0 sets counts as no sets given, so the 6 legs stay in force.
        QTest::newRow("sets 0 leaves legs") << "6"
                                            << "0" << qint64{6} << qint64{0};
    }
    void customizeMatch() {
        QFETCH(QString, legsText);
        QFETCH(QString, setsText);
        QFETCH(qint64, legs);
        QFETCH(qint64, sets);
        h->choose(QStringLiteral("game_type_game701"));
        // Sets targets of 3 legs and 1 set beforehand, so rows that expect 0 can't pass on values
        // left from the start.
        h->choose(QStringLiteral("match_format_bestOf1Set"));
        playSomeTurns();

        h->choose(QStringLiteral("match_format_customize"));
        QCOMPARE(h->dialogName(), QStringLiteral("customize_match_dialog"));
        // The list is in parentheses because the macro would otherwise take the commas inside the
        // braces as separators between its arguments.
        QCOMPARE(h->dialogTexts(),
                 (QStringList{"Customize Match", "First to (Legs)", "Best of (Sets)"}));
        h->fillField(QStringLiteral("customize_legs_field"), legsText);
        h->fillField(QStringLiteral("customize_sets_field"), setsText);
        h->clickDialogButton(QStringLiteral("customize_start_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);

        QCOMPARE(h->game->targetLegs(), legs);
        QCOMPARE(h->game->targetSets(), sets);
        QCOMPARE(h->card(0)->params().score, qint64{701});
        QCOMPARE(h->card(1)->params().score, qint64{701});
        QCOMPARE(h->game->currentPlayerIndex(), 0);
        // The mark stays where it was.
        QCOMPARE(markedEntries(*h, QStringLiteral("match_format_")), QStringList{"bestOf1Set"});
    }

    void customizeClosedWithoutStart_data() {
        QTest::addColumn<bool>("tapOutside");
        QTest::newRow("Cancel") << false;
        QTest::newRow("tap outside") << true;
    }
    void customizeClosedWithoutStart() {
        QFETCH(bool, tapOutside);
        h->choose(QStringLiteral("match_format_firstTo5Legs"));
        playSomeTurns();
        // Created after the turns, so their changes are not counted, but before the dialog opens,
        // so opening it and typing must not touch the match either.
        QSignalSpy changes(h->game, &GameState::changed);
        h->choose(QStringLiteral("match_format_customize"));
        h->fillField(QStringLiteral("customize_legs_field"), QStringLiteral("9"));
        if (tapOutside) {
            h->tapOutside();
        } else {
            h->clickDialogButton(QStringLiteral("customize_cancel_button"));
        }
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QCOMPARE(changes.count(), 0);
        // The 9 typed into the dialog is dropped: the target is still 5 legs, and player 1 still
        // has 501 - 60 - 100 = 341.
        QCOMPARE(h->game->targetLegs(), qint64{5});
        QCOMPARE(h->game->player1().score, qint64{341});
        QCOMPARE(h->game->currentPlayerIndex(), 1);
        QCOMPARE(markedEntries(*h, QStringLiteral("match_format_")), QStringList{"firstTo5Legs"});
    }

    // Unlike a game type or format, a throwing rule does not restart anything: scores and the
    // player to throw are the same before and after.
    void throwRuleKeepsTheLegGoing() {
        playSomeTurns();
        h->choose(QStringLiteral("throw_rule_quorlen"));
        QCOMPARE(h->game->throwRule(), ThrowRule::quorlen);
        QCOMPARE(h->game->player1().score, qint64{341});
        QCOMPARE(h->game->player2().score, qint64{456});
        QCOMPARE(h->game->currentPlayerIndex(), 1);
        QCOMPARE(markedEntries(*h, QStringLiteral("throw_rule_")), QStringList{"quorlen"});
        h->choose(QStringLiteral("throw_rule_alternate"));
        QCOMPARE(markedEntries(*h, QStringLiteral("throw_rule_")), QStringList{"alternate"});
    }

    void selectorLooks() {
        toggleBot();
        QVERIFY(h->selectorShown());
        auto* selector = qobject_cast<QComboBox*>(h->selector());
        QVERIFY(selector != nullptr);
        QCOMPARE(selector->height(), 50);
        // No row is selected until a level is chosen, and a combo box shows its placeholder text
        // just while its index is -1.
        QCOMPARE(selector->currentIndex(), -1);
        QCOMPARE(selector->placeholderText(), QStringLiteral("Select BOT Skill Level"));
        QStringList levels;
        QStringList averages;
        for (int row = 0; row < selector->count(); ++row) {
            levels.append(selector->itemText(row));
            // The average is stored beside the level's name under its own role, Qt::UserRole + 1,
            // so currentText() gives the bare name.
            averages.append(selector->itemData(row, Qt::UserRole + 1).toString());
        }
        QCOMPARE(levels,
                 (QStringList{"Beginner", "Intermediate", "Advanced", "Expert", "Professional"}));
        QCOMPARE(averages, (QStringList{"Avg: 45", "Avg: 60", "Avg: 75", "Avg: 90", "Avg: 105"}));
    }

    void computerThrowsAfterItsPause() {
        // Long enough for the checks on the locked screen below to run before the throw is booked.
        h->game->setBotPause(std::chrono::milliseconds(150));
        h->enterScore(QStringLiteral("60"));
        QCOMPARE(h->game->currentPlayerIndex(), 1);
        // It is player 2's turn already, but opening the selector does not make the computer
        // throw; that waits until a level is chosen.
        toggleBot();
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        h->chooseLevel(BotMode::beginner);
        QVERIFY(!h->selectorShown());
        QCOMPARE(h->card(1)->params().playerName, QStringLiteral("BOT"));
        QVERIFY(h->card(1)->params().isBot);
        QCOMPARE(h->display(), QStringLiteral("Bot is throwing..."));
        QVERIFY(!h->keypad()->isEnabled());
        QVERIFY(!h->undoButton()->isEnabled());
        QVERIFY(!h->enterButton()->isEnabled());
        QVERIFY(h->game->player2().scoreHistory.isEmpty());
        // Fixed dice at 0: a beginner scores 0.8 x 45 = 36.
        QTRY_COMPARE(h->game->player2().scoreHistory, QList<qint64>{36});
        // 501 - 36 = 465, booked without a press of Enter; after that the keypad and Enter are
        // free again for player 1.
        QCOMPARE(h->card(1)->params().score, qint64{465});
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QVERIFY(h->keypad()->isEnabled());
        QVERIFY(h->enterButton()->isEnabled());
    }

    // Player 1 is to throw when the computer comes on, so nothing is locked until the 100 is
    // booked and the turn passes.
    void computerSwitchedOnWhilePlayer1Throws() {
        toggleBot();
        h->chooseLevel(BotMode::expert);
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QVERIFY(h->enterButton()->isEnabled());
        h->enterScore(QStringLiteral("100"));
        QCOMPARE(h->display(), QStringLiteral("Bot is throwing..."));
        // Expert at 0: 0.8 x 90 = 72.
        QTRY_COMPARE(h->game->player2().scoreHistory, QList<qint64>{72});
        QCOMPARE(h->game->currentPlayerIndex(), 0);
    }

    // The pause is running when the computer is switched off, so the throw already on its way must
    // be dropped and not booked for the human player 2.
    void computerSwitchedOffDuringItsPause() {
        h->game->setBotPause(std::chrono::milliseconds(100));
        h->enterScore(QStringLiteral("60"));
        toggleBot();
        h->chooseLevel(BotMode::advanced);
        QCOMPARE(h->display(), QStringLiteral("Bot is throwing..."));
        toggleBot();
        QCOMPARE(h->card(1)->params().playerName, QStringLiteral("Player 2"));
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QVERIFY(h->enterButton()->isEnabled());
        // Lets the whole pause go by first; an empty history checked earlier would prove nothing,
        // as the throw might still come.
        QVERIFY(waitOutPause(std::chrono::milliseconds(100)));
        // Player 2 is still to throw, by hand, from 501.
        QVERIFY(h->game->player2().scoreHistory.isEmpty());
        QCOMPARE(h->card(1)->findChild<QLabel*>(QStringLiteral("player_score"))->text(),
                 QStringLiteral("501"));
        QVERIFY(h->card(1)->params().isCurrentPlayer);
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QVERIFY(h->keypad()->isEnabled());
        QCOMPARE(h->game->player1().score, qint64{441});
    }

    void robotSymbolIsGreenWhileTheComputerPlays() {
        QWidget* button = h->find<QWidget>(QStringLiteral("toggle_bot_button"));
        QCOMPARE(greenPixels(button), 0);
        toggleBot();
        // The first click just opens the selector. The computer does not play until a level is
        // chosen, so the symbol must not turn green yet.
        QCOMPARE(greenPixels(button), 0);
        h->chooseLevel(BotMode::intermediate);
        // A lower limit and not an exact count, because the number of matching pixels depends on
        // how the symbol is drawn and scaled.
        QVERIFY(greenPixels(button) > 20);
        // Still green while the selector is up for a change of level.
        h->click(badge());
        QVERIFY(h->selectorShown());
        QVERIFY(greenPixels(button) > 20);
        toggleBot();
        QCOMPARE(greenPixels(button), 0);
    }

    void selectorStates_data() {
        QTest::addColumn<SelectorStart>("start");
        QTest::addColumn<SelectorEvent>("event");
        QTest::addColumn<bool>("botOn");
        QTest::addColumn<bool>("selectorShown");
        QTest::addColumn<int>("level"); // -1: none
        const int pro = botModeIndex(BotMode::professional);
        const int beg = botModeIndex(BotMode::beginner);
        QTest::newRow("off, hidden + toggle")
            << SelectorStart::offHidden << SelectorEvent::toggle << false << true << -1;
        QTest::newRow("off, shown + level")
            << SelectorStart::offShown << SelectorEvent::chooseLevel << true << false << pro;
        // With the computer still off, a second click on the button does not close the selector;
        // choosing a level does.
        QTest::newRow("off, shown + toggle")
            << SelectorStart::offShown << SelectorEvent::toggle << false << true << -1;
        QTest::newRow("on, hidden + toggle")
            << SelectorStart::onHidden << SelectorEvent::toggle << false << false << -1;
        // The badge reopens the selector with the computer still on and its level unchanged, so
        // beginner is expected and not none.
        QTest::newRow("on, hidden + badge")
            << SelectorStart::onHidden << SelectorEvent::badge << true << true << beg;
        QTest::newRow("on, shown + level")
            << SelectorStart::onShown << SelectorEvent::chooseLevel << true << false << pro;
        QTest::newRow("on, shown + toggle")
            << SelectorStart::onShown << SelectorEvent::toggle << false << false << -1;
        QTest::newRow("on, shown + badge")
            << SelectorStart::onShown << SelectorEvent::badge << true << true << beg;
        QTest::newRow("on without level + level")
            << SelectorStart::onWithoutLevel << SelectorEvent::chooseLevel << true << false << pro;
        QTest::newRow("on without level + toggle")
            << SelectorStart::onWithoutLevel << SelectorEvent::toggle << false << false << -1;
    }
    void selectorStates() {
        QFETCH(SelectorStart, start);
        QFETCH(SelectorEvent, event);
        QFETCH(bool, botOn);
        QFETCH(bool, selectorShown);
        QFETCH(int, level);

        h->game->setBotPause(std::chrono::hours(1)); // player 1 throws first anyway
        switch (start) {
        case SelectorStart::offHidden:
            break;
        case SelectorStart::offShown:
            toggleBot();
            break;
        case SelectorStart::onShown:
        case SelectorStart::onHidden:
            toggleBot();
            h->chooseLevel(BotMode::beginner);
            // Both "on" states are set up alike, and choosing the level hides the selector. The
            // shown state needs the extra click on the badge to bring it back.
            if (start == SelectorStart::onShown) {
                h->click(badge());
            }
            break;
        // The preset says the computer plays but names no level. Clicks alone do not lead here,
        // since the computer comes on when a level is chosen; the selector must then be up by
        // itself.
        case SelectorStart::onWithoutLevel: {
            GamePreset preset;
            preset.presetName = QStringLiteral("computer without level");
            preset.player1Name = QStringLiteral("Ann");
            preset.player2Name = QStringLiteral("Bob");
            preset.isBotGame = true;
            h->game->loadGameFromPreset(preset);
            break;
        }
        }
        // Checks the starting state itself, so a wrong setup is reported here and not as a wrong
        // result of the action.
        QCOMPARE(h->selectorShown(),
                 start != SelectorStart::offHidden && start != SelectorStart::onHidden);
        if (start == SelectorStart::onShown) {
            // The selector shows the level in force.
            QCOMPARE(qobject_cast<QComboBox*>(h->selector())->currentText(),
                     QStringLiteral("Beginner"));
        }

        switch (event) {
        case SelectorEvent::toggle:
            toggleBot();
            break;
        case SelectorEvent::chooseLevel:
            h->chooseLevel(BotMode::professional);
            break;
        case SelectorEvent::badge:
            // Checked before the click, since badge() gives null when the card has none.
            QVERIFY(badge() != nullptr);
            h->click(badge());
            break;
        }
        QCOMPARE(h->game->isBotGame(), botOn);
        QCOMPARE(h->selectorShown(), selectorShown);
        // Compares presence first; QCOMPARE returns from the test on a mismatch, so the optional
        // is read below just when it holds a level.
        QCOMPARE(h->game->botMode().has_value(), level >= 0);
        if (level >= 0) {
            QCOMPARE(botModeIndex(*h->game->botMode()), level);
        }
        const bool humanPlayer2 = !botOn;
        QCOMPARE(h->card(1)->params().playerName == QLatin1String("BOT"), !humanPlayer2);
        // Player 1 is to throw in these rows, so the computer's turn can't lock the keypad and
        // Enter. The selector alone decides: locked while it is up, free once it is hidden.
        QCOMPARE(!h->keypad()->isEnabled(), selectorShown);
        QCOMPARE(h->enterButton()->isEnabled(), !selectorShown);
    }

    void computerOffRestoresTheName() {
        h->game->setPlayerName(1, QStringLiteral("Bob"));
        h->enterScore(QStringLiteral("60"));
        // Player 2 is to throw after the 60, so with a short pause the computer could book a turn
        // before it is switched off and move the turn on.
        h->game->setBotPause(std::chrono::hours(1));
        toggleBot();
        h->chooseLevel(BotMode::expert);
        QCOMPARE(h->card(1)->params().playerName, QStringLiteral("BOT"));
        toggleBot();
        // The name set by hand must return, not the default "Player 2"; "BOT" stands in its place
        // just while the computer plays. The 60 stays booked, 501 - 60 = 441.
        QCOMPARE(h->card(1)->params().playerName, QStringLiteral("Bob"));
        QCOMPARE(h->card(0)->params().score, qint64{441});
        QCOMPARE(h->game->currentPlayerIndex(), 1);
    }
};

QTEST_MAIN(TestGameScreenSettings)
#include "test_game_screen_settings.moc"
