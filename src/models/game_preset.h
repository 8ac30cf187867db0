#pragma once

#include "models/game_state.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// A saved match set-up (a favourite).
struct GamePreset {
    QString presetName;
    qint64 startingScore = 501;
    QString player1Name;
    QString player2Name; // player 2's human name, never the computer's "BOT"
    bool isBotGame = false;
    std::optional<BotMode> botMode;
    qint64 targetLegs = 0;
    qint64 targetSets = 0;

    bool operator==(const GamePreset&) const = default;
};
