#include "models/preset_store.h"

#include "app_info.h"
#include "models/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

// Where the application keeps its preferences: the favourites have a file of their own
// beside them.
QString configurationFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + app_info::organisationName();
}

constexpr auto kLockWaitMs = 5000;

// The list as last read or written, by file: a long list is checked entry by entry once, not
// again at every save while the file on disk is still that same version of it.
struct CheckedList {
    whole_file::Identity identity;
    QByteArrayList entries;
};
QMutex cacheMutex;
QHash<QString, CheckedList>& checkedLists() {
    static QHash<QString, CheckedList> lists;
    return lists;
}

// The texts of the list as last read or written, each known to be readable, and whether the
// file on disk is still that version of it.
struct RememberedList {
    bool current = false;
    QByteArrayList entries;
};
RememberedList rememberedList(const QString& path) {
    const whole_file::Identity now = whole_file::identify(path);
    const QMutexLocker locker(&cacheMutex);
    const auto it = checkedLists().constFind(path);
    if (it == checkedLists().cend()) {
        return {};
    }
    return {now.size >= 0 && it->identity == now, it->entries};
}

void rememberList(const QString& path, const whole_file::Identity& identity,
                  const QByteArrayList& entries) {
    const QMutexLocker locker(&cacheMutex);
    if (identity.size < 0) {
        checkedLists().remove(path);
    } else {
        checkedLists().insert(path, {identity, entries});
    }
}

// Reads the list file without building a tree of it: each favourite's text is copied out as
// the parser meets it, so a long list costs little more than its own bytes. The file must be
// an object; its "game_presets" is a list of texts, or null. Other keys are passed over.
//
// A text found among the known texts is taken from there, shared rather than copied, and
// needs no check; the positions of all others are kept in unchecked.
class ListReader final : public nlohmann::json_sax<Json> {
public:
    explicit ListReader(const QSet<QByteArray>& known) : _known(known) {}

    QByteArrayList entries;
    QList<qsizetype> unchecked;

    bool null() override { return _scalar(true, nullptr); }
    bool boolean(bool) override { return _scalar(false, nullptr); }
    bool number_integer(number_integer_t) override { return _scalar(false, nullptr); }
    bool number_unsigned(number_unsigned_t) override { return _scalar(false, nullptr); }
    bool number_float(number_float_t, const string_t&) override { return _scalar(false, nullptr); }
    bool string(string_t& text) override { return _scalar(false, &text); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return _open(false); }
    bool start_array(std::size_t) override { return _open(true); }
    bool end_object() override { return _close(); }
    bool end_array() override { return _close(); }
    bool key(string_t& name) override {
        if (_depth == 1) {
            _keyIsList = name == PresetStore::kKey;
            // The list twice: neither can be trusted to be the one meant.
            return !(_keyIsList && std::exchange(_sawList, true));
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool _inList() const { return _depth == 2 && _listOpen; }

    bool _scalar(bool isNull, string_t* text) {
        if (_depth == 0) {
            return false;
        }
        if (_depth == 1 && _keyIsList) {
            return isNull; // a list that holds nothing
        }
        if (_inList()) {
            if (text == nullptr) {
                return false;
            }
            const auto size = static_cast<qsizetype>(text->size());
            const auto known = _known.constFind(QByteArray::fromRawData(text->data(), size));
            if (known != _known.cend()) {
                entries.append(*known);
                return true;
            }
            unchecked.append(entries.size());
            entries.append(QByteArray(text->data(), size));
        }
        return true;
    }

    bool _open(bool isArray) {
        if (_depth == 0 && isArray) {
            return false;
        }
        if (_inList() || (_depth == 1 && _keyIsList && !isArray)) {
            return false;
        }
        if (_depth == 1 && _keyIsList) {
            _listOpen = true;
        }
        ++_depth;
        return true;
    }

    bool _close() {
        if (--_depth == 1) {
            _listOpen = false;
        }
        return true;
    }

    const QSet<QByteArray>& _known;
    int _depth = 0;
    bool _keyIsList = false;
    bool _listOpen = false;
    bool _sawList = false;
};

// The texts at the unchecked positions must each be a readable favourite, or the whole list
// is unreadable. With presets, the favourites come out too, every text read once.
StoredPresets checked(QByteArrayList entries, const QList<qsizetype>& unchecked,
                      QList<GamePreset>* presets) {
    if (presets != nullptr) {
        presets->clear();
        presets->reserve(entries.size());
        for (const QByteArray& entry : std::as_const(entries)) {
            std::optional<GamePreset> preset = GamePreset::fromJsonText(entry);
            if (!preset) {
                presets->clear();
                return {};
            }
            presets->append(std::move(*preset));
        }
        return {true, std::move(entries)};
    }
    const bool readable =
        std::all_of(unchecked.cbegin(), unchecked.cend(), [&entries](qsizetype index) {
            return GamePreset::fromJsonText(entries.at(index)).has_value();
        });
    return readable ? StoredPresets{true, std::move(entries)} : StoredPresets{};
}

// Every position of a list: none of its texts is known.
QList<qsizetype> everyPosition(qsizetype count) {
    QList<qsizetype> positions(count);
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    return positions;
}

// The list file's texts; a text among the known ones is not checked again.
StoredPresets parseList(const QByteArray& bytes, const QSet<QByteArray>& known,
                        QList<GamePreset>* presets) {
    const QByteArray text = whole_file::withoutByteOrderMark(bytes);
    ListReader reader(known);
    try {
        if (!Json::sax_parse(text.cbegin(), text.cend(), &reader,
                             nlohmann::detail::input_format_t::json, true, false)) {
            return {};
        }
    } catch (const nlohmann::json::exception&) {
        return {};
    }
    return checked(std::move(reader.entries), reader.unchecked, presets);
}

// A text as a JSON string: quotation mark, backslash and control characters escaped, every
// other byte as it is. The list is written in two passes, its exact size and then its bytes,
// with no growing buffer between: a long list is tens of megabytes.
qsizetype jsonStringSize(const QByteArray& text) {
    qsizetype size = text.size() + 2;
    for (const char byte : text) {
        if (static_cast<unsigned char>(byte) < 0x20) {
            size += 5;
        } else if (byte == '"' || byte == '\\') {
            size += 1;
        }
    }
    return size;
}

char* writeJsonString(char* out, const QByteArray& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    *out++ = '"';
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20) {
            out = std::copy_n("\\u00", 4, out);
            *out++ = kHex[code >> 4];
            *out++ = kHex[code & 0xF];
            continue;
        }
        if (byte == '"' || byte == '\\') {
            *out++ = '\\';
        }
        *out++ = byte;
    }
    *out++ = '"';
    return out;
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

PresetStore::PresetStore()
    : PresetStore(configurationFolder() + QLatin1Char('/') + app_info::applicationName() +
                      QStringLiteral(".favorites.json"),
                  configurationFolder() + QLatin1Char('/') + app_info::applicationName() +
                      QStringLiteral(".conf")) {}

PresetStore::PresetStore(QString filePath, QString legacyPreferencesPath)
    : _filePath(std::move(filePath)), _legacyPath(std::move(legacyPreferencesPath)) {}

StoredPresets PresetStore::readEntries() const {
    return _readEntries(nullptr);
}

PresetReadResult PresetStore::read() const {
    PresetReadResult result;
    result.ok = _readEntries(&result.presets).ok;
    return result;
}

// The file is read and checked only when it is not the version last seen; even then, the
// texts of that last version are not checked again: a text once readable stays so, and a
// list changed by another window mostly holds the same texts.
StoredPresets PresetStore::_readEntries(QList<GamePreset>* presets) const {
    RememberedList last = rememberedList(_filePath);
    if (last.current) {
        return checked(std::move(last.entries), {}, presets);
    }
    const whole_file::ReadResult file = whole_file::read(_filePath);
    switch (file.status) {
    case whole_file::ReadStatus::absent:
        return _readLegacy(presets);
    case whole_file::ReadStatus::unreadable:
        return {};
    case whole_file::ReadStatus::read:
        break;
    }
    const QSet<QByteArray> known(last.entries.cbegin(), last.entries.cend());
    StoredPresets stored = parseList(file.bytes, known, presets);
    if (stored.ok) {
        rememberList(_filePath, file.identity, stored.entries);
    }
    return stored;
}

// The preferences file of earlier versions, parsed from a private copy: the preferences
// object would otherwise keep its own parsed copy for the whole run, and would write the
// file back.
StoredPresets PresetStore::_readLegacy(QList<GamePreset>* presets) const {
    if (_legacyPath.isEmpty()) {
        return {true, {}};
    }
    const whole_file::ReadResult file = whole_file::read(_legacyPath);
    if (file.status == whole_file::ReadStatus::absent) {
        return {true, {}};
    }
    if (file.status != whole_file::ReadStatus::read) {
        return {};
    }
    const QTemporaryDir scratch;
    const QString copyPath = scratch.filePath(QStringLiteral("preferences.ini"));
    if (!scratch.isValid() ||
        !whole_file::write(copyPath, whole_file::withoutByteOrderMark(file.bytes))) {
        return {};
    }
    const QSettings parsed(copyPath, QSettings::IniFormat);
    const QVariant value = parsed.value(QString::fromLatin1(kKey));
    if (parsed.status() != QSettings::NoError) {
        return {};
    }
    const std::optional<QStringList> texts = storedTexts(value);
    if (!texts) {
        return {};
    }
    QByteArrayList entries;
    entries.reserve(texts->size());
    for (const QString& text : *texts) {
        entries.append(text.toUtf8());
    }
    const QList<qsizetype> unchecked = everyPosition(entries.size());
    return checked(std::move(entries), unchecked, presets);
}

// The lock file lies beside the list, in a folder that the first save makes.
bool PresetStore::_lock(QLockFile& lock) const {
    return QDir().mkpath(QFileInfo(_filePath).absolutePath()) && lock.tryLock(kLockWaitMs);
}

template <typename Change> PresetAppendResult PresetStore::_change(Change change) {
    QLockFile lock(lockFilePath());
    if (!_lock(lock)) {
        return PresetAppendResult::writeFailed;
    }
    StoredPresets stored = readEntries();
    if (!stored.ok) {
        return PresetAppendResult::unreadable;
    }
    change(stored.entries);
    if (!whole_file::write(_filePath, formatFile(stored.entries))) {
        return PresetAppendResult::writeFailed;
    }
    rememberList(_filePath, whole_file::identify(_filePath), stored.entries);
    return PresetAppendResult::saved;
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
    if (!whole_file::write(_filePath, formatFile(entries))) {
        return false;
    }
    rememberList(_filePath, whole_file::identify(_filePath), entries);
    return true;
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
    return parseList(bytes, {}, nullptr);
}

QByteArray PresetStore::formatFile(const QByteArrayList& entries) {
    const QByteArray head = QByteArray("{\"") + kKey + "\":[";
    static constexpr char kTail[] = "\n]}\n";
    constexpr qsizetype kTailSize = sizeof(kTail) - 1;
    qsizetype size = head.size() + kTailSize;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        size += (index == 0 ? 1 : 2) + jsonStringSize(entries.at(index));
    }
    QByteArray out(size, Qt::Uninitialized);
    char* at = std::copy_n(head.constData(), head.size(), out.data());
    for (qsizetype index = 0; index < entries.size(); ++index) {
        at = index == 0 ? std::copy_n("\n", 1, at) : std::copy_n(",\n", 2, at);
        at = writeJsonString(at, entries.at(index));
    }
    at = std::copy_n(kTail, kTailSize, at);
    Q_ASSERT(at == out.constData() + out.size());
    return out;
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
