#pragma once

#include "models/game_state.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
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

    // The stored form: exactly eight keys, always in the order of the fields above;
    // "botMode" is null when there is no skill level.
    nlohmann::ordered_json toJson() const;
    // The compact JSON text of toJson(): no white space between tokens, UTF-8.
    QString toJsonText() const;

    // Reads one stored favourite. Every key but "botMode" is required and must have its
    // exact JSON type (integers written without fraction or exponent, within 64 bits);
    // other keys are ignored, and of a key written twice the last counts. Returns nothing
    // for anything unreadable; never throws.
    static std::optional<GamePreset> fromJson(const nlohmann::ordered_json& json);
    static std::optional<GamePreset> fromJsonText(const QByteArray& utf8Text);
    static std::optional<GamePreset> fromJsonText(const QString& text);
};
