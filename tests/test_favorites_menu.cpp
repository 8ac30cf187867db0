// The "Favorites" menu of the game screen: the save dialog with its suggested name, the load
// list with its bins, what a chosen favourite does to the match and to the menus, the short
// notices, and what reaches the stored list (a temporary preferences file) on every path.

#include "models/game_preset.h"
#include "screens/game_screen.h"
#include "storage/preset_store.h"
#include "support/file_snapshot.h"
#include "support/isolated_preferences.h"
#include "support/name_samples.h"
#include "support/screen_harness.h"
#include "widgets/favorite_delegate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

using screen_harness::Harness;

namespace {

// With the defaults this is a 501 match between Ann and Bob with both targets 0, which the menus
// call continuous. The computer's fields keep the values GamePreset gives them, so tests of the
// computer set them themselves.
GamePreset preset(const QString& name, qint64 startingScore = 501, qint64 targetLegs = 0,
                  qint64 targetSets = 0) {
    GamePreset result;
    result.presetName = name;
    result.startingScore = startingScore;
    result.player1Name = QStringLiteral("Ann");
    result.player2Name = QStringLiteral("Bob");
    result.targetLegs = targetLegs;
    result.targetSets = targetSets;
    return result;
}

// The entries differ in nothing but their names, so a test can follow order and deletions by name
// alone.
QList<GamePreset> named(const QStringList& names) {
    QList<GamePreset> presets;
    for (const QString& name : names) {
        presets.append(preset(name));
    }
    return presets;
}

QStringList presetNames(const QList<GamePreset>& presets) {
    QStringList names;
    for (const GamePreset& entry : presets) {
        names.append(entry.presetName);
    }
    return names;
}

enum class Dismissal { cancelButton, tapOutside, escapeKey };

} // namespace

// Lets Qt Test carry a Dismissal in a data column and QFETCH read it back. The macro specialises a
// Qt template and so has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Dismissal)

class TestFavoritesMenu : public QObject {
    Q_OBJECT

private:
    IsolatedPreferences _preferences;
    QString _path;
    std::unique_ptr<Harness> h;

    // A window whose favourites live in the given file.
    std::unique_ptr<Harness> openApp(const QString& path) {
        // The store is replaced before the window is shown or any menu used, so what a test saves
        // or loads goes to the given file and not to the application's preferences.
        auto harness = std::make_unique<Harness>();
        harness->app->gameScreen()->setPresetStore(PresetStore(path));
        return harness;
    }

    // A new store for each call, so the checks read what is on disk and not something the game
    // screen may hold in memory.
    PresetStore store() const { return PresetStore(_path); }
    QList<GamePreset> stored() const {
        // A list that cannot be read comes back empty, just like a stored list without entries.
        // Tests that must tell these apart look at the file itself or at the notice.
        const PresetReadResult result = store().read();
        return result.ok ? result.presets : QList<GamePreset>{};
    }
    // A failed QVERIFY in a helper marks the test as failed but by default leaves just the helper,
    // so the calling test goes on to its next line.
    void seed(const QList<GamePreset>& presets) { QVERIFY(store().write(presets)); }

    QLabel* notice() const { return h->find<QLabel>(QStringLiteral("notice")); }
    // The notice as a person sees it: its text while shown, nothing otherwise.
    QString noticeShown() const {
        // The text passes through withoutIsolates, so the expected messages can be written as
        // plain strings. A missing label and a hidden one both give an empty string.
        QLabel* label = notice();
        return label != nullptr && label->isVisible() ? name_samples::withoutIsolates(label->text())
                                                      : QString();
    }
    QLineEdit* nameField() const {
        // Looked up anew at each call, because every opening may bring another dialog. The result
        // is null when no dialog is up or when the dialog has no name field, as in the load
        // dialog.
        QWidget* panel = h->dialog();
        return panel != nullptr
                   ? panel->findChild<QLineEdit*>(QStringLiteral("favorite_name_field"))
                   : nullptr;
    }
    QListView* list() const {
        QWidget* panel = h->dialog();
        return panel != nullptr ? panel->findChild<QListView*>(QStringLiteral("favorite_list"))
                                : nullptr;
    }
    // Where a row of the load list is shown, scrolled into view first; empty when there is
    // no such row.
    QRect rowRect(int index) const {
        QListView* view = list();
        if (view == nullptr || index < 0 || index >= view->model()->rowCount()) {
            return {};
        }
        const QModelIndex row = view->model()->index(index, 0);
        // Scrolling has to come before visualRect, which answers in viewport coordinates: a
        // rectangle taken earlier would point at the wrong place once the list had moved.
        view->scrollTo(row);
        return view->visualRect(row);
    }
    // A tap on a row's name, or on its bin.
    void clickRow(int index) const {
        // The tap lands 40 pixels in from the row's left edge, on the name and away from the bin
        // at the other end. It is sent to the viewport, since that is the widget of an item view
        // that receives the mouse.
        const QRect rect = rowRect(index);
        QVERIFY2(!rect.isEmpty(), qPrintable(QString::number(index)));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 40, rect.center().y()));
    }
    void clickBin(int index) const {
        // The place of the bin comes from the delegate's own binRect, so the tap follows the bin
        // if its size or margin changes.
        const QRect rect = rowRect(index);
        QVERIFY2(!rect.isEmpty(), qPrintable(QString::number(index)));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          FavoriteDelegate::binRect(rect).center());
    }
    // The names of the load list, top to bottom.
    QStringList rowNames() const {
        // Read from the model, so rows scrolled out of view are included. Without a list the
        // result is empty, which looks the same as a list without rows; tests that expect no rows
        // also check that the dialog is up.
        QStringList names;
        QListView* view = list();
        for (int index = 0; view != nullptr && index < view->model()->rowCount(); ++index) {
            names.append(view->model()->index(index, 0).data().toString());
        }
        return names;
    }

    void openSaveDialog() {
        h->choose(QStringLiteral("favorites_save"));
        QCOMPARE(h->dialogName(), QStringLiteral("save_favorite_dialog"));
    }
    void openLoadDialog() {
        h->choose(QStringLiteral("favorites_load"));
        QCOMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
    }
    // "Save as Favorite", the name typed over the suggestion, "Save", and the store's answer.
    void saveAs(const QString& name) {
        openSaveDialog();
        typeName(name);
        h->clickDialogButton(QStringLiteral("save_favorite_button"));
    }
    // Types over the suggestion: keys for printable ASCII, the input method for the rest
    // (as a paste or a composed letter arrives).
    void typeName(const QString& name) {
        QLineEdit* field = nameField();
        QVERIFY(field != nullptr);
        field->setFocus();
        // Selecting and deleting first matters for an empty name: the loop then sends nothing, and
        // without the Delete key the suggestion would stay in the field.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        for (const QChar letter : name) {
            // For "Zoë" the letters Z and o are sent as keys, and ë (0xEB) is committed through
            // the input method. A tab (0x09) also takes the second way, because as a key it would
            // move the focus out of the field.
            if (letter.unicode() >= 0x20 && letter.unicode() < 0x7f) {
                QTest::keyClick(field, letter.toLatin1());
            } else {
                QInputMethodEvent composed;
                composed.setCommitString(QString(letter));
                QApplication::sendEvent(field, &composed);
            }
        }
        // Confirms that the field took every character as sent, so a later mismatch in the stored
        // name comes from saving and not from typing.
        QCOMPARE(field->text(), name);
    }
    void dismiss(Dismissal how) {
        switch (how) {
        case Dismissal::cancelButton:
            // Each dialog has its own name for "Cancel", so the open dialog decides which button
            // is clicked. Both kinds of test can then share these three ways out.
            h->clickDialogButton(h->dialogName() == QLatin1String("save_favorite_dialog")
                                     ? QStringLiteral("save_favorite_cancel_button")
                                     : QStringLiteral("load_favorite_cancel_button"));
            break;
        case Dismissal::tapOutside:
            h->tapOutside();
            break;
        case Dismissal::escapeKey:
            // Escape goes to whichever widget has the focus, as a real key press does, so the
            // window must be active and something in it focused.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        }
    }
    void addDismissals() {
        // The column name has to match the variable in QFETCH(Dismissal, how) of each test that
        // uses these rows, since Qt Test finds the value by that name.
        QTest::addColumn<Dismissal>("how");
        QTest::newRow("Cancel") << Dismissal::cancelButton;
        QTest::newRow("tap outside") << Dismissal::tapOutside;
        QTest::newRow("Escape") << Dismissal::escapeKey;
    }

    // The timer that hides the notice: running, for the given time.
    QTimer* noticeTimer() const {
        // The timer is recognised by its state: active, single-shot and set to a second or more,
        // which passes over shorter timers of the screen. Once a test restarts it with 1 ms it no
        // longer matches, so the pointer must be fetched before that.
        for (QTimer* timer : h->app->gameScreen()->findChildren<QTimer*>()) {
            if (timer->isActive() && timer->isSingleShot() && timer->interval() >= 1000) {
                return timer;
            }
        }
        return nullptr;
    }

    // A match with some history, an entry keyed in and the quorlen rule marked.
    void playSomeOf501FirstTo5() {
        // Leaves known numbers for later checks: player 1 stands at 501 - 60 = 441, player 2 at
        // 501 - 45 = 456, and "12" is typed but not entered. A test that finds all three again
        // knows that the match was not touched.
        h->choose(QStringLiteral("match_format_firstTo5Legs"));
        h->choose(QStringLiteral("throw_rule_quorlen"));
        h->enterScore(QStringLiteral("60"));
        h->enterScore(QStringLiteral("45"));
        h->keyIn(QStringLiteral("12"));
        QCOMPARE(h->display(), QStringLiteral("12"));
    }

private slots:
    void initTestCase() {
        theme::loadFonts();
        // The application's own preferences land in a folder of this run, never in the
        // user's: the restart test uses them as the application does.
        QVERIFY(_preferences.holds());
    }
    void init() {
        // Each test function has its own file, and each data row too, so no test reads what
        // another stored. The row "tap outside" of saveDismissedStoresNothing gets
        // saveDismissedStoresNothing-tap_outside.json, with the blank replaced.
        _path = _preferences.root() + QStringLiteral("/%1.json").arg(QTest::currentTestFunction());
        if (QTest::currentDataTag() != nullptr) {
            _path =
                _preferences.root() + QStringLiteral("/%1-%2.json")
                                          .arg(QTest::currentTestFunction())
                                          .arg(QString::fromUtf8(QTest::currentDataTag())
                                                   .replace(QLatin1Char(' '), QLatin1Char('_')));
        }
        // Tests start with no file at all, which is a different state from a stored empty list.
        // Several of them check that the file still does not exist.
        QFile::remove(_path);
        h = openApp(_path);
        // The window has to be active, because tests of focus and of the Escape key depend on a
        // focused widget.
        QVERIFY(h->showActive());
    }
    // Destroys the window after each test, so that a notice or a computer's turn still pending
    // there cannot reach into the next one.
    void cleanup() { h.reset(); }

    // --- saving ---------------------------------------------------------------------------

    void suggestedName_data() {
        QTest::addColumn<QString>("player1");
        QTest::addColumn<QString>("player2");
        QTest::addColumn<qint64>("startingScore");
        QTest::addColumn<qint64>("targetLegs");
        QTest::addColumn<qint64>("targetSets");
        QTest::addColumn<bool>("bot");
        QTest::addColumn<QString>("suggestion");

        // Empty names tell the test to leave the players' default names alone. With both targets 0
        // the suggestion names the starting score.
        QTest::newRow("defaults") << QString() << QString() << qint64{501} << qint64{0} << qint64{0}
                                  << false
                                  << QStringLiteral("Player 1 vs. Player 2 (501 Continuous)");
        // Once there is a target, the suggestion gives the format in place of the score: 301 does
        // not appear in it.
        QTest::newRow("first to 5")
            << QStringLiteral("Ann") << QStringLiteral("Bob") << qint64{301} << qint64{5}
            << qint64{0} << false << QStringLiteral("Ann vs. Bob (First to 5 Legs)");
        // Two sets to win is written as best of 3, since 2 × 2 - 1 = 3. The legs per set are left
        // out, and the computer is named as its card shows it.
        QTest::newRow("computer, best of 3 sets")
            << QStringLiteral("Ann") << QStringLiteral("Bob") << qint64{501} << qint64{3}
            << qint64{2} << true << QStringLiteral("Ann vs. BOT (Best of 3 Sets)");
        // Four legs has no entry of its own in the format menu, but the suggestion still spells
        // the number out.
        QTest::newRow("custom 4 legs")
            << QStringLiteral("Ann") << QStringLiteral("Bob") << qint64{701} << qint64{4}
            << qint64{0} << false << QStringLiteral("Ann vs. Bob (First to 4 Legs)");
        QTest::newRow("1001 continuous")
            << QStringLiteral("Ann") << QStringLiteral("Bob") << qint64{1001} << qint64{0}
            << qint64{0} << false << QStringLiteral("Ann vs. Bob (1001 Continuous)");
    }
    void suggestedName() {
        QFETCH(QString, player1);
        QFETCH(QString, player2);
        QFETCH(qint64, startingScore);
        QFETCH(qint64, targetLegs);
        QFETCH(qint64, targetSets);
        QFETCH(bool, bot);
        QFETCH(QString, suggestion);

        if (!player1.isEmpty()) {
            h->game->setPlayerName(0, player1);
            h->game->setPlayerName(1, player2);
        }
        h->game->setStartingScore(startingScore, targetLegs, targetSets);
        if (bot) {
            // Switching the computer on is not enough, as it still needs a level. Once one is
            // chosen, the second card reads "BOT", and that is the name the suggestion has to use.
            h->click(h->find(QStringLiteral("toggle_bot_button")));
            h->chooseLevel(BotMode::advanced);
            QCOMPARE(h->card(1)->params().playerName, QStringLiteral("BOT"));
        }

        openSaveDialog();
        QCOMPARE(nameField()->text(), suggestion);
        h->clickDialogButton(QStringLiteral("save_favorite_button"));
        QCOMPARE(h->stack->layerCount(), 0);
        const QList<GamePreset> saved = stored();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().presetName, suggestion);
        // The suggestion says "BOT", but the favourite keeps the name of the human player 2, here
        // "Bob". That is what lets the name return when the computer is switched off after
        // loading.
        QCOMPARE(saved.first().player2Name, bot ? player2 : h->game->player2().name);
    }

    void saveDialogShowsNameFieldFocused() {
        openSaveDialog();
        QCOMPARE(h->dialogTexts().first(), QStringLiteral("Save Favorite"));
        QVERIFY(h->dialogTexts().contains(QStringLiteral("Favorite Name")));
        QLineEdit* field = nameField();
        QVERIFY(field != nullptr);
        QTRY_VERIFY(field->hasFocus());
        // Nothing is selected at the opening, so the "!" typed below is added to the suggestion
        // and does not replace it.
        QVERIFY(!field->hasSelectedText());

        // "Cancel" left of "Save", the pair centred in the dialog.
        auto* cancel =
            h->dialog()->findChild<QPushButton*>(QStringLiteral("save_favorite_cancel_button"));
        auto* save = h->dialog()->findChild<QPushButton*>(QStringLiteral("save_favorite_button"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(save->text(), QStringLiteral("Save"));
        QVERIFY(cancel->geometry().right() < save->geometry().left());
        // The middle of the pair is compared with the middle of the dialog, allowing two pixels
        // for rounding. With "Cancel" starting at 180 and "Save" ending at 379 in a dialog 560
        // wide, the middles are 279 and 280.
        const int middle = (cancel->geometry().left() + save->geometry().right()) / 2;
        QVERIFY(qAbs(middle - h->dialog()->width() / 2) <= 2);

        // Typing goes straight into the field; a tap selects the whole name, so that typing
        // replaces it.
        QTest::keyClicks(field, QStringLiteral("!"));
        QCOMPARE(field->text(), QStringLiteral("Player 1 vs. Player 2 (501 Continuous)!"));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
        QCOMPARE(field->selectedText(), field->text());
        QTest::keyClicks(field, QStringLiteral("Leg night"));
        QCOMPARE(field->text(), QStringLiteral("Leg night"));
        // Typing has cleared the selection by now, so this second tap shows that every tap selects
        // the whole name and not just the first.
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        QCOMPARE(field->selectedText(), QStringLiteral("Leg night"));
    }

    void saveStoresTrimmedNameAndAnnounces_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces around")
            << QStringLiteral("  Friday Night \t") << QStringLiteral("Friday Night");
        QTest::newRow("markup and quotes")
            << QStringLiteral("<b>Ann</b> & \"Bob\"") << QStringLiteral("<b>Ann</b> & \"Bob\"");
        QTest::newRow("beyond ASCII")
            << QStringLiteral("Zoë – ダーツ") << QStringLiteral("Zoë – ダーツ");
    }
    void saveStoresTrimmedNameAndAnnounces() {
        QFETCH(QString, typed);
        QFETCH(QString, name);

        // Player 2 keeps the default name, which is why the expected favourite further down
        // replaces preset()'s "Bob" with "Player 2".
        h->game->setPlayerName(0, QStringLiteral("Ann"));
        h->choose(QStringLiteral("game_type_game301"));
        h->choose(QStringLiteral("match_format_bestOf3Sets"));
        saveAs(typed);

        QCOMPARE(h->stack->layerCount(), 0);
        QCOMPARE(noticeShown(), QStringLiteral("Favorite \"") + name + QStringLiteral("\" saved!"));
        // Shown as typed, never read as markup.
        QCOMPARE(notice()->textFormat(), Qt::PlainText);
        // Along the bottom edge of the screen.
        QWidget* screen = h->app->gameScreen();
        // The label's rectangle is moved into the screen's coordinates before comparing. For a
        // screen 800 pixels high, its bottom row has to lie between 761 and 799.
        const QRect where(notice()->mapTo(screen, QPoint(0, 0)), notice()->size());
        QVERIFY(where.bottom() < screen->height());
        QVERIFY(where.bottom() > screen->height() - 40);

        // "Best of 3 sets" is stored as numbers and not as a menu entry: 3 legs to win a set and 2
        // sets to win the match.
        GamePreset expected = preset(name, 301, 3, 2);
        expected.player2Name = QStringLiteral("Player 2");
        QCOMPARE(stored(), QList<GamePreset>{expected});
    }

    void noticeHidesAfterTwoSeconds() {
        saveAs(QStringLiteral("Short"));
        QVERIFY(!noticeShown().isEmpty());
        // The same timer is restarted below with 1 ms, so its own timeout hides the notice and the
        // real path is tested without waiting two seconds.
        QTimer* timer = noticeTimer();
        QVERIFY(timer != nullptr);
        QCOMPARE(timer->interval(), 2000);
        // Run the rest of the two seconds at once.
        timer->start(1);
        QTRY_VERIFY(noticeShown().isEmpty());
    }

    void emptyNameCannotBeSaved_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   \t ");
    }
    void emptyNameCannotBeSaved() {
        QFETCH(QString, typed);
        saveAs(typed);
        QCOMPARE(h->dialogName(), QStringLiteral("save_favorite_dialog"));
        QCOMPARE(h->dialogTexts().size(), 2); // title and field label: no message
        QVERIFY(noticeShown().isEmpty());
        // The refusal comes before the store is touched: not even an empty list is written.
        QVERIFY(!QFile::exists(_path));

        // A name typed afterwards is saved from the same dialog.
        typeName(QStringLiteral("Late"));
        h->clickDialogButton(QStringLiteral("save_favorite_button"));
        QCOMPARE(presetNames(stored()), QStringList{QStringLiteral("Late")});
    }

    void enterInNameFieldDoesNotSave() {
        openSaveDialog();
        QTRY_VERIFY(nameField()->hasFocus());
        // Qt tells the main key, Key_Return, from the one on the number pad, Key_Enter, so both
        // are tried.
        QTest::keyClick(nameField(), Qt::Key_Return);
        QTest::keyClick(nameField(), Qt::Key_Enter);
        QCOMPARE(h->dialogName(), QStringLiteral("save_favorite_dialog"));
        QVERIFY(!QFile::exists(_path));
        QVERIFY(noticeShown().isEmpty());
        // Nor did the keys reach the game screen's "Enter Score".
        QCOMPARE(h->game->currentPlayerIndex(), 0);
        QCOMPARE(h->card(0)->params().lastScore, std::optional<qint64>());
    }

    void saveDismissedStoresNothing_data() { addDismissals(); }
    void saveDismissedStoresNothing() {
        QFETCH(Dismissal, how);
        seed(named({QStringLiteral("Kept")}));
        // Taken after seeding and before the dialog opens, so a write at the opening or at the
        // closing would show as a difference.
        const FileSnapshot before = snapshot(_path);
        openSaveDialog();
        dismiss(how);
        QCOMPARE(h->stack->layerCount(), 0);
        QVERIFY(noticeShown().isEmpty());
        QVERIFY(snapshot(_path) == before);
    }

    void sameNameTwiceGivesTwoRows() {
        seed(named({QStringLiteral("Older")}));
        saveAs(QStringLiteral("Twin"));
        // The starting score is changed between the two saves, so the entries can be told apart
        // although they share a name. A save that replaced the first by name would leave two rows
        // and not three.
        h->choose(QStringLiteral("game_type_game701"));
        saveAs(QStringLiteral("Twin"));
        const QList<GamePreset> saved = stored();
        QCOMPARE(presetNames(saved), (QStringList{QStringLiteral("Older"), QStringLiteral("Twin"),
                                                  QStringLiteral("Twin")}));
        QCOMPARE(saved.at(1).startingScore, qint64{501});
        QCOMPARE(saved.at(2).startingScore, qint64{701});

        openLoadDialog();
        QCOMPARE(rowNames(), presetNames(saved));
    }

    // The favourite takes the set-up at the moment of "Save", not at the opening of the
    // dialog: a computer turn may have been played meanwhile.
    void saveTakesTheSetUpOfItsMoment() {
        h->click(h->find(QStringLiteral("toggle_bot_button")));
        // With the level set, the score entered next passes the throw to the computer, which waits
        // for its pause before it plays.
        h->chooseLevel(BotMode::beginner);
        h->enterScore(QStringLiteral("100"));
        QCOMPARE(h->game->currentPlayerIndex(), 1); // the computer's pause is running
        openSaveDialog();
        // QTRY_COMPARE runs the event loop while it waits, so the computer's turn is played under
        // the open dialog. The index going back to 0 shows that the turn is over before "Save" is
        // clicked.
        QTRY_COMPARE(h->game->currentPlayerIndex(), 0);
        QCOMPARE(h->dialogName(), QStringLiteral("save_favorite_dialog"));
        h->clickDialogButton(QStringLiteral("save_favorite_button"));
        const QList<GamePreset> saved = stored();
        QCOMPARE(saved.size(), 1);
        QVERIFY(saved.first().isBotGame);
        QCOMPARE(saved.first().botMode, std::optional<BotMode>(BotMode::beginner));
        QCOMPARE(saved.first().player2Name, QStringLiteral("Player 2"));
    }

    // --- loading --------------------------------------------------------------------------

    void loadWithNothingStored_data() {
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("no list") << false;
        QTest::newRow("empty list") << true;
    }
    void loadWithNothingStored() {
        QFETCH(bool, emptyList);
        // The two rows differ on disk, as one has no file and the other a file holding an empty
        // list, yet both must give the same notice. The snapshot also shows that looking for
        // favourites does not create or change the file.
        if (emptyList) {
            seed({});
        }
        const FileSnapshot before = snapshot(_path);
        h->choose(QStringLiteral("favorites_load"));
        QCOMPARE(noticeShown(), QStringLiteral("No saved favorites found."));
        QCOMPARE(h->stack->layerCount(), 0);
        QCOMPARE(noticeTimer()->interval(), 2000);
        QVERIFY(snapshot(_path) == before);
    }

    void loadListShowsRowsInStoredOrder() {
        // The names are not in alphabetical order, so a list that sorted them would fail the
        // comparison.
        seed(named({QStringLiteral("Zed"), QStringLiteral("Alpha"), QStringLiteral("Mid")}));
        openLoadDialog();
        QCOMPARE(h->dialogTexts().first(), QStringLiteral("Load Favorite"));
        QCOMPARE(rowNames(), (QStringList{QStringLiteral("Zed"), QStringLiteral("Alpha"),
                                          QStringLiteral("Mid")}));

        QListView* view = list();
        auto* cancel =
            h->dialog()->findChild<QPushButton*>(QStringLiteral("load_favorite_cancel_button"));
        QVERIFY(view != nullptr);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // Only "Cancel" below the list, centred; the list takes the dialog's whole width,
        // and the dialog its widest.
        QCOMPARE(
            h->dialog()->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly).size(),
            1);
        QVERIFY(qAbs(cancel->geometry().center().x() - h->dialog()->width() / 2) <= 2);
        QCOMPARE(h->dialog()->width(), 560);
        QCOMPARE(view->width(),
                 h->dialog()->findChild<QLabel*>(QStringLiteral("dialog_title"))->width());
        // Each row as wide as the list: white name at its start, the red bin at its end.
        const QImage shown = view->viewport()->grab().toImage();
        // Counts the pixels of an area that satisfy a test. QRect's right() and bottom() are the
        // last column and row inside the rectangle, hence <= in both loops.
        const auto countPixels = [&shown](const QRect& area, auto matches) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    count += matches(shown.pixelColor(x, y)) ? 1 : 0;
                }
            }
            return count;
        };
        // The limits leave room for shades and smoothed edges: (230, 60, 50) counts as red, while
        // white fails on green and blue, so a pixel is not counted as both.
        const auto isRed = [](const QColor& c) {
            return c.red() > 200 && c.green() < 120 && c.blue() < 120;
        };
        const auto isWhite = [](const QColor& c) {
            return c.red() > 200 && c.green() > 200 && c.blue() > 200;
        };
        // The picture was taken before this loop, and rowRect scrolls to its row. Rectangles and
        // picture agree only while all three rows fit without scrolling.
        for (int index = 0; index < 3; ++index) {
            const QRect row = rowRect(index);
            QCOMPARE(row.width(), view->viewport()->width());
            const QRect bin = FavoriteDelegate::binRect(row);
            // The bin has to end within the last 16 pixels of the row: if the row's right edge is
            // 559, the bin's is 544 or more.
            QVERIFY(bin.right() > row.right() - 16);
            QVERIFY2(countPixels(bin, isRed) > 20, qPrintable(QString::number(index)));
            // Red must be missing from the left half and present in the bin. Together these fail a
            // bin drawn at the wrong end as well as one that is not drawn.
            QCOMPARE(
                countPixels(QRect(row.left(), row.top(), row.width() / 2, row.height()), isRed), 0);
            QVERIFY(countPixels(QRect(row.left(), row.top(), row.width() / 2, row.height()),
                                isWhite) > 20);
        }
        QVERIFY(rowRect(3).isEmpty());
    }

    void chosenFavoriteStartsItsMatch() {
        GamePreset chosen = preset(QStringLiteral("Club night"), 301, 7, 0);
        chosen.player1Name = QStringLiteral("Cleo");
        chosen.player2Name = QStringLiteral("Dan");
        // The wanted favourite is the second of two that differ in names and score, so applying
        // the wrong row would show on the cards.
        seed({preset(QStringLiteral("Other")), chosen});
        const FileSnapshot before = snapshot(_path);
        // Gives the match scores, a pending entry and marked menus, so the checks below prove a
        // reset and do not just find a fresh game.
        playSomeOf501FirstTo5();

        openLoadDialog();
        clickRow(1);
        QCOMPARE(h->stack->layerCount(), 0);

        for (int index : {0, 1}) {
            const PlayerCardParams& card = h->card(index)->params();
            QCOMPARE(card.playerName, index == 0 ? QStringLiteral("Cleo") : QStringLiteral("Dan"));
            QCOMPARE(card.score, qint64{301});
            QCOMPARE(card.legsWon, qint64{0});
            QCOMPARE(card.setsWon, qint64{0});
            QCOMPARE(card.lastScore, std::optional<qint64>());
            QCOMPARE(card.isCurrentPlayer, index == 0);
            QCOMPARE(card.targetLegs, qint64{7});
        }
        QVERIFY(h->marked(QStringLiteral("game_type_game301")));
        QVERIFY(!h->marked(QStringLiteral("game_type_game501")));
        QVERIFY(h->marked(QStringLiteral("match_format_firstTo7Legs")));
        QVERIFY(!h->marked(QStringLiteral("match_format_firstTo5Legs")));
        // The throwing rule is not part of a favourite.
        QVERIFY(h->marked(QStringLiteral("throw_rule_quorlen")));
        QCOMPARE(h->game->throwRule(), ThrowRule::quorlen);
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
        QVERIFY(noticeShown().isEmpty());
        // Nothing deleted, nothing written.
        QVERIFY(snapshot(_path) == before);
    }

    void chosenFavoriteMarksMenus_data() {
        QTest::addColumn<qint64>("startingScore");
        QTest::addColumn<qint64>("targetLegs");
        QTest::addColumn<qint64>("targetSets");
        QTest::addColumn<QString>("gameType");
        QTest::addColumn<QString>("matchFormat");

        QTest::newRow("501 continuous")
            << qint64{501} << qint64{0} << qint64{0} << QStringLiteral("game501")
            << QStringLiteral("continuous");
        QTest::newRow("101 first to 5")
            << qint64{101} << qint64{5} << qint64{0} << QStringLiteral("game101")
            << QStringLiteral("firstTo5Legs");
        QTest::newRow("701 custom legs")
            << qint64{701} << qint64{4} << qint64{0} << QStringLiteral("game701")
            << QStringLiteral("customize");
        QTest::newRow("1001 best of 1 set")
            << qint64{1001} << qint64{3} << qint64{1} << QStringLiteral("game1001")
            << QStringLiteral("bestOf1Set");
        // When there are sets, their number alone picks the entry: 2 sets mark "best of 3" with 3
        // legs here and with 9 legs in the next row.
        QTest::newRow("sets 2, legs 3")
            << qint64{501} << qint64{3} << qint64{2} << QStringLiteral("game501")
            << QStringLiteral("bestOf3Sets");
        QTest::newRow("sets 2, legs 9")
            << qint64{301} << qint64{9} << qint64{2} << QStringLiteral("game301")
            << QStringLiteral("bestOf3Sets");
        // Three sets to win make best of 5, since 2 × 3 - 1 = 5. Four would make best of 7, which
        // the next row expects under "customize".
        QTest::newRow("sets 3") << qint64{501} << qint64{0} << qint64{3}
                                << QStringLiteral("game501") << QStringLiteral("bestOf5Sets");
        QTest::newRow("sets 4") << qint64{501} << qint64{3} << qint64{4}
                                << QStringLiteral("game501") << QStringLiteral("customize");
    }
    void chosenFavoriteMarksMenus() {
        QFETCH(qint64, startingScore);
        QFETCH(qint64, targetLegs);
        QFETCH(qint64, targetSets);
        QFETCH(QString, gameType);
        QFETCH(QString, matchFormat);

        // Start away from every expected mark.
        h->choose(QStringLiteral("game_type_game301"));
        h->choose(QStringLiteral("match_format_firstTo7Legs"));
        seed({preset(QStringLiteral("F"), startingScore, targetLegs, targetSets)});
        openLoadDialog();
        clickRow(0);

        // Every option is checked and not just the expected one, so a mark left over from the
        // previous set-up fails the test. The loop over the match formats does the same.
        for (GameTypeOptions type : kAllGameTypes) {
            QCOMPARE(h->marked(QStringLiteral("game_type_") + valueName(type)),
                     valueName(type) == gameType);
        }
        for (MatchFormatOptions format : kAllMatchFormats) {
            QCOMPARE(h->marked(QStringLiteral("match_format_") + valueName(format)),
                     valueName(format) == matchFormat);
        }
        QCOMPARE(h->card(0)->params().score, startingScore);
        QCOMPARE(h->game->targetLegs(), targetLegs);
        QCOMPARE(h->game->targetSets(), targetSets);
    }

    // Closing without a choice leaves the match as it was, but deleted favourites stay
    // deleted: otherwise the last favourite could never be removed.
    void loadDismissedKeepsDeletions_data() { addDismissals(); }
    void loadDismissedKeepsDeletions() {
        QFETCH(Dismissal, how);
        seed(named({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        const FileSnapshot before = snapshot(_path);
        playSomeOf501FirstTo5();

        openLoadDialog();
        // Working from the bottom up keeps the numbers valid: removing C at row 2 leaves A at row
        // 0, and removing A leaves B.
        clickBin(2);
        clickBin(0);
        QCOMPARE(rowNames(), QStringList{QStringLiteral("B")});
        QCOMPARE(snapshot(_path), before); // nothing written while the dialog is open
        dismiss(how);

        QCOMPARE(h->stack->layerCount(), 0);
        // Dismissing the dialog is what writes the shortened list, in each of the three ways of
        // closing it.
        QCOMPARE(presetNames(stored()), QStringList{QStringLiteral("B")});
        QCOMPARE(h->display(), QStringLiteral("12"));
        QCOMPARE(h->card(0)->params().score, qint64{441});
        QCOMPARE(h->card(1)->params().score, qint64{456});
        QVERIFY(h->marked(QStringLiteral("match_format_firstTo5Legs")));
        QVERIFY(noticeShown().isEmpty());

        // The second opening shows the remaining favourite from the stored list, so the deletion
        // was not just a matter of the closed dialog.
        openLoadDialog();
        QCOMPARE(rowNames(), QStringList{QStringLiteral("B")});
    }

    void loadDismissedWithoutDeletionsWritesNothing_data() { addDismissals(); }
    void loadDismissedWithoutDeletionsWritesNothing() {
        QFETCH(Dismissal, how);
        seed(named({QStringLiteral("A"), QStringLiteral("B")}));
        // Seeding may not form the file exactly as a later write would, so the snapshot is taken
        // from the seeded file and compared with that same file after closing.
        const FileSnapshot before = snapshot(_path);
        openLoadDialog();
        dismiss(how);
        QCOMPARE(h->stack->layerCount(), 0);
        QCOMPARE(snapshot(_path), before);
        QVERIFY(noticeShown().isEmpty());
    }

    void deleteThenChooseStoresTheRest() {
        QList<GamePreset> presets = named(
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        // C alone gets 701, so the score on the card tells whether the row chosen at the end was
        // really C.
        presets[2].startingScore = 701;
        seed(presets);
        const FileSnapshot before = snapshot(_path);

        openLoadDialog();
        clickBin(1);
        // Drawn again at once, without asking.
        QCOMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
        QCOMPARE(rowNames(),
                 (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
        // Row numbers shift after each deletion. With B gone the rows are A, C, D, so row 2 is now
        // D, and row 1 chosen below is C, which was row 2 at first.
        clickBin(2);
        QCOMPARE(rowNames(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        QVERIFY(rowRect(2).isEmpty());
        QVERIFY(snapshot(_path) == before);

        clickRow(1);
        QCOMPARE(h->stack->layerCount(), 0);
        // Applied once the shortened list is stored.
        QCOMPARE(h->card(0)->params().score, qint64{701});
        QCOMPARE(stored(), (QList<GamePreset>{presets[0], presets[2]}));
        QVERIFY(h->marked(QStringLiteral("game_type_game701")));

        openLoadDialog();
        QCOMPARE(rowNames(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    }

    void deletingEveryFavoriteLeavesOnlyCancel() {
        seed(named({QStringLiteral("A"), QStringLiteral("B")}));
        const FileSnapshot before = snapshot(_path);
        openLoadDialog();
        // The height check below takes a row as 56 pixels and allows 8 for differences: a dialog
        // 300 high has to fall below 300 - 112 + 8 = 196. It is retried because the layout may
        // need a pass of the event loop.
        const int fullHeight = h->dialog()->height();
        clickBin(1);
        clickBin(0);
        QCOMPARE(rowNames(), QStringList());
        QCOMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
        // The dialog shrinks to its title and "Cancel".
        QTRY_VERIFY(h->dialog()->height() < fullHeight - 2 * 56 + 8);
        QVERIFY(snapshot(_path) == before);

        // "Cancel" stores the emptied list: the last favourite can be removed.
        h->clickDialogButton(QStringLiteral("load_favorite_cancel_button"));
        QCOMPARE(h->stack->layerCount(), 0);
        QCOMPARE(stored(), QList<GamePreset>());
        // An unreadable file would also have made stored() empty. This notice settles it, since a
        // list that cannot be read gives a different message.
        h->choose(QStringLiteral("favorites_load"));
        QCOMPARE(noticeShown(), QStringLiteral("No saved favorites found."));
    }

    void keyboardDeletesAndChooses() {
        seed(named({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        openLoadDialog();
        // The dialog opens on "Cancel": Enter right away starts no match.
        QWidget* cancel =
            h->dialog()->findChild<QWidget*>(QStringLiteral("load_favorite_cancel_button"));
        QTRY_VERIFY(cancel->hasFocus());
        QListView* view = list();
        // The focus reason is the one the Tab key gives, so a widget that treats tabbing and
        // clicking differently behaves as it would for a keyboard user.
        view->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(view->hasFocus());
        view->setCurrentIndex(view->model()->index(1, 0));
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(rowNames(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        // Keyboard use goes on at the row that took the deleted one's place.
        QCOMPARE(view->currentIndex().row(), 1);
        // From C at row 1, Up goes to A and Down returns to C, so Return chooses C. This shows
        // that the arrow keys still work after a deletion, and the choice also stores the
        // shortened list.
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(h->stack->layerCount(), 0);
        QCOMPARE(presetNames(stored()), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    }

    void longListScrollsInsideTheWindow() {
        QStringList names;
        for (int index = 0; index < 40; ++index) {
            names.append(QStringLiteral("Favorite number %1").arg(index));
        }
        QList<GamePreset> presets = named(names);
        // Only the last entry has this player name, so finding it on player 1 afterwards proves
        // that the row reached by scrolling was the one applied.
        presets.last().player1Name = QStringLiteral("Last");
        seed(presets);
        openLoadDialog();
        QCOMPARE(rowNames(), names);
        QVERIFY(h->dialog()->geometry().bottom() < h->stack->height());
        QVERIFY(list()->verticalScrollBar()->maximum() > 0);
        QVERIFY(h->dialog()
                    ->findChild<QWidget*>(QStringLiteral("load_favorite_cancel_button"))
                    ->isVisible());
        // The last row is reached by scrolling and chosen like any other.
        QVERIFY(!list()->viewport()->rect().contains(
            list()->visualRect(list()->model()->index(39, 0))));
        // The check before this shows that the row is not fully in view yet. clickRow scrolls to
        // it before tapping, so the tap lands inside the viewport.
        clickRow(39);
        QCOMPARE(h->stack->layerCount(), 0);
        QCOMPARE(h->game->player1().name, QStringLiteral("Last"));
    }

    void computerFavoriteRoundTrip() {
        h->game->setPlayerName(0, QStringLiteral("Ann"));
        h->game->setPlayerName(1, QStringLiteral("Bob"));
        h->click(h->find(QStringLiteral("toggle_bot_button")));
        h->chooseLevel(BotMode::advanced);
        saveAs(QStringLiteral("Ann against the machine"));
        // value(0) returns a default favourite when the list is empty, where first() would need an
        // entry. A failed save then ends in a failed check and not in a crash.
        const GamePreset saved = stored().value(0);
        QVERIFY(saved.isBotGame);
        QCOMPARE(saved.player2Name, QStringLiteral("Bob"));

        // Another match in between: the computer off, other names.
        h->click(h->find(QStringLiteral("toggle_bot_button")));
        // Player 2 gets a third name in between, so when "Bob" returns at the end it can only have
        // come from the favourite.
        h->game->setPlayerName(1, QStringLiteral("Cy"));
        QVERIFY(!h->game->isBotGame());

        openLoadDialog();
        clickRow(0);
        QVERIFY(h->game->isBotGame());
        QCOMPARE(h->game->botMode(), std::optional<BotMode>(BotMode::advanced));
        const PlayerCardParams& card = h->card(1)->params();
        QCOMPARE(card.playerName, QStringLiteral("BOT"));
        // The card has to agree with the game on the computer, its level and the fact that a level
        // was chosen. Otherwise the selector would open over a match that is ready to play.
        QVERIFY(card.isBot);
        QCOMPARE(card.botMode, std::optional<BotMode>(BotMode::advanced));
        QVERIFY(card.botModeChosen);
        QVERIFY(!h->selectorShown());
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));

        // The computer off again: player 2's own name returns.
        h->click(h->find(QStringLiteral("toggle_bot_button")));
        QVERIFY(!h->game->isBotGame());
        QCOMPARE(h->card(1)->params().playerName, QStringLiteral("Bob"));
    }

    // A favourite loaded while the selector of the computer's level was open closes it; one
    // with the computer but no level opens it as the game screen always does.
    void loadClearsRequestedSelector() {
        GamePreset noLevel = preset(QStringLiteral("No level"));
        // The level is left unset on purpose, which gives a favourite that asks for the computer
        // without saying how strong it is.
        noLevel.isBotGame = true;
        seed({preset(QStringLiteral("Human")), noLevel});
        // Switching the computer on opens the selector. No level is chosen, so the request is
        // still pending when the favourite without a computer is loaded.
        h->click(h->find(QStringLiteral("toggle_bot_button")));
        QVERIFY(h->selectorShown());

        openLoadDialog();
        clickRow(0);
        QVERIFY(!h->selectorShown());
        QVERIFY(h->enterButton()->isEnabled());

        openLoadDialog();
        clickRow(1);
        QVERIFY(h->selectorShown());
        // While the level is open, scores cannot be entered. The first half of the test checked
        // the opposite, so the button is seen to follow the selector both ways.
        QVERIFY(!h->enterButton()->isEnabled());
    }

    // A computer turn waiting from the match before finds player 1 to throw and passes.
    void waitingComputerTurnDoesNotPlayIntoLoadedMatch() {
        constexpr auto kPause = std::chrono::milliseconds(200);
        // Set before the computer's turn begins, since that turn is what starts the pause. The
        // time is long enough to open the dialog and choose a row while the turn is still waiting.
        h->game->setBotPause(kPause);
        seed({preset(QStringLiteral("Humans"), 301)});
        h->click(h->find(QStringLiteral("toggle_bot_button")));
        h->chooseLevel(BotMode::professional);
        h->enterScore(QStringLiteral("20"));
        openLoadDialog();
        QCOMPARE(h->display(), QStringLiteral("Bot is throwing...")); // still waiting
        clickRow(0);
        // The computer's pause was armed before this one: once this one has run out, so has
        // the computer's.
        bool pauseOver = false;
        QTimer::singleShot(kPause, this, [&pauseOver] { pauseOver = true; });
        QTRY_VERIFY(pauseOver);
        // The loaded match gives both players 301. A stray computer turn would have taken points
        // from player 2 or moved the throw, which the next check covers.
        QCOMPARE(h->card(1)->params().score, qint64{301});
        QCOMPARE(h->game->currentPlayerIndex(), 0);
        QCOMPARE(h->display(), QStringLiteral("Enter Score"));
    }

    // --- the stored list unreadable, the store refusing a write ----------------------------

    void unreadableListIsLeftAlone_data() {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("message");
        QTest::newRow("load") << false << QStringLiteral("Saved favorites could not be read.");
        QTest::newRow("save") << true
                              << QStringLiteral(
                                     "Favorite not saved: saved favorites could not be read.");
    }
    void unreadableListIsLeftAlone() {
        QFETCH(bool, saving);
        QFETCH(QString, message);
        {
            // One good entry and one written by hand with 501.0.
            QFile raw(_path);
            // The file is written directly, because the store would not produce such an entry
            // itself. The inner block closes the file, so all its bytes are on disk before the
            // snapshot below.
            QVERIFY(raw.open(QIODevice::WriteOnly));
            raw.write(PresetStore::formatFile(
                {preset(QStringLiteral("Good")).toJsonText().toUtf8(),
                 preset(QStringLiteral("Bad")).toJsonText().toUtf8().replace("501", "501.0")}));
        }
        // One bad entry makes the whole list count as unreadable, although the other is good.
        // Comparing the bytes shows that the good entry is not lost by a rewrite.
        const FileSnapshot before = snapshot(_path);
        QVERIFY(!before.bytes.isEmpty());
        playSomeOf501FirstTo5();

        if (saving) {
            // The save dialog still opens and takes a name, and the failure shows when "Save" is
            // clicked. The dialog closes all the same and the notice gives the reason.
            saveAs(QStringLiteral("New"));
        } else {
            h->choose(QStringLiteral("favorites_load"));
        }
        QCOMPARE(h->stack->layerCount(), 0);
        QCOMPARE(noticeShown(), message);
        QCOMPARE(noticeTimer()->interval(), 2000);
        QVERIFY(snapshot(_path) == before);
        QCOMPARE(h->display(), QStringLiteral("12"));
        QCOMPARE(h->card(0)->params().score, qint64{441});
        QVERIFY(h->marked(QStringLiteral("match_format_firstTo5Legs")));
    }

    void refusedWrite_data() {
        QTest::addColumn<bool>("readOnlyFile");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<bool>("dismissing");
        // As root, permissions refuse nothing; a file name too long for the store's lock
        // file beside it refuses every user.
        QTest::newRow("save, read-only file") << true << false << false;
        QTest::newRow("save, no room for the lock file") << false << false << false;
        QTest::newRow("deletion, read-only file") << true << true << false;
        QTest::newRow("deletion, no room for the lock file") << false << true << false;
        QTest::newRow("deletion and Cancel, no room for the lock file") << false << true << true;
    }
    void refusedWrite() {
        QFETCH(bool, readOnlyFile);
        QFETCH(bool, deleting);
        QFETCH(bool, dismissing);
        if (!readOnlyFile) {
            // The name has 244 letters plus the 7 characters of the ending, 251 in all. That fits
            // the usual limit of 255 for a file name, but a file beside it whose name is five
            // characters longer does not.
            _path = _preferences.root() + QLatin1Char('/') + QString(244, QLatin1Char('f')) +
                    (deleting ? QStringLiteral("-d.json") : QStringLiteral("-s.json"));
            QFile::remove(_path);
            // The window made in init() still points at the old path. Both it and _path have to
            // change, since stored() and the snapshots follow _path.
            h->app->gameScreen()->setPresetStore(PresetStore(_path));
        }
        const QList<GamePreset> presets = named({QStringLiteral("A"), QStringLiteral("B")});
        {
            // Written by hand: the store cannot write this file.
            QFile file(_path);
            // Written with a plain QFile, which needs no lock file, but in the form that
            // PresetStore::formatFile gives, so that the store can still read it.
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArrayList entries;
            for (const GamePreset& entry : presets) {
                entries.append(entry.toJsonText().toUtf8());
            }
            file.write(PresetStore::formatFile(entries));
        }
        QCOMPARE(stored(), presets);
        if (readOnlyFile) {
            QVERIFY(QFile::setPermissions(_path, QFileDevice::ReadOwner));
            QFile probe(_path);
            // Append keeps the content, where WriteOnly alone would empty the file if it opened.
            // If it does open, the permissions are put back before QSKIP, which leaves the
            // function at once.
            if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
                QFile::setPermissions(_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QSKIP("this user writes through read-only permissions (root)");
            }
        }
        // Taken once the permissions are set, so the comparisons that follow start from the state
        // in which the store meets the file.
        const FileSnapshot before = snapshot(_path);

        if (!deleting) {
            playSomeOf501FirstTo5();
            saveAs(QStringLiteral("New"));
            QCOMPARE(h->stack->layerCount(), 0);
            QCOMPARE(noticeShown(), QStringLiteral("Favorite could not be saved."));
            QCOMPARE(stored(), presets);
            QVERIFY(snapshot(_path) == before);
            QFile::setPermissions(_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return;
        }

        // Without a deletion nothing needs writing, and the favourite is applied.
        openLoadDialog();
        // Nothing was deleted, so choosing a favourite works even where a write would be refused.
        // It also replaces the match, which is why one is played again before the second half.
        clickRow(1);
        QCOMPARE(h->card(0)->params().playerName, QStringLiteral("Ann"));
        QVERIFY(snapshot(_path) == before);
        playSomeOf501FirstTo5();

        // A deletion that cannot be stored: the chosen favourite is not applied either.
        openLoadDialog();
        // Deleting A leaves B as row 0, so clickRow(0) below chooses B. Choosing and "Cancel" both
        // have to write the shortened list first, and both end in the same notice.
        clickBin(0);
        if (dismissing) {
            h->clickDialogButton(QStringLiteral("load_favorite_cancel_button"));
        } else {
            clickRow(0);
        }
        QCOMPARE(h->stack->layerCount(), 0);
        QCOMPARE(noticeShown(), QStringLiteral("Favorites could not be updated."));
        QCOMPARE(noticeTimer()->interval(), 2000);
        QVERIFY(snapshot(_path) == before);
        // The typed entry, both scores and both menu marks are those of the match played just
        // before, so the chosen favourite changed no part of it.
        QCOMPARE(h->display(), QStringLiteral("12"));
        QCOMPARE(h->card(0)->params().score, qint64{441});
        QCOMPARE(h->card(1)->params().score, qint64{456});
        QVERIFY(h->marked(QStringLiteral("match_format_firstTo5Legs")));
        QVERIFY(h->marked(QStringLiteral("throw_rule_quorlen")));
        QFile::setPermissions(_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // --- the menu itself and a restart ------------------------------------------------------

    void throughTheFavoritesMenu() {
        auto* button = h->find<QToolButton>(QStringLiteral("favorites_button"));
        auto* menu = h->find<QMenu>(QStringLiteral("favorites_menu"));
        QVERIFY(button != nullptr && menu != nullptr);
        QCOMPARE(button->toolTip(), QStringLiteral("Favorites"));
        QStringList labels;
        for (QAction* entry : menu->actions()) {
            labels.append(entry->text());
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("Save as Favorite"),
                                      QStringLiteral("Load Favorite")}));

        // Presses the button and, once the menu is up, the entry, as a person would.
        const auto pick = [&](const QString& actionName) {
            QAction* entry = h->action(actionName);
            // The poll's lambda holds this local by reference, so pick must not return while the
            // timer can still fire. The wait for the timer to stop ensures that.
            int tries = 0;
            auto* poll = new QTimer(this);
            // Each tick looks whether the menu is up and laid out, then clicks the entry. After
            // about 200 ticks of 10 ms, some two seconds, it closes the menu, so a missing entry
            // fails the test and does not hang it.
            connect(poll, &QTimer::timeout, this, [menu, entry, poll, &tries] {
                if (menu->isVisible() && !menu->actionGeometry(entry).isEmpty()) {
                    poll->stop();
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(entry).center());
                } else if (++tries > 200) {
                    poll->stop();
                    menu->close();
                }
            });
            // Started before the click on the button, because that click may not return until the
            // menu has closed. The timer still fires inside the menu's own event loop.
            poll->start(10);
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            QTRY_VERIFY(!poll->isActive());
            poll->deleteLater();
        };

        pick(QStringLiteral("favorites_save"));
        QCOMPARE(h->dialogName(), QStringLiteral("save_favorite_dialog"));
        h->clickDialogButton(QStringLiteral("save_favorite_button"));
        QCOMPARE(noticeShown(),
                 QStringLiteral("Favorite \"Player 1 vs. Player 2 (501 Continuous)\" saved!"));

        // Moves away from 501, so the mark checked at the end has to come from the loaded
        // favourite.
        h->choose(QStringLiteral("game_type_game101"));
        pick(QStringLiteral("favorites_load"));
        QCOMPARE(h->dialogName(), QStringLiteral("load_favorite_dialog"));
        QCOMPARE(rowNames(), QStringList{QStringLiteral("Player 1 vs. Player 2 (501 Continuous)")});
        clickRow(0);
        QVERIFY(h->marked(QStringLiteral("game_type_game501")));
    }

    // A favourite saved in one run is listed in the next: the window and its store are gone
    // in between, and the second window reads the application's preferences afresh.
    void favoritesOutliveTheApplication() {
        _preferences.reset();
        // No store is set here, unlike in openApp, so the window uses the one it makes for itself.
        // The new window is built before the one from init() is destroyed, as the assignment
        // evaluates its right side first.
        h = std::make_unique<Harness>(); // the application's own favourites
        QVERIFY(h->showActive());
        h->game->setPlayerName(0, QStringLiteral("Ann"));
        h->choose(QStringLiteral("match_format_bestOf5Sets"));
        saveAs(QStringLiteral("Kept for tomorrow"));
        QCOMPARE(noticeShown(), QStringLiteral("Favorite \"Kept for tomorrow\" saved!"));
        const QString file = _preferences.favoritesFile();
        // Destroyed explicitly, so the first window is gone before the second is built and cannot
        // hand anything over in memory.
        h.reset();
        // On disk, in this run's own folder.
        QVERIFY(file.startsWith(_preferences.root()));
        QVERIFY(snapshot(file).bytes.contains("Kept for tomorrow"));

        h = std::make_unique<Harness>();
        QVERIFY(h->showActive());
        // The new window starts with the default name, so "Ann" was not kept by other means. When
        // it appears below, it comes from the favourite.
        QCOMPARE(h->card(0)->params().playerName, QStringLiteral("Player 1"));
        openLoadDialog();
        QCOMPARE(rowNames(), QStringList{QStringLiteral("Kept for tomorrow")});
        clickRow(0);
        QCOMPARE(h->card(0)->params().playerName, QStringLiteral("Ann"));
        // Best of 5 sets is stored as 3 sets to win, and the menu finds its entry again from that
        // number.
        QCOMPARE(h->game->targetSets(), qint64{3});
        QVERIFY(h->marked(QStringLiteral("match_format_bestOf5Sets")));
    }
};

QTEST_MAIN(TestFavoritesMenu)
#include "test_favorites_menu.moc"
