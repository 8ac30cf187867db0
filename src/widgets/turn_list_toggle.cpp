#include "widgets/turn_list_toggle.h"

#include "widgets/theme.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr char16_t kIconNumberedList = 0xe242;
constexpr qreal kSymbolSize = 24;
constexpr qreal kSide = 36;

} // namespace

TurnListToggle::TurnListToggle(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Turns"));
    const auto explain = [this](bool shown) {
        setToolTip(shown ? QStringLiteral("Hide turns") : QStringLiteral("Show turns"));
    };
    explain(false);
    connect(this, &QAbstractButton::toggled, this, explain);
}

QSize TurnListToggle::sizeHint() const {
    const int side = qRound(kSide * _scale);
    return {side, side};
}

void TurnListToggle::setScale(qreal scale) {
    if (_scale != scale) {
        _scale = scale;
        updateGeometry();
        update();
    }
}

void TurnListToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) {
        painter.setPen(QPen(QColor::fromRgba(theme::kAccent), 2));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    painter.setFont(theme::iconFont(kSymbolSize * _scale));
    painter.setPen(QColor::fromRgba(isChecked() || isDown() ? theme::kAccent : theme::kDimWhite));
    painter.drawText(rect(), Qt::AlignCenter, theme::iconText(kIconNumberedList));
}
