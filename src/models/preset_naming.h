#pragma once

#include "models/game_preset.h"
#include "models/game_state.h"

#include <QString>
#include <QtGlobal>

// What the favourites menu of the game screen derives from a match and from a favourite.

// The name offered when a favourite is saved: "Ann vs. Bob (First to 5 Legs)". Player 2 is
// named as shown, so "BOT" while the computer plays.
QString generateDefaultPresetName(const GameState& state);

// The favourite of the match as it is set up now. Against the computer, player 2's name is
// the human name the computer's seat replaced.
GamePreset makePresetFromState(const QString& name, const GameState& state);

// The match-format menu entry that a favourite's targets select; customize for anything
// no fixed format gives.
MatchFormatOptions matchFormatForTargets(qint64 targetLegs, qint64 targetSets);

// The game-type menu entry for a favourite's starting score; game501 when none matches.
GameTypeOptions gameTypeForPresetScore(qint64 startingScore);
