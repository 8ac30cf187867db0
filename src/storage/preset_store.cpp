#include "storage/preset_store.h"

#include "app_info.h"
#include "models/json_text.h"
#include "storage/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <new>
#include <optional>
#include <string>
#include <utility>

namespace {

// Warnings only when asked for: a store that cannot be read is the user's to know through
// the notices, the reasons are for whoever looks into it.
Q_LOGGING_CATEGORY(favoritesLog, "quorlen.favorites", QtCriticalMsg)

using Json = nlohmann::ordered_json;

// Where the application keeps its preferences: the favourites have a file of their own
// beside them.
QString configurationFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + app_info::organisationName();
}

constexpr auto kLockWaitMs = 5000;

void logFailure(const QString& what, const QString& path, const QString& why) {
    qCWarning(favoritesLog).noquote() << QStringLiteral("%1 %2: %3").arg(what, path, why);
}

// Each text must be a readable favourite, or the whole list is unreadable.
bool readTexts(const QByteArrayList& texts, QList<GamePreset>& presets, QString& why) {
    presets.reserve(texts.size());
    for (qsizetype index = 0; index < texts.size(); ++index) {
        std::optional<GamePreset> preset = GamePreset::fromJsonText(texts.at(index));
        if (!preset) {
            why = QStringLiteral("favourite %1 of %2 is unreadable: %3")
                      .arg(index + 1)
                      .arg(texts.size())
                      .arg(QString::fromUtf8(texts.at(index).left(200)));
            presets.clear();
            return false;
        }
        presets.append(std::move(*preset));
    }
    return true;
}

// The list file's texts, in order: an object whose "game_presets" is a list of texts, or
// null, or absent. Other keys are passed over.
std::optional<QByteArrayList> listTexts(const QByteArray& bytes, QString& why) {
    std::string error;
    const std::optional<Json> document =
        json_text::parse(whole_file::withoutByteOrderMark(bytes), &error, PresetStore::kKey);
    if (!document) {
        why = QString::fromStdString(error);
        return std::nullopt;
    }
    if (!document->is_object()) {
        why = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    QByteArrayList texts;
    const auto list = document->find(PresetStore::kKey);
    if (list == document->end() || list->is_null()) {
        return texts;
    }
    if (!list->is_array()) {
        why = QStringLiteral("\"%1\" is not a list").arg(QLatin1String(PresetStore::kKey));
        return std::nullopt;
    }
    texts.reserve(static_cast<qsizetype>(list->size()));
    for (const Json& entry : *list) {
        if (!entry.is_string()) {
            why = QStringLiteral("favourite %1 is not a text").arg(texts.size() + 1);
            return std::nullopt;
        }
        const auto& text = entry.get_ref<const std::string&>();
        texts.append(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    }
    return texts;
}

// The stored value as the preferences hand it back: nothing (no list yet), a list of
// strings, or, for a list of one in some back ends, a single string. Anything else is
// unreadable.
std::optional<QStringList> storedTexts(const QVariant& stored) {
    if (!stored.isValid()) {
        return QStringList{};
    }
    if (stored.typeId() == QMetaType::QStringList) {
        return stored.toStringList();
    }
    if (stored.typeId() == QMetaType::QString) {
        return QStringList{stored.toString()};
    }
    return std::nullopt;
}

} // namespace

// The stored texts and the favourites they hold; ok false, and both empty, when unreadable.
struct PresetStore::Loaded {
    bool ok = false;
    QByteArrayList entries;
    QList<GamePreset> presets;
};

PresetStore::PresetStore()
    : PresetStore(configurationFolder() + QLatin1Char('/') + app_info::applicationName() +
                      QStringLiteral(".favorites.json"),
                  configurationFolder() + QLatin1Char('/') + app_info::applicationName() +
                      QStringLiteral(".conf")) {}

PresetStore::PresetStore(QString filePath, QString legacyPreferencesPath)
    : _filePath(std::move(filePath)), _legacyPath(std::move(legacyPreferencesPath)) {}

StoredPresets PresetStore::readEntries() const {
    Loaded loaded = _load();
    return {loaded.ok, std::move(loaded.entries)};
}

PresetReadResult PresetStore::read() const {
    Loaded loaded = _load();
    return {loaded.ok, std::move(loaded.presets)};
}

PresetStore::Loaded PresetStore::_load() const {
    const whole_file::ReadResult file = whole_file::read(_filePath);
    switch (file.status) {
    case whole_file::ReadStatus::absent:
        return _loadLegacy();
    case whole_file::ReadStatus::unreadable:
        logFailure(QStringLiteral("cannot read the favourites in"), _filePath, file.error);
        return {};
    case whole_file::ReadStatus::read:
        break;
    }
    QString why;
    try {
        Loaded loaded{true, {}, {}};
        std::optional<QByteArrayList> texts = listTexts(file.bytes, why);
        if (texts && readTexts(*texts, loaded.presets, why)) {
            loaded.entries = std::move(*texts);
            return loaded;
        }
    } catch (const std::bad_alloc&) {
        why = QStringLiteral("out of memory");
    }
    logFailure(QStringLiteral("cannot read the favourites in"), _filePath, why);
    return {};
}

// The preferences file of earlier versions, parsed from a private copy: the preferences
// object would otherwise keep its own parsed copy for the whole run, and would write the
// file back.
PresetStore::Loaded PresetStore::_loadLegacy() const {
    if (_legacyPath.isEmpty()) {
        return {true, {}, {}};
    }
    const whole_file::ReadResult file = whole_file::read(_legacyPath);
    if (file.status == whole_file::ReadStatus::absent) {
        return {true, {}, {}};
    }
    const auto failed = [this](const QString& why) {
        logFailure(QStringLiteral("cannot read the earlier favourites in"), _legacyPath, why);
        return Loaded{};
    };
    if (file.status != whole_file::ReadStatus::read) {
        return failed(file.error);
    }
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return failed(scratch.errorString());
    }
    const QString copyPath = scratch.filePath(QStringLiteral("preferences.ini"));
    QString why;
    if (!whole_file::write(copyPath, whole_file::withoutByteOrderMark(file.bytes), &why)) {
        return failed(why);
    }
    const QSettings parsed(copyPath, QSettings::IniFormat);
    const QVariant value = parsed.value(QString::fromLatin1(kKey));
    if (parsed.status() != QSettings::NoError) {
        return failed(parsed.status() == QSettings::FormatError
                          ? QStringLiteral("not a preferences file")
                          : QStringLiteral("its copy cannot be read"));
    }
    const std::optional<QStringList> texts = storedTexts(value);
    if (!texts) {
        return failed(QStringLiteral("\"%1\" holds a %2, not a list of texts")
                          .arg(QLatin1String(kKey), QLatin1String(value.typeName())));
    }
    Loaded loaded{true, {}, {}};
    for (const QString& text : *texts) {
        loaded.entries.append(text.toUtf8());
    }
    if (!readTexts(loaded.entries, loaded.presets, why)) {
        return failed(why);
    }
    return loaded;
}

// The lock file lies beside the list, in a folder that the first save makes.
bool PresetStore::_lock(QLockFile& lock) const {
    const QString folder = QFileInfo(_filePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        logFailure(QStringLiteral("cannot make the folder of"), _filePath, folder);
        return false;
    }
    if (lock.tryLock(kLockWaitMs)) {
        return true;
    }
    QString why;
    switch (lock.error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host;
        QString application;
        why = lock.getLockInfo(&pid, &host, &application)
                  ? QStringLiteral("held by %1 (process %2 on %3)")
                        .arg(application)
                        .arg(pid)
                        .arg(host)
                  : QStringLiteral("held by another process");
        break;
    }
    case QLockFile::PermissionError:
        why = QStringLiteral("no permission to create it");
        break;
    default:
        why = QStringLiteral("it cannot be created or written");
        break;
    }
    logFailure(QStringLiteral("cannot lock"), lockFilePath(), why);
    return false;
}

bool PresetStore::_writeFile(const QByteArrayList& entries) const {
    QString why;
    try {
        if (whole_file::write(_filePath, formatFile(entries), &why)) {
            return true;
        }
    } catch (const std::bad_alloc&) {
        why = QStringLiteral("out of memory");
    }
    logFailure(QStringLiteral("cannot write the favourites to"), _filePath, why);
    return false;
}

template <typename Change> PresetAppendResult PresetStore::_change(Change change) {
    QLockFile lock(lockFilePath());
    if (!_lock(lock)) {
        return PresetAppendResult::writeFailed;
    }
    Loaded stored = _load();
    if (!stored.ok) {
        return PresetAppendResult::unreadable;
    }
    change(stored.entries);
    return _writeFile(stored.entries) ? PresetAppendResult::saved : PresetAppendResult::writeFailed;
}

bool PresetStore::write(const QList<GamePreset>& presets) {
    QLockFile lock(lockFilePath());
    if (!_lock(lock)) {
        return false;
    }
    QByteArrayList entries;
    entries.reserve(presets.size());
    for (const GamePreset& preset : presets) {
        entries.append(preset.toJsonText().toUtf8());
    }
    return _writeFile(entries);
}

PresetAppendResult PresetStore::append(const GamePreset& preset) {
    const QByteArray entry = preset.toJsonText().toUtf8();
    return _change([&entry](QByteArrayList& entries) { entries.append(entry); });
}

PresetAppendResult PresetStore::remove(const QByteArrayList& deletedEntries) {
    return _change([&deletedEntries](QByteArrayList& entries) {
        for (const QByteArray& deleted : deletedEntries) {
            entries.removeOne(deleted);
        }
    });
}

StoredPresets PresetStore::parseFile(const QByteArray& bytes) {
    QString why;
    try {
        std::optional<QByteArrayList> texts = listTexts(bytes, why);
        QList<GamePreset> presets;
        if (texts && readTexts(*texts, presets, why)) {
            return {true, std::move(*texts)};
        }
    } catch (const std::bad_alloc&) {
    }
    return {};
}

// One favourite's text per line, so that the file reads (and compares) line by line.
QByteArray PresetStore::formatFile(const QByteArrayList& entries) {
    Json list = Json::array();
    for (const QByteArray& entry : entries) {
        list.push_back(entry.toStdString());
    }
    Json document = Json::object();
    document[kKey] = std::move(list);
    // The texts are the store's own or read from a parsed file, hence UTF-8; should one not
    // be, a replaced letter beats an exception from a save.
    return QByteArray::fromStdString(document.dump(1, ' ', false, Json::error_handler_t::replace) +
                                     '\n');
}

PresetReadResult PresetStore::decode(const QVariant& stored) {
    const std::optional<QStringList> texts = storedTexts(stored);
    if (!texts) {
        return {};
    }
    PresetReadResult result{true, {}};
    result.presets.reserve(texts->size());
    for (const QString& text : *texts) {
        std::optional<GamePreset> preset = GamePreset::fromJsonText(text);
        if (!preset) {
            return {};
        }
        result.presets.append(std::move(*preset));
    }
    return result;
}

QStringList PresetStore::encode(const QList<GamePreset>& presets) {
    QStringList entries;
    entries.reserve(presets.size());
    for (const GamePreset& preset : presets) {
        entries.append(preset.toJsonText());
    }
    return entries;
}
