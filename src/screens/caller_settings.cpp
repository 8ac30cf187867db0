#include "screens/caller_settings.h"

#include <QSettings>
#include <optional>

namespace {

const QString kOnKey = QStringLiteral("caller/on");
const QString kVoiceKey = QStringLiteral("caller/voice");
const QString kVolumeKey = QStringLiteral("caller/volume");

// The store gives back what it wrote as text: "true" and "75" as well as true and 75.
std::optional<bool> readFlag(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true") || text == QLatin1String("false")) {
            return text == QLatin1String("true");
        }
    }
    return std::nullopt;
}

std::optional<int> readPercent(const QVariant& value) {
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
    choices.on = readFlag(settings.value(kOnKey)).value_or(choices.on);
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
    settings.sync();
    return settings.status() == QSettings::NoError;
}
