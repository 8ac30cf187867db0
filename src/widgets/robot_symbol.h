#pragma once

#include <QRect>
#include <QWidget>

// The robot symbol in place of a computer player's name. It is larger than the card's header
// and drawn 5 units above its place, so the widget reaches from the card's top edge to the
// header's bottom.
class RobotSymbol : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The header's place in the parent's coordinates.
    void setHeaderRect(const QRect& header) { _header = header; }
    // The card's scale of its lines.
    void setScale(qreal scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect _header;
    qreal _scale = 1.0;
};
