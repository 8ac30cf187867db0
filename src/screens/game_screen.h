#pragma once

#include "models/game_state.h"
#include "models/view_context.h"
#include "storage/preset_store.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <utility>

class BotModeDropdown;
class EntryDisplay;
class FavoritesController;
class KeyButton;
class Keypad;
class Notice;
class PageStack;
class PlayerCard;
class QShortcut;
class QVBoxLayout;
class TopBar;

// The home page: top bar of match controls, both player cards, the entry display, the
// keypad, "Undo" and "Enter Score". It has no match logic of its own: it owns its few
// fields (the keypad entry and the marked selections), draws itself from them and the one
// GameState after every change, and carries the handlers its controls reach. It is the view
// context through which the engine opens its bust and leg-winner notices.
//
// Object names: game_screen; top_bar with its buttons and menus (TopBar); player_area with
// player_card_1, player_card_2 (each with its list of turns, turn_list_1 and turn_list_2, and
// the turn_list_toggle that shows or folds both lists); bottom_panel with bot_mode_selector_row
// (bot_mode_selector), entry_display, keypad and its keys, undo_button, enter_score_button; notice.
// The overflow menu's more_options_history opens the match history.
//
// A past turn is put right in a correction mode (a line of a list of turns, tapped or picked,
// opens it): the entry display names the turn, the keypad keys its right total, "Enter Score"
// books it (after asking, on remove_turns_dialog, when later turns would go) and Esc leaves it.
// The leg-winner notice and "Match Over!" open it for the winning turn with their "Correct"
// buttons, and come back when it is left.
class GameScreen : public QWidget, public ViewContext {
    Q_OBJECT
public:
    // The screen reads and changes gameState but does not own it; dialogs and pages are
    // opened on stack, which holds this screen as its root. Both outlive the screen.
    GameScreen(GameState& gameState, PageStack& stack, QWidget* parent = nullptr);
    ~GameScreen() override;

    // Sets every child from the GameState and the screen's own fields.
    void refresh();

    // The bar of match controls, for the entries the window answers itself (the caller's).
    TopBar& topBar() const { return *_topBar; }

    // Where the favourites menu keeps its list; the application's preferences unless set.
    void setPresetStore(const PresetStore& store);

    // The match history's notices, shown like the screen's own.
    void showNotice(const QString& text);
    // The match was brought back from the journal: the menus' marks follow its set-up.
    void showRestoredMatch();
    // Whether "Board on Second Screen" is offered in the overflow menu, and checked.
    void setRoomBoard(bool offered, bool open);

    // Opens the correction of the turn matchTurns(playerIndex)[turnIndex]; false, and nothing
    // opened, when that turn cannot be put right now.
    bool beginCorrection(int playerIndex, int turnIndex);
    bool isCorrecting() const { return _correction.has_value(); }
    // The turn being corrected: its player and its index in matchTurns.
    std::optional<std::pair<int, int>> correctedTurn() const {
        return _correction ? std::optional(std::pair{_correction->player, _correction->turn})
                           : std::nullopt;
    }
    // Leaves the correction as Esc does: the turn stays as it was.
    void leaveCorrection();

    // Whether the players' lists of turns are shown beside their lines. Until the toggle is
    // tapped (or set here) they are shown in a window of 1280 x 760 or more, and folded in
    // smaller ones.
    bool turnListsShown() const { return _turnListsShown; }
    void setTurnListsShown(bool shown);

    // ViewContext
    void showBustDialog(const QString& nextPlayerName, const QString& bustPlayerName) override;
    void showLegWinnerDialog(const QString& nextStarterName, bool isSetWon,
                             const QString& winnerName, std::function<void()> onClosed) override;
    void closeTopmostAboveRoot() override;

signals:
    // "Match History" was chosen in the overflow menu.
    void matchHistoryRequested();
    // "Board on Second Screen" was checked or unchecked.
    void roomBoardToggled(bool open);
    // A line of a player's list of turns was tapped or picked: turnIndex counts into
    // GameState::matchTurns(playerIndex).
    void turnChosen(int playerIndex, int turnIndex);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // --- building ---
    QWidget* _buildBottomPanel();
    void _buildSelectorRow();
    KeyButton* _buildTurnButton(const QString& objectName);
    void _buildShortcuts();
    // The texts of the screen's own controls, in the language now installed.
    void _retranslate();

    // --- drawing ---
    void _updateShortcuts();
    bool _nameFieldHasFocus() const;
    void _requestImmersiveMode();
    void _refreshEntryDisplay(bool botThrowing);
    // Sets the spacing of the bottom panel for a density level, and the sizes of the top
    // bar and the bottom panel for a window `growth` times larger than 1280 x 800.
    void _applyLayout(int level, qreal growth);
    void _showTurnLists(bool shown);

    // --- score entry ---
    void _onKeyPressed(const QString& label);
    void _submitScore();
    void _showInvalidScoreDialog();

    // --- correction of a past turn ---
    struct Correction {
        int player = 0;
        int turn = 0;
        std::function<void()> onLeft; // brings back the notice it was opened from
    };
    struct LegNotice {
        QString nextStarterName;
        bool isSetWon = false;
        QString winnerName;
        std::function<void()> onClosed;
    };
    void _openLegWinnerNotice(const LegNotice& notice);
    void _correctWinningTurn(std::function<void()> onLeft);
    void _submitCorrection(qint64 total);
    void _bookCorrection(qint64 total);
    QString _correctionText() const;

    // --- match settings ---
    void _onGameTypeSelected(GameTypeOptions type);
    void _onMatchFormatSelected(MatchFormatOptions format);
    void _showCustomizeDialog();
    void _onThrowRuleSelected(ThrowRule rule);
    void _toggleBotGame();
    BotModeDropdown* _buildBotModeDropdown(GameState& gameState, QWidget* parent);
    void _onBotModeChosen(std::optional<BotMode> mode);
    void _onBotModeBadgeTapped();

    // --- favourites ---
    void _applyPreset(const GamePreset& preset);

    // --- end of match, statistics, about ---
    void _onGameWon();
    void _showGameWonDialog(const GameWonEvent& event);
    void _stopGame();
    void _rematch();
    void _startNewGame();
    void _navigateToStatsScreen(GameState& gameState);
    void _showAboutDialog();

    // A short self-dismissing notice at the screen's bottom edge; the second form shortens
    // name, and only name, when the sentence would not fit.
    void _showNotice(const QString& text, int durationMs = 2000);
    void _showNotice(const QString& before, const QString& name, const QString& after,
                     int durationMs = 2000);

    GameState& _gameState;
    PageStack& _stack;
    FavoritesController* _favorites = nullptr;

    // --- the screen's own fields ---
    QString _enteredScore;
    std::optional<Correction> _correction;
    ThrowRule _selectedThrowRule = ThrowRule::alternate;
    bool _showBotModeSelector = false;
    MatchFormatOptions _selectedMatchFormat = MatchFormatOptions::continuous;
    GameTypeOptions _selectedGameType = GameTypeOptions::game501;
    // Whether, as of the last refresh, the computer played player 2 at a chosen level:
    // the level badge reopens the selector only then.
    bool _botWithLevelAtLastRefresh = false;
    bool _turnListsShown = false;
    bool _turnListsToggled = false; // once tapped, the window's size no longer decides

    // --- children ---
    TopBar* _topBar = nullptr;
    std::array<PlayerCard*, 2> _cards{};
    QVBoxLayout* _bottomColumn = nullptr;
    BotModeDropdown* _botModeSelector = nullptr; // built when first shown
    QWidget* _selectorRow = nullptr;             // the selector with the gap below it
    EntryDisplay* _entryDisplay = nullptr;
    int _entryDisplayMode = -1;
    int _densityLevel = -1; // usual, compact or tight
    qreal _growth = 1.0;    // the window's smaller ratio to 1280 x 800, at least 1
    Keypad* _keypad = nullptr;
    KeyButton* _undoButton = nullptr;
    KeyButton* _enterScoreButton = nullptr;
    Notice* _notice = nullptr;

    QList<QMetaObject::Connection> _connections;
    QList<QShortcut*> _keypadShortcuts;
    QList<QShortcut*> _enterShortcuts;
    QShortcut* _undoShortcut = nullptr;
};
