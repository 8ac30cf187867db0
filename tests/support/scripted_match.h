#pragma once

// Plays matches through the real engine for tests, with no pauses and fixed computer dice.

#include "models/game_state.h"
#include "support/fake_view_context.h"
#include "support/fixed_draws.h"

#include <QtTest>
#include <chrono>
#include <memory>

// No pauses; the computer draws botDraw every time (a beginner at 0.5 scores 47 a turn and
// never checks out; at 0.1 it takes every finish); the user presses "Continue" on every
// leg-winner notice a moment after it opens.
inline void prepareQuickMatch(GameState& state, FakeViewContext& context, double botDraw = 0.5) {
    context.autoContinue = FakeViewContext::AutoContinue::queued;
    state.setBustPause(std::chrono::milliseconds(0));
    state.setBotPause(std::chrono::milliseconds(0));
    state.setRandomSourceFactory(fixedDice(botDraw));
}

// Nothing is waiting: no bust pause, no leg-winner notice, no computer turn to come.
inline bool isSettled(const GameState& state) {
    return !state.isTurnPending() &&
           (state.isGameOver() || !state.isBotGame() || state.currentPlayerIndex() == 0);
}

// Runs a script of steps separated by spaces, each once the one before has settled:
//   a number   the player to throw keys in that total
//   u          undo
//   bot        the computer takes over player 2 (beginner)
//   rematch    a new match with the same targets
// Fails the running test on a step it cannot take; check QTest::currentTestFailed() after.
inline void playScript(GameState& state, FakeViewContext& context, const QString& script) {
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("u")) {
            state.undoLastThrow();
        } else if (step == QLatin1String("bot")) {
            state.toggleBot(&context, true, BotMode::beginner);
        } else if (step == QLatin1String("rematch")) {
            state.startNewGame(state.targetLegs(), state.targetSets());
        } else {
            bool isNumber = false;
            const qint64 total = step.toLongLong(&isNumber);
            QVERIFY2(isNumber, qPrintable(QStringLiteral("unknown step ") + step));
            QVERIFY2(isSettled(state), "a scripted total while the computer is to throw");
            state.recordThrow(&context, total);
        }
        QTRY_VERIFY2(isSettled(state), qPrintable(QStringLiteral("stuck after step ") + step));
    }
}
