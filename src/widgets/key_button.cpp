/*
 * Draws a push button by hand and sizes it from its text, padding and line alone. event() passes
 * each event to _hover before the base class gets it, and paintEvent() joins that state with the
 * style option's to pick the colours.
 */
#include "widgets/key_button.h"

#include "widgets/theme.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int kLine = 1;
constexpr qreal kRadius = 8;

struct KeyColours {
    QRgb panel;
    QRgb line;
    QRgb face;
};

// Disabled outranks the other states, and pressed outranks hovered. Focus changes only the line,
// so a focused key still shows a press.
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
        // The padding is part of sizeHint(), so the layout has to ask for it again; update() alone
        // would repaint at the old size.
        updateGeometry();
        update();
    }
}

QSize KeyButton::sizeHint() const {
    const QSize face = fontMetrics().size(Qt::TextShowMnemonic, text());
    // A face 20 high with a padding of 20 gives 20 + 2 * (20 + 1) = 62. paintEvent() takes the
    // same padding and line off again to place the face.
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

    // The line runs through the middle of the outermost pixels, so that the straight edges
    // are whole pixels of the line colour.
    painter.setPen(QPen(QColor::fromRgba(colours.line), kLine));
    painter.setBrush(QColor::fromRgba(colours.panel));
    // The path lies half a line inside the edge, so its radius is 7.5 and the line's outer edge
    // gets the full 8.
    painter.drawRoundedRect(QRectF(half, half, w - kLine, h - kLine), kRadius - half,
                            kRadius - half);

    painter.setFont(font());
    painter.setPen(QColor::fromRgba(colours.face));
    const QRect face =
        rect().adjusted(kLine, kLine + _verticalPadding, -kLine, -kLine - _verticalPadding);
    painter.drawText(face, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
