#pragma once

#include <QSize>
#include <QtGlobal>

// How a player card sets its lines in the room it has: a pure search over the sizes of the
// lines, measured once from the fonts (CardMetrics), and the room inside the card's frame.
namespace card_fit {

constexpr int kHeaderHeight = 36;
constexpr int kScoreSize = 60;
constexpr qreal kScoreLineHeight = 1.1;
// Beside the score, the figures keep this much room from it.
constexpr int kSideGap = 16;
// Below this the lines would no longer read; the body scrolls instead.
constexpr qreal kSmallestScale = 0.4;
// A window this much larger than 1280 x 800 gives the score all the room it may take.
constexpr qreal kFullGrowth = 0.25;

// The sizes of the card's lines at the sizes drawn at 1280 x 800, from which every other
// size of the card is scaled.
struct CardMetrics {
    int header = kHeaderHeight;
    int route = 0;        // the route line's height
    int routeWidth = 0;   // a wide route
    int figures = 0;      // average, last throw and footer, one below the other
    int figuresWidth = 0; // the widest of those three rows, for their widest texts
    qreal scoreWidth = 0; // four digits of the score, per unit of its size
    qreal lineHeight = 0; // a line's height per unit of its text size
};

struct CardRoom {
    QSize size;       // inside the frame's padding
    qreal growth = 1; // the window's smaller ratio to 1280 x 800, at least 1
    bool route = false;
    int routeWidth = 0; // at its usual size
};

// How the card's lines are set in its space: the score's text size, and the scale of
// every other line (the header included).
struct CardFit {
    bool sideBySide = false;
    qreal scale = 1.0;
    int scoreSize = kScoreSize;

    bool operator==(const CardFit&) const = default;
};

// The height of the score's line for a text size.
int scoreLine(int scoreSize);

// The card's lines in the room left inside its frame. In the room of a 1280 x 800 window
// they keep their sizes. In less room they shrink together, one below the other or, where
// that keeps the score larger, the figures beside the score. A window larger than
// 1280 x 800 grows them, the score first, up to about half the room's height.
CardFit fitCard(const CardRoom& room, const CardMetrics& m);

} // namespace card_fit
