#include "screens/top_bar_button.h"

#include "widgets/theme.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
constexpr QRgb kHovered = 0x1FFFFFFF; // white at 12 %
constexpr QRgb kPressed = 0x3DFFFFFF; // white at 24 %
constexpr int kFocusLine = 2;
} // namespace

TopBarButton::TopBarButton(QWidget* parent) : QToolButton(parent) {
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_Hover);
}

void TopBarButton::setSide(int side) {
    if (_side != side) {
        _side = side;
        setFixedSize(side, side);
    }
}

void TopBarButton::setGlyphColour(QRgb colour) {
    if (_glyphColour != colour) {
        _glyphColour = colour;
        update();
    }
}

void TopBarButton::clearHover() {
    if (_hover.reset()) {
        update();
    }
}

bool TopBarButton::event(QEvent* event) {
    if (_hover.follow(event)) {
        update();
    }
    return QToolButton::event(event);
}

void TopBarButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool pressed = option.state & QStyle::State_Sunken;
    if (pressed || (_hover.hovered() && underMouse() && isEnabled())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(pressed ? kPressed : kHovered));
        painter.drawEllipse(QRectF(rect()));
    }
    if (option.state & QStyle::State_HasFocus) {
        // The ring in eight arcs of 45 degrees, as a rounded style-sheet border draws it, so
        // that it looks the same to the pixel as the sheet the buttons had.
        painter.setPen(QPen(QColor::fromRgba(theme::kAccent), kFocusLine));
        painter.setBrush(Qt::NoBrush);
        const qreal half = kFocusLine / 2.0;
        const QRectF circle = QRectF(rect()).adjusted(half, half, -half, -half);
        // Start and span of each arc in degrees: the rounded ends of the bottom, left, right
        // and top edges, in that order.
        static constexpr int kArcs[][2] = {{225, 45}, {315, -45}, {135, 45},  {225, -45},
                                           {45, -45}, {315, 45},  {135, -45}, {45, 45}};
        for (const auto& arc : kArcs) {
            painter.drawArc(circle, arc[0] * 16, arc[1] * 16);
        }
    }
    option.palette.setColor(QPalette::ButtonText, QColor::fromRgba(_glyphColour));
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}
