#pragma once

#include "widgets/hover_tracker.h"

#include <QPushButton>

// A button with the look of the keypad's keys: blue-grey 700 with a rounded light-blue line
// of one unit and a white face, a step lighter while hovered and pressed, a white line while
// it has the keyboard focus, dim grey when disabled. The space above and below the face is
// the key's own. It paints itself rather than through a style sheet, which cost each of the
// fourteen keys a parse and a restyle at start-up.
class KeyButton : public QPushButton {
    Q_OBJECT
public:
    explicit KeyButton(QWidget* parent = nullptr);
    explicit KeyButton(const QString& text, QWidget* parent = nullptr);

    int verticalPadding() const { return _verticalPadding; }
    void setVerticalPadding(int padding);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int _verticalPadding = 0;
    HoverTracker _hover;
};
