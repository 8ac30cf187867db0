/*
 * Measures, paints and masks menus in one look and hands every other element to the Fusion style.
 * A menu asks pixelMetric and sizeFromContents for its room first, and drawPrimitive and
 * drawControl then fill that room, so a padding or gap changed in one has to change in the other.
 * All of them scale by the same stored growth; setting it only stores the number, which counts
 * from the next measuring and painting on.
 */
#include "screens/menu_style.h"

#include "widgets/theme.h"
#include "widgets/widget_growth.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {
// Lengths in pixels at a growth of 1; each is passed through _grown where it is used.
constexpr int kEntryHeight = 48;
constexpr int kEntryPadding = 16;
constexpr int kCheckSize = 24;
constexpr int kCheckGap = 16;
constexpr int kMenuMinWidth = 112;
constexpr int kVerticalMargin = 8;
constexpr int kSeparatorHeight = 9;
} // namespace

// The proxy takes ownership of the base style. Naming Fusion keeps the parts not drawn here alike
// on every platform.
MenuStyle::MenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QRegion MenuStyle::roundedMask(const QSize& size, qreal growth) {
    const int radius = widget_growth::grown(theme::kDialogRadius, growth);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    // A region holds whole pixels, so the curve is rounded to integer points and its edge is not
    // smoothed. The radius is grown just as the panel's is, which keeps the mask and the outline
    // together.
    return QRegion(path.toFillPolygon().toPolygon());
}

int MenuStyle::_grown(int length) const {
    return widget_growth::grown(length, _growth);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_PanelMenu: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const int outline = _grown(theme::kDialogOutline);
        const int radius = _grown(theme::kDialogRadius);
        // A pen paints to both sides of its path, so the path is moved in by half the outline: an
        // outline of 3 on a path inset by 1.5 covers exactly the outer 3 pixels.
        const qreal half = outline / 2.0;
        const QRectF area = QRectF(option->rect).adjusted(half, half, -half, -half);
        painter->setPen(QPen(QColor::fromRgba(theme::kAccent), outline));
        painter->setBrush(QColor::fromRgba(theme::kDialogBackground));
        painter->drawRoundedRect(area, radius, radius);
        painter->restore();
        return;
    }
    case PE_FrameMenu:
        return; // the outline is part of the panel
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The cast gives null for an option of another type, which is left to the base style.
    if (element != CE_MenuItem || item == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // At a height of 9 this fills rows 4 and 5 of the entry, across its full width.
        painter->fillRect(
            item->rect.adjusted(0, item->rect.height() / 2, 0, -item->rect.height() / 2 + 1),
            QColor(255, 255, 255, 40));
        return;
    }
    painter->save();
    const bool enabled = item->state & State_Enabled;
    // A disabled entry can be the selected one too, but gets no highlight.
    if ((item->state & State_Selected) && enabled) {
        painter->fillRect(item->rect, QColor(255, 255, 255, 26));
    }
    const int padding = _grown(kEntryPadding);
    const int checkSize = _grown(kCheckSize);
    QRect textRect = item->rect.adjusted(padding, 0, -padding, 0);
    const bool checkable = item->checkType != QStyleOptionMenuItem::NotCheckable;
    if (checkable) {
        // The 1 is added because right() is the last pixel inside: with right() at 183 and a size
        // of 24, the mark covers 160 to 183.
        const QRect checkRect(textRect.right() - checkSize + 1,
                              textRect.center().y() - checkSize / 2, checkSize, checkSize);
        if (item->checked) {
            painter->setFont(theme::iconFont(checkSize));
            painter->setPen(QColor::fromRgba(theme::kAccent));
            painter->drawText(checkRect, Qt::AlignCenter, theme::iconText(theme::kIconCheck));
        }
        // The text gives way to the mark's place even when the entry is unchecked, so that
        // checking it moves nothing.
        textRect.setRight(checkRect.left() - _grown(kCheckGap));
    }
    painter->setFont(item->font);
    painter->setPen(enabled ? QColor(Qt::white) : QColor(255, 255, 255, 97));
    // Qt keeps an entry's shortcut after a tab. It is dropped here and in sizeFromContents alike,
    // so the measured text is the drawn text.
    const QString text = item->text.section(QLatin1Char('\t'), 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || item == nullptr) {
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        return {_grown(kMenuMinWidth), _grown(kSeparatorHeight)};
    }
    const QFontMetrics metrics(item->font);
    // At a growth of 1, a text 100 wide needs 132 with its paddings and 172 if checkable; one 60
    // wide needs 92 and is raised to the minimum of 112.
    int width = metrics.horizontalAdvance(item->text.section(QLatin1Char('\t'), 0, 0)) +
                2 * _grown(kEntryPadding);
    if (item->checkType != QStyleOptionMenuItem::NotCheckable) {
        width += _grown(kCheckGap) + _grown(kCheckSize);
    }
    return {qMax(width, _grown(kMenuMinWidth)), _grown(kEntryHeight)};
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    switch (metric) {
    // The menu keeps its entries this far from its edge, so a highlighted entry does not paint
    // over the outline.
    case PM_MenuPanelWidth:
        return _grown(theme::kDialogOutline);
    case PM_MenuHMargin:
        return 0;
    case PM_MenuVMargin:
        return _grown(kVerticalMargin);
    // Leaves no room for icons, as drawControl paints none.
    case PM_SmallIconSize:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    // Returning 1 tells the menu that the region was filled in and is to be used; without a place
    // to put it, 0 leaves the menu unmasked.
    if (hint == SH_Menu_Mask) {
        auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData);
        if (mask != nullptr && option != nullptr) {
            mask->region = roundedMask(option->rect.size(), _growth);
            return 1;
        }
        return 0;
    }
    // A chosen entry does not blink before its menu closes.
    if (hint == SH_Menu_FlashTriggeredItem) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
