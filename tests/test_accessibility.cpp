// What the window tells a screen reader, and how far the keyboard alone gets: the names in
// the accessibility tree, the player cards' spoken state, the dialogs' titles and messages,
// the Tab order of the game screen and the dialogs' buttons pressed from the keyboard.

#include "screens/game_screen.h"
#include "storage/preset_store.h"
#include "support/isolated_preferences.h"
#include "support/name_samples.h"
#include "support/screen_harness.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QTest>

using screen_harness::Harness;

namespace {

// Every interface below root, depth first; the tree is the one a screen reader walks.
QList<QAccessibleInterface*> walk(QAccessibleInterface* root) {
    QList<QAccessibleInterface*> found;
    // An object without an accessible interface gives a null root, and the callers pass the
    // query's result straight in, so null has to come back as an empty list. The tests then fail
    // on what they find missing instead of crashing.
    if (root == nullptr) {
        return found;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        // A null child is skipped and does not end the walk. The child goes in ahead of its own
        // descendants, so siblings keep their order: turnListsReadTurnByTurn relies on this to
        // read the rows from the first turn to the last.
        if (QAccessibleInterface* child = root->child(i)) {
            found.append(child);
            found.append(walk(child));
        }
    }
    return found;
}

// The interface belongs to Qt's accessibility cache, so callers must not delete it. It may be
// null, which walk accepts but a direct call through the pointer does not.
QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Being in the tree does not mean being on the screen: hidden widgets can keep their interfaces,
// so the state has to be asked before something counts as shown.
bool isShown(QAccessibleInterface* iface) {
    return !iface->state().invisible;
}

// The glyph of a symbol font is no name: Material Icons sit in the private use area.
bool isReadable(const QString& name) {
    // Blanks count as no name, since a speech output would say nothing for them.
    if (name.trimmed().isEmpty()) {
        return false;
    }
    // One private use character anywhere spoils the whole name, so an icon glyph followed by a
    // proper word is refused as well.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_PrivateUse) {
            return false;
        }
    }
    return true;
}

// Decides which roles everyShownControlHasAName counts and demands a name for. Static text and
// groupings fall under the default and are left out, so the entry display and the player cards are
// checked by other tests. Adding or removing a role here shifts the totals which that test
// compares with its lower bounds.
bool isControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::RadioButton:
    case QAccessible::List:
    case QAccessible::ListItem:
        return true;
    default:
        return false;
    }
}

// "player_card_2/player_name_field": a child found by object name inside another.
QWidget* widgetAt(QWidget* root, const QString& path) {
    // The search narrows with each step: first the card, then the field inside it. Both cards hold
    // a child called player_name_field, so that name alone would not tell which one is meant.
    // findChild looks through all descendants, so a path may leave out the levels in between.
    QWidget* widget = root;
    for (const QString& name : path.split(QLatin1Char('/'))) {
        // Once a step finds nothing, the pointer stays null through the remaining steps, and the
        // caller gets null for a path that breaks anywhere.
        widget = widget != nullptr ? widget->findChild<QWidget*>(name) : nullptr;
    }
    return widget;
}

// A focus widget as the tests name it: its object name, preceded by its card's.
QString focusName(const QWidget* widget) {
    // A lost focus gets a name of its own, so that it shows up in a compared list as an entry that
    // matches no widget.
    if (widget == nullptr) {
        return QStringLiteral("(none)");
    }
    // The climb starts at the parent, so a card that had the focus itself would be named plainly.
    // For the second card's name field it meets player_card_2 on the way up and gives
    // "player_card_2/player_name_field".
    for (const QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w->objectName().startsWith(QLatin1String("player_card_"))) {
            return w->objectName() + QLatin1Char('/') + widget->objectName();
        }
    }
    return widget->objectName();
}

// The dialog a person would see: the shown interface with the dialog role.
QList<QAccessibleInterface*> shownDialogs(QWidget* window) {
    // All matches are returned rather than the first, so that the caller can also check that no
    // second dialog is showing at the same time.
    QList<QAccessibleInterface*> dialogs;
    for (QAccessibleInterface* iface : walk(accessibleOf(window))) {
        if (iface->role() == QAccessible::Dialog && isShown(iface)) {
            dialogs.append(iface);
        }
    }
    return dialogs;
}

// The ways to bring up a dialog, used as a column of the data-driven tests.
// TestAccessibility::open turns each value into the steps that lead there, so a new value needs a
// case in that switch.
enum class Opener {
    invalidScore,
    bust,
    legWon,
    endMatch,
    about,
    customize,
    matchOver,
    saveFavorite,
    loadFavorite
};

} // namespace

// Makes the enum storable in a QVariant, as QTest's typed columns and QFETCH need. The macro
// specializes a Qt template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Opener)

class TestAccessibility : public QObject {
    Q_OBJECT

private:
    // Built anew by init and destroyed by cleanup for every test and every data row, so no match,
    // dialog or focus carries over from one to the next.
    std::unique_ptr<Harness> h;
    IsolatedPreferences _preferences;
    // Set once in initTestCase. The window's store and the tests' own PresetStore objects both use
    // this path, which is how a test can check what the window has saved.
    QString _presetsPath;

    QWidget* window() const { return h->app.get(); }
    // The focus of the whole application, which is null while none of its windows is active. Tests
    // that depend on it therefore call showActive first.
    QWidget* focused() const { return QApplication::focusWidget(); }

    // The key goes to whatever has the focus now, not to a widget fixed beforehand, so successive
    // presses follow the focus as it moves. QVERIFY returns from this helper alone: the failure is
    // recorded, but the calling test runs on.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = focused();
        QVERIFY(target != nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    // The names the focus takes at each press of key, until it comes back to where it began.
    QStringList focusCycle(Qt::Key key, int limit = 40) {
        // The starting widget is left out at the front and comes last. With stops A, B and C and
        // the focus on A, the result is B, C, A, and the focus ends on A again, so a second cycle
        // can follow directly.
        QStringList names;
        const QWidget* start = focused();
        // The limit ends the loop when the focus never returns to its start, for instance because
        // that widget has left the order. The result then has 40 entries and fails the comparison
        // with the expected list.
        for (int i = 0; i < limit; ++i) {
            press(key);
            names.append(focusName(focused()));
            if (focused() == start) {
                break;
            }
        }
        return names;
    }

    // Brings the game from a fresh harness to the wanted dialog. The checks inside return from
    // this method only, so callers confirm afterwards that exactly one layer is open, or which
    // dialog it is.
    void open(Opener opener) {
        switch (opener) {
        case Opener::invalidScore:
            // 200 is above the highest score of a turn, 180, so it is refused as an entry whatever
            // the player has left.
            h->enterScore(QStringLiteral("200"));
            break;
        case Opener::bust:
            h->choose(QStringLiteral("game_type_game101"));
            // One more than the 101 remaining, yet below 180: the entry is valid as a score and
            // fails as a turn, which gives the bust dialog instead of the invalid score one.
            h->enterScore(QStringLiteral("102"));
            break;
        case Opener::legWon:
            h->choose(QStringLiteral("game_type_game101"));
            // The format is chosen so that one leg does not decide the match: 101 scored from 101
            // wins the leg, while four more are needed for the match.
            h->choose(QStringLiteral("match_format_firstTo5Legs"));
            h->enterScore(QStringLiteral("101"));
            break;
        case Opener::endMatch:
            h->choose(QStringLiteral("match_actions_stop"));
            break;
        case Opener::about:
            h->choose(QStringLiteral("more_options_about"));
            break;
        case Opener::customize:
            h->choose(QStringLiteral("match_format_customize"));
            break;
        case Opener::matchOver:
            h->choose(QStringLiteral("game_type_game101"));
            // With a single leg as the target, the 101 scored below wins the leg and the match
            // together.
            h->customize(QStringLiteral("1"), QString());
            // The score may be entered only after the customize dialog has left the stack, because
            // an open layer lies over the game screen and its keypad.
            QTRY_COMPARE(h->stack->layerCount(), 0);
            h->enterScore(QStringLiteral("101"));
            break;
        case Opener::saveFavorite:
            h->choose(QStringLiteral("favorites_save"));
            break;
        case Opener::loadFavorite:
            // There has to be a favourite before one can be loaded, as init starts every test
            // without a presets file. It is saved through the dialog itself, with no name typed.
            h->choose(QStringLiteral("favorites_save"));
            h->clickDialogButton(QStringLiteral("save_favorite_button"));
            QTRY_COMPARE(h->stack->layerCount(), 0);
            // The dialog being closed does not yet show that the file is written, so the file is
            // read again until it holds the favourite. Loading before that could find nothing to
            // list.
            QTRY_COMPARE(PresetStore(_presetsPath).read().presets.size(), 1);
            // The list is read off the user-interface thread; the dialog follows.
            h->choose(QStringLiteral("favorites_load"));
            QTRY_COMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
            break;
        }
    }

private slots:
    void initTestCase() {
        // Done once and before any harness is built, so that every window of this run is made with
        // the fonts already loaded.
        theme::loadFonts();
        // Favourites saved here never reach the user's own preferences.
        QVERIFY(_preferences.holds());
        _presetsPath = _preferences.root() + QStringLiteral("/presets.json");
    }
    void init() {
        h = std::make_unique<Harness>();
        QVERIFY(h->exposed);
        // The path is shared by all tests of the run, so a favourite left by an earlier one has to
        // go. Otherwise the checks for exactly one preset would depend on which tests ran before.
        QFile::remove(_presetsPath);
        h->app->gameScreen()->setPresetStore(PresetStore(_presetsPath));
    }
    // QTest calls this after a failed test as well, so the old window is gone before init builds
    // the next one.
    void cleanup() { h.reset(); }

    void controlsHaveTheirNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // The role travels as a plain int, which QTest can store without a metatype for the
        // accessibility enum. That is why the enum values below are converted by hand.
        QTest::addColumn<int>("role");
        const int button = QAccessible::Button;
        const int menu = QAccessible::ButtonMenu;
        for (int digit = 0; digit <= 9; ++digit) {
            QTest::addRow("key %d", digit) << QStringLiteral("keypad_key_%1").arg(digit)
                                           << QStringLiteral("Key %1").arg(digit) << button;
        }
        QTest::newRow("clear") << "keypad_key_clr"
                               << "Clear" << button;
        QTest::newRow("backspace") << "keypad_key_backspace"
                                   << "Backspace" << button;
        QTest::newRow("undo") << "undo_button"
                              << "Undo" << button;
        QTest::newRow("enter score") << "enter_score_button"
                                     << "Enter Score" << button;
        QTest::newRow("game type") << "game_type_button"
                                   << "Game Type" << menu;
        QTest::newRow("match format") << "match_format_button"
                                      << "Match Format" << menu;
        QTest::newRow("throwing rule") << "throw_rule_button"
                                       << "Throwing Rule" << menu;
        QTest::newRow("toggle bot") << "toggle_bot_button"
                                    << "Toggle Bot Game" << button;
        QTest::newRow("favorites") << "favorites_button"
                                   << "Favorites" << menu;
        QTest::newRow("match actions") << "match_actions_button"
                                       << "Match Actions" << menu;
        QTest::newRow("more options") << "more_options_button"
                                      << "More Options" << menu;
        QTest::newRow("entry display") << "entry_display"
                                       << "Score entry" << int(QAccessible::StaticText);
        QTest::newRow("selector") << "bot_mode_selector"
                                  << "Select BOT Skill Level" << int(QAccessible::ComboBox);
        QTest::newRow("name 1") << "player_card_1/player_name_field"
                                << "Player 1 name" << int(QAccessible::EditableText);
        QTest::newRow("name 2") << "player_card_2/player_name_field"
                                << "Player 2 name" << int(QAccessible::EditableText);
        QTest::newRow("turns toggle 1") << "player_card_1/turn_list_toggle"
                                        << "Turns" << int(QAccessible::CheckBox);
        QTest::newRow("turns 2") << "player_card_2/turn_list_2"
                                 << "Turns" << int(QAccessible::List);
    }
    void controlsHaveTheirNames() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(int, role);
        // The selector has to be brought up before the walk.
        if (path == QLatin1String("bot_mode_selector")) {
            // The selector is on the screen while a level is to be chosen.
            h->click(h->find(QStringLiteral("toggle_bot_button")));
        }
        QWidget* widget = widgetAt(window(), path);
        QVERIFY2(widget != nullptr, qPrintable(path));

        // Found by walking down from the window, as a screen reader finds it.
        QAccessibleInterface* found = nullptr;
        for (QAccessibleInterface* iface : walk(accessibleOf(window()))) {
            // The match is made by object and not by name, so a control with a wrong name is still
            // found, and the failure then reports the name it has instead of a missing control.
            if (iface->object() == widget) {
                found = iface;
            }
        }
        QVERIFY2(found != nullptr, qPrintable(path));
        QCOMPARE(found->text(QAccessible::Name), name);
        QCOMPARE(int(found->role()), role);
    }

    void entryDisplayDescribesWhatItShows() {
        // The same interface is kept while the entry changes, since its texts are asked for afresh
        // each time. The name stays constant and the description carries the value: the prompt at
        // first, then the digits keyed in.
        QAccessibleInterface* display = accessibleOf(h->find(QStringLiteral("entry_display")));
        QCOMPARE(display->text(QAccessible::Description), QStringLiteral("Enter Score"));
        h->keyIn(QStringLiteral("45"));
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("Score entry"));
        QCOMPARE(display->text(QAccessible::Description), QStringLiteral("45"));
    }

    // Every control a person can see on a page or a dialog has a name that can be spoken.
    void everyShownControlHasAName_data() {
        QTest::addColumn<QString>("situation");
        // A lower bound, not an exact count: controls may be added without touching the table,
        // while a walk that finds too few fails instead of passing with nothing checked. Showing
        // the selector raises the bound by one, from 23 to 24.
        QTest::addColumn<int>("atLeast");
        QTest::newRow("game screen") << "screen" << 23;
        QTest::newRow("selector shown") << "selector" << 24;
        QTest::newRow("level badge") << "badge" << 23;
        QTest::newRow("statistics page") << "statistics" << 5;
        QTest::newRow("match over") << "matchOver" << 3;
        QTest::newRow("customize") << "customize" << 4;
        QTest::newRow("save favorite") << "saveFavorite" << 3;
        QTest::newRow("load favorite") << "loadFavorite" << 3;
    }
    void everyShownControlHasAName() {
        QFETCH(QString, situation);
        QFETCH(int, atLeast);
        if (situation == QLatin1String("selector")) {
            h->click(h->find(QStringLiteral("toggle_bot_button")));
        } else if (situation == QLatin1String("badge")) {
            h->click(h->find(QStringLiteral("toggle_bot_button")));
            h->chooseLevel(BotMode::expert);
        } else if (situation == QLatin1String("statistics")) {
            h->choose(QStringLiteral("match_actions_stats"));
        } else if (situation == QLatin1String("matchOver")) {
            open(Opener::matchOver);
            QCOMPARE(h->dialogName(), QStringLiteral("match_over_dialog"));
        } else if (situation == QLatin1String("customize")) {
            open(Opener::customize);
        } else if (situation == QLatin1String("saveFavorite")) {
            open(Opener::saveFavorite);
        } else if (situation == QLatin1String("loadFavorite")) {
            open(Opener::loadFavorite);
            QCOMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
        }
        // With a layer open, only that layer is walked, so the controls of the game screen beneath
        // cannot help to reach the bound. Without one the topmost layer is null and the whole
        // window is taken.
        QWidget* top = h->stack->topmost() != nullptr ? h->stack->topmost() : window();

        int controls = 0;
        for (QAccessibleInterface* iface : walk(accessibleOf(top))) {
            if (!isControl(iface->role()) || !isShown(iface)) {
                continue;
            }
            ++controls;
            const QString name = iface->text(QAccessible::Name);
            // A row of a list has no object of its own.
            const QString owner = iface->object() != nullptr ? iface->object()->objectName()
                                                             : QStringLiteral("(list row)");
            // The owner and the name go into the message because the loop covers many controls,
            // and the bare condition would not tell which of them failed.
            QVERIFY2(isReadable(name), qPrintable(owner + QStringLiteral(": \"") + name + '"'));
        }
        QVERIFY2(controls >= atLeast, qPrintable(QString::number(controls)));
    }

    void levelBadgeIsAButtonThatOpensTheSelector() {
        h->click(h->find(QStringLiteral("toggle_bot_button")));
        h->chooseLevel(BotMode::advanced);
        // The selector must be gone at this point, or the check at the end would hold without the
        // badge having done anything.
        QVERIFY(!h->selectorShown());
        QAccessibleInterface* badge =
            accessibleOf(widgetAt(window(), QStringLiteral("player_card_2/player_level_badge")));
        QCOMPARE(badge->role(), QAccessible::Button);
        QCOMPARE(badge->text(QAccessible::Name), QStringLiteral("BOT Skill Level: Advanced"));
        QVERIFY(badge->actionInterface() != nullptr);
        // Pressed through the action interface, the way an assistive technology does it, so
        // neither mouse nor key events are involved.
        badge->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(h->selectorShown());
    }

    // The entries of the menus are read from their actions, with no name of our own.
    void menuEntriesAreReadable_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("game type")
            << "game_type_menu" << QStringList{"101", "301", "501 (Default)", "701", "1001"};
        QTest::newRow("match format") << "match_format_menu"
                                      << QStringList{"Continuous Play",
                                                     "Best of 1 Set (3 Legs/Set)",
                                                     "Best of 3 Sets (3 Legs/Set)",
                                                     "Best of 5 Sets (3 Legs/Set)",
                                                     "First to 5 Legs",
                                                     "First to 7 Legs",
                                                     "Customize..."};
        QTest::newRow("throwing rule")
            << "throw_rule_menu"
            << QStringList{"Alternate Throw (Default)", "Quorlen (Loser Throws First)"};
        QTest::newRow("favorites")
            << "favorites_menu" << QStringList{"Save as Favorite", "Load Favorite"};
        QTest::newRow("match actions")
            << "match_actions_menu" << QStringList{"View Stats", "End Match"};
        QTest::newRow("more options")
            << "more_options_menu" << QStringList{"Match History", "Caller",   "Caller Voice",
                                                  "Caller Volume", "Language", "About"};
        QTest::newRow("language") << "more_options_language_menu"
                                  << QStringList{"English", "Deutsch", "Nederlands"};
        QTest::newRow("caller volume")
            << "more_options_caller_volume_menu" << QStringList{"25 %", "50 %", "75 %", "100 %"};
    }
    void menuEntriesAreReadable() {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        auto* widget = h->find<QMenu>(menu);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* iface = accessibleOf(widget);
        QCOMPARE(iface->role(), QAccessible::PopupMenu);
        QStringList names;
        // Direct children only: a submenu counts as one entry under its own title, as Language
        // does in the options menu, and its entries have a data row of their own. The lists are
        // compared whole, so the order counts too.
        for (int i = 0; i < iface->childCount(); ++i) {
            names.append(iface->child(i)->text(QAccessible::Name));
        }
        QCOMPARE(names, entries);
    }

    void playerCardsTellNameScoreAndTurn() {
        QAccessibleInterface* card1 = accessibleOf(h->card(0));
        QAccessibleInterface* card2 = accessibleOf(h->card(1));
        QCOMPARE(card1->role(), QAccessible::Grouping);
        QCOMPARE(card1->text(QAccessible::Name), QStringLiteral("Player 1"));
        QCOMPARE(card1->text(QAccessible::Description), QStringLiteral("501 remaining, to throw"));
        QCOMPARE(card2->text(QAccessible::Name), QStringLiteral("Player 2"));
        QCOMPARE(card2->text(QAccessible::Description), QStringLiteral("501 remaining"));

        // Keying in digits alone changes neither the score nor the turn. Enter does both at once:
        // 501 - 60 leaves 441 for player 1, and "to throw" moves to the other card. The 100 that
        // follows takes player 2 to 401 and moves it back.
        h->keyIn(QStringLiteral("60"));
        QCOMPARE(card1->text(QAccessible::Description), QStringLiteral("501 remaining, to throw"));
        h->click(h->enterButton());
        QCOMPARE(card1->text(QAccessible::Description), QStringLiteral("441 remaining"));
        QCOMPARE(card2->text(QAccessible::Description), QStringLiteral("501 remaining, to throw"));

        h->enterScore(QStringLiteral("100"));
        QCOMPARE(card2->text(QAccessible::Description), QStringLiteral("401 remaining"));
        QCOMPARE(card1->text(QAccessible::Description), QStringLiteral("441 remaining, to throw"));

        // A name typed into the card is its new name.
        auto* field = qobject_cast<QLineEdit*>(
            widgetAt(window(), QStringLiteral("player_card_2/player_name_field")));
        QVERIFY(field != nullptr);
        h->click(field);
        QTest::keyClicks(field, QStringLiteral("Ann"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(card2->text(QAccessible::Name), QStringLiteral("Ann"));
        // The new name replaces the card's name alone. The score stays, and "to throw" is absent
        // because it is player 1's turn.
        QCOMPARE(card2->text(QAccessible::Description), QStringLiteral("401 remaining"));
    }

    // Each list reads turn by turn, a bust and the computer's turns as such; the toggle
    // tells whether the lists are shown.
    void turnListsReadTurnByTurn() {
        h->app->resize(1280, 800);
        h->choose(QStringLiteral("game_type_game301"));
        // The totals go to the players in turn. Player 1 gets 100, 180 and 60: 301 falls to 201,
        // then to 21, and 60 is more than 21, so it busts. Player 2 gets 45 twice, for 256 and
        // 211, and is then to throw.
        for (const char* total : {"100", "45", "180", "45", "60"}) {
            h->enterScore(QString::fromLatin1(total));
        }
        // The last turn has to be settled before the computer takes over player 2, whose turn
        // comes next.
        QTRY_VERIFY(!h->game->isTurnPending());
        h->click(h->find(QStringLiteral("toggle_bot_button")));
        h->chooseLevel(BotMode::beginner);
        // Player 2 has two turns from the keypad, so the third is the computer's, which arrives on
        // its own after some time.
        QTRY_COMPARE(h->game->matchTurns(1).size(), 3);
        // What the computer scores is not known beforehand, so the expected row is built from the
        // recorded total. From 211, a turn of at most 180 leaves at least 31, so this row can
        // never be a bust.
        const qint64 thrown = h->game->matchTurns(1).last().total;

        const auto rows = [this](const char* path) {
            QStringList names;
            QAccessibleInterface* list =
                accessibleOf(widgetAt(window(), QString::fromLatin1(path)));
            // The walk returns everything below the list, so the rows are picked out by role.
            // Their order is that of the tree.
            for (QAccessibleInterface* row : walk(list)) {
                if (row->role() == QAccessible::ListItem) {
                    names.append(row->text(QAccessible::Name));
                }
            }
            return names;
        };
        QCOMPARE(rows("player_card_1/turn_list_1"),
                 (QStringList{"100 scored, 201 left", "180 scored, 21 left", "Bust, 60 keyed"}));
        QCOMPARE(
            rows("player_card_2/turn_list_2"),
            (QStringList{
                "45 scored, 256 left", "45 scored, 211 left",
                QStringLiteral("Computer: %1 scored, %2 left").arg(thrown).arg(211 - thrown)}));

        QWidget* toggle = widgetAt(window(), QStringLiteral("player_card_1/turn_list_toggle"));
        QAccessibleInterface* toggleIface = accessibleOf(toggle);
        // The toggle starts checked, with the lists shown. One click has to change both what the
        // toggle says and whether the list counts as visible, so that the spoken state agrees with
        // the screen.
        QVERIFY(toggleIface->state().checkable);
        QVERIFY(toggleIface->state().checked);
        h->click(toggle);
        QVERIFY(!toggleIface->state().checked);
        QVERIFY(!isShown(
            accessibleOf(widgetAt(window(), QStringLiteral("player_card_1/turn_list_1")))));
    }

    void dialogsTellTitleAndMessage_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("invalid score") << Opener::invalidScore << "Invalid Score"
                                       << "Maximum Score is 180\nPlease Re-Enter Score";
        QTest::newRow("bust") << Opener::bust << "BUST"
                              << "Player 1 has bust.\nPlayer 2 to throw.";
        QTest::newRow("leg won") << Opener::legWon << "Player 1 wins Leg!"
                                 << "Player 2 to throw first.";
        QTest::newRow("end match") << Opener::endMatch << "End Match?"
                                   << "Are you sure you want to end the match?";
        QTest::newRow("about") << Opener::about << "About Quorlen"
                               << QStringLiteral("Quorlen\nVersion 1.0.0\n"
                                                 "\u00A9 2026 Quorlen Darts Scorer developers");
        QTest::newRow("customize") << Opener::customize << "Customize Match" << QString();
        QTest::newRow("match over") << Opener::matchOver << "Match Over!"
                                    << "Player 1 wins the match!\nFinal Score";
        QTest::newRow("save favorite") << Opener::saveFavorite << "Save Favorite" << QString();
        QTest::newRow("load favorite") << Opener::loadFavorite << "Load Favorite" << QString();
    }
    void dialogsTellTitleAndMessage() {
        QFETCH(Opener, opener);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // The window has to be active before the dialog opens, because the second half of this
        // test asks where the keyboard focus is.
        QVERIFY(h->showActive());
        open(opener);
        QCOMPARE(h->stack->layerCount(), 1);

        const QList<QAccessibleInterface*> dialogs = shownDialogs(window());
        QCOMPARE(dialogs.size(), 1);
        QAccessibleInterface* dialog = dialogs.first();
        QCOMPARE(name_samples::withoutIsolates(dialog->text(QAccessible::Name)), title);
        QCOMPARE(name_samples::withoutIsolates(dialog->text(QAccessible::Description)), message);

        // The keyboard focus is in the dialog, so a screen reader following it announces it.
        QAccessibleInterface* at = accessibleOf(focused());
        QVERIFY(at != nullptr);
        // Climbs from the focused control to the nearest dialog above it, and accepts the dialog
        // itself as well. Reaching null means that the focus stayed outside any dialog.
        while (at != nullptr && at->role() != QAccessible::Dialog) {
            at = at->parent();
        }
        QVERIFY2(at != nullptr, qPrintable(focusName(focused())));
        // Being in some dialog is not enough: it has to be the one whose title and message were
        // checked above.
        QCOMPARE(at->object(), dialog->object());
    }

    void tabWalksTheScreenInOrder() {
        QVERIFY(h->showActive());
        // The game screen itself has the focus at first and is not one of the Tab stops. One Tab
        // therefore has to enter the order before a cycle can be measured that closes on its own
        // starting point.
        QCOMPARE(focused(), h->app->gameScreen());
        // The keypad keys have names for a screen reader but are no Tab stops, as digits can be
        // typed directly. A new control that takes the Tab focus needs its place in this list.
        const QStringList order = {
            "game_type_button",
            "match_format_button",
            "throw_rule_button",
            "toggle_bot_button",
            "favorites_button",
            "match_actions_button",
            "more_options_button",
            "player_card_1/player_name_field",
            "player_card_1/turn_list_toggle",
            "player_card_1/turn_list_1",
            "player_card_2/player_name_field",
            "player_card_2/turn_list_toggle",
            "player_card_2/turn_list_2",
            "undo_button",
            "enter_score_button",
        };
        press(Qt::Key_Tab);
        QCOMPARE(focusName(focused()), order.first());
        QCOMPARE(focusCycle(Qt::Key_Tab), order.mid(1) + QStringList{order.first()});
        QStringList backwards = order;
        std::reverse(backwards.begin(), backwards.end());
        // The forward cycle has ended on the first stop again, so going backwards starts with the
        // last one and finishes on the first, which is the plain reverse of the list.
        QCOMPARE(focusCycle(Qt::Key_Backtab), backwards);
    }

    void tabWalksTheStatisticsPage() {
        QVERIFY(h->showActive());
        h->choose(QStringLiteral("match_actions_stats"));
        QCOMPARE(h->stack->topmost()->objectName(), QStringLiteral("statistics_screen"));
        QCOMPARE(focusName(focused()), QStringLiteral("stats_back_button"));
        // The rows scroll from the keyboard, when the window is too short for them.
        QCOMPARE(focusCycle(Qt::Key_Tab),
                 (QStringList{"stats_scroll", "stats_resume_button", "stats_new_game_button",
                              "stats_rematch_button", "stats_exit_button", "stats_back_button"}));
        // The cycle has left the focus on the back button, so two Tabs lead past the scroll area
        // to the resume button.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        press(Qt::Key_Space); // "Resume"
        QTRY_COMPARE(h->stack->layerCount(), 0);
    }

    // Space presses the focused control, Enter a focused "Undo"; elsewhere Enter enters
    // the score. Digits still go to the entry while a button has the focus.
    void turnButtonsAnswerTheKeyboard() {
        QVERIFY(h->showActive());
        // Sent to the window and not to a button, as a person types without aiming at a control.
        QTest::keyClicks(window(), QStringLiteral("60"));
        h->undoButton()->setFocus(Qt::TabFocusReason);
        QVERIFY(h->undoButton()->hasFocus());
        press(Qt::Key_Return); // undo with nothing to undo: the entry stays
        QCOMPARE(h->display(), QStringLiteral("60"));
        // The scores are 64-bit, and QCOMPARE wants both sides of the same type, hence the braces
        // around the literal.
        QCOMPARE(h->game->player1().score, qint64{501});

        // Space on this button enters the waiting 60: 501 - 60 = 441. The 45 is then typed while
        // the button keeps the focus, and Enter takes player 2 to 456.
        h->enterButton()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        QCOMPARE(h->game->player1().score, qint64{441});
        QTest::keyClicks(window(), QStringLiteral("45"));
        press(Qt::Key_Return);
        QCOMPARE(h->game->player2().score, qint64{456});

        // Undo runs back one turn per press. The first restores player 2 to 501 with that player
        // to throw again, index 1, and the second, by Space, restores player 1.
        h->undoButton()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QCOMPARE(h->game->player2().score, qint64{501});
        QCOMPARE(h->game->currentPlayerIndex(), 1);
        press(Qt::Key_Space);
        QCOMPARE(h->game->player1().score, qint64{501});
    }

    // Toggle Bot Game from the keyboard, then the level from the keyboard, then the
    // badge brings the selector back.
    void computerOpponentFromTheKeyboard() {
        QVERIFY(h->showActive());
        // The first Tab goes from the game screen to the game type button, and three more pass the
        // format and the throwing rule to reach the bot toggle.
        for (int i = 0; i < 4; ++i) {
            press(Qt::Key_Tab);
        }
        QCOMPARE(focusName(focused()), QStringLiteral("toggle_bot_button"));
        press(Qt::Key_Space);
        QVERIFY(h->selectorShown());
        // While the selector is shown, it stands at the end of the order in place of the undo and
        // enter buttons, which are no stops then.
        QCOMPARE(focusCycle(Qt::Key_Tab),
                 (QStringList{"favorites_button", "match_actions_button", "more_options_button",
                              "player_card_1/player_name_field", "player_card_1/turn_list_toggle",
                              "player_card_1/turn_list_1", "player_card_2/player_name_field",
                              "player_card_2/turn_list_toggle", "player_card_2/turn_list_2",
                              "bot_mode_selector", "game_type_button", "match_format_button",
                              "throw_rule_button", "toggle_bot_button"}));

        h->selector()->setFocus(Qt::TabFocusReason);
        // One step down picks the first level, beginner, and that choice alone puts the selector
        // away, without Enter.
        press(Qt::Key_Down);
        QTRY_VERIFY(!h->selectorShown());
        QVERIFY(h->game->isBotGame());
        QCOMPARE(h->game->botMode(), std::optional<BotMode>(BotMode::beginner));

        // The badge has taken the place of player 2's name in the order.
        h->find(QStringLiteral("game_type_button"))->setFocus(Qt::TabFocusReason);
        const QStringList cycle = focusCycle(Qt::Key_Tab);
        // Checked ahead of the full list so that a missing badge is reported with the whole cycle
        // printed. In the order below, the badge comes after the turn list toggle, whereas the
        // name field comes before it.
        QVERIFY2(cycle.contains(QStringLiteral("player_card_2/player_level_badge")),
                 qPrintable(cycle.join(QLatin1Char(' '))));
        QVERIFY(!cycle.contains(QStringLiteral("player_card_2/player_name_field")));
        // With the selector put away, the turn buttons follow the badge as they follow the
        // name field.
        QCOMPARE(cycle,
                 (QStringList{"match_format_button", "throw_rule_button", "toggle_bot_button",
                              "favorites_button", "match_actions_button", "more_options_button",
                              "player_card_1/player_name_field", "player_card_1/turn_list_toggle",
                              "player_card_1/turn_list_1", "player_card_2/turn_list_toggle",
                              "player_card_2/player_level_badge", "player_card_2/turn_list_2",
                              "undo_button", "enter_score_button", "game_type_button"}));
        widgetAt(window(), QStringLiteral("player_card_2/player_level_badge"))
            ->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QVERIFY(h->selectorShown());
        QVERIFY(h->game->player1().scoreHistory.isEmpty()); // Enter pressed the badge alone
    }

    // Every dialog's controls are reached with Tab, which stays inside the dialog, and its
    // buttons are pressed with Space or Enter.
    void dialogButtonsAnswerTheKeyboard_data() {
        QTest::addColumn<Opener>("opener");
        // The dialog's Tab stops in order, beginning with the control that has the focus when it
        // opens. The tabs column counts from that first control, and typed text goes into it.
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("topAfter"); // the layer on top afterwards; empty: none

        QTest::newRow("invalid score, Enter")
            << Opener::invalidScore << QStringList{"invalid_score_ok_button"} << QString() << 0
            << int(Qt::Key_Return) << QString();
        QTest::newRow("leg won, Space")
            << Opener::legWon
            << QStringList{"leg_winner_continue_button", "leg_winner_correct_button"} << QString()
            << 0 << int(Qt::Key_Space) << QString();
        QTest::newRow("end match, Enter on the second")
            << Opener::endMatch
            << QStringList{"end_match_cancel_button", "end_match_confirm_button"} << QString() << 1
            << int(Qt::Key_Return) << "statistics_screen";
        QTest::newRow("end match, Space on the first")
            << Opener::endMatch
            << QStringList{"end_match_cancel_button", "end_match_confirm_button"} << QString() << 0
            << int(Qt::Key_Space) << QString();
        QTest::newRow("about, keypad Enter") << Opener::about << QStringList{"about_close_button"}
                                             << QString() << 0 << int(Qt::Key_Enter) << QString();
        QTest::newRow("customize, typed then Space on Start")
            << Opener::customize
            << QStringList{"customize_legs_field", "customize_sets_field",
                           "customize_cancel_button", "customize_start_button"}
            << "3" << 3 << int(Qt::Key_Space) << QString();
        QTest::newRow("match over, Enter on Re-Match")
            << Opener::matchOver
            << QStringList{"match_over_statistics_button", "match_over_rematch_button",
                           "match_over_new_game_button", "match_over_correct_button"}
            << QString() << 1 << int(Qt::Key_Return) << QString();
        QTest::newRow("match over, Space on Statistics")
            << Opener::matchOver
            << QStringList{"match_over_statistics_button", "match_over_rematch_button",
                           "match_over_new_game_button", "match_over_correct_button"}
            << QString() << 0 << int(Qt::Key_Space) << "statistics_screen";
        QTest::newRow("save favorite, Enter on Save")
            << Opener::saveFavorite
            << QStringList{"favorite_name_field", "save_favorite_cancel_button",
                           "save_favorite_button"}
            << QString() << 2 << int(Qt::Key_Return) << QString();
        QTest::newRow("load favorite, Enter on the favourite")
            << Opener::loadFavorite << QStringList{"load_favorite_cancel_button", "favorite_list"}
            << QString() << 1 << int(Qt::Key_Return) << QString();
    }
    void dialogButtonsAnswerTheKeyboard() {
        QFETCH(Opener, opener);
        QFETCH(QStringList, chain);
        QFETCH(QString, typed);
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(QString, topAfter);
        QVERIFY(h->showActive());
        open(opener);
        QCOMPARE(h->stack->layerCount(), 1);
        QWidget* dialog = h->stack->topmost();

        // The first control must have the focus without any key pressed, since the rows with no
        // Tabs press it straight away.
        QCOMPARE(focusName(focused()), chain.first());
        QStringList forwards = chain.mid(1);
        forwards.append(chain.first());
        // An exact match also proves that Tab stays inside: a stop on the page beneath would
        // appear in the list. Both cycles end on the first control, so the typing and the Tabs
        // below start from there.
        QCOMPARE(focusCycle(Qt::Key_Tab), forwards);
        QStringList backwards = chain;
        std::reverse(backwards.begin(), backwards.end());
        QCOMPARE(focusCycle(Qt::Key_Backtab), backwards);

        if (!typed.isEmpty()) {
            QTest::keyClicks(focused(), typed);
        }
        for (int i = 0; i < tabs; ++i) {
            press(Qt::Key_Tab);
        }
        press(Qt::Key(key));
        // The dialog may need a moment to leave, hence the waiting. After the key is pressed its
        // pointer is used for comparison only and never followed, because the widget may already
        // be destroyed.
        QTRY_VERIFY(h->stack->topmost() != dialog);
        QCOMPARE(h->stack->topmost() != nullptr ? h->stack->topmost()->objectName() : QString(),
                 topAfter);

        // What the pressed button does, where it can be seen.
        switch (opener) {
        // Continuing starts the next leg: player 2 throws first, and player 1 is back at 101 from
        // the 0 that won the leg.
        case Opener::legWon:
            QCOMPARE(h->game->currentPlayerIndex(), 1);
            QCOMPARE(h->game->player1().score, qint64{101});
            break;
        case Opener::customize:
            QCOMPARE(h->game->targetLegs(), qint64{3});
            break;
        case Opener::saveFavorite:
            QTRY_COMPARE(PresetStore(_presetsPath).read().presets.size(), 1);
            break;
        case Opener::matchOver:
            // Two rows share this opener, and the layer left on top tells them apart. Under
            // Statistics the finished match stays as it is, so the checks for a fresh one apply to
            // Re-Match alone.
            if (topAfter.isEmpty()) { // Re-Match: a fresh match with the same settings
                QVERIFY(!h->game->isGameOver());
                QCOMPARE(h->game->player1().score, qint64{101});
                QCOMPARE(h->game->targetLegs(), qint64{1});
            }
            break;
        // For the other dialogs, the layer left on top, compared above, is all that is checked.
        default:
            break;
        }
    }
};

// Supplies main with a QApplication, which widgets and their focus need. The moc file has to be
// included after the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
