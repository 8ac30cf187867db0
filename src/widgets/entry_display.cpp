#include "widgets/entry_display.h"

#include <QPainter>

namespace {
constexpr QRgb kBehind = 0xFF000000; // the game screen's background
} // namespace

EntryDisplay::EntryDisplay(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAlignment(Qt::AlignCenter);
}

void EntryDisplay::setTextStyle(const QFont& font, QRgb colour) {
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    setPalette(palette);
}

void EntryDisplay::paintEvent(QPaintEvent* event) {
    // Opaque, so that a digit repaints the display alone and not the screen behind it. Its
    // panel, black at 20 %, shows as plain black on the screen's black.
    QPainter(this).fillRect(rect(), QColor::fromRgba(kBehind));
    QLabel::paintEvent(event);
}
