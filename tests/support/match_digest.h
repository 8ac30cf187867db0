/*
 * Flattens a GameState into text that can be compared or printed. The first line holds the match
 * settings and whose turn it is, then come one line per player and one per statistics row. It
 * works only through const access, so taking a digest before and after an operation does not
 * disturb the match.
 */
#pragma once

// Everything of a match that a person can see or that decides what comes next, as one text:
// two matches with equal digests are the same match.

#include "models/game_state.h"
#include "models/match_statistics.h"

#include <QString>
#include <QStringList>

inline QString matchDigest(const GameState& state) {
    QStringList parts;
    // toThrow and last are zero-based player indexes, whereas the player lines count from 1:
    // toThrow=0 means the player on line p1.
    parts << QStringLiteral("start=%1 targets=%2/%3 rule=%4 bot=%5:%6 over=%7 toThrow=%8 last=%9")
                 .arg(state.startingScore())
                 .arg(state.targetLegs())
                 .arg(state.targetSets())
                 .arg(valueName(state.throwRule()))
                 .arg(state.isBotGame())
                 .arg(state.botMode() ? valueName(*state.botMode()) : QStringLiteral("-"))
                 .arg(state.isGameOver())
                 .arg(state.currentPlayerIndex())
                 .arg(state.lastLegWinnerIndex());
    for (int index : {0, 1}) {
        const Player& player = state.player(index);
        QStringList history;
        for (qint64 total : player.scoreHistory) {
            history << QString::number(total);
        }
        // Flags are appended only when set and the leg number follows '@': a computer turn of 60
        // in leg 2 reads "60c@2", a winning 101 by a person in leg 1 "101w@1".
        QStringList turns;
        for (const TurnRecord& turn : state.matchTurns(index)) {
            turns << QStringLiteral("%1%2%3%4@%5")
                         .arg(turn.total)
                         .arg(turn.bust ? QStringLiteral("b") : QString())
                         .arg(turn.wonLeg ? QStringLiteral("w") : QString())
                         .arg(turn.byComputer ? QStringLiteral("c") : QString())
                         .arg(turn.legNumber);
        }
        // A missing last score prints "-", which keeps it distinct from a real score of 0.
        parts << QStringLiteral("p%1 name=%2 saved=%3 score=%4 legs=%5 sets=%6 darts=%7 "
                                "lastScore=%8 avg=%9 leg=[%10] match=[%11]")
                     .arg(index + 1)
                     .arg(player.name, player.savedName)
                     .arg(player.score)
                     .arg(player.legsWon)
                     .arg(player.setsWon)
                     .arg(player.dartsThrown)
                     .arg(player.lastScore ? QString::number(*player.lastScore)
                                           : QStringLiteral("-"))
                     .arg(formatAverage(player.average()))
                     .arg(history.join(QLatin1Char(',')), turns.join(QLatin1Char(',')));
    }
    for (const StatisticsRow& row : statisticsRows(state)) {
        parts << row.label + QLatin1Char('=') + row.player1 + QLatin1Char('|') + row.player2;
    }
    return parts.join(QLatin1Char('\n'));
}
