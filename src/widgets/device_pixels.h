#pragma once

#include <QRectF>

class QWidget;

// Outlines drawn on whole device pixels. At a device pixel ratio of 1.5 a widget may start
// half-way into a pixel and a 3-unit line is 4.5 pixels wide: both edges of such a line
// blur. Snapping the shapes to the window's pixel grid keeps them as sharp as at 1 and 2.
namespace device_pixels {

// rect, in widget's coordinates, with each edge moved to the nearest device pixel edge.
QRectF snapped(const QWidget* widget, const QRectF& rect);

// A line width in units, rounded to whole device pixels (at least one).
qreal lineWidth(const QWidget* widget, qreal width);

} // namespace device_pixels
