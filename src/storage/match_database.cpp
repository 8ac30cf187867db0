#include "storage/match_database.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <utility>

namespace {

QAtomicInt connectionCounter;

// One step per schema version: step n takes a file from version n - 1 to n.
const char* const kMigrations[] = {
    // 1: the matches with their set-up and a summary for the history list, and every change
    // of each match in the order it was made.
    "CREATE TABLE matches ("
    " id INTEGER PRIMARY KEY,"
    " started_at TEXT NOT NULL,"
    " updated_at TEXT NOT NULL,"
    " starting_score INTEGER NOT NULL,"
    " target_legs INTEGER NOT NULL,"
    " target_sets INTEGER NOT NULL,"
    " throw_rule TEXT NOT NULL,"
    " player1_name TEXT NOT NULL,"
    " player2_name TEXT NOT NULL,"
    " player2_saved_name TEXT NOT NULL,"
    " is_bot INTEGER NOT NULL,"
    " bot_mode TEXT,"
    " status INTEGER NOT NULL DEFAULT 0,"
    " winner INTEGER,"
    " player1_label TEXT NOT NULL,"
    " player2_label TEXT NOT NULL,"
    " player1_sets INTEGER NOT NULL DEFAULT 0,"
    " player1_legs INTEGER NOT NULL DEFAULT 0,"
    " player2_sets INTEGER NOT NULL DEFAULT 0,"
    " player2_legs INTEGER NOT NULL DEFAULT 0,"
    " player1_points INTEGER NOT NULL DEFAULT 0,"
    " player1_darts INTEGER NOT NULL DEFAULT 0,"
    " player2_points INTEGER NOT NULL DEFAULT 0,"
    " player2_darts INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX matches_by_start ON matches (started_at DESC, id DESC);"
    "CREATE TABLE events ("
    " match_id INTEGER NOT NULL REFERENCES matches (id) ON DELETE CASCADE,"
    " seq INTEGER NOT NULL,"
    " kind INTEGER NOT NULL,"
    " player INTEGER,"
    " value INTEGER,"
    " text TEXT,"
    " bust INTEGER,"
    " won_leg INTEGER,"
    " leg_no INTEGER,"
    " set_no INTEGER,"
    " turn_no INTEGER,"
    " remaining INTEGER,"
    " player_label TEXT,"
    " undone INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (match_id, seq)) WITHOUT ROWID;",
    // 2: each player's figures of each match, kept with every turn, so that the history and
    // the players' page read one row per player and match instead of summing the turns.
    // A seat that the computer took over holds two players: the person and the computer.
    "CREATE TABLE match_players ("
    " match_id INTEGER NOT NULL REFERENCES matches (id) ON DELETE CASCADE,"
    " seat INTEGER NOT NULL,"
    " bot INTEGER NOT NULL,"
    " label TEXT NOT NULL,"
    " points INTEGER NOT NULL DEFAULT 0,"
    " turns INTEGER NOT NULL DEFAULT 0,"
    " highest_finish INTEGER,"
    " best_leg_turns INTEGER,"
    " count180 INTEGER NOT NULL DEFAULT 0,"
    " won INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (match_id, seat, bot)) WITHOUT ROWID;"
    // Covers the players' page: its sums are one walk along the index, a name at a time.
    "CREATE INDEX match_players_by_label ON match_players (label, match_id, points, turns,"
    " won, count180, best_leg_turns, highest_finish);"
    // The figures of the matches already kept, from their turns that stand. A turn is the
    // computer's when its seat's label was the computer's.
    "CREATE TEMP TABLE kept_turns AS SELECT match_id, seq, player AS seat,"
    " (player = 1 AND (player_label = 'Bot' OR player_label LIKE 'Bot (%)')) AS bot,"
    " player_label AS label, CASE WHEN bust THEN 0 ELSE value END AS points, value, bust,"
    " won_leg, leg_no, set_no FROM events WHERE kind = 1 AND undone = 0;"
    "INSERT INTO match_players (match_id, seat, bot, label, points, turns, highest_finish,"
    " count180)"
    " SELECT match_id, seat, bot,"
    "  (SELECT label FROM kept_turns l WHERE l.match_id = t.match_id AND l.seat = t.seat"
    "   AND l.bot = t.bot ORDER BY seq DESC LIMIT 1),"
    "  SUM(points), COUNT(*), MAX(CASE WHEN won_leg THEN value END),"
    "  SUM(value = 180 AND NOT bust)"
    " FROM kept_turns t GROUP BY match_id, seat, bot;"
    "UPDATE match_players SET best_leg_turns = (SELECT MIN(n) FROM (SELECT COUNT(*) AS n"
    " FROM kept_turns t WHERE t.match_id = match_players.match_id"
    " AND t.seat = match_players.seat GROUP BY set_no, leg_no"
    " HAVING MAX(won_leg AND bot = match_players.bot) = 1));"
    // A seat with no turn yet counts its player as having played.
    "INSERT INTO match_players (match_id, seat, bot, label)"
    " SELECT id, 0, 0, player1_label FROM matches WHERE status != 3 AND NOT EXISTS"
    " (SELECT 1 FROM match_players p WHERE p.match_id = matches.id AND p.seat = 0);"
    "INSERT INTO match_players (match_id, seat, bot, label)"
    " SELECT id, 1, is_bot, player2_label FROM matches WHERE status != 3 AND NOT EXISTS"
    " (SELECT 1 FROM match_players p WHERE p.match_id = matches.id AND p.seat = 1);"
    // The winner is whoever held the winning seat at the end.
    "UPDATE match_players SET won = 1 WHERE EXISTS (SELECT 1 FROM matches m"
    " WHERE m.id = match_players.match_id AND m.status = 1"
    " AND m.winner = match_players.seat"
    " AND (match_players.seat = 0 OR match_players.bot = m.is_bot));"
    "DROP TABLE kept_turns;",
};
static_assert(std::size(kMigrations) == MatchDatabase::kSchemaVersion);

QStringList statementsOf(int step) {
    QStringList statements;
    for (const QString& statement :
         QString::fromLatin1(kMigrations[step]).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!statement.trimmed().isEmpty()) {
            statements.append(statement);
        }
    }
    return statements;
}

// The file's tables and indexes as SQLite keeps their definitions: the same statements give
// the same text, so a file can be compared with what its version's migrations make.
QStringList schemaOf(const QSqlDatabase& db) {
    QStringList schema;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema"
                                   " ORDER BY type, name"))) {
        return {QStringLiteral("unreadable")};
    }
    while (query.next()) {
        schema.append(QStringList{query.value(0).toString(), query.value(1).toString(),
                                  query.value(2).toString(), query.value(3).toString()}
                          .join(QLatin1Char('\n')));
    }
    return schema;
}

// Never empty: an empty reason would read as success.
QString reason(const QSqlError& error) {
    const QString text = error.text();
    return text.isEmpty() ? QStringLiteral("refused") : text;
}

} // namespace

MatchDatabase::MatchDatabase(QString path)
    : _path(std::move(path)),
      _connectionName(QStringLiteral("matches-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

MatchDatabase::~MatchDatabase() {
    close();
}

QString MatchDatabase::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/matches.sqlite");
}

QSqlDatabase MatchDatabase::database() const {
    return QSqlDatabase::database(_connectionName, false);
}

void MatchDatabase::close() {
    if (QSqlDatabase::contains(_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(_connectionName);
    }
    _open = false;
}

bool MatchDatabase::_fail(const QString& what) {
    _error = what;
    close();
    return false;
}

bool MatchDatabase::open() {
    close();
    _error.clear();
    // The queries of the checks are gone before a failure closes the connection.
    const QString error = _openAndCheck();
    if (!error.isNull()) {
        return _fail(error);
    }
    _open = true;
    return true;
}

QString MatchDatabase::_openAndCheck() {
    if (!QDir().mkpath(QFileInfo(_path).absolutePath())) {
        return QStringLiteral("cannot create the folder");
    }
    const QFileInfo info(_path);
    if (info.isDir()) {
        return QStringLiteral("the path is a folder");
    }
    // SQLite would create the target of a link to nowhere, or read from a pipe.
    if (info.isSymLink() && !info.exists()) {
        return QStringLiteral("the path is a link to nowhere");
    }
    if (info.exists() && !info.isFile()) {
        return QStringLiteral("the path is not a regular file");
    }
    // A file that is there is looked at through a read-only connection first: a file that
    // fails a check is closed again without a byte written (a read-write connection would
    // switch it to WAL, or fold a stray write-ahead log into it as it closes).
    if (QFileInfo(_path).size() > 0) {
        const QString refused = _inspect();
        if (!refused.isNull()) {
            return refused;
        }
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connectionName);
    db.setDatabaseName(_path);
    // Another instance holding the file is an answer, not something to wait for.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!db.open()) {
        return reason(db.lastError());
    }
    QSqlQuery query(db);
    auto run = [&query](const QString& sql) { return query.exec(sql); };
    // Set before the first read, so that no shared-memory index is ever made and the lock,
    // once taken, is kept until the connection closes.
    if (!run(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))) {
        return reason(query.lastError());
    }
    // The first read: fails for a file that is not a database or is held by another instance.
    if (!run(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        return reason(query.lastError());
    }
    const int version = query.value(0).toInt();
    if (version < 0 || version > kSchemaVersion) {
        return QStringLiteral("schema version %1 is not one this build knows").arg(version);
    }
    // Before the first write: an old file written with a rollback journal is left alone when
    // the switch fails (read-only file, full disk).
    if (!run(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next() ||
        query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        return reason(query.lastError());
    }
    // In WAL mode NORMAL syncs at checkpoints only: a crash of the program loses nothing, a
    // power cut may lose the last commits but never leaves a damaged file.
    // Checkpoints, which sync the file, are left to the journal, which runs them between
    // legs rather than in the middle of a turn.
    if (!run(QStringLiteral("PRAGMA synchronous = NORMAL")) ||
        !run(QStringLiteral("PRAGMA wal_autocheckpoint = 0")) ||
        !run(QStringLiteral("PRAGMA foreign_keys = ON"))) {
        return reason(query.lastError());
    }
    return _migrate(version);
}

QString MatchDatabase::_inspect() {
    // A read-only connection to a file in WAL mode makes the log and its index beside the
    // file when they are missing; those it made are removed again, empty as they are.
    const QString wal = _path + QStringLiteral("-wal");
    const QString shm = _path + QStringLiteral("-shm");
    const bool hadWal = QFileInfo::exists(wal);
    const bool hadShm = QFileInfo::exists(shm);
    const QString name = _connectionName + QStringLiteral("-check");
    QString refused;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(_path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_READONLY"));
        refused = db.open() ? _check(db) : reason(db.lastError());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!hadWal && QFileInfo(wal).size() == 0) {
        QFile::remove(wal);
    }
    if (!hadShm) {
        QFile::remove(shm);
    }
    return refused;
}

QString MatchDatabase::_check(const QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        return reason(query.lastError());
    }
    const int version = query.value(0).toInt();
    if (version < 0 || version > kSchemaVersion) {
        return QStringLiteral("schema version %1 is not one this build knows").arg(version);
    }
    if (schemaOf(db) != expectedSchema(version)) {
        return QStringLiteral("the tables are not those of schema version %1").arg(version);
    }
    // quick_check reads every page once (about a second for 500 MB); it finds damaged pages
    // and indexes that disagree with their tables, such as a log of another file's pages.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()) {
        return reason(query.lastError());
    }
    if (query.value(0).toString() != QLatin1String("ok")) {
        return QStringLiteral("damaged: ") + query.value(0).toString();
    }
    return {};
}

QStringList MatchDatabase::expectedSchema(int version) {
    const QString name = QStringLiteral("schema-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QStringList schema;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open()) {
            QSqlQuery query(db);
            for (int step = 0; step < version; ++step) {
                for (const QString& statement : statementsOf(step)) {
                    query.exec(statement);
                }
            }
            schema = schemaOf(db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return schema;
}

QString MatchDatabase::_migrate(int fromVersion) {
    QSqlDatabase db = database();
    QSqlQuery query(db);
    if (fromVersion == kSchemaVersion) {
        // Takes the write lock now and proves that the file can be written to: a read-only
        // file or a full disk shows here, before a match relies on it. The value is the same.
        if (!db.transaction() ||
            !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)) ||
            !db.commit()) {
            const QString error = reason(query.lastError()) + reason(db.lastError());
            db.rollback();
            return error;
        }
        return {};
    }
    for (int step = fromVersion; step < kSchemaVersion; ++step) {
        if (!db.transaction()) {
            return reason(db.lastError());
        }
        bool ok = true;
        for (const QString& statement : statementsOf(step)) {
            if (!query.exec(statement)) {
                ok = false;
                break;
            }
        }
        // PRAGMA takes no bound values; the number is this build's own constant.
        ok = ok && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(step + 1));
        if (!ok || !db.commit()) {
            const QString error = reason(query.lastError());
            db.rollback();
            return error;
        }
    }
    return {};
}
