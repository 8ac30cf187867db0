#pragma once

#include "models/game_state.h"
#include "support/fake_view_context.h"

#include <QString>
#include <numeric>

namespace match_play {

// Plays one leg that `winner` takes with a single finishing turn: when the other player is
// to throw, that player scores 0 first. Needs a remaining score that can be finished
// (a starting score of 101 does). Presses Continue unless told not to.
inline void winLeg(GameState& state, FakeViewContext& context, int winner,
                   bool pressContinue = true) {
    if (state.currentPlayerIndex() != winner) {
        state.recordThrow(&context, 0);
    }
    state.recordThrow(&context, state.player(winner).score);
    if (pressContinue) {
        context.pressContinue();
    }
}

// The Player invariants that hold between operations; an empty text when all hold.
inline QString brokenInvariant(const GameState& state) {
    for (int index : {0, 1}) {
        const Player& player = state.player(index);
        const QString who = QStringLiteral("player %1: ").arg(index + 1);
        const qint64 sum =
            std::accumulate(player.scoreHistory.cbegin(), player.scoreHistory.cend(), qint64{0});
        if (player.score != player.startingScore - sum) {
            return who + QStringLiteral("score %1 != %2 - %3")
                             .arg(player.score)
                             .arg(player.startingScore)
                             .arg(sum);
        }
        if (player.dartsThrown != 3 * player.scoreHistory.size()) {
            return who + QStringLiteral("darts %1 for %2 turns")
                             .arg(player.dartsThrown)
                             .arg(player.scoreHistory.size());
        }
        if (player.score == 1 || player.score < 0) {
            return who + QStringLiteral("score %1").arg(player.score);
        }
        if (player.score == 0 && !(state.isGameOver() || state.isTurnPending())) {
            return who + QStringLiteral("at 0 outside a finished leg");
        }
        if (player.score == 0 && state.lastLegWinnerIndex() != index) {
            return who + QStringLiteral("at 0 but not the last leg's winner");
        }
        if (player.startingScore != state.startingScore()) {
            return who + QStringLiteral("starting score %1").arg(player.startingScore);
        }
        if (state.targetSets() <= 0 && player.setsWon != 0) {
            return who + QStringLiteral("sets won without sets");
        }
    }
    return {};
}

} // namespace match_play
