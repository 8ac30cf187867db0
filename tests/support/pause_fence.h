#pragma once

// Lets a pause of the match engine run out, without a clock, for a test that must show that
// something does NOT happen when a wait ends (a turn dropped, a state gone).
//
// A second match with the same pause hands its turn to the computer now; once that computer
// has thrown, every wait of the engine of the same or a shorter length that was started
// before has come round too: Qt fires due timers in the order of their deadlines, and a later
// start with no longer an interval never has an earlier one. The second match's throw is
// itself the proof that the pause did run out and that a turn still due does come, so a
// test built on the fence cannot pass just because nothing was waited for.

#include "models/game_state.h"

#include <QSignalSpy>
#include <chrono>

[[nodiscard]] inline bool waitOutPause(std::chrono::milliseconds pause) {
    GameState twin;
    twin.setBotPause(pause);
    twin.recordThrow(nullptr, 60);
    // A computer without a level throws 0 without drawing from any dice.
    twin.toggleBot(nullptr, true, std::nullopt);
    QSignalSpy thrown(&twin, &GameState::changed);
    return thrown.wait(30000) && twin.player2().scoreHistory == QList<qint64>{0};
}
