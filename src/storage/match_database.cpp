#include "storage/match_database.h"

#include <QAtomicInt>
#include <QDir>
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
};
static_assert(std::size(kMigrations) == MatchDatabase::kSchemaVersion);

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
    if (QFileInfo(_path).isDir()) {
        return QStringLiteral("the path is a folder");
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
    if (version > kSchemaVersion) {
        return QStringLiteral("schema version %1 is newer than this build").arg(version);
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
        const QStringList statements =
            QString::fromLatin1(kMigrations[step]).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        bool ok = true;
        for (const QString& statement : statements) {
            if (!statement.trimmed().isEmpty() && !query.exec(statement)) {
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
