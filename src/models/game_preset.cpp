#include "models/game_preset.h"

#include "models/json_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

// The stored keys, in the order they are written.
enum class Key : unsigned char {
    presetName,
    startingScore,
    player1Name,
    player2Name,
    isBotGame,
    botMode,
    targetLegs,
    targetSets,
    other // any key this version does not know: passed over
};
constexpr std::array<std::string_view, 8> kKeyNames = {
    "presetName", "startingScore", "player1Name", "player2Name",
    "isBotGame",  "botMode",       "targetLegs",  "targetSets"};

constexpr const char* name(Key key) {
    return kKeyNames[static_cast<std::size_t>(key)].data();
}

Key keyNamed(std::string_view text) {
    for (std::size_t index = 0; index < kKeyNames.size(); ++index) {
        if (text == kKeyNames[index]) {
            return static_cast<Key>(index);
        }
    }
    return Key::other;
}

std::string toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a stored favourite must hold, given one value of the object at a time. Every key but
// "botMode" is required with its exact JSON type: text for the names, true or false for
// "isBotGame", and for the numbers an integer written without fraction or exponent that fits in 64
// bits (non-negative integers come as unsigned, and may not). "botMode" is absent, null or one of
// the five text forms. A key given again replaces what it gave before: the last of a repeated key
// counts, as in a parsed object.
class PresetFields {
public:
    void text(Key key, const std::string& value) {
        switch (key) {
        case Key::presetName:
            _preset.presetName = fromUtf8(value);
            return _set(key, true);
        case Key::player1Name:
            _preset.player1Name = fromUtf8(value);
            return _set(key, true);
        case Key::player2Name:
            _preset.player2Name = fromUtf8(value);
            return _set(key, true);
        case Key::botMode:
            _preset.botMode = botModeFromTextForm(fromUtf8(value));
            return _set(key, _preset.botMode.has_value());
        default:
            return _set(key, false);
        }
    }

    void integer(Key key, std::int64_t value) {
        switch (key) {
        case Key::startingScore:
            _preset.startingScore = value;
            return _set(key, true);
        case Key::targetLegs:
            _preset.targetLegs = value;
            return _set(key, true);
        case Key::targetSets:
            _preset.targetSets = value;
            return _set(key, true);
        default:
            return _set(key, false);
        }
    }

    void unsignedInteger(Key key, std::uint64_t value) {
        if (value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            return _set(key, false);
        }
        integer(key, static_cast<std::int64_t>(value));
    }

    void boolean(Key key, bool value) {
        if (key == Key::isBotGame) {
            _preset.isBotGame = value;
        }
        _set(key, key == Key::isBotGame);
    }

    // Null is "no skill level", and nothing for any other key.
    void null(Key key) {
        if (key == Key::botMode) {
            _preset.botMode.reset();
        }
        _set(key, key == Key::botMode);
    }

    // A fraction, an exponent, an object or a list: never a stored value.
    void other(Key key) { _set(key, false); }

    std::optional<GamePreset> preset() const {
        for (std::size_t index = 0; index < _seen.size(); ++index) {
            const bool optional = static_cast<Key>(index) == Key::botMode;
            if (_seen[index] == Seen::wrong || (_seen[index] == Seen::absent && !optional)) {
                return std::nullopt;
            }
        }
        // A match can only start from a game type's score; anything else would set up a
        // leg that no menu can show.
        if (!gameTypeForScore(_preset.startingScore)) {
            return std::nullopt;
        }
        return _preset;
    }

private:
    enum class Seen : unsigned char { absent, valid, wrong };

    void _set(Key key, bool valid) {
        if (key != Key::other) {
            _seen[static_cast<std::size_t>(key)] = valid ? Seen::valid : Seen::wrong;
        }
    }

    std::array<Seen, kKeyNames.size()> _seen{};
    GamePreset _preset;
};

} // namespace

Json GamePreset::toJson() const {
    Json json = Json::object();
    json[name(Key::presetName)] = toUtf8(presetName);
    json[name(Key::startingScore)] = startingScore;
    json[name(Key::player1Name)] = toUtf8(player1Name);
    json[name(Key::player2Name)] = toUtf8(player2Name);
    json[name(Key::isBotGame)] = isBotGame;
    json[name(Key::botMode)] = botMode ? Json(toUtf8(textForm(*botMode))) : Json(nullptr);
    json[name(Key::targetLegs)] = targetLegs;
    json[name(Key::targetSets)] = targetSets;
    return json;
}

QString GamePreset::toJsonText() const {
    // Names come from text fields; replacing an invalid sequence beats throwing from a save.
    return fromUtf8(toJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A parsed object holds each key once: of a key written twice, the parser kept the last value.
std::optional<GamePreset> GamePreset::fromJson(const Json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    PresetFields fields;
    for (auto it = json.cbegin(); it != json.cend(); ++it) {
        const Key key = keyNamed(it.key());
        const Json& value = it.value();
        switch (value.type()) {
        case Json::value_t::string:
            fields.text(key, value.get_ref<const Json::string_t&>());
            break;
        case Json::value_t::number_integer:
            fields.integer(key, value.get<Json::number_integer_t>());
            break;
        case Json::value_t::number_unsigned:
            fields.unsignedInteger(key, value.get<Json::number_unsigned_t>());
            break;
        case Json::value_t::boolean:
            fields.boolean(key, value.get<bool>());
            break;
        case Json::value_t::null:
            fields.null(key);
            break;
        default:
            fields.other(key);
            break;
        }
    }
    return fields.preset();
}

std::optional<GamePreset> GamePreset::fromJsonText(const QByteArray& utf8Text) {
    const std::optional<Json> json = json_text::parse(utf8Text);
    return json ? fromJson(*json) : std::nullopt;
}

std::optional<GamePreset> GamePreset::fromJsonText(const QString& text) {
    return fromJsonText(text.toUtf8());
}
