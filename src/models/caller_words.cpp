/*
 * Builds the sentences of a darts caller in English, German and Dutch. The calls at the end wrap
 * phrases around numberInWords and ordinalInWords, which choose a language's builder for 0 to 999
 * and fall back to digits outside that range. Each builder splits a number into its hundreds and
 * the rest below a hundred, and looks the words up in tables indexed by value. The builders check
 * no range themselves, so they depend on those two functions having done it.
 */
#include "models/caller_words.h"

#include "models/checkout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// --- English ---

constexpr std::array<const char*, 20> kUnits = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit. The first two stay empty because numbers below 20 are taken whole
// from kUnits.
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};

// Expects 0 to 99. For 42 the tens digit 4 gives "forty" and the remainder 2 adds "-two"; 40 stops
// after the tens, or it would end in "-zero".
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

QString englishNumber(qint64 number) {
    if (number < 100) {
        return belowHundred(number);
    }
    // The hundreds digit is itself looked up in kUnits, which holds for 1 to 9. 180 becomes "one
    // hundred", then " and " with "eighty".
    QString words =
        QLatin1String(kUnits[static_cast<std::size_t>(number / 100)]) + QLatin1String(" hundred");
    if (number % 100 != 0) {
        words += QLatin1String(" and ") + belowHundred(number % 100);
    }
    return words;
}

QString englishOrdinal(qint64 number) {
    // lastIndexOf gives -1 when there is no space or hyphen, so adding 1 makes a single word start
    // at 0. In "twenty-one" the hyphen is at 6, the last word starts at 7, and "twenty-" is kept
    // before "first".
    QString words = englishNumber(number);
    // Only the last word becomes an ordinal: "twenty-second", "one hundred and first".
    const qsizetype start =
        std::max(words.lastIndexOf(QLatin1Char(' ')), words.lastIndexOf(QLatin1Char('-'))) + 1;
    const QString last = words.mid(start);
    words.truncate(start);
    // Compared with the whole last word, so "nine" matches here while "nineteen" and "ninety" go
    // on to the rules below.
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
    // Only the tens end in "y": "twenty" loses it and becomes "twentieth".
    if (last.endsWith(QLatin1Char('y'))) {
        return words + last.chopped(1) + QLatin1String("ieth");
    }
    // Everything regular ends up here, such as "fourth" and, for 100, "one hundredth".
    return words + last + QLatin1String("th");
}

// --- German: one word to 999, the units before the tens ("zweiunddreißig") ---

constexpr std::array<const char*, 20> kGermanUnits = {
    "null",     "eins",     "zwei",     "drei",     "vier",     "fünf",    "sechs",
    "sieben",   "acht",     "neun",     "zehn",     "elf",      "zwölf",   "dreizehn",
    "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
constexpr std::array<const char*, 10> kGermanTens = {
    "", "", "zwanzig", "dreißig", "vierzig", "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};

// A unit in front of another word: "ein" in "einundzwanzig" and "einhundert".
QString germanUnitPrefix(qint64 unit) {
    return unit == 1 ? QStringLiteral("ein") : QString::fromUtf8(kGermanUnits[std::size_t(unit)]);
}

QString germanBelowHundred(qint64 number) {
    if (number < 20) {
        // The German and Dutch tables hold letters outside ASCII as UTF-8, so they are read with
        // fromUtf8; QLatin1String, as used for English, would garble "fünf".
        return QString::fromUtf8(kGermanUnits[static_cast<std::size_t>(number)]);
    }
    const QString tens = QString::fromUtf8(kGermanTens[static_cast<std::size_t>(number / 10)]);
    if (number % 10 == 0) {
        return tens;
    }
    // For 32 this joins "zwei", "und" and "dreißig". The prefix form matters for 21, which would
    // otherwise begin with "eins".
    return germanUnitPrefix(number % 10) + QStringLiteral("und") + tens;
}

// Empty below 100, so the ordinals can put it in front without testing for hundreds.
QString germanHundreds(qint64 number) {
    return number >= 100 ? germanUnitPrefix(number / 100) + QStringLiteral("hundert") : QString();
}

QString germanNumber(qint64 number) {
    if (number < 100) {
        return germanBelowHundred(number);
    }
    // The rest keeps its standalone form at the end of the word: 101 is "einhunderteins", not
    // "einhundertein".
    return germanHundreds(number) +
           (number % 100 != 0 ? germanBelowHundred(number % 100) : QString());
}

// "erste" ... "neunzehnte", then "-ste": "zwanzigste", "einhundertste", "einhunderterste".
QString germanOrdinal(qint64 number) {
    const qint64 rest = number % 100;
    // Full hundreds must leave here, since the switch below would take their rest of 0 for the
    // number zero.
    if (number >= 100 && rest == 0) {
        return germanHundreds(number) + QStringLiteral("ste");
    }
    const QString before = germanHundreds(number);
    if (rest >= 20) {
        return before + germanBelowHundred(rest) + QStringLiteral("ste");
    }
    // Rests of 1, 3, 7 and 8 do not simply add "te" to the number word; the others do, as in
    // "zwölfte" for 12.
    switch (rest) {
    case 0:
        return QStringLiteral("nullte");
    case 1:
        return before + QStringLiteral("erste");
    case 3:
        return before + QStringLiteral("dritte");
    case 7:
        return before + QStringLiteral("siebte");
    case 8:
        return before + QStringLiteral("achte");
    default:
        return before + germanBelowHundred(rest) + QStringLiteral("te");
    }
}

// --- Dutch: one word to 999, the units before the tens with "en" ("tweeëndertig") ---

constexpr std::array<const char*, 20> kDutchUnits = {
    "nul",      "één",      "twee",    "drie",      "vier",     "vijf",     "zes",
    "zeven",    "acht",     "negen",   "tien",      "elf",      "twaalf",   "dertien",
    "veertien", "vijftien", "zestien", "zeventien", "achttien", "negentien"};
constexpr std::array<const char*, 10> kDutchTens = {
    "", "", "twintig", "dertig", "veertig", "vijftig", "zestig", "zeventig", "tachtig", "negentig"};

// A unit inside a longer word: "een", never the stressed "één".
QString dutchUnitInWord(qint64 unit) {
    return unit == 1 ? QStringLiteral("een") : QString::fromUtf8(kDutchUnits[std::size_t(unit)]);
}

// inWord chooses the form of a bare 1: "één" when the number stands alone, "een" after a hundred
// or before an ending. From 20 up it makes no difference, because the unit is then inside the word
// anyway.
QString dutchBelowHundred(qint64 number, bool inWord) {
    if (number < 20) {
        return inWord ? dutchUnitInWord(number)
                      : QString::fromUtf8(kDutchUnits[static_cast<std::size_t>(number)]);
    }
    const QString tens = QString::fromUtf8(kDutchTens[static_cast<std::size_t>(number / 10)]);
    if (number % 10 == 0) {
        return tens;
    }
    // Of the units 1 to 9 only "twee" and "drie" end in "e", so 21 takes the plain link:
    // "eenentwintig".
    const QString unit = dutchUnitInWord(number % 10);
    // A trema where two vowels would run together: "tweeëntwintig", "drieëndertig".
    const QString link =
        unit.endsWith(QLatin1Char('e')) ? QStringLiteral("ën") : QStringLiteral("en");
    return unit + link + tens;
}

// "honderd", "tweehonderd": a Dutch caller says no "een" before the first hundred.
QString dutchHundreds(qint64 number) {
    if (number < 100) {
        return {};
    }
    return (number >= 200 ? dutchUnitInWord(number / 100) : QString()) + QStringLiteral("honderd");
}

QString dutchNumber(qint64 number) {
    if (number < 100) {
        return dutchBelowHundred(number, false);
    }
    // The rest follows "honderd" within one word, hence true: 101 gives "honderdeen".
    return dutchHundreds(number) +
           (number % 100 != 0 ? dutchBelowHundred(number % 100, true) : QString());
}

// "eerste", "tweede", "derde", "achtste" ... "negentiende", then "-ste": "twintigste",
// "honderdste".
QString dutchOrdinal(qint64 number) {
    const qint64 rest = number % 100;
    const QString before = dutchHundreds(number);
    // A rest of 0 means either zero itself or a full hundred: 200 gives "tweehonderdste".
    if (rest == 0) {
        return number == 0 ? QStringLiteral("nulde") : before + QStringLiteral("ste");
    }
    if (rest >= 20) {
        return before + dutchBelowHundred(rest, true) + QStringLiteral("ste");
    }
    switch (rest) {
    case 1:
        return before + QStringLiteral("eerste");
    case 3:
        return before + QStringLiteral("derde");
    case 8:
        return before + QStringLiteral("achtste");
    // Regular endings, with the hundreds in front: 2 gives "tweede" and 112 gives
    // "honderdtwaalfde".
    default:
        return before + dutchBelowHundred(rest, true) + QStringLiteral("de");
    }
}

QString capitalised(QString text) {
    // Guards the access to text[0] below, which needs at least one character.
    if (text.isEmpty()) {
        return text;
    }
    // Dutch writes a stressed "één" at the start of a sentence as "Eén".
    if (text.startsWith(QStringLiteral("één"))) {
        // Only the second letter keeps its accent, so the three letters are replaced together;
        // raising the first alone would give "Één".
        return QStringLiteral("Eén") + text.mid(3);
    }
    text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString numberInWords(qint64 number, CallLanguage language) {
    // Keeps the table lookups in bounds: a negative number would index before the start, and the
    // hundreds digit must stay a single digit.
    if (number < 0 || number > 999) {
        return QString::number(number);
    }
    switch (language) {
    case CallLanguage::german:
        return germanNumber(number);
    case CallLanguage::dutch:
        return dutchNumber(number);
    case CallLanguage::english:
        break;
    }
    return englishNumber(number);
}

QString ordinalInWords(qint64 number, CallLanguage language) {
    // The same range as in numberInWords, tested here because each language writes its ordinal
    // digits with its own ending.
    const bool inWords = number >= 0 && number <= 999;
    switch (language) {
    case CallLanguage::german:
        // Written as a German writes a position in digits: "das 1000. Leg".
        return inWords ? germanOrdinal(number) : QString::number(number) + QLatin1Char('.');
    case CallLanguage::dutch:
        return inWords ? dutchOrdinal(number) : QString::number(number) + QStringLiteral("e");
    case CallLanguage::english:
        break;
    }
    return inWords ? englishOrdinal(number) : QString::number(number) + QLatin1String("th");
}

QString turnCall(qint64 total, CallLanguage language) {
    // Tested before the number is put into words, or a turn of 0 would be called "Zero".
    if (total == 0) {
        return language == CallLanguage::german ? QStringLiteral("No Score")
                                                : QStringLiteral("No score");
    }
    // 180 is the highest total of three darts. Its exclamation mark also tells joinCalls that the
    // sentence is already closed.
    if (total == 180) {
        return capitalised(numberInWords(total, language)) + QLatin1Char('!');
    }
    return capitalised(numberInWords(total, language));
}

QString requireCall(const QString& name, qint64 remaining, CallLanguage language) {
    // Without a checkout for the remainder there is nothing to require. The empty result can go
    // straight to joinCalls, which then returns the other call unchanged.
    if (getCheckout(remaining).isEmpty()) {
        return {};
    }
    const QString words = numberInWords(remaining, language);
    switch (language) {
    case CallLanguage::german:
        return name + QStringLiteral(", du brauchst ") + words;
    case CallLanguage::dutch:
        return name + QStringLiteral(", je hebt ") + words + QStringLiteral(" nodig");
    case CallLanguage::english:
        break;
    }
    return name + QLatin1String(", you require ") + words;
}

// legNumber is spoken only for a won leg; the set and match calls ignore it. Leg 3 in German gives
// "Game Shot, und das dritte Leg".
QString gameShotCall(GameShot shot, qint64 legNumber, CallLanguage language) {
    switch (language) {
    case CallLanguage::german:
        switch (shot) {
        case GameShot::match:
            return QStringLiteral("Game Shot, und das Match!");
        case GameShot::set:
            return QStringLiteral("Game Shot, und das Set");
        case GameShot::leg:
            return QStringLiteral("Game Shot, und das ") +
                   ordinalInWords(legNumber, CallLanguage::german) + QStringLiteral(" Leg");
        }
        // Each listed shot has returned by now; any other value leaves the switch and goes on to
        // the English phrases.
        break;
    case CallLanguage::dutch:
        switch (shot) {
        case GameShot::match:
            return QStringLiteral("Game shot, en de wedstrijd!");
        case GameShot::set:
            return QStringLiteral("Game shot, en de set");
        case GameShot::leg:
            return QStringLiteral("Game shot, en de ") +
                   ordinalInWords(legNumber, CallLanguage::dutch) + QStringLiteral(" leg");
        }
        break;
    case CallLanguage::english:
        break;
    }
    // The match call carries its own exclamation mark, while set and leg calls stay open so that
    // joinCalls can add a full stop.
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
    // Both parts are non-empty here, so back() is valid. After "One hundred and eighty!" only a
    // space is added, whereas "Sixty" gets a full stop and a space before the next call.
    const QChar end = first.back();
    const bool closed =
        end == QLatin1Char('!') || end == QLatin1Char('.') || end == QLatin1Char('?');
    return first + (closed ? QLatin1String(" ") : QLatin1String(". ")) + second;
}
