#include "widgets/device_pixels.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace device_pixels {

QRectF snapped(const QWidget* widget, const QRectF& rect) {
    const qreal ratio = widget->devicePixelRatioF();
    // The pixel grid is the window's: the widget's own origin may lie between two pixels.
    const QPointF origin = widget->mapTo(widget->window(), QPointF(0, 0));
    const auto snap = [ratio](qreal value, qreal offset) {
        return std::round((value + offset) * ratio) / ratio - offset;
    };
    return QRectF(QPointF(snap(rect.left(), origin.x()), snap(rect.top(), origin.y())),
                  QPointF(snap(rect.right(), origin.x()), snap(rect.bottom(), origin.y())));
}

qreal lineWidth(const QWidget* widget, qreal width) {
    const qreal ratio = widget->devicePixelRatioF();
    return std::max<qreal>(1, std::round(width * ratio)) / ratio;
}

} // namespace device_pixels
