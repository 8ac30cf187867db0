#pragma once

#include <QEvent>
#include <utility>

// Whether the pointer has moved onto a widget (one with Qt::WA_Hover) since it last left.
// A button lights by this rather than by underMouse() alone, so that it is lit once the
// pointer moves over it, not by where the pointer happens to rest as the window opens.
class HoverTracker {
public:
    // Follows the widget's hover events; true when the state changed and it should repaint.
    bool follow(const QEvent* event) {
        if (event->type() != QEvent::HoverMove && event->type() != QEvent::HoverLeave) {
            return false;
        }
        const bool hovered = event->type() == QEvent::HoverMove;
        if (hovered == _hovered) {
            return false;
        }
        _hovered = hovered;
        return true;
    }

    bool hovered() const { return _hovered; }
    // Dark until the pointer moves over the widget again; true when it was lit.
    bool reset() { return std::exchange(_hovered, false); }

private:
    bool _hovered = false;
};
