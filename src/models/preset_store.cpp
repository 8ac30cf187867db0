#include "models/preset_store.h"

#include <QFileInfo>
#include <QSettings>
#include <memory>
#include <utility>

namespace {

const QString kOrganisation = QStringLiteral("Quorlen");
const QString kApplication = QStringLiteral("Quorlen Darts Scorer");

std::unique_ptr<QSettings> openSettings(const QString& iniFilePath) {
    if (iniFilePath.isEmpty()) {
        return std::make_unique<QSettings>(kOrganisation, kApplication);
    }
    return std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat);
}

// The file is saved whole into a new file beside it, which then takes its place: both the
// file and its folder must be writable. (isWritable() creates a missing folder first.)
bool canReplaceFile(const QSettings& settings) {
    if (!settings.isWritable()) {
        return false;
    }
    return QFileInfo(QFileInfo(settings.fileName()).absolutePath()).isWritable();
}

PresetReadResult decodeEntries(const QStringList& entries) {
    PresetReadResult result;
    result.presets.reserve(entries.size());
    for (const QString& entry : entries) {
        std::optional<GamePreset> preset = GamePreset::fromJsonText(entry);
        if (!preset) {
            return {};
        }
        result.presets.append(std::move(*preset));
    }
    result.ok = true;
    return result;
}

} // namespace

PresetStore::PresetStore() = default;

PresetStore::PresetStore(QString iniFilePath) : _iniFilePath(std::move(iniFilePath)) {}

PresetReadResult PresetStore::read() const {
    const std::unique_ptr<QSettings> settings = openSettings(_iniFilePath);
    const QVariant stored = settings->value(QString::fromLatin1(kKey));
    // A file that exists but cannot be read is not an empty list: taking it for one would
    // let the next save replace whatever it holds. (A syntax error elsewhere in the file is
    // the preferences' own business; what they make of our key is decoded below.)
    if (settings->status() == QSettings::AccessError) {
        return {};
    }
    return decode(stored);
}

bool PresetStore::write(const QList<GamePreset>& presets) {
    const std::unique_ptr<QSettings> settings = openSettings(_iniFilePath);
    const QString key = QString::fromLatin1(kKey);
    // Writing a file that could not be read would drop every other key it holds.
    if (settings->status() == QSettings::AccessError) {
        return false;
    }
    // An unsaved value stays in a cache that every QSettings of this file shares: later reads
    // would show it, and a later successful sync would store it after all. So a file that
    // cannot be replaced is not touched, and a value whose saving failed anyway is taken back.
    if (!canReplaceFile(*settings)) {
        return false;
    }
    const QVariant previous = settings->value(key);
    settings->setValue(key, encode(presets));
    settings->sync();
    if (settings->status() == QSettings::NoError) {
        return true;
    }
    if (previous.isValid()) {
        settings->setValue(key, previous);
    } else {
        settings->remove(key);
    }
    return false;
}

PresetAppendResult PresetStore::append(const GamePreset& preset) {
    PresetReadResult stored = read();
    if (!stored.ok) {
        return PresetAppendResult::unreadable;
    }
    stored.presets.append(preset);
    return write(stored.presets) ? PresetAppendResult::saved : PresetAppendResult::writeFailed;
}

PresetReadResult PresetStore::decode(const QVariant& stored) {
    if (!stored.isValid()) {
        return {true, {}};
    }
    switch (stored.typeId()) {
    case QMetaType::QStringList:
        return decodeEntries(stored.toStringList());
    case QMetaType::QString:
        return decodeEntries({stored.toString()});
    default:
        return {};
    }
}

QStringList PresetStore::encode(const QList<GamePreset>& presets) {
    QStringList entries;
    entries.reserve(presets.size());
    for (const GamePreset& preset : presets) {
        entries.append(preset.toJsonText());
    }
    return entries;
}
