#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The application's preferences and data in folders of the test's own: the platform's
// configuration, data and cache folders point into a temporary folder, which goes with
// everything in it when the test ends. The user's own files are never read or changed, and
// suites running side by side never share a file (as they would in Qt's test mode, whose
// folders are the same for every suite).
//
// Made before anything asks the platform where these folders are; a suite may point the
// preferences elsewhere afterwards.
class PrivateUserFolders {
public:
    PrivateUserFolders() : _dir(QDir::tempPath() + QStringLiteral("/quorlen-test-XXXXXX")) {
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString folder = _dir.filePath(QString::fromLatin1(variable).toLower());
            QDir().mkpath(folder);
            qputenv(variable, QFile::encodeName(folder));
        }
    }
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

    bool isValid() const { return _dir.isValid(); }
    QString path() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
};
