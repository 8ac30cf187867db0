#pragma once

#include <QRgb>
#include <QString>

class QHBoxLayout;
class QPushButton;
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

} // namespace page_chrome
