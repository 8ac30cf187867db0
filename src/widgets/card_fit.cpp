/*
 * Searches for text sizes that fit a card by trying a layout, measuring it with the height and
 * width helpers and changing the scale in small steps. When the stacked layout fits at full size,
 * fitCard only grows it; otherwise it shrinks a stacked and a side-by-side layout separately and
 * returns the one with the larger score. Nothing is kept between calls.
 */
#include "widgets/card_fit.h"

#include <QtMath>
#include <algorithm>

namespace card_fit {

namespace {

// Lines scaled below their size lose up to a unit each to rounding.
int scaled(int length, qreal scale) {
    // 36 at a scale of 0.9 is 32.4, which rounds up to 33 and becomes 34 with the spare unit.
    return qCeil(length * scale) + (scale < 1.0 ? 1 : 0);
}

// The largest score size whose four digits fit the width.
int widestScore(qreal width, const CardMetrics& m) {
    // Rounded down so that the digits stay within the width: 200 at 2.5 per unit gives 80.
    // scoreWidth has to be above zero.
    return int(width / m.scoreWidth);
}

int stackedHeight(const CardFit& fit, const CardRoom& room, const CardMetrics& m) {
    return scaled(m.header, fit.scale) + scoreLine(fit.scoreSize) +
           (room.route ? scaled(m.route, fit.scale) : 0) + scaled(m.figures, fit.scale);
}

int sideHeight(const CardFit& fit, const CardRoom& room, const CardMetrics& m) {
    return scaled(m.header, fit.scale) +
           qMax(scoreLine(fit.scoreSize) + (room.route ? scaled(m.route, fit.scale) : 0),
                scaled(m.figures, fit.scale));
}

qreal sideWidth(const CardFit& fit, const CardRoom& room, const CardMetrics& m) {
    return qMax(m.scoreWidth * fit.scoreSize, room.routeWidth * fit.scale) +
           (kSideGap + m.figuresWidth) * fit.scale;
}

CardFit stackedAt(qreal scale, const CardRoom& room, const CardMetrics& m) {
    return {false, scale, qMin(int(kScoreSize * scale), widestScore(room.size.width(), m))};
}

bool stackedFits(qreal scale, const CardRoom& room, const CardMetrics& m) {
    // The score's width needs no test here, as stackedAt has already capped it.
    return stackedHeight(stackedAt(scale, room, m), room, m) <= room.size.height() &&
           qMax(room.routeWidth, m.figuresWidth) * scale <= room.size.width();
}

} // namespace

int scoreLine(int scoreSize) {
    return qRound(scoreSize * kScoreLineHeight);
}

CardFit fitCard(const CardRoom& room, const CardMetrics& m) {
    const int height = room.size.height();
    const int width = room.size.width();

    if (stackedFits(1.0, room, m)) {
        qreal scale = 1.0;
        while (scale + 0.01 <= room.growth && stackedFits(scale + 0.01, room, m)) {
            scale += 0.01;
        }
        CardFit fit = stackedAt(scale, room, m);
        if (room.growth > 1.0) {
            const int others = stackedHeight(fit, room, m) - scoreLine(fit.scoreSize);
            const int most =
                std::min({int(height / 2 / kScoreLineHeight),
                          int((height - others) / kScoreLineHeight), widestScore(width, m)});
            // At a growth of 1.1 the share is 0.4: a score of 66 with room for 181 gains 46. The
            // lower bound of 0 keeps a score already past that limit from shrinking.
            const qreal share = qMin(1.0, (room.growth - 1.0) / kFullGrowth);
            fit.scoreSize += qMax(0, qRound((most - fit.scoreSize) * share));
        }
        return fit;
    }

    qreal stackedScale = 1.0;
    while (stackedScale > kSmallestScale && !stackedFits(stackedScale, room, m)) {
        stackedScale -= 0.02;
    }
    // The steps can end just under kSmallestScale, hence the floor; even there the lines may still
    // not fit.
    const CardFit stacked = stackedAt(qMax(stackedScale, kSmallestScale), room, m);

    // Beside the score the figures set the lines' scale; the score then takes the height
    // left to it, up to its usual size.
    CardFit side{true, 1.0, kScoreSize};
    while (side.scale > kSmallestScale &&
           (sideHeight(side, room, m) > height || sideWidth(side, room, m) > width)) {
        side.scale -= 0.02;
        side.scoreSize = int(kScoreSize * side.scale);
    }
    side.scale = qMax(side.scale, kSmallestScale);
    while (side.scoreSize < kScoreSize) {
        CardFit larger = side;
        ++larger.scoreSize;
        if (sideHeight(larger, room, m) > height || sideWidth(larger, room, m) > width) {
            break;
        }
        side = larger;
    }
    // On a tie the stacked layout wins.
    return side.scoreSize > stacked.scoreSize ? side : stacked;
}

} // namespace card_fit
