#pragma once

#include <QLabel>

// The computer's level on its player's card: its whole padded area answers a tap. From the
// keyboard it is reached with Tab and pressed with Space or Enter, like a button; a screen
// reader finds it as a button that it can press.
class LevelBadge : public QLabel {
    Q_OBJECT
public:
    explicit LevelBadge(QWidget* parent = nullptr);

    // Pressed by a tap, a key or a screen reader's action.
    void tap() { emit tapped(); }
    // Its padding and focus outline, grown with the board; the card sets its font.
    void setGrowth(qreal growth);

signals:
    void tapped();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    qreal _growth = 1.0;
};
