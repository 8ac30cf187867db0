#pragma once

#include "models/game_state.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// One player's figures over the whole match: every leg and set since the match started,
// the leg in play included. Busts score nothing and only count as three darts.
struct MatchStatistics {
    std::optional<qint64> highestScore;     // highest turn that stood; none before the first
    std::optional<qint64> highestFinish;    // highest turn that won a leg; none before the first
    qint64 count180 = 0;                    // turns that stood at exactly 180
    qint64 count140Plus = 0;                // 140 to 179
    qint64 count100Plus = 0;                // 100 to 139
    std::optional<double> firstNineAverage; // first three turns of each leg; none before any turn
    double matchAverage = 0.0;              // all turns; 0 before any turn
};

MatchStatistics computeMatchStatistics(const QList<TurnRecord>& turns);

// A three-dart average with exactly two decimals, rounded to the nearest hundredth with an
// exact tie going up: 53.333… → "53.33", 0 → "0.00".
QString formatAverage(double average);
// "N/A" when there is nothing to show, otherwise the number as formatAverage gives it.
QString formatAverageOrNotAvailable(std::optional<double> average);
// "N/A" when there is nothing to show, otherwise the whole number.
QString formatScoreOrNotAvailable(std::optional<qint64> score);

// One line of the statistics page: its label and the two players' values as shown.
struct StatisticsRow {
    QString label;
    QString player1;
    QString player2;
};

// Every row of the statistics page, in order, read from the match as it is now: the average
// of the leg in play, then the figures of the whole match.
QList<StatisticsRow> statisticsRows(const GameState& state);
