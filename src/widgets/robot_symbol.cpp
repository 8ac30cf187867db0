/*
 * Paints the robot icon as a font glyph centred on the header's rectangle, with size and lift both
 * following the scale.
 */
#include "widgets/robot_symbol.h"

#include "widgets/theme.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr int kRobotLift = 5;
constexpr qreal kRobotSize = 43.2;

} // namespace

void RobotSymbol::setScale(qreal scale) {
    if (_scale != scale) {
        _scale = scale;
        update();
    }
}

void RobotSymbol::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(theme::iconFont(kRobotSize * _scale));
    painter.setPen(QColor::fromRgba(theme::kGreenAccent));
    const QRect header = _header.translated(-pos()).translated(0, -qRound(kRobotLift * _scale));
    const int side = qCeil(kRobotSize * _scale);
    // QRect::center() rounds down: at scale 1 the 44 pixel box starts 21 left of the header's
    // centre, so both centres match.
    const QRect box(header.center().x() - side / 2 + 1, header.center().y() - side / 2 + 1, side,
                    side);
    painter.drawText(box, Qt::AlignCenter, theme::iconText(theme::kIconRobot));
}
