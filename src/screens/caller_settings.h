#pragma once

#include <QString>

class QSettings;

// The caller's choices, kept between runs. Off at the first start.
struct CallerSettings {
    bool on = false;
    QString voice;    // empty: the speech engine's own
    int volume = 100; // percent

    bool operator==(const CallerSettings&) const = default;
};

// The choices kept in the preferences; each one unreadable or missing is its default.
CallerSettings readCallerSettings(const QSettings& settings);
// Keeps the choices; false when the store refused the write.
bool writeCallerSettings(QSettings& settings, const CallerSettings& choices);
