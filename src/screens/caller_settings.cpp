/*
 * Loads and stores the caller's choices under three preference keys, checking each stored value on
 * its own so that one bad entry falls back without touching the others.
 */
#include "screens/caller_settings.h"

#include "screens/stored_flag.h"

#include <QSettings>
#include <optional>

namespace {

const QString kOnKey = QStringLiteral("caller/on");
const QString kVoiceKey = QStringLiteral("caller/voice");
const QString kVolumeKey = QStringLiteral("caller/volume");

std::optional<int> readPercent(const QVariant& value) {
    // Stores that keep plain text, such as INI files, hand a number back as a string, so both
    // types are accepted and parsed through their text: "85" gives 85, while "101" and "loud" give
    // none.
    if (value.typeId() != QMetaType::Int && value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    bool ok = false;
    const int percent = value.toString().toInt(&ok);
    if (!ok || percent < 0 || percent > 100) {
        return std::nullopt;
    }
    return percent;
}

} // namespace

CallerSettings readCallerSettings(const QSettings& settings) {
    CallerSettings choices;
    choices.on = storedFlag(settings.value(kOnKey)).value_or(choices.on);
    const QVariant voice = settings.value(kVoiceKey);
    if (voice.typeId() == QMetaType::QString) {
        choices.voice = voice.toString();
    }
    choices.volume = readPercent(settings.value(kVolumeKey)).value_or(choices.volume);
    return choices;
}

bool writeCallerSettings(QSettings& settings, const CallerSettings& choices) {
    settings.setValue(kOnKey, choices.on);
    settings.setValue(kVoiceKey, choices.voice);
    settings.setValue(kVolumeKey, choices.volume);
    // setValue may only cache the change; sync writes it out now, so that the status read next
    // covers it.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
