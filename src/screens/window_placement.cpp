/*
 * Works out the window's opening rectangle from the connected screens and the last saved
 * placement, and keeps that placement in QSettings. A stored entry that is missing or not a valid
 * rectangle is read as nothing, and the choice then falls to the primary screen, as it does when
 * no screen holds the saved rectangle.
 */
#include "screens/window_placement.h"

#include <QSettings>

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kMaximisedKey = QStringLiteral("window/maximised");

// The board is drawn for 1280 x 800; a screen that cannot hold that much beside its
// panels is filled.
constexpr int kSmallScreenWidth = 1280;
constexpr int kSmallScreenHeight = 800;

bool isSmall(const ScreenArea& screen) {
    return screen.geometry.width() <= kSmallScreenWidth ||
           screen.geometry.height() <= kSmallScreenHeight;
}

QRect centred(QSize size, const QRect& area) {
    // Cut first: a size larger than the area would give qBound below an upper limit under its
    // lower one.
    const QSize fitted = size.boundedTo(area.size());
    QRect rect(QPoint(0, 0), fitted);
    rect.moveCenter(area.center());
    // An odd difference may leave the centre one pixel off the area's edge.
    rect.moveLeft(qBound(area.left(), rect.left(), area.right() - fitted.width() + 1));
    // QRect's bottom is top + height - 1, hence the + 1: in an area from 30 to 799, a height of
    // 700 starts at 100 at most.
    rect.moveTop(qBound(area.top(), rect.top(), area.bottom() - fitted.height() + 1));
    return rect;
}

} // namespace

WindowPlacement chooseWindowPlacement(const QList<ScreenArea>& screens, int primary,
                                      const std::optional<SavedPlacement>& saved, QSize preferred,
                                      QSize minimum) {
    if (screens.isEmpty()) {
        return {QRect(QPoint(0, 0), preferred), false, minimum};
    }
    const auto fitted = [minimum](const ScreenArea& screen) {
        return fitMinimumSize(minimum, screen.available.size());
    };
    if (saved && saved->geometry.isValid()) {
        for (const ScreenArea& screen : screens) {
            // A window lying across two screens is held by neither and so opens on the primary
            // one.
            if (!screen.available.contains(saved->geometry)) {
                continue;
            }
            if (isSmall(screen)) {
                return {centred(preferred, screen.available), true, fitted(screen)};
            }
            return {saved->geometry, saved->maximised, fitted(screen)};
        }
    }
    // A scoreboard is read from across the room: on a first start it takes the whole screen.
    const ScreenArea& home = screens.at(qBound(0, primary, int(screens.size()) - 1));
    return {centred(preferred, home.available), true, fitted(home)};
}

QSize fitMinimumSize(QSize minimum, QSize available, QMargins frame) {
    const QSize room = available.shrunkBy(frame);
    // A frame larger than the available area makes room negative, so the result is raised to zero.
    return minimum.boundedTo(room).expandedTo(QSize(0, 0));
}

std::optional<SavedPlacement> readSavedPlacement(const QSettings& settings) {
    const QVariant geometry = settings.value(kGeometryKey);
    if (geometry.typeId() != QMetaType::QRect) {
        return std::nullopt;
    }
    const QRect rect = geometry.toRect();
    if (!rect.isValid()) {
        return std::nullopt;
    }
    return SavedPlacement{rect, settings.value(kMaximisedKey).toBool()};
}

bool writeSavedPlacement(QSettings& settings, const SavedPlacement& placement) {
    settings.setValue(kGeometryKey, placement.geometry);
    settings.setValue(kMaximisedKey, placement.maximised);
    // setValue may only cache the values; sync forces the write, so that status can tell of its
    // failure.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
