#include "widgets/entry_display.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QRgb kBehind = 0xFF000000; // the game screen's background
constexpr QRgb kPanel = 0x33000000;  // black at 20 %
constexpr qreal kRadius = 8;

// An opaque colour with a translucent one painted over it.
QColor over(QRgb top, QRgb bottom) {
    const int alpha = qAlpha(top);
    const auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
    return QColor(mix(qRed(top), qRed(bottom)), mix(qGreen(top), qGreen(bottom)),
                  mix(qBlue(top), qBlue(bottom)));
}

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
        const QColor behind = QColor::fromRgba(kBehind);
        painter.fillRect(rect(), behind);
        // The panel as it shows on the background, painted opaque: blending it anew at
        // every digit costs more than the rest of the repaint. On black it is black.
        if (const QColor panel = over(kPanel, kBehind); panel != behind) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath outline;
            outline.addRoundedRect(QRectF(rect()), kRadius, kRadius);
            painter.fillPath(outline, panel);
        }
    }
    QLabel::paintEvent(event);
}
