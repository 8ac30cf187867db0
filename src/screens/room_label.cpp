/*
 * Paints one line of text over an opaque background, by one of two routes. A text made only of the
 * digits 0 to 9 is composed from ten prepared digit pictures; other text is drawn once into a
 * picture of the whole label and copied from there. Each route remembers the font, colour, size
 * and pixel ratio it drew with, and draws afresh when a paint finds one of them changed.
 */
#include "screens/room_label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

namespace {

// Accepts ASCII digits alone, because _drawNumber uses each character minus '0' as an index into
// ten pictures; "-5" or an empty text takes the other route.
bool isNumber(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

} // namespace

RoomLabel::RoomLabel(QRgb background, Qt::Alignment alignment, QWidget* parent)
    : QLabel(parent), _background(background) {
    setTextFormat(Qt::PlainText);
    setAlignment(alignment);
    // Qt then leaves the old pixels in place before a paint, so both routes in paintEvent must
    // cover the whole dirty rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

RoomLabel::Look RoomLabel::_look() const {
    return {font(), palette().color(QPalette::WindowText), size(), devicePixelRatioF()};
}

QImage RoomLabel::_blank() const {
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor::fromRgba(_background));
    return image;
}

void RoomLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QString line = text();
    if (isNumber(line)) {
        painter.fillRect(event->rect(), QColor::fromRgba(_background));
        _drawNumber(painter, line);
        return;
    }
    const Look look = _look();
    if (_picture.isNull() || _pictureText != line || !(_pictureLook == look)) {
        _pictureText = line;
        _pictureLook = look;
        _picture = _blank();
        QPainter onPicture(&_picture);
        onPicture.setFont(look.font);
        onPicture.setPen(look.colour);
        // A name too long for its place ends in an ellipsis.
        const QString shown =
            QFontMetrics(look.font).elidedText(line, Qt::ElideRight, look.size.width());
        onPicture.drawText(QRect(QPoint(0, 0), look.size), int(alignment()), shown);
    }
    // The source rectangle counts in the picture's own pixels: at a ratio of 2, a dirty area 50
    // wide at x 10 reads 100 pixels from x 20.
    painter.drawImage(event->rect(), _picture,
                      QRectF(QPointF(event->rect().topLeft()) * look.ratio,
                             QSizeF(event->rect().size()) * look.ratio));
}

void RoomLabel::_drawNumber(QPainter& painter, const QString& number) {
    // A fresh Look has a ratio of 0, which no real label has, so the first number makes the
    // digits.
    if (!(_digitsLook == _look())) {
        _makeDigits();
    }
    // A font's digits share one width, so a number is its digits side by side.
    const qreal width = _digitAdvance * number.size();
    qreal x = 0;
    if (alignment() & Qt::AlignHCenter) {
        // Three digits of advance 100 in a label 400 wide start at 50, 150 and 250.
        x = (this->width() - width) / 2;
    } else if (alignment() & Qt::AlignRight) {
        x = this->width() - width;
    }
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QImage& digit = _digits[static_cast<std::size_t>(number[i].unicode() - u'0')];
        painter.drawImage(QPointF(qRound(x + i * _digitAdvance), 0), digit);
    }
}

void RoomLabel::_makeDigits() {
    _digitsLook = _look();
    const QFontMetricsF metrics(_digitsLook.font);
    _digitAdvance = metrics.horizontalAdvance(QLatin1Char('0'));
    const int height = _digitsLook.size.height();
    // Rounded up so that a fractional advance keeps its last column: 40.3 gives a cell of 41.
    const QSize cell(qCeil(_digitAdvance), height);
    // Where a vertically centred line has its baseline, as drawText puts it.
    const qreal baseline = (height - metrics.height()) / 2 + metrics.ascent();
    for (int d = 0; d < 10; ++d) {
        QImage image(cell * _digitsLook.ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(_digitsLook.ratio);
        image.fill(QColor::fromRgba(_background));
        QPainter painter(&image);
        painter.setFont(_digitsLook.font);
        painter.setPen(_digitsLook.colour);
        painter.drawText(QPointF(0, baseline), QString(QChar(u'0' + d)));
        _digits[static_cast<std::size_t>(d)] = std::move(image);
    }
}
