#pragma once

#include <QProxyStyle>

// The look of the game screen's menus: a dark blue-grey panel with a rounded light-blue
// outline, white entries, and a light-blue check mark at the trailing end of the marked
// entry. The corners outside the outline are masked off, so they need no compositor.
class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    MenuStyle();

    // The area of a rounded panel of the given size, for QWidget::setMask.
    static QRegion roundedMask(const QSize& size);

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
};
