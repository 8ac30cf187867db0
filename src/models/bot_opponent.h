#pragma once

#include "models/match_options.h"
#include "models/random_source.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// The computer opponent's skill model: each level's base score and checkout chance, the
// names the views show for it, and the total of one computer turn.

int botModeIndex(BotMode mode);
qint64 botBaseScore(BotMode mode);      // 45, 60, 75, 90, 105: also the "Avg: " shown
double botCheckoutChance(BotMode mode); // 0.20 + 0.15 x index
QString botModeLabel(BotMode mode);     // "Beginner"
// "Beg": the level as the match log stores it, the same in every language.
QString botModeBadge(BotMode mode);
// The badge as the card shows it, in the language now installed.
QString botModeBadgeText(BotMode mode);

// The computer's turn total for its remaining score, drawing from the given source: a
// checkout attempt where a finish is possible, then a scoring draw around the level's base
// score, and a safe set-up shot instead of a draw that would leave 1 or overshoot. With no
// level every turn totals 0.
qint64 calculateBotThrow(std::optional<BotMode> mode, qint64 remaining, RandomSource& random);
