#pragma once

// One fuzz input through the favourites reader, shared by the libFuzzer target and the test
// that replays the committed corpus and crashers with the normal build.

#include "models/game_preset.h"
#include "storage/preset_store.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <optional>

// What one input did. consistent is false when the reader broke one of its promises;
// broken then names the first such promise.
struct PresetFuzzOutcome {
    bool entryRead = false; // the whole input reads as one favourite
    bool listRead = false;  // the input, one entry per line, reads as a stored list
    qsizetype listSize = 0;
    bool consistent = true;
    const char* broken = nullptr;
};

namespace presetfuzz {

// A favourite that was read must write out, read back equal, and write out the same again.
inline const char* checkRoundTrip(const GamePreset& preset) {
    if (!gameTypeForScore(preset.startingScore)) {
        return "accepted a starting score no game type has";
    }
    if (preset.toJson().size() != 8) {
        return "wrote other than eight keys";
    }
    const QString text = preset.toJsonText();
    const std::optional<GamePreset> again = GamePreset::fromJsonText(text);
    if (!again) {
        return "could not read its own text";
    }
    if (!(*again == preset)) {
        return "read its own text back differently";
    }
    if (again->toJsonText() != text) {
        return "wrote a favourite read back from its text differently";
    }
    return nullptr;
}

inline const char* checkList(const QStringList& entries, PresetFuzzOutcome& outcome) {
    QList<std::optional<GamePreset>> oneByOne;
    bool allRead = true;
    for (const QString& entry : entries) {
        oneByOne.append(GamePreset::fromJsonText(entry));
        allRead = allRead && oneByOne.constLast().has_value();
    }

    const PresetReadResult result = PresetStore::decode(QVariant(entries));
    outcome.listRead = result.ok;
    outcome.listSize = result.presets.size();
    if (result.ok != allRead) {
        return "read a list otherwise than its entries one by one";
    }
    if (!result.ok) {
        return result.presets.isEmpty() ? nullptr : "gave a partial list";
    }
    if (result.presets.size() != entries.size()) {
        return "lost or added entries";
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!(result.presets.at(i) == *oneByOne.at(i))) {
            return "read an entry of a list otherwise than alone";
        }
    }
    const PresetReadResult rewritten =
        PresetStore::decode(QVariant(PresetStore::encode(result.presets)));
    if (!rewritten.ok || rewritten.presets != result.presets) {
        return "could not read back the list it wrote";
    }
    // The same list through the list file: written and read back, it is the same list.
    QByteArrayList texts;
    for (const QString& entry : entries) {
        texts.append(entry.toUtf8());
    }
    const StoredPresets filed = PresetStore::parseFile(PresetStore::formatFile(texts));
    if (!filed.ok || filed.entries != texts) {
        return "could not read back the list file it wrote";
    }
    if (entries.size() == 1) {
        // Some preferences hand back a list of one as a plain string.
        const PresetReadResult single = PresetStore::decode(QVariant(entries.constFirst()));
        if (!single.ok || single.presets != result.presets) {
            return "read a list of one otherwise than its single string";
        }
    }
    return nullptr;
}

} // namespace presetfuzz

inline PresetFuzzOutcome fuzzPresetReaderOne(const std::uint8_t* data, std::size_t size) {
    PresetFuzzOutcome outcome;
    auto check = [&outcome](const char* broken) {
        if (broken && outcome.consistent) {
            outcome.consistent = false;
            outcome.broken = broken;
        }
    };

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The input as one stored entry, straight from its bytes.
    const std::optional<GamePreset> entry = GamePreset::fromJsonText(bytes);
    outcome.entryRead = entry.has_value();
    if (entry) {
        check(presetfuzz::checkRoundTrip(*entry));
    }

    // The same through text, as entries come out of the preferences. Bytes that are not
    // UTF-8 change on the way, so only valid text must give the same answer.
    const QString text = QString::fromUtf8(bytes);
    const std::optional<GamePreset> fromText = GamePreset::fromJsonText(text);
    if (text.toUtf8() == bytes && fromText != entry) {
        check("read the same entry otherwise as bytes and as text");
    }

    // The input as a whole stored list, one entry per line.
    const QStringList entries = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    check(presetfuzz::checkList(entries, outcome));

    // The input as the list file itself: what reads must write out and read back the same.
    const StoredPresets file = PresetStore::parseFile(bytes);
    if (!file.ok && !file.entries.isEmpty()) {
        check("gave a partial list from a list file");
    }
    if (file.ok) {
        const StoredPresets again = PresetStore::parseFile(PresetStore::formatFile(file.entries));
        if (!again.ok || again.entries != file.entries) {
            check("read back a list file it wrote otherwise");
        }
    }
    return outcome;
}
