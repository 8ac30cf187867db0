#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <optional>

// The choices that describe a match: game type, match format, throwing rule and the
// computer's skill level. Their names are known to Qt's meta-object system, so each value's
// name is written once, here.
namespace match_options {
Q_NAMESPACE

enum class GameTypeOptions { game101, game301, game501, game701, game1001 };
Q_ENUM_NS(GameTypeOptions)

enum class MatchFormatOptions {
    continuous,
    bestOf1Set,
    bestOf3Sets,
    bestOf5Sets,
    firstTo5Legs,
    firstTo7Legs,
    customize
};
Q_ENUM_NS(MatchFormatOptions)

enum class ThrowRule { alternate, quorlen };
Q_ENUM_NS(ThrowRule)

enum class BotMode { beginner, intermediate, advanced, expert, professional };
Q_ENUM_NS(BotMode)

} // namespace match_options

using match_options::BotMode;
using match_options::GameTypeOptions;
using match_options::MatchFormatOptions;
using match_options::ThrowRule;

// Every value in its menu order.
inline constexpr GameTypeOptions kAllGameTypes[] = {
    GameTypeOptions::game101, GameTypeOptions::game301, GameTypeOptions::game501,
    GameTypeOptions::game701, GameTypeOptions::game1001};
inline constexpr MatchFormatOptions kAllMatchFormats[] = {
    MatchFormatOptions::continuous,   MatchFormatOptions::bestOf1Set,
    MatchFormatOptions::bestOf3Sets,  MatchFormatOptions::bestOf5Sets,
    MatchFormatOptions::firstTo5Legs, MatchFormatOptions::firstTo7Legs,
    MatchFormatOptions::customize};
inline constexpr ThrowRule kAllThrowRules[] = {ThrowRule::alternate, ThrowRule::quorlen};
inline constexpr BotMode kAllBotModes[] = {BotMode::beginner, BotMode::intermediate,
                                           BotMode::advanced, BotMode::expert,
                                           BotMode::professional};

// Value names ("game501", "bestOf3Sets", "quorlen", "expert") and text forms
// ("BotMode.expert": the type's name, a full stop and the value's name).
QString valueName(GameTypeOptions value);
QString valueName(MatchFormatOptions value);
QString valueName(ThrowRule value);
QString valueName(BotMode value);
QString textForm(GameTypeOptions value);
QString textForm(MatchFormatOptions value);
QString textForm(ThrowRule value);
QString textForm(BotMode value);
std::optional<BotMode> botModeFromTextForm(const QString& text);

qint64 startingScoreOf(GameTypeOptions type);
std::optional<GameTypeOptions> gameTypeForScore(qint64 startingScore);

struct MatchTargets {
    qint64 targetLegs = 0;
    qint64 targetSets = 0;
};
// The targets a fixed format sets; customize has none of its own and gives {0, 0}.
MatchTargets targetsOf(MatchFormatOptions format);
// The format's entry in the match-format menu: "Best of 3 Sets (3 Legs/Set)".
QString matchFormatLabel(MatchFormatOptions format);
