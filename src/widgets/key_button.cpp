#include "widgets/key_button.h"

#include "widgets/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace {

constexpr int kLine = 1;
constexpr qreal kRadius = 8;

struct KeyColours {
    QRgb panel;
    QRgb line;
    QRgb face;
};

KeyColours coloursFor(bool enabled, bool pressed, bool hovered, bool focused) {
    if (!enabled) {
        return {0xFF1F1F1F, 0x6181D4FA, 0x61FFFFFF};
    }
    const QRgb panel = pressed ? theme::kBlueGrey600 : hovered ? 0xFF4E6570 : theme::kBlueGrey700;
    return {panel, focused ? 0xFFFFFFFF : theme::kAccent, 0xFFFFFFFF};
}

} // namespace

KeyButton::KeyButton(QWidget* parent) : QPushButton(parent) {
    setAttribute(Qt::WA_Hover);
}

KeyButton::KeyButton(const QString& text, QWidget* parent) : KeyButton(parent) {
    setText(text);
}

void KeyButton::setVerticalPadding(int padding) {
    if (_verticalPadding != padding) {
        _verticalPadding = padding;
        updateGeometry();
        update();
    }
}

QSize KeyButton::sizeHint() const {
    const QSize face = fontMetrics().size(Qt::TextShowMnemonic, text());
    return {face.width() + 2 * kLine, face.height() + 2 * (_verticalPadding + kLine)};
}

QSize KeyButton::minimumSizeHint() const {
    return sizeHint();
}

bool KeyButton::event(QEvent* event) {
    if (_hover.follow(event)) {
        update();
    }
    return QPushButton::event(event);
}

void KeyButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool enabled = option.state & QStyle::State_Enabled;
    const KeyColours colours = coloursFor(enabled, option.state & QStyle::State_Sunken,
                                          enabled && _hover.hovered() && underMouse(),
                                          option.state & QStyle::State_HasFocus);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const qreal h = height();
    const qreal half = kLine / 2.0;

    QPainterPath outline;
    outline.addRoundedRect(QRectF(half, half, w - kLine, h - kLine), kRadius - half,
                           kRadius - half);
    painter.fillPath(outline, QColor::fromRgba(colours.panel));

    // The line is drawn as a rounded style-sheet border draws it, so that the keys look the
    // same to the pixel as when they had sheets: each straight edge, then the rounded
    // corners at its two ends in arcs of 45 degrees; bottom, left, right, top.
    const QColor line = QColor::fromRgba(colours.line);
    const qreal d = 2 * kRadius - kLine; // the corners' circles, through the line's middle
    const QRectF topLeft(half, half, d, d);
    const QRectF topRight(w - 2 * kRadius + half, half, d, d);
    const QRectF bottomLeft(half, h - 2 * kRadius + half, d, d);
    const QRectF bottomRight(w - 2 * kRadius + half, h - 2 * kRadius + half, d, d);
    struct Arc {
        QRectF circle;
        int start; // degrees
        int span;
    };
    const struct {
        QRectF edge;
        Arc corners[2];
    } edges[] = {
        {{kRadius, h - kLine, w - 2 * kRadius, kLine},
         {{bottomLeft, 270, -45}, {bottomRight, 270, 45}}},
        {{0, kRadius, kLine, h - 2 * kRadius}, {{topLeft, 135, 45}, {bottomLeft, 180, 45}}},
        {{w - kLine, kRadius, kLine, h - 2 * kRadius},
         {{topRight, 45, -45}, {bottomRight, 315, 45}}},
        {{kRadius, 0, w - 2 * kRadius, kLine}, {{topLeft, 135, -45}, {topRight, 45, 45}}},
    };
    for (const auto& edge : edges) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(line);
        painter.drawRect(edge.edge);
        painter.setPen(QPen(line, kLine));
        painter.setBrush(Qt::NoBrush);
        for (const Arc& corner : edge.corners) {
            painter.drawArc(corner.circle, corner.start * 16, corner.span * 16);
        }
    }

    painter.setFont(font());
    painter.setPen(QColor::fromRgba(colours.face));
    const QRect face =
        rect().adjusted(kLine, kLine + _verticalPadding, -kLine, -kLine - _verticalPadding);
    painter.drawText(face, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
