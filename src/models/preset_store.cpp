#include "models/preset_store.h"

#include "app_info.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <utility>

namespace {

std::unique_ptr<QSettings> openSettings(const QString& iniFilePath) {
    if (iniFilePath.isEmpty()) {
        return std::make_unique<QSettings>(app_info::organisationName(),
                                           app_info::applicationName());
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

// What the store holds under key as the file is on disk now, or nothing when the file
// cannot be read or made sense of (cut off, overwritten with other bytes).
//
// QSettings parses a file once per process and again only when its size or time stamp
// changes, and the parsed copy it keeps does not remember that the file was damaged: a
// second QSettings on the same damaged file reports no error, and its next sync replaces the
// file with what it made of it. So the verdict comes from a private copy of the bytes, which
// is parsed afresh every time.
std::optional<QVariant> readFresh(const QSettings& settings, const QString& key) {
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    // The native stores of these systems are no files of ours to copy.
    if (settings.format() != QSettings::IniFormat) {
        const QVariant value = settings.value(key);
        return settings.status() == QSettings::NoError ? std::optional(value) : std::nullopt;
    }
#endif
    const QFileInfo info(settings.fileName());
    if (!info.exists() && !info.isSymLink()) {
        return QVariant(); // nothing stored yet
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    const QTemporaryDir scratch;
    QFile copy(scratch.filePath(QStringLiteral("preferences.ini")));
    if (!scratch.isValid() || !copy.open(QIODevice::WriteOnly) ||
        copy.write(bytes) != bytes.size() || !copy.flush()) {
        return std::nullopt;
    }
    copy.close();
    const QSettings parsed(copy.fileName(), QSettings::IniFormat);
    const QVariant value = parsed.value(key);
    if (parsed.status() != QSettings::NoError) {
        return std::nullopt;
    }
    return value;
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
    // A file that exists but cannot be read or made sense of is not an empty list: taking it
    // for one would let the next save replace whatever it holds.
    const std::optional<QVariant> stored = readFresh(*settings, QString::fromLatin1(kKey));
    if (!stored) {
        return {};
    }
    return decode(*stored);
}

bool PresetStore::write(const QList<GamePreset>& presets) {
    const std::unique_ptr<QSettings> settings = openSettings(_iniFilePath);
    const QString key = QString::fromLatin1(kKey);
    // Writing a file that could not be read would drop every other key it holds, and
    // whatever of it could not be made sense of.
    if (settings->status() != QSettings::NoError || !readFresh(*settings, key)) {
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
