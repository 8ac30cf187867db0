#pragma once

// Drives the application window the way a person would: finds controls by object name,
// clicks them, types on the keypad, reads what the topmost dialog says. The match state's
// pauses are shortened and the computer's dice fixed, so nothing waits for real seconds, and
// nothing it does reaches the user's own preferences or data.

#include "models/game_state.h"
#include "models/random_source.h"
#include "screens/my_app.h"
#include "support/fixed_draws.h"
#include "support/private_user_folders.h"
#include "widgets/keypad.h"
#include "widgets/page_stack.h"
#include "widgets/player_card.h"
#include "widgets/theme.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <memory>

namespace screen_harness {

using namespace std::chrono_literals;

// Every suite that drives the window has folders of its own for the application's
// preferences and data, made as the suite starts, before the window or the suite itself.
inline const PrivateUserFolders kUserFolders;

class Harness {
public:
    static constexpr auto kBustPause = 40ms;
    static constexpr auto kBotPause = 40ms;

    Harness() : app(std::make_unique<MyApp>()) {
        game = app->gameState();
        stack = app->pageStack();
        game->setBustPause(kBustPause);
        game->setBotPause(kBotPause);
        // With 0.0 the computer takes every finish it tries and otherwise scores 0.8 times
        // its base.
        game->setRandomSourceFactory(fixedDice(0.0));
        // Shown, so that the layouts place every control where a person would see it.
        app->show();
        exposed = QTest::qWaitForWindowExposed(app.get());
    }

    // Shows the window and makes it the active one (keyboard shortcuts need that).
    bool showActive() {
        app->activateWindow();
        return QTest::qWaitForWindowActive(app.get());
    }

    template <typename T = QWidget> T* find(const QString& name) const {
        return app->findChild<T*>(name);
    }

    QAction* action(const QString& name) const { return app->findChild<QAction*>(name); }
    bool marked(const QString& actionName) const {
        QAction* entry = action(actionName);
        return entry != nullptr && entry->isChecked();
    }
    void choose(const QString& actionName) const {
        QAction* entry = action(actionName);
        QVERIFY2(entry != nullptr, qPrintable(actionName));
        entry->trigger();
    }

    Keypad* keypad() const { return find<Keypad>(QStringLiteral("keypad")); }
    QPushButton* undoButton() const { return find<QPushButton>(QStringLiteral("undo_button")); }
    QPushButton* enterButton() const {
        return find<QPushButton>(QStringLiteral("enter_score_button"));
    }
    QString display() const { return find<QLabel>(QStringLiteral("entry_display"))->text(); }
    PlayerCard* card(int index) const {
        return find<PlayerCard>(QStringLiteral("player_card_%1").arg(index + 1));
    }
    QWidget* selector() const { return find<QWidget>(QStringLiteral("bot_mode_selector")); }
    bool selectorShown() const {
        QWidget* widget = selector();
        return widget != nullptr && widget->isVisibleTo(app.get());
    }

    void click(QWidget* widget) const {
        QVERIFY(widget != nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    void pressKey(const QString& label) const {
        QPushButton* key = keypad()->key(label);
        QVERIFY2(key != nullptr, qPrintable(label));
        click(key);
    }
    // Keys in every character of digits, one key each.
    void keyIn(const QString& digits) const {
        for (const QChar digit : digits) {
            pressKey(QString(digit));
        }
    }
    void enterScore(const QString& digits) const {
        keyIn(digits);
        click(enterButton());
    }

    ModalOverlay* overlay() const { return qobject_cast<ModalOverlay*>(stack->topmost()); }
    QWidget* dialog() const {
        ModalOverlay* top = overlay();
        return top != nullptr ? top->panel() : nullptr;
    }
    QString dialogName() const {
        QWidget* panel = dialog();
        return panel != nullptr ? panel->objectName() : QString();
    }
    // Every text of the topmost dialog, top to bottom as built.
    QStringList dialogTexts() const {
        QStringList texts;
        if (QWidget* panel = dialog()) {
            for (QLabel* label : panel->findChildren<QLabel*>()) {
                if (!label->text().isEmpty()) {
                    texts.append(label->text());
                }
            }
        }
        return texts;
    }
    void clickDialogButton(const QString& name) const {
        QWidget* panel = dialog();
        QVERIFY2(panel != nullptr, qPrintable(name));
        click(panel->findChild<QPushButton*>(name));
    }
    // A tap on the barrier, away from the panel.
    void tapOutside() const {
        ModalOverlay* top = overlay();
        QVERIFY(top != nullptr);
        QTest::mouseClick(top, Qt::LeftButton, {}, QPoint(3, 3));
    }
    void fillField(const QString& name, const QString& text) const {
        QWidget* panel = dialog();
        QVERIFY(panel != nullptr);
        auto* field = panel->findChild<QLineEdit*>(name);
        QVERIFY2(field != nullptr, qPrintable(name));
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Customize Match with the two fields as given, then "Start".
    void customize(const QString& legs, const QString& sets) const {
        choose(QStringLiteral("match_format_customize"));
        QCOMPARE(dialogName(), QStringLiteral("customize_match_dialog"));
        fillField(QStringLiteral("customize_legs_field"), legs);
        fillField(QStringLiteral("customize_sets_field"), sets);
        clickDialogButton(QStringLiteral("customize_start_button"));
    }

    // Chooses a skill level in the selector's list, as a person would.
    void chooseLevel(BotMode mode) const;

    std::unique_ptr<MyApp> app;
    bool exposed = false;
    GameState* game = nullptr;
    PageStack* stack = nullptr;
};

inline void Harness::chooseLevel(BotMode mode) const {
    auto* combo = qobject_cast<QComboBox*>(selector());
    QVERIFY(combo != nullptr);
    QVERIFY(selectorShown());
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex row = list->model()->index(botModeIndex(mode), 0);
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    QTRY_VERIFY(!list->isVisible());
}

} // namespace screen_harness
