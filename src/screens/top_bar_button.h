#pragma once

#include "widgets/hover_tracker.h"

#include <QColor>
#include <QToolButton>

// A round button of the game screen's top bar: a symbol of the icon font (or a picture) in
// the glyph colour, lightened while hovered and more while pressed or while its menu is
// open, and ringed in light blue while it has the keyboard focus. It paints itself: a
// style sheet on each button made the bar alone cost more at start-up than the keypad.
class TopBarButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kSize = 48;

    explicit TopBarButton(QWidget* parent = nullptr);

    QRgb glyphColour() const { return _glyphColour; }
    void setGlyphColour(QRgb colour);
    // Puts the hover light out until the pointer moves over the button again: a menu or a
    // dialog that opened from it took the pointer's moves, so no leave ever reached it.
    void clearHover();

    // Its fixed width and height (kSize unless set), without measuring its symbol.
    int side() const { return _side; }
    void setSide(int side);
    QSize sizeHint() const override { return {_side, _side}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb _glyphColour = 0xFFFFFFFF;
    int _side = kSize;
    HoverTracker _hover;
};
