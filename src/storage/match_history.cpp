/*
 * Reads the match list and the players' figures, deletes a match, and makes the texts for a
 * match's format and result. Averages and bests come from the sums per player and match in
 * match_players, so no single turn is read here, and each turn counts as three darts. The
 * functions keep no state between calls and work on the connection they are given. A failed list
 * or count reads as an empty history.
 */
#include "storage/match_history.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>

namespace match_history {

namespace {

// 501 points in 18 darts give 501 / 18 * 3 = 83.5; without darts the result is 0.0 rather than a
// division by zero.
double threeDartAverage(qint64 points, qint64 darts) {
    return darts > 0 ? double(points) / double(darts) * 3.0 : 0.0;
}

// A match whose set-up was changed before its first throw is not yet a match of the history.
QString listed() {
    return QStringLiteral("status != %1").arg(int(MatchLog::Status::setUp));
}

} // namespace

// Uses the same filter as listMatches(), so the count agrees with the rows that can be paged
// through.
qint64 countMatches(const QSqlDatabase& db) {
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM matches WHERE ") + listed()) &&
                   query.next()
               ? query.value(0).toLongLong()
               : 0;
}

QList<MatchSummary> listMatches(const QSqlDatabase& db, qint64 offset, qint64 limit) {
    QList<MatchSummary> matches;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A seat's figures are those of everyone who held it: a person and the computer.
    static const QString seat = QStringLiteral(
        "(SELECT SUM(%1) FROM match_players p WHERE p.match_id = m.id AND p.seat = %2)");
    // The filter and the four sums go in through one arg() call, which fills all markers in one
    // pass. The question marks are bound in the order of the text, limit before offset; SQLite
    // takes a negative limit as no limit.
    query.prepare(
        QStringLiteral(
            "SELECT id, started_at, player1_label, player2_label, starting_score, target_legs,"
            " target_sets, status, winner, player1_sets, player1_legs, player2_sets,"
            " player2_legs, %2, %3, %4, %5"
            " FROM matches m WHERE %1 ORDER BY started_at DESC, id DESC LIMIT ? OFFSET ?")
            .arg(listed(), seat.arg(QStringLiteral("points"), QStringLiteral("0")),
                 seat.arg(QStringLiteral("turns"), QStringLiteral("0")),
                 seat.arg(QStringLiteral("points"), QStringLiteral("1")),
                 seat.arg(QStringLiteral("turns"), QStringLiteral("1"))));
    query.addBindValue(limit);
    query.addBindValue(offset);
    if (!query.exec()) {
        return matches;
    }
    while (query.next()) {
        MatchSummary match;
        match.id = query.value(0).toLongLong();
        match.startedAt = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs);
        match.player1 = query.value(2).toString();
        match.player2 = query.value(3).toString();
        match.startingScore = query.value(4).toLongLong();
        match.targetLegs = query.value(5).toLongLong();
        match.targetSets = query.value(6).toLongLong();
        match.status = static_cast<MatchLog::Status>(query.value(7).toInt());
        // NULL leaves the winner empty; toInt() would turn it into 0, the first player.
        if (!query.value(8).isNull()) {
            match.winner = query.value(8).toInt();
        }
        match.player1Sets = query.value(9).toLongLong();
        match.player1Legs = query.value(10).toLongLong();
        match.player2Sets = query.value(11).toLongLong();
        match.player2Legs = query.value(12).toLongLong();
        // The sums over a seat without rows are NULL and read as 0, which gives an average of 0.0.
        match.player1Average =
            threeDartAverage(query.value(13).toLongLong(), query.value(14).toLongLong() * 3);
        match.player2Average =
            threeDartAverage(query.value(15).toLongLong(), query.value(16).toLongLong() * 3);
        matches.append(match);
    }
    return matches;
}

bool deleteMatch(const QSqlDatabase& db, qint64 matchId) {
    // The journal goes on writing the match in play (and the set-up that becomes it) under its
    // row; without the row, every later change of it would fail. Asked before any write, so a
    // refusal leaves the file as it was.
    const QString deletable = QStringLiteral("id = ? AND status NOT IN (%1, %2)")
                                  .arg(int(MatchLog::Status::inPlay))
                                  .arg(int(MatchLog::Status::setUp));
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM matches WHERE ") + deletable);
    query.addBindValue(matchId);
    if (!query.exec() || !query.next() || query.value(0).toLongLong() != 1) {
        return false;
    }
    query.finish();
    // The copy refers to the same connection; it is needed because transaction(), commit() and
    // rollback() are not const.
    QSqlDatabase connection = db;
    if (!connection.transaction()) {
        return false;
    }
    // The foreign key deletes the match's changes with it.
    query.prepare(QStringLiteral("DELETE FROM matches WHERE ") + deletable);
    query.addBindValue(matchId);
    // SQLite counts the match's own row here, not those the foreign key removes, so a deleted
    // match gives 1 however many turns it had.
    if (!query.exec() || query.numRowsAffected() != 1 || !connection.commit()) {
        connection.rollback();
        return false;
    }
    return true;
}

// One query groups the figures by name; a second, prepared once, then runs for each name to fetch
// its latest matches. Where that one fails, the player is still listed, without recent averages.
QList<PlayerSummary> listPlayers(const QSqlDatabase& db) {
    QList<PlayerSummary> players;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // One row per player and match, kept with every turn: a player is one name in one seat,
    // as last seen in that match, so a rename or a new level counts as the same player.
    if (!query.exec(QStringLiteral(
            "SELECT label, COUNT(*), SUM(won), SUM(points), SUM(turns), MIN(best_leg_turns),"
            " MAX(highest_finish), SUM(count180) FROM match_players GROUP BY label"
            " ORDER BY label"))) {
        return players;
    }
    while (query.next()) {
        PlayerSummary player;
        player.name = query.value(0).toString();
        player.matchesPlayed = query.value(1).toLongLong();
        player.matchesWon = query.value(2).toLongLong();
        player.average =
            threeDartAverage(query.value(3).toLongLong(), query.value(4).toLongLong() * 3);
        // MIN skips NULL and is NULL itself when no leg was won, which leaves the field empty. A
        // best leg of 6 turns becomes 18 darts.
        if (!query.value(5).isNull()) {
            player.bestLegDarts = query.value(5).toLongLong() * 3;
        }
        if (!query.value(6).isNull()) {
            player.highestFinish = query.value(6).toLongLong();
        }
        player.count180 = query.value(7).toLongLong();
        players.append(player);
    }
    QSqlQuery recent(db);
    recent.setForwardOnly(true);
    recent.prepare(QStringLiteral("SELECT points, turns FROM match_players"
                                  " WHERE label = ? AND turns > 0"
                                  " ORDER BY match_id DESC LIMIT %1")
                       .arg(kRecentMatches));
    for (PlayerSummary& player : players) {
        recent.addBindValue(player.name);
        if (recent.exec()) {
            while (recent.next()) {
                // The rows come newest first; prepending turns them into oldest first.
                player.recentAverages.prepend(threeDartAverage(recent.value(0).toLongLong(),
                                                               recent.value(1).toLongLong() * 3));
            }
        }
    }
    return players;
}

// A set target goes before a leg target, so with both only the sets are named.
QString gameText(qint64 startingScore, qint64 targetLegs, qint64 targetSets) {
    QString format;
    if (targetSets > 0) {
        // The target is the number of sets to win, the text the most that can be played: 2 gives 2
        // * 2 - 1 = 3, "Best of 3 Sets".
        const quint64 sets = 2 * quint64(targetSets) - 1;
        format = sets == 1 ? QCoreApplication::translate("MatchHistory", "Best of 1 Set")
                           : QCoreApplication::translate("MatchHistory", "Best of %n Sets", nullptr,
                                                         int(sets));
    } else if (targetLegs > 0) {
        format = QCoreApplication::translate("MatchHistory", "First to %n Legs", nullptr,
                                             int(targetLegs));
    } else {
        format = QCoreApplication::translate("MatchHistory", "Continuous");
    }
    return QStringLiteral("%1 \u00B7 %2").arg(startingScore).arg(format);
}

QString resultText(const MatchSummary& match) {
    if (match.status != MatchLog::Status::finished) {
        return QCoreApplication::translate("MatchHistory", "unfinished");
    }
    if (match.targetSets > 0) {
        return QCoreApplication::translate("MatchHistory", "%1–%2 Sets")
            .arg(match.player1Sets)
            .arg(match.player2Sets);
    }
    return QCoreApplication::translate("MatchHistory", "%1–%2 Legs")
        .arg(match.player1Legs)
        .arg(match.player2Legs);
}

} // namespace match_history
