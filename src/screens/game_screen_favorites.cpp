#include "screens/game_screen_state.h"

void GameScreen::GameScreenState::_savePreset() {}

void GameScreen::GameScreenState::_loadPresets() {}
