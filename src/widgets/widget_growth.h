#pragma once

#include <QString>

class QWidget;

// A window larger than the board is drawn for grows what it shows, so that a 4K screen reads
// like a 1280 x 800 one. Widgets built with their sizes at 1280 x 800 are grown here as a
// whole, without each of them knowing the factor.
namespace widget_growth {

// A length at the given growth, rounded to whole units.
int grown(int length, qreal growth);

// The style sheet with every length given in px multiplied by growth.
QString grownStyleSheet(const QString& sheet, qreal growth);

// Grows root and everything inside it to growth times the size it was built at: the fonts
// set on a widget (and their absolute letter spacing), minimum and maximum sizes, contents
// margins, button icons, the lengths of style sheets, and the margins, spacings and fixed
// spaces of layouts. The built sizes are remembered the first time a widget or layout is
// met, so that the growth can change any number of times and 1 gives them back exactly.
// What a widget paints at sizes of its own is left to that widget.
void grow(QWidget* root, qreal growth);

} // namespace widget_growth
