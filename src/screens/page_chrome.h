#pragma once

#include <QRgb>
#include <QString>

class QHBoxLayout;
class QLabel;
class QListView;
class QPainter;
class QPushButton;
class QRect;
class QWidget;

// The look the full pages share with the statistics page: a black page under a blue-grey
// top bar with a back arrow and a title.
namespace page_chrome {

inline constexpr int kTopBarHeight = 56;
inline constexpr QRgb kPageBackground = 0xFF000000;

void paintBackground(QWidget* widget, QRgb colour);
// The top bar; its layout takes further buttons after the title. The back arrow is named
// objectPrefix + "_back_button".
QWidget* buildTopBar(const QString& title, const QString& objectPrefix, QPushButton** back,
                     QHBoxLayout** row);
// A flat text button for the top bar.
QPushButton* topBarTextButton(const QString& text, const QString& objectName);

// A page's list of rows that paint themselves, all of one height: no frame, no selection,
// scrolled by the pixel, on the page's black.
void setUpRowList(QListView* list);
// A row's ground, lit while the pointer is over it, and the line under it.
void paintRowGround(QPainter* painter, const QRect& row, bool hovered);
// The text a page shows in place of an empty list.
QLabel* buildEmptyListLabel(const QString& text, const QString& objectName);

} // namespace page_chrome
