#include "models/game_preset.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// JSON keys, in the order they are written.
constexpr const char* kPresetName = "presetName";
constexpr const char* kStartingScore = "startingScore";
constexpr const char* kPlayer1Name = "player1Name";
constexpr const char* kPlayer2Name = "player2Name";
constexpr const char* kIsBotGame = "isBotGame";
constexpr const char* kBotMode = "botMode";
constexpr const char* kTargetLegs = "targetLegs";
constexpr const char* kTargetSets = "targetSets";

std::string toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<QString> readString(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return std::nullopt;
    }
    return fromUtf8(it->get_ref<const Json::string_t&>());
}

// Only a number written without fraction or exponent counts; the parser keeps those apart
// from 501.0 and 5e2. Non-negative literals arrive as unsigned and may exceed qint64.
std::optional<qint64> readInteger(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    if (it->is_number_unsigned()) {
        const auto value = *it->get_ptr<const Json::number_unsigned_t*>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return static_cast<qint64>(value);
    }
    return static_cast<qint64>(*it->get_ptr<const Json::number_integer_t*>());
}

std::optional<bool> readBool(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_boolean()) {
        return std::nullopt;
    }
    return *it->get_ptr<const Json::boolean_t*>();
}

// The skill level is the one optional key: absent or null means none. Anything else must
// be one of the five text forms; the outer optional is empty when the entry is unreadable.
std::optional<std::optional<BotMode>> readBotMode(const Json& object) {
    const auto it = object.find(kBotMode);
    if (it == object.end() || it->is_null()) {
        return std::optional<BotMode>();
    }
    if (!it->is_string()) {
        return std::nullopt;
    }
    const std::optional<BotMode> mode =
        botModeFromTextForm(fromUtf8(it->get_ref<const Json::string_t&>()));
    if (!mode) {
        return std::nullopt;
    }
    return mode;
}

} // namespace

Json GamePreset::toJson() const {
    Json json = Json::object();
    json[kPresetName] = toUtf8(presetName);
    json[kStartingScore] = startingScore;
    json[kPlayer1Name] = toUtf8(player1Name);
    json[kPlayer2Name] = toUtf8(player2Name);
    json[kIsBotGame] = isBotGame;
    json[kBotMode] = botMode ? Json(toUtf8(textForm(*botMode))) : Json(nullptr);
    json[kTargetLegs] = targetLegs;
    json[kTargetSets] = targetSets;
    return json;
}

QString GamePreset::toJsonText() const {
    // Names come from text fields; replacing an invalid sequence beats throwing from a save.
    return fromUtf8(toJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<GamePreset> GamePreset::fromJson(const Json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto presetName = readString(json, kPresetName);
    const auto startingScore = readInteger(json, kStartingScore);
    const auto player1Name = readString(json, kPlayer1Name);
    const auto player2Name = readString(json, kPlayer2Name);
    const auto isBotGame = readBool(json, kIsBotGame);
    const auto botMode = readBotMode(json);
    const auto targetLegs = readInteger(json, kTargetLegs);
    const auto targetSets = readInteger(json, kTargetSets);
    if (!presetName || !startingScore || !player1Name || !player2Name || !isBotGame || !botMode ||
        !targetLegs || !targetSets) {
        return std::nullopt;
    }
    // A match can only start from a game type's score; anything else would set up a leg
    // that no menu can show.
    if (!gameTypeForScore(*startingScore)) {
        return std::nullopt;
    }
    GamePreset preset;
    preset.presetName = *presetName;
    preset.startingScore = *startingScore;
    preset.player1Name = *player1Name;
    preset.player2Name = *player2Name;
    preset.isBotGame = *isBotGame;
    preset.botMode = *botMode;
    preset.targetLegs = *targetLegs;
    preset.targetSets = *targetSets;
    return preset;
}

std::optional<GamePreset> GamePreset::fromJsonText(const QByteArray& utf8Text) {
    try {
        // Non-throwing parse: a syntax error gives a discarded value. Comments are not JSON.
        const Json json = Json::parse(utf8Text.cbegin(), utf8Text.cend(), nullptr, false, false);
        if (json.is_discarded()) {
            return std::nullopt;
        }
        return fromJson(json);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<GamePreset> GamePreset::fromJsonText(const QString& text) {
    return fromJsonText(text.toUtf8());
}
