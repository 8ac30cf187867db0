/*
 * Translates the match options between their enum values and the names, scores, targets and labels
 * used elsewhere. Names come from Qt's meta-object data, so they follow the enumerators' spelling,
 * and the way back from text or score compares against the forward conversion. Scores, targets and
 * labels are switches with a fallback after them for values outside the enum.
 */
#include "models/match_options.h"

#include <QCoreApplication>
#include <QMetaEnum>

namespace {

// Needs an enum registered with Qt's meta-object system, which fromType() requires.
template <typename Enum> QString nameOf(Enum value) {
    // An out-of-range value has no key and gives an empty name.
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value)));
}

// Joins type and value with a dot: ThrowRule::alternate gives "ThrowRule.alternate". A value
// without a key leaves just "ThrowRule.".
template <typename Enum> QString textFormOf(Enum value) {
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().enumName()) + QLatin1Char('.') +
           nameOf(value);
}

} // namespace

QString valueName(GameTypeOptions value) {
    return nameOf(value);
}

QString valueName(MatchFormatOptions value) {
    return nameOf(value);
}

QString valueName(ThrowRule value) {
    return nameOf(value);
}

QString valueName(BotMode value) {
    return nameOf(value);
}

QString textForm(GameTypeOptions value) {
    return textFormOf(value);
}

QString textForm(MatchFormatOptions value) {
    return textFormOf(value);
}

QString textForm(ThrowRule value) {
    return textFormOf(value);
}

QString textForm(BotMode value) {
    return textFormOf(value);
}

std::optional<BotMode> botModeFromTextForm(const QString& text) {
    // Compared whole and case for case: "BotMode.Expert" and "expert" are no level.
    const QMetaEnum meta = QMetaEnum::fromType<BotMode>();
    // Builds each level's text with the same function that writes it, so the two directions can't
    // drift apart. Renaming an enumerator does make text written under the old name unreadable.
    for (int i = 0; i < meta.keyCount(); ++i) {
        const auto mode = static_cast<BotMode>(meta.value(i));
        if (textForm(mode) == text) {
            return mode;
        }
    }
    return std::nullopt;
}

qint64 startingScoreOf(GameTypeOptions type) {
    switch (type) {
    case GameTypeOptions::game101:
        return 101;
    case GameTypeOptions::game301:
        return 301;
    case GameTypeOptions::game501:
        return 501;
    case GameTypeOptions::game701:
        return 701;
    case GameTypeOptions::game1001:
        return 1001;
    }
    return 501;
}

// The inverse of startingScoreOf() over kAllGameTypes: 501 gives game501, while 170 gives nothing.
// A type left out of that list is never found.
std::optional<GameTypeOptions> gameTypeForScore(qint64 startingScore) {
    for (GameTypeOptions type : kAllGameTypes) {
        if (startingScoreOf(type) == startingScore) {
            return type;
        }
    }
    return std::nullopt;
}

// Legs come first, then sets. A best-of count becomes the sets needed for a majority: best of 5
// takes 5 / 2 + 1 = 3.
MatchTargets targetsOf(MatchFormatOptions format) {
    switch (format) {
    case MatchFormatOptions::continuous:
        return {0, 0};
    case MatchFormatOptions::bestOf1Set:
        return {3, 1};
    case MatchFormatOptions::bestOf3Sets:
        return {3, 2};
    case MatchFormatOptions::bestOf5Sets:
        return {3, 3};
    case MatchFormatOptions::firstTo5Legs:
        return {5, 0};
    case MatchFormatOptions::firstTo7Legs:
        return {7, 0};
    // The same pair as continuous play, so the result alone can't tell the two apart; a caller
    // must look at the format itself.
    case MatchFormatOptions::customize:
        return {0, 0};
    }
    return {0, 0};
}

// Looked up on every call, so a label follows the translators installed at that moment, and one
// kept by a caller stays in its old language.
QString matchFormatLabel(MatchFormatOptions format) {
    switch (format) {
    case MatchFormatOptions::continuous:
        return QCoreApplication::translate("MatchFormat", "Continuous Play");
    case MatchFormatOptions::bestOf1Set:
        return QCoreApplication::translate("MatchFormat", "Best of 1 Set (3 Legs/Set)");
    case MatchFormatOptions::bestOf3Sets:
        return QCoreApplication::translate("MatchFormat", "Best of 3 Sets (3 Legs/Set)");
    case MatchFormatOptions::bestOf5Sets:
        return QCoreApplication::translate("MatchFormat", "Best of 5 Sets (3 Legs/Set)");
    case MatchFormatOptions::firstTo5Legs:
        return QCoreApplication::translate("MatchFormat", "First to 5 Legs");
    case MatchFormatOptions::firstTo7Legs:
        return QCoreApplication::translate("MatchFormat", "First to 7 Legs");
    case MatchFormatOptions::customize:
        return QCoreApplication::translate("MatchFormat", "Customize...");
    }
    return {};
}
