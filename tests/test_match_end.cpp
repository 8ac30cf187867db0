// The end of a match on the game screen: "Match Over!", ending a match early, re-match,
// new game, the statistics page and the about box.

#include "screens/game_screen.h"
#include "screens/statistics_screen.h"
#include "support/name_samples.h"
#include "support/screen_harness.h"

#include <QSignalSpy>
#include <QTest>

using screen_harness::Harness;

class TestMatchEnd : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Harness> h;
    // How many different "Match Over!" dialogs have come to the top since init(); lets a test tell
    // one opening from two.
    int matchOverOpenings = 0;

    // Counts dialogs, not signals: layersChanged may arrive several times while the same dialog is
    // on top, and seen makes it count once. The connection belongs to the harness's stack and ends
    // with it, so init() has to call this again for each new harness.
    void countMatchOverDialogs() {
        QObject::connect(h->stack, &PageStack::layersChanged, h->stack, [this] {
            ModalOverlay* top = h->overlay();
            if (top != nullptr &&
                top->panel()->objectName() == QLatin1String("match_over_dialog") &&
                !seen.contains(top)) {
                seen.append(top);
                ++matchOverOpenings;
            }
        });
    }
    // Guarded pointers turn null when their overlay is destroyed. A later dialog that happens to
    // get the same address is therefore still counted as new, which plain pointers would miss.
    QList<QPointer<ModalOverlay>> seen;

    void toggleBot() { h->click(h->find<QWidget>(QStringLiteral("toggle_bot_button"))); }
    // Null when the topmost layer is something else or there is none, so tests can wait on it
    // until the page has arrived.
    StatisticsScreen* statisticsPage() const {
        return qobject_cast<StatisticsScreen*>(h->stack->topmost());
    }
    // The menus and the match agree on game type, format and throwing rule.
    void checkMenusAgreeWithTheMatch() {
        // Works backwards from the match to the menu entry: the starting score gives the game
        // type, whose value name completes the object name of the entry that must be marked.
        const auto type = gameTypeForScore(h->game->startingScore());
        // A failed QVERIFY records the failure and returns from this helper only; the calling test
        // goes on. The return also keeps the next line from reading an empty optional.
        QVERIFY(type.has_value());
        QVERIFY(h->marked(QStringLiteral("game_type_") + valueName(*type)));
        std::optional<MatchFormatOptions> format;
        for (MatchFormatOptions candidate : kAllMatchFormats) {
            const MatchTargets targets = targetsOf(candidate);
            // The customize entry is passed over because it stands for no fixed pair of targets.
            // Both targets have to match: first to 5 legs needs 5 legs and also the same number of
            // sets.
            if (candidate != MatchFormatOptions::customize &&
                targets.targetLegs == h->game->targetLegs() &&
                targets.targetSets == h->game->targetSets()) {
                format = candidate;
            }
        }
        QVERIFY(format.has_value());
        QVERIFY(h->marked(QStringLiteral("match_format_") + valueName(*format)));
        QVERIFY(h->marked(QStringLiteral("throw_rule_") + valueName(h->game->throwRule())));
    }

private slots:
    void initTestCase() { theme::loadFonts(); }
    void init() {
        h = std::make_unique<Harness>();
        QVERIFY(h->exposed);
        // One object runs all the tests, so the count and the list are reset before the new
        // harness is connected.
        matchOverOpenings = 0;
        seen.clear();
        countMatchOverDialogs();
    }
    void cleanup() { h.reset(); }

    void matchOverDialog_data() {
        QTest::addColumn<QString>("legsText");
        QTest::addColumn<QString>("setsText");
        QTest::addColumn<QString>("won");
        QTest::addColumn<QString>("lost");
        QTest::newRow("legs") << "1"
                              << ""
                              << "1 Legs"
                              << "0 Legs";
        // The legs row leaves the sets field empty and this row leaves the legs field empty, so
        // the score lines must follow the unit the match is played in.
        QTest::newRow("sets") << ""
                              << "1"
                              << "1 Sets"
                              << "0 Sets";
    }
    void matchOverDialog() {
        QFETCH(QString, legsText);
        QFETCH(QString, setsText);
        QFETCH(QString, won);
        QFETCH(QString, lost);

        h->choose(QStringLiteral("game_type_game101"));
        h->customize(legsText, setsText);
        // Choosing and customizing go through menus and a dialog; the match is touched only once
        // those layers have gone.
        QTRY_COMPARE(h->stack->layerCount(), 0);
        h->game->setPlayerName(0, QStringLiteral("Ann"));

        // Won by a person.
        h->enterScore(QStringLiteral("101"));
        // The one turn of 101 takes the only leg or set needed, so the dialog is up straight away
        // and no wait is used.
        QCOMPARE(matchOverOpenings, 1);
        QCOMPARE(h->dialogName(), QStringLiteral("match_over_dialog"));
        QStringList texts = h->dialogTexts();
        // The winner's name is isolated, so that a right-to-left name keeps the sentence's order.
        QVERIFY2(texts.value(1).startsWith(QChar(0x2068)), qPrintable(texts.value(1)));
        // The isolates are removed only after the check above has seen them; the comparison below
        // can then use plain text.
        for (QString& text : texts) {
            text = name_samples::withoutIsolates(text);
        }
        // Both names come first and then both scores, player 1 ahead of player 2 each time. In the
        // legs row that ends in "1 Legs", "0 Legs".
        QCOMPARE(texts, (QStringList{"Match Over!", "Ann wins the match!", "Final Score", "Ann",
                                     "Player 2", won, lost}));
        // Only the buttons close it.
        h->tapOutside();
        QCOMPARE(h->dialogName(), QStringLiteral("match_over_dialog"));
        QVERIFY(h->game->isGameOver());
        QVERIFY(!h->enterButton()->isEnabled());
        h->clickDialogButton(QStringLiteral("match_over_rematch_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        // The re-match has to empty the won-game slot as well as restart the match, or the old win
        // could be announced again.
        QVERIFY(!h->game->gameWonEvent().value().has_value());
        QVERIFY(!h->game->isGameOver());
        QCOMPARE(matchOverOpenings, 1);

        // Won by the computer.
        toggleBot();
        h->chooseLevel(BotMode::professional);
        // The person scores nothing, which passes the turn to the computer. No further turn is
        // keyed, so the computer has to win on its first one; the wait covers its pause.
        h->enterScore(QStringLiteral("0"));
        QTRY_COMPARE(matchOverOpenings, 2);
        // The texts are joined and split again so that the isolates can be removed in one call.
        // The computer sits second, so won and lost change places against the first half.
        QCOMPARE(
            name_samples::withoutIsolates(h->dialogTexts().join(QChar('\n'))).split(QChar('\n')),
            (QStringList{"Match Over!", "BOT wins the match!", "Final Score", "Ann", "BOT", lost,
                         won}));
        h->clickDialogButton(QStringLiteral("match_over_new_game_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QCOMPARE(matchOverOpenings, 2);
    }

    void matchOverButtonsAreSpread() {
        // 101 points, first to one leg and no sets: a single turn of 101 ends the match.
        h->game->setStartingScore(101, 1, 0);
        h->enterScore(QStringLiteral("101"));
        QWidget* panel = h->dialog();
        QVERIFY(panel != nullptr);
        QStringList order;
        QList<int> centres;
        for (const char* name : {"match_over_statistics_button", "match_over_rematch_button",
                                 "match_over_new_game_button", "match_over_correct_button"}) {
            auto* button = panel->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(button != nullptr);
            order.append(button->text());
            // Each button's centre is mapped into the panel's coordinates, since the buttons may
            // sit in nested containers and their own positions would not compare.
            centres.append(button->mapTo(panel, button->rect().center()).x());
        }
        QCOMPARE(order, (QStringList{"Statistics", "Re-Match", "New Game", "Correct"}));
        QVERIFY(centres[0] < centres[1] && centres[1] < centres[2] && centres[2] < centres[3]);
        // Spread over the panel's width rather than packed in its middle.
        QVERIFY(centres[0] < panel->width() / 4);
        QVERIFY(centres[3] > panel->width() * 3 / 4);
    }

    void statisticsAfterAMatchWon() {
        h->game->setStartingScore(101, 1, 0);
        h->enterScore(QStringLiteral("101"));
        h->clickDialogButton(QStringLiteral("match_over_statistics_button"));
        QTRY_VERIFY(statisticsPage() != nullptr);
        // One layer means the statistics page has taken the dialog's place and does not lie on top
        // of it.
        QCOMPARE(h->stack->layerCount(), 1);
        // Leaving for the statistics empties the winner slot but keeps the match finished;
        // otherwise coming back could open the dialog again.
        QVERIFY(!h->game->gameWonEvent().value().has_value());
        QVERIFY(h->game->isGameOver());
        auto* resume =
            statisticsPage()->findChild<QPushButton*>(QStringLiteral("stats_resume_button"));
        QVERIFY(resume != nullptr);
        // A finished match cannot be resumed, so the button is there but disabled. The match ended
        // early in endMatchThenResume() has it enabled.
        QVERIFY(!resume->isEnabled());
        h->stack->closeTopmost();
        QTRY_COMPARE(h->stack->layerCount(), 0);
        // The finished match stays on view and takes no turns.
        QCOMPARE(h->card(0)->params().score, qint64{0});
        QVERIFY(!h->enterButton()->isEnabled());
        QCOMPARE(matchOverOpenings, 1);
        // Emptying the slot again opens nothing.
        h->game->gameWonEvent().setValue(std::nullopt);
        QCOMPARE(h->stack->layerCount(), 0);
    }

    void endMatchThenResume() {
        // From 501, player 1 goes to 441 and then 415, with player 2 on 416 in between. Three
        // turns leave player 2 to throw, so a resume that lost the turn order would show.
        h->enterScore(QStringLiteral("60"));
        h->enterScore(QStringLiteral("85"));
        h->enterScore(QStringLiteral("26"));
        h->choose(QStringLiteral("match_actions_stop"));
        QCOMPARE(h->dialogName(), QStringLiteral("end_match_dialog"));
        QCOMPARE(h->dialogTexts(),
                 (QStringList{"End Match?", "Are you sure you want to end the match?"}));
        // Unlike "Match Over!", this question may be dismissed by a tap outside, which counts as a
        // no just as Cancel does.
        h->tapOutside();
        QTRY_COMPARE(h->stack->layerCount(), 0);
        h->choose(QStringLiteral("match_actions_stop"));
        h->clickDialogButton(QStringLiteral("end_match_cancel_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);

        h->choose(QStringLiteral("match_actions_stop"));
        h->clickDialogButton(QStringLiteral("end_match_confirm_button"));
        QTRY_VERIFY(statisticsPage() != nullptr);
        QCOMPARE(h->stack->layerCount(), 1);
        auto* resume =
            statisticsPage()->findChild<QPushButton*>(QStringLiteral("stats_resume_button"));
        QVERIFY(resume != nullptr);
        QVERIFY(resume->isEnabled());
        h->click(resume);
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QCOMPARE(h->card(0)->params().score, qint64{415});
        QCOMPARE(h->card(1)->params().score, qint64{416});
        QVERIFY(h->card(1)->params().isCurrentPlayer);
        QVERIFY(h->enterButton()->isEnabled());
        // Keying a turn after the resume shows that play really goes on: player 2 drops from 416
        // to 400.
        h->enterScore(QStringLiteral("16"));
        QCOMPARE(h->card(1)->params().score, qint64{400});
    }

    void viewStatsFromTheMenu() {
        h->enterScore(QStringLiteral("60"));
        h->choose(QStringLiteral("match_actions_stats"));
        QTRY_VERIFY(statisticsPage() != nullptr);
        // Viewing the statistics mid-match asks nothing and leaves the score as it was: 501 less
        // 60.
        QCOMPARE(h->game->player1().score, qint64{441});
    }

    void rematchKeepsTheComputer() {
        h->game->setStartingScore(101, 1, 0);
        // With a pause of an hour the computer cannot throw while the test runs, so what is
        // checked after the re-match is its untouched start.
        h->game->setBotPause(std::chrono::hours(1));
        toggleBot();
        h->chooseLevel(BotMode::expert);
        h->enterScore(QStringLiteral("101"));
        QCOMPARE(h->dialogName(), QStringLiteral("match_over_dialog"));
        h->clickDialogButton(QStringLiteral("match_over_rematch_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QVERIFY(h->game->isBotGame());
        QCOMPARE(h->game->botMode(), std::optional<BotMode>(BotMode::expert));
        QCOMPARE(h->card(1)->params().playerName, QStringLiteral("BOT"));
        // Player 1 begins again on the full 101 although player 1 also won the match before.
        QVERIFY(h->card(0)->params().isCurrentPlayer);
        QCOMPARE(h->card(0)->params().score, qint64{101});
        QCOMPARE(h->game->targetLegs(), qint64{1});
        QVERIFY(!h->selectorShown());
    }

    void newGameKeepsWhatTheMatchCarries_data() {
        QTest::addColumn<bool>("fromStatistics");
        QTest::newRow("from Match Over!") << false;
        QTest::newRow("from the statistics page") << true;
    }
    void newGameKeepsWhatTheMatchCarries() {
        QFETCH(bool, fromStatistics);
        h->choose(QStringLiteral("game_type_game101"));
        h->choose(QStringLiteral("match_format_firstTo5Legs"));
        h->choose(QStringLiteral("throw_rule_quorlen"));
        h->game->setPlayerName(0, QStringLiteral("Ann"));
        // Dice at 0.99: the computer never takes a finish and leaves 4 from 101.
        h->game->setRandomSourceFactory(fixedDice(0.99));
        toggleBot();
        h->chooseLevel(BotMode::advanced);
        // Typed but not entered. The turns below go straight to the match and not through the
        // keypad, so the digit must still be there at the end.
        h->keyIn(QStringLiteral("7"));
        if (fromStatistics) {
            h->choose(QStringLiteral("match_actions_stats"));
            QTRY_VERIFY(statisticsPage() != nullptr);
            // This way leaves a match that is still open; the other way leaves one that has been
            // won. Both have to end in the same fresh match.
            h->click(
                statisticsPage()->findChild<QPushButton*>(QStringLiteral("stats_new_game_button")));
        } else {
            for (int leg = 0; leg < 5; ++leg) {
                // When the computer is to throw, this waits until its turn has been played.
                QTRY_COMPARE(h->game->currentPlayerIndex(), 0);
                // Recording exactly what player 1 has left takes the leg in one turn, whatever the
                // score is at that moment.
                h->game->recordThrow(h->app->gameScreen(), h->game->player1().score);
                // Legs 0 to 3 each end in a notice that must be continued before play goes on. The
                // fifth win reaches the target, so "Match Over!" opens in its place.
                if (leg < 4) {
                    QCOMPARE(h->dialogName(), QStringLiteral("leg_winner_dialog"));
                    h->clickDialogButton(QStringLiteral("leg_winner_continue_button"));
                    QTRY_COMPARE(h->stack->layerCount(), 0);
                }
            }
            QCOMPARE(h->dialogName(), QStringLiteral("match_over_dialog"));
            QCOMPARE(name_samples::withoutIsolates(h->dialogTexts().at(1)),
                     QStringLiteral("Ann wins the match!"));
            h->clickDialogButton(QStringLiteral("match_over_new_game_button"));
        }
        QTRY_COMPARE(h->stack->layerCount(), 0);
        // A new game puts back the default names and removes the computer; the game type, format
        // and throwing rule chosen in the menus stay.
        QCOMPARE(h->card(0)->params().playerName, QStringLiteral("Player 1"));
        QCOMPARE(h->card(1)->params().playerName, QStringLiteral("Player 2"));
        QVERIFY(!h->game->isBotGame());
        QVERIFY(!h->selectorShown());
        QVERIFY(h->card(0)->params().isCurrentPlayer);
        QCOMPARE(h->card(0)->params().legsWon, qint64{0});
        QCOMPARE(h->game->startingScore(), qint64{101});
        QCOMPARE(h->game->targetLegs(), qint64{5});
        QCOMPARE(h->game->throwRule(), ThrowRule::quorlen);
        checkMenusAgreeWithTheMatch();
        // A new match leaves the entry alone.
        QCOMPARE(h->display(), QStringLiteral("7"));
    }

    void exitFromTheStatisticsPageAsksFirst() {
        h->enterScore(QStringLiteral("60"));
        h->choose(QStringLiteral("match_actions_stats"));
        QTRY_VERIFY(statisticsPage() != nullptr);
        h->click(statisticsPage()->findChild<QPushButton*>(QStringLiteral("stats_exit_button")));
        QTRY_COMPARE(h->dialogName(), QStringLiteral("end_match_dialog"));
        // The statistics page has already closed when the question is asked: the dialog is the
        // only layer. Cancelling therefore leads back to the game screen and not to the page.
        QCOMPARE(h->stack->layerCount(), 1);
        h->clickDialogButton(QStringLiteral("end_match_cancel_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QCOMPARE(h->game->player1().score, qint64{441});
        // The match goes on where it was left: player 1 has thrown and player 2 is next.
        QCOMPARE(h->game->currentPlayerIndex(), 1);
    }

    void aboutBox_data() {
        QTest::addColumn<bool>("tapOutside");
        QTest::newRow("Close") << false;
        QTest::newRow("tap outside") << true;
    }
    void aboutBox() {
        QFETCH(bool, tapOutside);
        h->choose(QStringLiteral("more_options_about"));
        QCOMPARE(h->dialogName(), QStringLiteral("about_dialog"));
        const QStringList texts = h->dialogTexts();
        QCOMPARE(texts.mid(0, 3), (QStringList{"About Quorlen", "Quorlen", "Version 1.0.0"}));
        // Three texts are fixed by the check above; the fourth may say anything but must not be
        // empty.
        QCOMPARE(texts.size(), 4);
        QVERIFY(!texts.last().isEmpty());
        auto* icon = h->dialog()->findChild<QLabel*>(QStringLiteral("about_icon"));
        QVERIFY(icon != nullptr);
        QVERIFY(!icon->pixmap().isNull());
        // Measured in device-independent pixels, so the expected 48 holds on screens of any pixel
        // ratio.
        QCOMPARE(qRound(icon->pixmap().deviceIndependentSize().height()), 48);
        if (tapOutside) {
            h->tapOutside();
        } else {
            h->clickDialogButton(QStringLiteral("about_close_button"));
        }
        QTRY_COMPARE(h->stack->layerCount(), 0);
    }
};

QTEST_MAIN(TestMatchEnd)
#include "test_match_end.moc"
