#include "widgets/entry_display.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr QRgb kBehind = 0xFF000000; // the game screen's background
constexpr QRgb kPanel = 0x33000000;  // black at 20 %
constexpr qreal kRadius = 8;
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
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(kBehind));
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath panel;
        panel.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        painter.setClipPath(panel);
        painter.fillRect(rect(), QColor::fromRgba(kPanel));
    }
    QLabel::paintEvent(event);
}
