#pragma once

// The game screen's own state and its handlers. Private to the game screen: only its
// source files include this header.

#include "models/game_state.h"
#include "models/preset_store.h"
#include "models/preset_store_thread.h"
#include "screens/game_screen.h"

#include <QMetaObject>
#include <QString>

class GameScreen::GameScreenState {
public:
    GameScreenState(GameScreen& screen, GameState* gameState, PageStack* stack);
    ~GameScreenState();
    GameScreenState(const GameScreenState&) = delete;
    GameScreenState& operator=(const GameScreenState&) = delete;

    // --- the screen's own fields ---
    QString _enteredScore;
    ThrowRule _selectedThrowRule = ThrowRule::alternate;
    bool _showBotModeSelector = false;
    MatchFormatOptions _selectedMatchFormat = MatchFormatOptions::continuous;
    GameTypeOptions _selectedGameType = GameTypeOptions::game501;

    // --- score entry ---
    void _onKeyPressed(const QString& label);
    void _submitScore();
    void _showInvalidScoreDialog();

    // --- match settings ---
    void _onGameTypeSelected(GameTypeOptions type);
    void _onMatchFormatSelected(MatchFormatOptions format);
    void _showCustomizeDialog();
    void _onThrowRuleSelected(ThrowRule rule);
    void _toggleBotGame();
    BotModeDropdown* _buildBotModeDropdown(GameState* gameState, QWidget* parent);
    void _onBotModeChosen(std::optional<BotMode> mode);
    void _onBotModeBadgeTapped();

    // --- favourites ---
    void _savePreset();
    void _storePreset(const QString& name);
    void _loadPresets();
    void _showLoadDialog(const StoredPresets& stored);
    void _storeDeletions(const QByteArrayList& deleted, std::optional<GamePreset> thenApply);
    void _applyPreset(const GamePreset& preset);
    PresetStoreThread& _presetStoreThread();
    PresetStore _presetStore;
    PresetStoreThread* _presetThread = nullptr; // made at the first use of the favourites
    bool _loadPending = false;
    std::optional<GamePreset> _presetAwaitingDeletions;

    // --- end of match, statistics, about ---
    void _onGameWon();
    void _showGameWonDialog(const GameWonEvent& event);
    void _stopGame();
    void _rematch();
    void _startNewGame();
    void _navigateToStatsScreen(GameState* gameState);
    void _showAboutDialog();

    // Dispatch of the string-valued menus; other values are ignored.
    void _onFavoritesMenu(const QString& value);
    void _onMatchActionsMenu(const QString& value);
    void _onMoreOptionsMenu(const QString& value);

    // A short self-dismissing notice at the screen's bottom edge.
    void _showNotice(const QString& text, int durationMs = 2000);

    GameScreen& _screen;
    GameState* _gameState;
    PageStack* _stack;

private:
    void _redraw();
    QMetaObject::Connection _gameWonConnection;
};
