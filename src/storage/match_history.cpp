#include "storage/match_history.h"

#include "models/match_statistics.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <QVariant>

namespace match_history {

namespace {

double threeDartAverage(qint64 points, qint64 darts) {
    return darts > 0 ? double(points) / double(darts) * 3.0 : 0.0;
}

// A match whose set-up was changed before its first throw is not yet a match of the history.
QString listed() {
    return QStringLiteral("status != %1").arg(int(MatchLog::Status::setUp));
}

} // namespace

qint64 countMatches(const QSqlDatabase& db) {
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM matches WHERE ") + listed()) && query.next()
               ? query.value(0).toLongLong()
               : 0;
}

QList<MatchSummary> listMatches(const QSqlDatabase& db, qint64 offset, qint64 limit) {
    QList<MatchSummary> matches;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral(
            "SELECT id, started_at, player1_label, player2_label, starting_score, target_legs,"
            " target_sets, status, winner, player1_sets, player1_legs, player2_sets,"
            " player2_legs, player1_points, player1_darts, player2_points, player2_darts"
            " FROM matches WHERE %1 ORDER BY started_at DESC, id DESC LIMIT ? OFFSET ?")
            .arg(listed()));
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
        if (!query.value(8).isNull()) {
            match.winner = query.value(8).toInt();
        }
        match.player1Sets = query.value(9).toLongLong();
        match.player1Legs = query.value(10).toLongLong();
        match.player2Sets = query.value(11).toLongLong();
        match.player2Legs = query.value(12).toLongLong();
        match.player1Average =
            threeDartAverage(query.value(13).toLongLong(), query.value(14).toLongLong());
        match.player2Average =
            threeDartAverage(query.value(15).toLongLong(), query.value(16).toLongLong());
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
    QSqlDatabase connection = db;
    if (!connection.transaction()) {
        return false;
    }
    // The foreign key deletes the match's changes with it.
    query.prepare(QStringLiteral("DELETE FROM matches WHERE ") + deletable);
    query.addBindValue(matchId);
    if (!query.exec() || query.numRowsAffected() != 1 || !connection.commit()) {
        connection.rollback();
        return false;
    }
    return true;
}

QList<PlayerSummary> listPlayers(const QSqlDatabase& db) {
    QMap<QString, PlayerSummary> players; // sorted by name
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT label, COUNT(*), SUM(won) FROM ("
                                  " SELECT player1_label AS label, winner IS 0 AS won"
                                  " FROM matches WHERE %1"
                                  " UNION ALL SELECT player2_label, winner IS 1"
                                  " FROM matches WHERE %1) GROUP BY label")
                       .arg(listed()))) {
        while (query.next()) {
            PlayerSummary& player = players[query.value(0).toString()];
            player.name = query.value(0).toString();
            player.matchesPlayed = query.value(1).toLongLong();
            player.matchesWon = query.value(2).toLongLong();
        }
    }
    // Per player and match: points, turns, highest finish and 180s of the turns that stand.
    QHash<QString, std::pair<qint64, qint64>> lifetime;
    if (query.exec(QStringLiteral(
            "SELECT player_label, SUM(CASE WHEN bust THEN 0 ELSE value END), COUNT(*),"
            " MAX(CASE WHEN won_leg THEN value END), SUM(value = 180 AND NOT bust)"
            " FROM events WHERE kind = 1 AND undone = 0"
            " GROUP BY player_label, match_id ORDER BY match_id"))) {
        while (query.next()) {
            const QString name = query.value(0).toString();
            PlayerSummary& player = players[name];
            player.name = name;
            const qint64 points = query.value(1).toLongLong();
            const qint64 turns = query.value(2).toLongLong();
            lifetime[name].first += points;
            lifetime[name].second += turns;
            if (!query.value(3).isNull()) {
                player.highestFinish =
                    std::max(player.highestFinish.value_or(0), query.value(3).toLongLong());
            }
            player.count180 += query.value(4).toLongLong();
            player.recentAverages.append(threeDartAverage(points, turns * 3));
            if (player.recentAverages.size() > kRecentMatches) {
                player.recentAverages.removeFirst();
            }
        }
    }
    if (query.exec(QStringLiteral(
            "SELECT player_label, MIN(turns) FROM ("
            " SELECT player_label, COUNT(*) AS turns FROM events"
            " WHERE kind = 1 AND undone = 0"
            " GROUP BY match_id, set_no, leg_no, player_label HAVING MAX(won_leg) = 1)"
            " GROUP BY player_label"))) {
        while (query.next()) {
            players[query.value(0).toString()].bestLegDarts = query.value(1).toLongLong() * 3;
        }
    }
    QList<PlayerSummary> list;
    for (PlayerSummary& player : players) {
        const auto totals = lifetime.value(player.name);
        player.average = threeDartAverage(totals.first, totals.second * 3);
        list.append(std::move(player));
    }
    return list;
}

QString csvField(const QString& text) {
    static const QRegularExpression special(QStringLiteral("[\",\r\n]"));
    if (!text.contains(special)) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool exportCsv(const QSqlDatabase& db, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT e.match_id, m.started_at, e.player_label, e.leg_no, e.set_no, e.turn_no,"
            " e.value, e.bust, e.remaining FROM events e JOIN matches m ON m.id = e.match_id"
            " WHERE e.kind = 1 AND e.undone = 0 ORDER BY e.match_id, e.seq"))) {
        file.cancelWriting();
        return false;
    }
    QByteArray text = "match_id,date,player,leg,set,turn,total,bust,remaining_after\r\n";
    while (query.next()) {
        const QStringList fields{
            query.value(0).toString(),
            csvField(query.value(1).toString()),
            csvField(query.value(2).toString()),
            query.value(3).toString(),
            query.value(4).toString(),
            query.value(5).toString(),
            query.value(6).toString(),
            query.value(7).toBool() ? QStringLiteral("1") : QStringLiteral("0"),
            query.value(8).toString(),
        };
        text += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
        if (text.size() > (1 << 20)) {
            if (file.write(text) != text.size()) {
                file.cancelWriting();
                return false;
            }
            text.clear();
        }
    }
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString gameText(qint64 startingScore, qint64 targetLegs, qint64 targetSets) {
    QString format;
    if (targetSets > 0) {
        const quint64 sets = 2 * quint64(targetSets) - 1;
        format = sets == 1 ? QStringLiteral("Best of 1 Set")
                           : QStringLiteral("Best of %1 Sets").arg(sets);
    } else if (targetLegs > 0) {
        format = QStringLiteral("First to %1 Legs").arg(targetLegs);
    } else {
        format = QStringLiteral("Continuous");
    }
    return QStringLiteral("%1 \u00B7 %2").arg(startingScore).arg(format);
}

QString resultText(const MatchSummary& match) {
    if (match.status != MatchLog::Status::finished) {
        return QStringLiteral("unfinished");
    }
    if (match.targetSets > 0) {
        return QStringLiteral("%1\u2013%2 Sets").arg(match.player1Sets).arg(match.player2Sets);
    }
    return QStringLiteral("%1\u2013%2 Legs").arg(match.player1Legs).arg(match.player2Legs);
}

} // namespace match_history
