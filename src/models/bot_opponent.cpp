/*
 * Maps a computer level to its scoring figures and names, and draws the total of one turn from
 * them. calculateBotThrow tries a finish, then a scoring draw, then a set-up, taking its random
 * numbers from the caller's source in that order.
 */
#include "models/bot_opponent.h"

#include "models/checkout.h"
#include "models/game_state.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

int botModeIndex(BotMode mode) {
    return static_cast<int>(mode);
}

qint64 botBaseScore(BotMode mode) {
    return 45 + 15 * botModeIndex(mode);
}

double botCheckoutChance(BotMode mode) {
    // Whole hundredths first, so that 0.80 is the double nearest 0.8 and a draw of 0.8 misses.
    return (20 + 15 * botModeIndex(mode)) / 100.0;
}

QString botModeLabel(BotMode mode) {
    // Indexed by botModeIndex, so the order must follow the values of BotMode. The macro only
    // marks the text; translate() looks it up at each call.
    static const char* const labels[] = {
        QT_TRANSLATE_NOOP("BotMode", "Beginner"), QT_TRANSLATE_NOOP("BotMode", "Intermediate"),
        QT_TRANSLATE_NOOP("BotMode", "Advanced"), QT_TRANSLATE_NOOP("BotMode", "Expert"),
        QT_TRANSLATE_NOOP("BotMode", "Professional")};
    return QCoreApplication::translate("BotMode", labels[botModeIndex(mode)]);
}

QString botModeBadge(BotMode mode) {
    const QString name = valueName(mode);
    return name.left(1).toUpper() + name.mid(1, 2).toLower();
}

QString botModeBadgeText(BotMode mode) {
    // Each the level's name cut short, as the badge shows it; the English ones are the stored
    // forms of botModeBadge.
    static const char* const badges[][2] = {
        QT_TRANSLATE_NOOP3("BotModeBadge", "Beg", "short for the level Beginner"),
        QT_TRANSLATE_NOOP3("BotModeBadge", "Int", "short for the level Intermediate"),
        QT_TRANSLATE_NOOP3("BotModeBadge", "Adv", "short for the level Advanced"),
        QT_TRANSLATE_NOOP3("BotModeBadge", "Exp", "short for the level Expert"),
        QT_TRANSLATE_NOOP3("BotModeBadge", "Pro", "short for the level Professional")};
    const auto& badge = badges[botModeIndex(mode)];
    return QCoreApplication::translate("BotModeBadge", badge[0], badge[1]);
}

qint64 calculateBotThrow(std::optional<BotMode> mode, qint64 remaining, RandomSource& random) {
    if (!mode) {
        return 0;
    }
    const qint64 r = remaining;
    const double base = static_cast<double>(botBaseScore(*mode));

    // The checkout number is drawn only when a finish exists, so the count of draws per turn
    // varies.
    if (r <= kHighestFinish && r >= 2 && !isNoCheckoutTotal(r)) {
        if (random.nextDouble() < botCheckoutChance(*mode)) {
            return r;
        }
    }

    // With a draw from 0 up to 1 the factor runs from 0.8 to 1.3: a base of 60 gives 48 to 78.
    const double factor = 0.8 + 0.5 * random.nextDouble();
    const qint64 s = std::clamp<qint64>(std::llround(base * factor), 0, GameState::kMaxTurnTotal);
    // A draw equal to the remainder is kept too, so a leg can end here after a missed checkout
    // draw.
    if (r - s >= 2 || r - s == 0) {
        return s;
    }

    // The draw would leave 1 or overshoot: play safe instead.
    if (r <= 100) {
        return r % 2 != 0 ? r - 1 : r / 2;
    }
    // Reached only above 100, so the subtraction stays positive: 120 remaining gives a turn of 70,
    // 80 or 88.
    static constexpr qint64 kSetUpLeaves[] = {50, 40, 32};
    const int pick = std::clamp(random.bounded(3), 0, 2);
    return r - kSetUpLeaves[pick];
}
