#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <optional>

class QSettings;

// One connected screen: its whole area and the part of it left free of panels and docks.
struct ScreenArea {
    QRect geometry;
    QRect available;
};

// Where the window opens: its normal geometry, whether it opens maximised, and the smallest
// size it may be made on that screen.
struct WindowPlacement {
    QRect geometry;
    bool maximised = false;
    QSize minimumSize;

    bool operator==(const WindowPlacement&) const = default;
};

// The size and position of the window when it was last closed.
struct SavedPlacement {
    QRect geometry;
    bool maximised = false;
};

// Chooses where the window opens. screens[primary] is the screen a new window opens on.
// The window opens on the screen whose available area wholly holds the saved geometry, and
// there as it was saved; a screen of 1280 x 800 or less in either direction is filled
// whatever was saved. Without a saved placement that fits a screen, the window opens
// maximised on the primary one. The normal geometry (the one left maximised for) is the
// preferred size, cut to the available area and centred in it, unless the saved one is
// restored. The minimum is cut to the available area too, so that the whole window always
// fits on its screen. Every geometry returned lies inside the available area of one screen
// (or is the preferred size at the origin when there is no screen at all).
WindowPlacement chooseWindowPlacement(const QList<ScreenArea>& screens, int primary,
                                      const std::optional<SavedPlacement>& saved, QSize preferred,
                                      QSize minimum);

// The largest size up to minimum whose window, with the frame the window manager puts
// around it, fits in the available area.
QSize fitMinimumSize(QSize minimum, QSize available, QMargins frame = {});

// The placement kept in the preferences, or nothing when none is stored or it is unreadable.
std::optional<SavedPlacement> readSavedPlacement(const QSettings& settings);
// Keeps the placement in the preferences; false when the store refused the write.
bool writeSavedPlacement(QSettings& settings, const SavedPlacement& placement);
