#pragma once

#include <QList>
#include <QRect>
#include <optional>

class QSettings;

// One connected screen: its whole area and the part of it left free of panels and docks.
struct ScreenArea {
    QRect geometry;
    QRect available;
};

// Where the window opens: its normal geometry and whether it opens maximised.
struct WindowPlacement {
    QRect geometry;
    bool maximised = false;

    bool operator==(const WindowPlacement&) const = default;
};

// The size and position of the window when it was last closed.
struct SavedPlacement {
    QRect geometry;
    bool maximised = false;
};

// Chooses where the window opens. screens[primary] is the screen a new window opens on.
// The window opens on the screen whose available area wholly holds the saved geometry, or
// else on the primary one. A screen of 1280 x 800 or less in either direction is filled by
// a maximised window; on a larger one the saved placement is restored, or without one the
// window takes the preferred size, cut to the available area and centred in it. Every geometry
// returned lies inside the available area of one screen (or is the preferred size at the origin
// when there is no screen at all).
WindowPlacement chooseWindowPlacement(const QList<ScreenArea>& screens, int primary,
                                      const std::optional<SavedPlacement>& saved, QSize preferred);

// The placement kept in the preferences, or nothing when none is stored or it is unreadable.
std::optional<SavedPlacement> readSavedPlacement(const QSettings& settings);
// Keeps the placement in the preferences; false when the store refused the write.
bool writeSavedPlacement(QSettings& settings, const SavedPlacement& placement);
