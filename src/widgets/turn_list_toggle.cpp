/*
 * Draws a checkable button as a single list glyph and keeps its tooltip in step with the checked
 * state and the language. Painting copies the glyph from one of two pixmaps, which are rendered
 * during a paint when the device pixel ratio differs from the one they were made for. A change of
 * scale forces the same rendering by zeroing that remembered ratio.
 */
#include "widgets/turn_list_toggle.h"

#include "widgets/theme.h"

#include <QEvent>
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
    _retranslate();
    // The tooltip names what the next click does, so it has to change with the checked state.
    connect(this, &QAbstractButton::toggled, this, &TurnListToggle::_retranslate);
}

void TurnListToggle::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
    }
    QAbstractButton::changeEvent(event);
}

void TurnListToggle::_retranslate() {
    setAccessibleName(tr("Turns", "the button that shows or folds the lists of turns"));
    setToolTip(isChecked() ? tr("Hide turns") : tr("Show turns"));
}

QSize TurnListToggle::sizeHint() const {
    const int side = qRound(kSide * _scale);
    return {side, side};
}

void TurnListToggle::setScale(qreal scale) {
    if (_scale != scale) {
        _scale = scale;
        // No screen has a ratio of 0, so the next paint renders both looks at the new scale.
        _symbolsRatio = 0;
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
    const qreal ratio = devicePixelRatioF();
    if (_symbolsRatio != ratio) {
        _symbolsRatio = ratio;
        // The extra quarter leaves room around the glyph: at scale 1 the side is 30 units for a
        // symbol of 24, and at ratio 2 the pixmap has 60 x 60 pixels.
        const int side = qCeil(kSymbolSize * _scale * 1.25);
        for (int look : {0, 1}) {
            QPixmap symbol(QSize(side, side) * ratio);
            symbol.setDevicePixelRatio(ratio);
            symbol.fill(Qt::transparent);
            QPainter glyph(&symbol);
            glyph.setFont(theme::iconFont(kSymbolSize * _scale));
            glyph.setPen(QColor::fromRgba(look == 1 ? theme::kAccent : theme::kDimWhite));
            glyph.drawText(QRect(0, 0, side, side), Qt::AlignCenter,
                           theme::iconText(kIconNumberedList));
            _symbols[look] = symbol;
        }
    }
    // A press shows the accent look at once, before the release toggles the button.
    const QPixmap& symbol = _symbols[isChecked() || isDown() ? 1 : 0];
    const QSizeF size = symbol.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                       symbol);
}
