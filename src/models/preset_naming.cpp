/*
 * Translates between a match and a favourite: it builds the offered name, copies the set-up into a
 * preset, and maps stored numbers back to menu entries. Set targets take precedence over leg
 * targets both in the name and in the menu choice. Numbers that fit no fixed entry fall back to a
 * default, so a favourite always selects something.
 */
#include "models/preset_naming.h"

#include <QCoreApplication>

namespace {

// "Best of N Sets" counts every set that may be played: 2 x targetSets - 1. Done unsigned
// so that no stored target can overflow it.
quint64 setsPlayableAtMost(qint64 targetSets) {
    // Callers check that the target is above zero; 0 would wrap round to the largest value. Three
    // sets to win give 2 × 3 - 1 = 5.
    return 2 * static_cast<quint64>(targetSets) - 1;
}

QString matchDescription(const GameState& state) {
    if (state.targetSets() > 0) {
        return QCoreApplication::translate("PresetNaming", "Best of %1 Sets")
            .arg(setsPlayableAtMost(state.targetSets()));
    }
    if (state.targetLegs() > 0) {
        return QCoreApplication::translate("PresetNaming", "First to %1 Legs")
            .arg(state.targetLegs());
    }
    return QCoreApplication::translate("PresetNaming", "%1 Continuous").arg(state.startingScore());
}

} // namespace

// The three texts go in through one arg call, so a player's name that contains "%3" is left as
// typed.
QString generateDefaultPresetName(const GameState& state) {
    //: A favourite's name as first offered: "Anna vs. Ben (First to 5 Legs)"
    return QCoreApplication::translate("PresetNaming", "%1 vs. %2 (%3)")
        .arg(state.player1().name, state.player2().name, matchDescription(state));
}

GamePreset makePresetFromState(const QString& name, const GameState& state) {
    GamePreset preset;
    preset.presetName = name;
    preset.startingScore = state.startingScore();
    preset.player1Name = state.player1().name;
    preset.player2Name = state.isBotGame() ? state.player2().savedName : state.player2().name;
    preset.isBotGame = state.isBotGame();
    preset.botMode = state.botMode();
    preset.targetLegs = state.targetLegs();
    preset.targetSets = state.targetSets();
    return preset;
}

MatchFormatOptions matchFormatForTargets(qint64 targetLegs, qint64 targetSets) {
    // Two sets to win give 3, hence bestOf3Sets. The leg target has no say here, whatever its
    // value.
    if (targetSets > 0) {
        switch (setsPlayableAtMost(targetSets)) {
        case 1:
            return MatchFormatOptions::bestOf1Set;
        case 3:
            return MatchFormatOptions::bestOf3Sets;
        case 5:
            return MatchFormatOptions::bestOf5Sets;
        default:
            return MatchFormatOptions::customize;
        }
    }
    // A negative set target skips this block and ends as customize, as does a leg target other
    // than 0, 5 or 7.
    if (targetSets == 0) {
        switch (targetLegs) {
        case 0:
            return MatchFormatOptions::continuous;
        case 5:
            return MatchFormatOptions::firstTo5Legs;
        case 7:
            return MatchFormatOptions::firstTo7Legs;
        default:
            break;
        }
    }
    return MatchFormatOptions::customize;
}

GameTypeOptions gameTypeForPresetScore(qint64 startingScore) {
    return gameTypeForScore(startingScore).value_or(GameTypeOptions::game501);
}
