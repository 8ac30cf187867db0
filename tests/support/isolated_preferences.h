#pragma once

// Gives a test suite a configuration folder of its own, so that no test reads or writes the
// user's preferences or favourites: the platform's configuration folder and the preferences'
// user folder both point into a fresh temporary folder, made again by reset().

#include "app_info.h"
#include "storage/preset_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

class IsolatedPreferences {
public:
    IsolatedPreferences() { reset(); }

    // A new, empty configuration folder; the previous one goes with everything in it.
    void reset() {
        // Test mode would put every suite in one shared folder of the home directory.
        QStandardPaths::setTestModeEnabled(false);
        _dir = std::make_unique<QTemporaryDir>();
        const QString config = _dir->filePath(QStringLiteral("config"));
        QDir().mkpath(config);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    }

    // Whether the application's preferences and favourites both land in the temporary folder.
    bool holds() const {
        const QString root = _dir->path() + QLatin1Char('/');
        const QString settingsFile =
            QSettings(app_info::organisationName(), app_info::applicationName()).fileName();
        return _dir->isValid() && settingsFile == preferencesFile() &&
               favoritesFile().startsWith(root);
    }

    QString root() const { return _dir->path(); }
    // The folder the application keeps its files in.
    QString folder() const { return QFileInfo(favoritesFile()).absolutePath(); }
    QString preferencesFile() const {
        return _dir->filePath(QStringLiteral("config/%1/%2.conf")
                                  .arg(app_info::organisationName(), app_info::applicationName()));
    }
    QString favoritesFile() const { return PresetStore().filePath(); }

private:
    std::unique_ptr<QTemporaryDir> _dir;
};
