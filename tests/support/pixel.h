#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// One pixel of a widget as it paints itself.
inline QColor pixel(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at);
}
