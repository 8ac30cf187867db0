#pragma once

// Match histories to export, and the export read back as a spreadsheet reads it.

#include "models/game_state.h"
#include "storage/match_database.h"
#include "storage/match_journal.h"

#include <QByteArray>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <chrono>

namespace exported_history {

// RFC 4180 read back: quoted fields may hold commas, doubled quotes and line breaks. A
// leading byte-order mark is not part of the first field.
inline QList<QStringList> readCsv(const QByteArray& bytes) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

// Plays one match of 301 through the engine with the journal listening: the totals in turn,
// player 1 first. The id of its row.
inline qint64 playMatch(MatchDatabase& database, const QString& player1, const QString& player2,
                        const QList<qint64>& totals) {
    MatchJournal journal(database);
    GameState state;
    state.setBustPause(std::chrono::milliseconds(0));
    journal.attach(&state);
    state.setStartingScore(301, 0, 0);
    state.setPlayerName(0, player1);
    state.setPlayerName(1, player2);
    for (qint64 total : totals) {
        state.recordThrow(nullptr, total);
        // A bust is booked after its pause, which is none here.
        if (!QTest::qWaitFor([&state] { return !state.isTurnPending(); })) {
            return -1;
        }
    }
    QSqlQuery query(database.database());
    return query.exec(QStringLiteral("SELECT MAX(id) FROM matches")) && query.next()
               ? query.value(0).toLongLong()
               : -1;
}

// Doubles the history `times` over: every match again under a new id, with all its changes.
inline bool doubleMatches(MatchDatabase& database, int times) {
    QSqlDatabase db = database.database();
    QSqlQuery query(db);
    for (int i = 0; i < times; ++i) {
        if (!db.transaction() || !query.exec(QStringLiteral("SELECT MAX(id) FROM matches")) ||
            !query.next()) {
            return false;
        }
        const QString offset = QString::number(query.value(0).toLongLong());
        query.finish();
        for (const QString& sql : {
                 QStringLiteral("CREATE TEMP TABLE copied_matches AS SELECT * FROM matches"),
                 QStringLiteral("UPDATE copied_matches SET id = id + ") + offset,
                 QStringLiteral("INSERT INTO matches SELECT * FROM copied_matches"),
                 QStringLiteral("CREATE TEMP TABLE copied_events AS SELECT * FROM events"),
                 QStringLiteral("UPDATE copied_events SET match_id = match_id + ") + offset,
                 QStringLiteral("INSERT INTO events SELECT * FROM copied_events"),
                 QStringLiteral("DROP TABLE copied_matches"),
                 QStringLiteral("DROP TABLE copied_events"),
             }) {
            if (!query.exec(sql)) {
                db.rollback();
                return false;
            }
        }
        if (!db.commit()) {
            return false;
        }
    }
    return true;
}

// 4,096 matches of 17 turns that stand (69,632 rows): many slices of reading. The last turn
// of each is 41.
inline bool makeLarge(MatchDatabase& database) {
    return playMatch(database, QStringLiteral("Ann"), QStringLiteral("Bob"),
                     {26, 41, 45, 60, 9, 26, 41, 45, 30, 20, 26, 41, 45, 30, 20, 26, 41}) > 0 &&
           doubleMatches(database, 12);
}

inline qint64 count(MatchDatabase& database, const QString& sql) {
    QSqlQuery query(database.database());
    return query.exec(sql) && query.next() ? query.value(0).toLongLong() : -1;
}

} // namespace exported_history
