#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The list symbol in a card's header corner that shows or folds the card's list of turns.
// Checked while the list is shown. A screen reader finds a toggle button named "Turns".
class TurnListToggle : public QAbstractButton {
    Q_OBJECT
public:
    explicit TurnListToggle(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The card's scale of its lines.
    void setScale(qreal scale);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _retranslate();

    qreal _scale = 1.0;
    // The symbol drawn once per look (folded, shown) at the current size and pixel ratio:
    // the card repaints the toggle at every turn.
    QPixmap _symbols[2];
    qreal _symbolsRatio = 0;
};
