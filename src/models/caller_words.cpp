#include "models/caller_words.h"

#include "models/checkout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<const char*, 20> kUnits = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};

QString belowHundred(qint64 number) {
    if (number < 20) {
        return QLatin1String(kUnits[static_cast<std::size_t>(number)]);
    }
    QString words = QLatin1String(kTens[static_cast<std::size_t>(number / 10)]);
    if (number % 10 != 0) {
        words += QLatin1Char('-') + QLatin1String(kUnits[static_cast<std::size_t>(number % 10)]);
    }
    return words;
}

QString capitalised(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

} // namespace

QString numberInWords(qint64 number) {
    if (number < 0 || number > 999) {
        return QString::number(number);
    }
    if (number < 100) {
        return belowHundred(number);
    }
    QString words =
        QLatin1String(kUnits[static_cast<std::size_t>(number / 100)]) + QLatin1String(" hundred");
    if (number % 100 != 0) {
        words += QLatin1String(" and ") + belowHundred(number % 100);
    }
    return words;
}

QString ordinalInWords(qint64 number) {
    QString words = numberInWords(number);
    if (number < 0 || number > 999) {
        return words + QLatin1String("th");
    }
    // Only the last word becomes an ordinal: "twenty-second", "one hundred and first".
    const qsizetype start =
        std::max(words.lastIndexOf(QLatin1Char(' ')), words.lastIndexOf(QLatin1Char('-'))) + 1;
    const QString last = words.mid(start);
    words.truncate(start);
    static const std::array<std::pair<const char*, const char*>, 6> irregular = {{
        {"one", "first"},
        {"two", "second"},
        {"three", "third"},
        {"five", "fifth"},
        {"eight", "eighth"},
        {"nine", "ninth"},
    }};
    for (const auto& [cardinal, ordinal] : irregular) {
        if (last == QLatin1String(cardinal)) {
            return words + QLatin1String(ordinal);
        }
    }
    if (last == QLatin1String("twelve")) {
        return words + QLatin1String("twelfth");
    }
    if (last.endsWith(QLatin1Char('y'))) {
        return words + last.chopped(1) + QLatin1String("ieth");
    }
    return words + last + QLatin1String("th");
}

QString turnCall(qint64 total) {
    if (total == 0) {
        return QStringLiteral("No score");
    }
    if (total == 180) {
        return QStringLiteral("One hundred and eighty!");
    }
    return capitalised(numberInWords(total));
}

QString requireCall(const QString& name, qint64 remaining) {
    if (getCheckout(remaining).isEmpty()) {
        return {};
    }
    return name + QLatin1String(", you require ") + numberInWords(remaining);
}

QString gameShotCall(GameShot shot, qint64 legNumber) {
    switch (shot) {
    case GameShot::match:
        return QStringLiteral("Game shot, and the match!");
    case GameShot::set:
        return QStringLiteral("Game shot, and the set");
    case GameShot::leg:
        break;
    }
    return QLatin1String("Game shot, and the ") + ordinalInWords(legNumber) + QLatin1String(" leg");
}

QString joinCalls(const QString& first, const QString& second) {
    if (first.isEmpty()) {
        return second;
    }
    if (second.isEmpty()) {
        return first;
    }
    const QChar end = first.back();
    const bool closed =
        end == QLatin1Char('!') || end == QLatin1Char('.') || end == QLatin1Char('?');
    return first + (closed ? QLatin1String(" ") : QLatin1String(". ")) + second;
}
