#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The one file of match history, matches.sqlite, opened through Qt SQL.
//
// Opening never changes a file it cannot use: the schema version is read before anything is
// written, and a file that is not a database, comes from a newer version of the application,
// is read-only, sits on a full disk or is held by another instance is left exactly as it was.
//
// The connection holds SQLite's lock on the file for as long as it is open (exclusive
// locking mode), so a second instance of the application finds the file busy and runs
// without history instead of interleaving its writes with ours.
class MatchDatabase {
public:
    // The schema this build writes; PRAGMA user_version holds the file's.
    static constexpr int kSchemaVersion = 2;

    explicit MatchDatabase(QString path);
    ~MatchDatabase();
    MatchDatabase(const MatchDatabase&) = delete;
    MatchDatabase& operator=(const MatchDatabase&) = delete;

    // The tables and indexes a file of the given version holds, as SQLite writes them down.
    static QStringList expectedSchema(int version);

    // The application's file: matches.sqlite in its data folder.
    static QString defaultPath();

    // Opens the file, creating it and its folder when missing, and brings an older schema
    // up to date. False when history is not available; the file is then untouched.
    bool open();
    bool isOpen() const { return _open; }
    void close();

    const QString& path() const { return _path; }
    QSqlDatabase database() const;
    // Why the last open failed (for logs and tests; never shown to the user).
    const QString& errorText() const { return _error; }

private:
    bool _fail(const QString& what);
    // Each returns the reason it failed, or a null string.
    QString _openAndCheck();
    QString _inspect();
    static QString _check(const QSqlDatabase& db);
    QString _migrate(int fromVersion);

    QString _path;
    QString _connectionName;
    QString _error;
    bool _open = false;
};
