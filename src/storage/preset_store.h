#pragma once

#include "models/game_preset.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLockFile;

// The outcome of reading the stored favourites. When ok is false some stored entry was
// unreadable (or the store itself could not be read) and presets is empty: there is no
// partial list.
struct PresetReadResult {
    bool ok = false;
    QList<GamePreset> presets;
};

// The stored list as it is on disk: each favourite's JSON text (UTF-8), oldest first, every
// one of them checked readable. A deletion names its favourites by these texts.
struct StoredPresets {
    bool ok = false;
    QByteArrayList entries;
};

enum class PresetAppendResult {
    saved,      // the new list is on disk, whole
    unreadable, // the stored list could not be read; nothing was written
    writeFailed // the old list is on disk as it was
};

// The favourites list: the key "game_presets" holding one compact JSON text per favourite,
// oldest first, in a file of its own in the configuration folder. The file is always
// written whole into a new file that takes the old one's place once it is on disk; a write
// that fails on the way leaves the old bytes as they were.
//
// Saving and deleting read the list as it is on disk at that moment and change only that
// one favourite, under a lock file beside the list: two windows, or two copies of the
// application, never write back each other's stale copies.
//
// Until the list has a file of its own, the favourites kept by earlier versions in the
// application's preferences file are the stored list; the first write takes them over. That
// file itself is never written.
//
// Every failure is logged under "quorlen.favorites" (warnings, off unless QT_LOGGING_RULES
// switches them on) with the system's or the parser's own words.
class PresetStore {
public:
    static constexpr const char* kKey = "game_presets";

    // The application's own list, in its configuration folder (under the names of app_info.h).
    PresetStore();
    // The list in filePath; legacyPreferencesPath, when given, is an INI file whose
    // "game_presets" key holds the list until filePath exists.
    explicit PresetStore(QString filePath, QString legacyPreferencesPath = {});

    const QString& filePath() const { return _filePath; }
    QString lockFilePath() const { return _filePath + QStringLiteral(".lock"); }

    // An absent list reads as an empty one. A failed read never writes anything.
    [[nodiscard]] StoredPresets readEntries() const;
    [[nodiscard]] PresetReadResult read() const;

    // Replaces the stored list; true once the whole list is on disk.
    [[nodiscard]] bool write(const QList<GamePreset>& presets);
    // Puts the favourite at the end of the list as it is on disk now; a name already in
    // the list is no reason to refuse.
    [[nodiscard]] PresetAppendResult append(const GamePreset& preset);
    // Takes the given stored texts out of the list as it is on disk now: one entry for each
    // text given, the first that matches. Texts no longer stored are passed over.
    [[nodiscard]] PresetAppendResult remove(const QByteArrayList& deletedEntries);

    // The list file's contents and back. parseFile fails (ok false) on anything but a JSON
    // object whose "game_presets" (given once) is a list of readable favourites' texts, or
    // null, or absent.
    static StoredPresets parseFile(const QByteArray& bytes);
    static QByteArray formatFile(const QByteArrayList& entries);

    // The value earlier versions kept in the preferences: nothing, a list of strings, or (for
    // a list of one, in some back ends) a single string. Anything else is unreadable.
    static PresetReadResult decode(const QVariant& stored);
    static QStringList encode(const QList<GamePreset>& presets);

private:
    struct Loaded;
    Loaded _load() const;
    Loaded _loadLegacy() const;
    bool _lock(QLockFile& lock) const;
    bool _writeFile(const QByteArrayList& entries) const;
    template <typename Change> PresetAppendResult _change(Change change);

    QString _filePath;
    QString _legacyPath;
};
