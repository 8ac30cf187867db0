#pragma once

#include <QImage>
#include <QLabel>
#include <array>

// A line of plain text on the room board, on a panel of one known colour. It paints the
// panel's colour behind itself, so that a change repaints the line alone, and keeps what it
// drew as a picture: shown again, it is copied, not laid out and filled again. A number is
// put together from pictures of its digits, made once per size, so that a turn's new score
// and the list of turns cost a few copies: the remaining score is hundreds of pixels high,
// far past the toolkit's glyph cache, and would otherwise fill every outline again.
class RoomLabel : public QLabel {
public:
    RoomLabel(QRgb background, Qt::Alignment alignment, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QFont font;
        QColor colour;
        QSize size;
        qreal ratio = 0;
        bool operator==(const Look&) const = default;
    };
    Look _look() const;
    QImage _blank() const;
    void _drawNumber(QPainter& painter, const QString& number);
    void _makeDigits();

    QRgb _background;
    // The whole line as last drawn, for a text that is not a number.
    QImage _picture;
    QString _pictureText;
    Look _pictureLook;
    // The ten digits, each as wide as a digit's advance and as high as the label.
    std::array<QImage, 10> _digits;
    Look _digitsLook;
    qreal _digitAdvance = 0;
};
