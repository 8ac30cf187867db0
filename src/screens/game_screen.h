#pragma once

#include "models/view_context.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class GameState;
class KeyButton;
class Keypad;
class PageStack;
class PlayerCard;
class PresetStore;
class QAction;
class QLabel;
class QMenu;
class QShortcut;
class QTimer;
class QVBoxLayout;
class QToolButton;
class BotModeDropdown;
class EntryDisplay;
class TopBarButton;
class MenuStyle;

// The home page: top bar of match controls, both player cards, the entry display, the
// keypad, "Undo" and "Enter Score". It has no match logic of its own: it draws itself from
// the one GameState (and a few fields of its own) after every change, and it is the view
// context through which the engine opens its bust and leg-winner notices.
//
// Object names: game_type_button, match_format_button, throw_rule_button, toggle_bot_button,
// favorites_button, match_actions_button, more_options_button (the top bar);
// game_type_menu, match_format_menu, throw_rule_menu, favorites_menu, match_actions_menu,
// more_options_menu, with actions game_type_<value>, match_format_<value>,
// throw_rule_<value>, favorites_save, favorites_load, match_actions_stats,
// match_actions_stop, more_options_about; player_card_1, player_card_2, bot_mode_selector,
// entry_display, undo_button, enter_score_button, notice; the keypad's keys; and
// more_options_history, the entry of the match history.
class GameScreen : public QWidget, public ViewContext {
    Q_OBJECT
public:
    // The screen reads and changes gameState but does not own it; dialogs and pages are
    // opened on stack, which is expected to hold this screen as its root.
    GameScreen(GameState* gameState, PageStack* stack, QWidget* parent = nullptr);
    ~GameScreen() override;

    // Sets every child from the GameState and the screen's own fields.
    void refresh();

    // Where the favourites menu keeps its list; the application's preferences unless set.
    void setPresetStore(const PresetStore& store);

    // The match history's notices, shown like the screen's own.
    void showNotice(const QString& text);
    // The match was brought back from the journal: the menus' marks follow its set-up.
    void showRestoredMatch();

    // ViewContext
    void showBustDialog(const QString& nextPlayerName, const QString& bustPlayerName) override;
    void showLegWinnerDialog(const QString& nextStarterName, bool isSetWon,
                             const QString& winnerName, std::function<void()> onClosed) override;
    void closeTopmostAboveRoot() override;

signals:
    // "Match History" was chosen in the overflow menu.
    void matchHistoryRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class GameScreenState;

    void _buildTopBar(QWidget* bar);
    TopBarButton* _buildTopBarButton(QWidget* bar, const QString& objectName,
                                     const QString& toolTip);
    QMenu* _buildMenu(QToolButton* button, const QString& objectName);
    QAction* _addMenuEntry(QMenu* menu, const QString& label, const QString& objectName,
                           bool checkable);
    QWidget* _buildBottomPanel();
    void _buildSelectorRow();
    KeyButton* _buildTurnButton(const QString& label, const QString& objectName);
    void _buildShortcuts();
    void _updateShortcuts();
    bool _nameFieldHasFocus() const;
    void _requestImmersiveMode();
    void _refreshEntryDisplay(bool botThrowing);
    void _refreshMenus();
    void _refreshBotButton(bool isBotGame);
    void _applyDensity(bool compact);
    void _showNotice(const QString& text, int durationMs);
    void _placeNotice();

    GameState* _gameState;
    QPointer<PageStack> _stack;
    std::unique_ptr<GameScreenState> _state;

    MenuStyle* _menuStyle = nullptr;
    TopBarButton* _gameTypeButton = nullptr;
    TopBarButton* _matchFormatButton = nullptr;
    TopBarButton* _throwRuleButton = nullptr;
    TopBarButton* _toggleBotButton = nullptr;
    TopBarButton* _favoritesButton = nullptr;
    TopBarButton* _matchActionsButton = nullptr;
    TopBarButton* _moreOptionsButton = nullptr;
    QList<QAction*> _gameTypeActions;
    QList<QAction*> _matchFormatActions;
    QList<QAction*> _throwRuleActions;

    std::array<PlayerCard*, 2> _cards{};
    QVBoxLayout* _bottomColumn = nullptr;
    BotModeDropdown* _botModeSelector = nullptr; // built when first shown
    QWidget* _selectorRow = nullptr;             // the selector with the gap below it
    EntryDisplay* _entryDisplay = nullptr;
    int _entryDisplayMode = -1;
    bool _compact = false;
    Keypad* _keypad = nullptr;
    KeyButton* _undoButton = nullptr;
    KeyButton* _enterScoreButton = nullptr;
    QLabel* _notice = nullptr;
    QTimer* _noticeTimer = nullptr;

    QList<QMetaObject::Connection> _connections;
    QList<QShortcut*> _keypadShortcuts;
    QList<QShortcut*> _enterShortcuts;
    QShortcut* _undoShortcut = nullptr;

    // Whether, as of the last refresh, the computer played player 2 at a chosen level:
    // the level badge reopens the selector only then.
    bool _botWithLevelAtLastRefresh = false;
};
