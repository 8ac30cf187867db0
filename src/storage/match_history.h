#pragma once

#include "storage/match_log.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the history pages read from the match database.

// One row of the match list.
struct MatchSummary {
    qint64 id = 0;
    QDateTime startedAt; // UTC
    QString player1;     // as counted: the computer as "Bot (Pro)"
    QString player2;
    qint64 startingScore = 501;
    qint64 targetLegs = 0;
    qint64 targetSets = 0;
    MatchLog::Status status = MatchLog::Status::inPlay;
    std::optional<int> winner;
    qint64 player1Sets = 0;
    qint64 player1Legs = 0;
    qint64 player2Sets = 0;
    qint64 player2Legs = 0;
    double player1Average = 0.0; // three-dart average over the whole match
    double player2Average = 0.0;
};

// One row of the players' view, for every name seen in a match.
struct PlayerSummary {
    QString name;
    qint64 matchesPlayed = 0;
    qint64 matchesWon = 0;
    double average = 0.0; // three-dart average over every turn ever thrown
    std::optional<qint64> bestLegDarts;
    std::optional<qint64> highestFinish;
    qint64 count180 = 0;
    QList<double> recentAverages; // match averages of the last 50 matches, oldest first
};

namespace match_history {

inline constexpr int kRecentMatches = 50;

// The matches newest first, from offset on, at most limit of them (all for a negative
// limit); nothing when the database cannot be read.
QList<MatchSummary> listMatches(const QSqlDatabase& db, qint64 offset = 0, qint64 limit = -1);
qint64 countMatches(const QSqlDatabase& db);
// Deletes one match with all its changes; false when it could not be deleted. The match in
// play and a set-up not yet played are refused, and the file is left untouched.
bool deleteMatch(const QSqlDatabase& db, qint64 matchId);
// Every player name seen, in alphabetical order.
QList<PlayerSummary> listPlayers(const QSqlDatabase& db);

// "501 · Best of 3 Sets", "501 · Best of 1 Set", "301 · First to 5 Legs", "701 · Continuous".
QString gameText(qint64 startingScore, qint64 targetLegs, qint64 targetSets);
// "2–1 Sets", "3–2 Legs" or "unfinished".
QString resultText(const MatchSummary& match);

} // namespace match_history
