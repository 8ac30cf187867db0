/*
 * Turns a player's list of turns into figures for the whole match and lays both players' figures
 * out as rows of text. A single pass over the turns gathers the sums, the best scores and the
 * score bands, and the averages are worked out once at its end. The row builder runs that pass for
 * each player and takes only the game average from the state itself. A missing figure stays empty
 * through the calculation and becomes "N/A" only in the formatters. Nothing is kept between calls,
 * so each refresh walks all the turns again.
 */
#include "models/match_statistics.h"

#include "models/display_locale.h"

#include <QCoreApplication>
#include <QHash>
#include <cmath>

namespace {

constexpr qint64 kDartsPerTurn = 3;
constexpr int kFirstNineTurns = 3;

// An empty best gives way to whatever comes first, so even a turn of 0 that stood becomes the
// highest score.
std::optional<qint64> higher(std::optional<qint64> best, qint64 candidate) {
    return best && *best >= candidate ? best : std::optional<qint64>(candidate);
}

// The caller must pass at least one dart. For example, 180 points in two turns give 180 / 6 × 3 =
// 90.
double threeDartAverage(qint64 points, qint64 darts) {
    return static_cast<double>(points) / static_cast<double>(darts) * kDartsPerTurn;
}

} // namespace

MatchStatistics computeMatchStatistics(const QList<TurnRecord>& turns) {
    MatchStatistics stats;
    qint64 points = 0;
    qint64 firstNinePoints = 0;
    qint64 firstNineTurns = 0;
    QHash<qint64, int> turnsInLeg;

    for (const TurnRecord& turn : turns) {
        const qint64 scored = turn.bust ? 0 : turn.total;
        points += scored;
        // A leg not met before starts at 0 in the hash, so the increment gives the turn's place in
        // its leg. A bust uses up one of the three places. Legs of two and four turns add 2 + 3 =
        // 5 turns to the divisor, not six.
        if (++turnsInLeg[turn.legNumber] <= kFirstNineTurns) {
            firstNinePoints += scored;
            ++firstNineTurns;
        }
        // The averages have counted the bust by now; leaving here keeps its total out of the
        // highest scores and the bands.
        if (turn.bust) {
            continue;
        }
        stats.highestScore = higher(stats.highestScore, turn.total);
        if (turn.wonLeg) {
            stats.highestFinish = higher(stats.highestFinish, turn.total);
        }
        // The bands do not overlap: a 180 is not counted again as 140+.
        if (turn.total == 180) {
            ++stats.count180;
        } else if (turn.total >= 140 && turn.total < 180) {
            ++stats.count140Plus;
        } else if (turn.total >= 100 && turn.total < 140) {
            ++stats.count100Plus;
        }
    }

    // One check guards both divisions, since the first turn of a leg is always among its first
    // three.
    if (!turns.isEmpty()) {
        stats.matchAverage = threeDartAverage(points, turns.size() * kDartsPerTurn);
        stats.firstNineAverage = threeDartAverage(firstNinePoints, firstNineTurns * kDartsPerTurn);
    }
    return stats;
}

QString formatAverage(double average) {
    // An average is a quotient of whole numbers (points over turns), so a true tie such as
    // 201 / 200 = 1.005 reaches us a hair below or above the tie. Nudging by far less than
    // any real average can lie from a tie (1 / (2 × turns) hundredths) lets it round up.
    constexpr double kTieTolerance = 1e-7;
    // For 1.005 the sum is about 101.0000001, which floor takes to 101, shown as 1.01.
    const double hundredths = std::floor(average * 100.0 + 0.5 + kTieTolerance);
    // In the language's own way (45.67, 45,67), never with a thousands separator.
    return display_locale::get().toString(hundredths / 100.0, 'f', 2);
}

QString formatAverageOrNotAvailable(std::optional<double> average) {
    return average ? formatAverage(*average)
                   : QCoreApplication::translate("MatchStatistics", "N/A");
}

QString formatScoreOrNotAvailable(std::optional<qint64> score) {
    return score ? QString::number(*score) : QCoreApplication::translate("MatchStatistics", "N/A");
}

QList<StatisticsRow> statisticsRows(const GameState& state) {
    const MatchStatistics one = computeMatchStatistics(state.matchTurns(0));
    const MatchStatistics two = computeMatchStatistics(state.matchTurns(1));
    return {
        {QCoreApplication::translate("MatchStatistics", "Game Average"),
         formatAverage(state.getPlayerAverage(0)), formatAverage(state.getPlayerAverage(1))},
        {QCoreApplication::translate("MatchStatistics", "Match Average"),
         formatAverage(one.matchAverage), formatAverage(two.matchAverage)},
        {QCoreApplication::translate("MatchStatistics", "Highest Score"),
         formatScoreOrNotAvailable(one.highestScore), formatScoreOrNotAvailable(two.highestScore)},
        {QCoreApplication::translate("MatchStatistics", "Highest Finish"),
         formatScoreOrNotAvailable(one.highestFinish),
         formatScoreOrNotAvailable(two.highestFinish)},
        {QCoreApplication::translate("MatchStatistics", "180s", "the count of turns of 180"),
         QString::number(one.count180), QString::number(two.count180)},
        {QStringLiteral("140+"), QString::number(one.count140Plus),
         QString::number(two.count140Plus)},
        {QStringLiteral("100+"), QString::number(one.count100Plus),
         QString::number(two.count100Plus)},
        {QCoreApplication::translate("MatchStatistics", "First 9 Avg"),
         formatAverageOrNotAvailable(one.firstNineAverage),
         formatAverageOrNotAvailable(two.firstNineAverage)},
    };
}
