#pragma once

#include <QProxyStyle>

// The look of the game screen's menus: a dark blue-grey panel with a rounded light-blue
// outline, white entries, and a light-blue check mark at the trailing end of the marked
// entry. The corners outside the outline are masked off, so they need no compositor. Its
// sizes grow with the window (setGrowth), as the board does.
class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    MenuStyle();

    // The area of a rounded panel of the given size, for QWidget::setMask; its corners grow
    // with the window.
    static QRegion roundedMask(const QSize& size, qreal growth = 1.0);

    // How much larger than 1280 x 800 the window is (at least 1): entries, paddings, the
    // check mark and the outline grow by it. The menus' fonts are the menus' own.
    void setGrowth(qreal growth) { _growth = growth; }
    qreal growth() const { return _growth; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    int _grown(int length) const;

    qreal _growth = 1.0;
};
