/*
 * Builds the parts that full pages have in common: the background, the top bar with its buttons,
 * and the look of a row list with its empty text. Each function stands alone and keeps no state; a
 * page calls the builders once while it is put together, whereas paintRowGround runs from a
 * delegate each time a row is drawn. The widgets come back without a parent, so the caller must
 * place them in a layout or own them.
 */
#include "screens/page_chrome.h"

#include "widgets/theme.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace page_chrome {

namespace {
constexpr int kRowMargin = 16;
constexpr QRgb kHoveredRow = 0xFF101418;
} // namespace

// Works on a copy of the widget's palette, so its other colours stay. Auto-fill is switched on
// because a plain child widget doesn't paint its Window colour by itself.
void paintBackground(QWidget* widget, QRgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Both out-pointers are written unconditionally and must not be null. The arrow isn't connected to
// anything here; the caller does that through back.
QWidget* buildTopBar(const QString& title, const QString& objectPrefix, QPushButton** back,
                     QHBoxLayout** row) {
    auto* bar = new QWidget;
    bar->setObjectName(objectPrefix + QStringLiteral("_top_bar"));
    bar->setFixedHeight(kTopBarHeight);
    paintBackground(bar, theme::kBlueGrey500);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 0, 8, 0);
    layout->setSpacing(12);
    auto* arrow = new QPushButton(theme::iconText(theme::kIconArrowBack));
    arrow->setObjectName(objectPrefix + QStringLiteral("_back_button"));
    arrow->setFont(theme::iconFont(24));
    arrow->setToolTip(QCoreApplication::translate("PageChrome", "Back"));
    arrow->setAccessibleName(QCoreApplication::translate("PageChrome", "Back"));
    arrow->setFixedSize(48, 48);
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->setFocusPolicy(Qt::TabFocus);
    arrow->setStyleSheet(theme::roundIconButtonStyle());
    layout->addWidget(arrow);
    QLabel* label = theme::makeLabel(title, theme::textFont(20), 0xFFFFFFFF, nullptr,
                                     Qt::AlignLeft | Qt::AlignVCenter);
    label->setObjectName(objectPrefix + QStringLiteral("_title"));
    // The ignored width keeps a long title from forcing the bar wider, and the stretch below
    // pushes buttons added later to the right edge.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(label, 1);
    *back = arrow;
    *row = layout;
    return bar;
}

QPushButton* topBarTextButton(const QString& text, const QString& objectName) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setFont(theme::textFont(14, true));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(theme::topBarButtonStyle());
    return button;
}

void setUpRowList(QListView* list) {
    // The view measures one row and uses its size for all, so a delegate must not vary its
    // heights.
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An item view fills its viewport with the Base colour, white in the window's palette.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, QColor::fromRgba(kPageBackground));
    list->setPalette(palette);
    paintBackground(list->viewport(), kPageBackground);
    theme::styleScrollBar(list->verticalScrollBar());
}

void paintRowGround(QPainter* painter, const QRect& row, bool hovered) {
    painter->fillRect(row, QColor::fromRgba(hovered ? kHoveredRow : kPageBackground));
    // QRect::bottom() is the last pixel row inside the rectangle, so the line stays within its own
    // row. A row 400 wide gets a line of 400 - 32 = 368.
    painter->fillRect(QRect(row.left() + kRowMargin, row.bottom(), row.width() - 2 * kRowMargin, 1),
                      QColor::fromRgba(theme::kBlueGrey800));
}

QLabel* buildEmptyListLabel(const QString& text, const QString& objectName) {
    QLabel* label = theme::makeLabel(text, theme::textFont(18), theme::kDimWhite);
    label->setObjectName(objectName);
    return label;
}

} // namespace page_chrome
