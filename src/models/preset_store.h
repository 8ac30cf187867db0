#pragma once

#include "models/game_preset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The outcome of reading the stored favourites. When ok is false some stored entry was
// unreadable (or the store itself could not be read) and presets is empty: there is no
// partial list.
struct PresetReadResult {
    bool ok = false;
    QList<GamePreset> presets;
};

enum class PresetAppendResult {
    saved,      // the list with the new favourite at its end is on disk
    unreadable, // the stored list could not be read; nothing was written
    writeFailed // the list was read but the store refused the write
};

// The favourites list under the preferences key "game_presets": one compact JSON text per
// favourite, oldest first, always read and written whole. Each operation opens the store
// afresh, so a refused write leaves nothing behind in memory for the next read to find.
class PresetStore {
public:
    static constexpr const char* kKey = "game_presets";

    // The application's own preferences (under the names of app_info.h).
    PresetStore();
    // An INI file of its own, for tests and tools.
    explicit PresetStore(QString iniFilePath);

    // An absent key reads as an empty list. A failed read never writes anything.
    [[nodiscard]] PresetReadResult read() const;
    // Replaces the stored list; true once the store reports the file written.
    [[nodiscard]] bool write(const QList<GamePreset>& presets);
    // Reads the list, puts the favourite at its end and writes it back; a name already in
    // the list is no reason to refuse.
    [[nodiscard]] PresetAppendResult append(const GamePreset& preset);

    // The stored value as the preferences hand it back: nothing, a list of strings, or
    // (for a list of one, in some back ends) a single string. Anything else is unreadable.
    static PresetReadResult decode(const QVariant& stored);
    static QStringList encode(const QList<GamePreset>& presets);

private:
    QString _iniFilePath; // empty: the application's preferences
};
