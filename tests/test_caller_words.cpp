// What the caller says, in English, German and Dutch: every total of a turn, every score a
// player can be told they require, and each kind of game shot, against the phrases written out.

#include "models/caller_words.h"

#include <QTest>
#include <algorithm>
#include <array>

// Data-driven Qt Test cases for the free functions turnCall, requireCall, gameShotCall and
// joinCalls. A slot ending in _data fills a table of named rows, and Qt Test then runs the slot
// with the same name minus that suffix once per row, where QFETCH reads the columns back by name.
// Expected number words come from hand-written tables indexed by the number, so the tests do not
// rebuild the words by the kind of rules they check. Rows marked "as written" spell out the whole
// phrase and depend on neither the tables nor the helpers. The two enums are registered as
// metatypes so that they can serve as column types.
Q_DECLARE_METATYPE(GameShot)
Q_DECLARE_METATYPE(CallLanguage)

namespace {

// 0 to 180 in words, written out as a caller says them.
const std::array<const char*, 181> kWords = {
    "zero",
    "one",
    "two",
    "three",
    "four",
    "five",
    "six",
    "seven",
    "eight",
    "nine",
    "ten",
    "eleven",
    "twelve",
    "thirteen",
    "fourteen",
    "fifteen",
    "sixteen",
    "seventeen",
    "eighteen",
    "nineteen",
    "twenty",
    "twenty-one",
    "twenty-two",
    "twenty-three",
    "twenty-four",
    "twenty-five",
    "twenty-six",
    "twenty-seven",
    "twenty-eight",
    "twenty-nine",
    "thirty",
    "thirty-one",
    "thirty-two",
    "thirty-three",
    "thirty-four",
    "thirty-five",
    "thirty-six",
    "thirty-seven",
    "thirty-eight",
    "thirty-nine",
    "forty",
    "forty-one",
    "forty-two",
    "forty-three",
    "forty-four",
    "forty-five",
    "forty-six",
    "forty-seven",
    "forty-eight",
    "forty-nine",
    "fifty",
    "fifty-one",
    "fifty-two",
    "fifty-three",
    "fifty-four",
    "fifty-five",
    "fifty-six",
    "fifty-seven",
    "fifty-eight",
    "fifty-nine",
    "sixty",
    "sixty-one",
    "sixty-two",
    "sixty-three",
    "sixty-four",
    "sixty-five",
    "sixty-six",
    "sixty-seven",
    "sixty-eight",
    "sixty-nine",
    "seventy",
    "seventy-one",
    "seventy-two",
    "seventy-three",
    "seventy-four",
    "seventy-five",
    "seventy-six",
    "seventy-seven",
    "seventy-eight",
    "seventy-nine",
    "eighty",
    "eighty-one",
    "eighty-two",
    "eighty-three",
    "eighty-four",
    "eighty-five",
    "eighty-six",
    "eighty-seven",
    "eighty-eight",
    "eighty-nine",
    "ninety",
    "ninety-one",
    "ninety-two",
    "ninety-three",
    "ninety-four",
    "ninety-five",
    "ninety-six",
    "ninety-seven",
    "ninety-eight",
    "ninety-nine",
    "one hundred",
    "one hundred and one",
    "one hundred and two",
    "one hundred and three",
    "one hundred and four",
    "one hundred and five",
    "one hundred and six",
    "one hundred and seven",
    "one hundred and eight",
    "one hundred and nine",
    "one hundred and ten",
    "one hundred and eleven",
    "one hundred and twelve",
    "one hundred and thirteen",
    "one hundred and fourteen",
    "one hundred and fifteen",
    "one hundred and sixteen",
    "one hundred and seventeen",
    "one hundred and eighteen",
    "one hundred and nineteen",
    "one hundred and twenty",
    "one hundred and twenty-one",
    "one hundred and twenty-two",
    "one hundred and twenty-three",
    "one hundred and twenty-four",
    "one hundred and twenty-five",
    "one hundred and twenty-six",
    "one hundred and twenty-seven",
    "one hundred and twenty-eight",
    "one hundred and twenty-nine",
    "one hundred and thirty",
    "one hundred and thirty-one",
    "one hundred and thirty-two",
    "one hundred and thirty-three",
    "one hundred and thirty-four",
    "one hundred and thirty-five",
    "one hundred and thirty-six",
    "one hundred and thirty-seven",
    "one hundred and thirty-eight",
    "one hundred and thirty-nine",
    "one hundred and forty",
    "one hundred and forty-one",
    "one hundred and forty-two",
    "one hundred and forty-three",
    "one hundred and forty-four",
    "one hundred and forty-five",
    "one hundred and forty-six",
    "one hundred and forty-seven",
    "one hundred and forty-eight",
    "one hundred and forty-nine",
    "one hundred and fifty",
    "one hundred and fifty-one",
    "one hundred and fifty-two",
    "one hundred and fifty-three",
    "one hundred and fifty-four",
    "one hundred and fifty-five",
    "one hundred and fifty-six",
    "one hundred and fifty-seven",
    "one hundred and fifty-eight",
    "one hundred and fifty-nine",
    "one hundred and sixty",
    "one hundred and sixty-one",
    "one hundred and sixty-two",
    "one hundred and sixty-three",
    "one hundred and sixty-four",
    "one hundred and sixty-five",
    "one hundred and sixty-six",
    "one hundred and sixty-seven",
    "one hundred and sixty-eight",
    "one hundred and sixty-nine",
    "one hundred and seventy",
    "one hundred and seventy-one",
    "one hundred and seventy-two",
    "one hundred and seventy-three",
    "one hundred and seventy-four",
    "one hundred and seventy-five",
    "one hundred and seventy-six",
    "one hundred and seventy-seven",
    "one hundred and seventy-eight",
    "one hundred and seventy-nine",
    "one hundred and eighty",
};

// The same in German and in Dutch, as a caller there says them.
const std::array<const char*, 181> kGermanWords = {
    "null",
    "eins",
    "zwei",
    "drei",
    "vier",
    "fünf",
    "sechs",
    "sieben",
    "acht",
    "neun",
    "zehn",
    "elf",
    "zwölf",
    "dreizehn",
    "vierzehn",
    "fünfzehn",
    "sechzehn",
    "siebzehn",
    "achtzehn",
    "neunzehn",
    "zwanzig",
    "einundzwanzig",
    "zweiundzwanzig",
    "dreiundzwanzig",
    "vierundzwanzig",
    "fünfundzwanzig",
    "sechsundzwanzig",
    "siebenundzwanzig",
    "achtundzwanzig",
    "neunundzwanzig",
    "dreißig",
    "einunddreißig",
    "zweiunddreißig",
    "dreiunddreißig",
    "vierunddreißig",
    "fünfunddreißig",
    "sechsunddreißig",
    "siebenunddreißig",
    "achtunddreißig",
    "neununddreißig",
    "vierzig",
    "einundvierzig",
    "zweiundvierzig",
    "dreiundvierzig",
    "vierundvierzig",
    "fünfundvierzig",
    "sechsundvierzig",
    "siebenundvierzig",
    "achtundvierzig",
    "neunundvierzig",
    "fünfzig",
    "einundfünfzig",
    "zweiundfünfzig",
    "dreiundfünfzig",
    "vierundfünfzig",
    "fünfundfünfzig",
    "sechsundfünfzig",
    "siebenundfünfzig",
    "achtundfünfzig",
    "neunundfünfzig",
    "sechzig",
    "einundsechzig",
    "zweiundsechzig",
    "dreiundsechzig",
    "vierundsechzig",
    "fünfundsechzig",
    "sechsundsechzig",
    "siebenundsechzig",
    "achtundsechzig",
    "neunundsechzig",
    "siebzig",
    "einundsiebzig",
    "zweiundsiebzig",
    "dreiundsiebzig",
    "vierundsiebzig",
    "fünfundsiebzig",
    "sechsundsiebzig",
    "siebenundsiebzig",
    "achtundsiebzig",
    "neunundsiebzig",
    "achtzig",
    "einundachtzig",
    "zweiundachtzig",
    "dreiundachtzig",
    "vierundachtzig",
    "fünfundachtzig",
    "sechsundachtzig",
    "siebenundachtzig",
    "achtundachtzig",
    "neunundachtzig",
    "neunzig",
    "einundneunzig",
    "zweiundneunzig",
    "dreiundneunzig",
    "vierundneunzig",
    "fünfundneunzig",
    "sechsundneunzig",
    "siebenundneunzig",
    "achtundneunzig",
    "neunundneunzig",
    "einhundert",
    "einhunderteins",
    "einhundertzwei",
    "einhundertdrei",
    "einhundertvier",
    "einhundertfünf",
    "einhundertsechs",
    "einhundertsieben",
    "einhundertacht",
    "einhundertneun",
    "einhundertzehn",
    "einhundertelf",
    "einhundertzwölf",
    "einhundertdreizehn",
    "einhundertvierzehn",
    "einhundertfünfzehn",
    "einhundertsechzehn",
    "einhundertsiebzehn",
    "einhundertachtzehn",
    "einhundertneunzehn",
    "einhundertzwanzig",
    "einhunderteinundzwanzig",
    "einhundertzweiundzwanzig",
    "einhundertdreiundzwanzig",
    "einhundertvierundzwanzig",
    "einhundertfünfundzwanzig",
    "einhundertsechsundzwanzig",
    "einhundertsiebenundzwanzig",
    "einhundertachtundzwanzig",
    "einhundertneunundzwanzig",
    "einhundertdreißig",
    "einhunderteinunddreißig",
    "einhundertzweiunddreißig",
    "einhundertdreiunddreißig",
    "einhundertvierunddreißig",
    "einhundertfünfunddreißig",
    "einhundertsechsunddreißig",
    "einhundertsiebenunddreißig",
    "einhundertachtunddreißig",
    "einhundertneununddreißig",
    "einhundertvierzig",
    "einhunderteinundvierzig",
    "einhundertzweiundvierzig",
    "einhundertdreiundvierzig",
    "einhundertvierundvierzig",
    "einhundertfünfundvierzig",
    "einhundertsechsundvierzig",
    "einhundertsiebenundvierzig",
    "einhundertachtundvierzig",
    "einhundertneunundvierzig",
    "einhundertfünfzig",
    "einhunderteinundfünfzig",
    "einhundertzweiundfünfzig",
    "einhundertdreiundfünfzig",
    "einhundertvierundfünfzig",
    "einhundertfünfundfünfzig",
    "einhundertsechsundfünfzig",
    "einhundertsiebenundfünfzig",
    "einhundertachtundfünfzig",
    "einhundertneunundfünfzig",
    "einhundertsechzig",
    "einhunderteinundsechzig",
    "einhundertzweiundsechzig",
    "einhundertdreiundsechzig",
    "einhundertvierundsechzig",
    "einhundertfünfundsechzig",
    "einhundertsechsundsechzig",
    "einhundertsiebenundsechzig",
    "einhundertachtundsechzig",
    "einhundertneunundsechzig",
    "einhundertsiebzig",
    "einhunderteinundsiebzig",
    "einhundertzweiundsiebzig",
    "einhundertdreiundsiebzig",
    "einhundertvierundsiebzig",
    "einhundertfünfundsiebzig",
    "einhundertsechsundsiebzig",
    "einhundertsiebenundsiebzig",
    "einhundertachtundsiebzig",
    "einhundertneunundsiebzig",
    "einhundertachtzig",
};
// The position is the number, so order matters: a missing line would shift the later words down by
// one and still compile, leaving a null pointer in the last slot. Spelling is deliberate as well.
// The accents in "één" belong to the word standing alone and vanish in compounds such as
// "honderdeen" and "eenentwintig", while "twee" and "drie" are followed by "ën", as in
// "tweeëntwintig".
const std::array<const char*, 181> kDutchWords = {
    "nul",
    "één",
    "twee",
    "drie",
    "vier",
    "vijf",
    "zes",
    "zeven",
    "acht",
    "negen",
    "tien",
    "elf",
    "twaalf",
    "dertien",
    "veertien",
    "vijftien",
    "zestien",
    "zeventien",
    "achttien",
    "negentien",
    "twintig",
    "eenentwintig",
    "tweeëntwintig",
    "drieëntwintig",
    "vierentwintig",
    "vijfentwintig",
    "zesentwintig",
    "zevenentwintig",
    "achtentwintig",
    "negenentwintig",
    "dertig",
    "eenendertig",
    "tweeëndertig",
    "drieëndertig",
    "vierendertig",
    "vijfendertig",
    "zesendertig",
    "zevenendertig",
    "achtendertig",
    "negenendertig",
    "veertig",
    "eenenveertig",
    "tweeënveertig",
    "drieënveertig",
    "vierenveertig",
    "vijfenveertig",
    "zesenveertig",
    "zevenenveertig",
    "achtenveertig",
    "negenenveertig",
    "vijftig",
    "eenenvijftig",
    "tweeënvijftig",
    "drieënvijftig",
    "vierenvijftig",
    "vijfenvijftig",
    "zesenvijftig",
    "zevenenvijftig",
    "achtenvijftig",
    "negenenvijftig",
    "zestig",
    "eenenzestig",
    "tweeënzestig",
    "drieënzestig",
    "vierenzestig",
    "vijfenzestig",
    "zesenzestig",
    "zevenenzestig",
    "achtenzestig",
    "negenenzestig",
    "zeventig",
    "eenenzeventig",
    "tweeënzeventig",
    "drieënzeventig",
    "vierenzeventig",
    "vijfenzeventig",
    "zesenzeventig",
    "zevenenzeventig",
    "achtenzeventig",
    "negenenzeventig",
    "tachtig",
    "eenentachtig",
    "tweeëntachtig",
    "drieëntachtig",
    "vierentachtig",
    "vijfentachtig",
    "zesentachtig",
    "zevenentachtig",
    "achtentachtig",
    "negenentachtig",
    "negentig",
    "eenennegentig",
    "tweeënnegentig",
    "drieënnegentig",
    "vierennegentig",
    "vijfennegentig",
    "zesennegentig",
    "zevenennegentig",
    "achtennegentig",
    "negenennegentig",
    "honderd",
    "honderdeen",
    "honderdtwee",
    "honderddrie",
    "honderdvier",
    "honderdvijf",
    "honderdzes",
    "honderdzeven",
    "honderdacht",
    "honderdnegen",
    "honderdtien",
    "honderdelf",
    "honderdtwaalf",
    "honderddertien",
    "honderdveertien",
    "honderdvijftien",
    "honderdzestien",
    "honderdzeventien",
    "honderdachttien",
    "honderdnegentien",
    "honderdtwintig",
    "honderdeenentwintig",
    "honderdtweeëntwintig",
    "honderddrieëntwintig",
    "honderdvierentwintig",
    "honderdvijfentwintig",
    "honderdzesentwintig",
    "honderdzevenentwintig",
    "honderdachtentwintig",
    "honderdnegenentwintig",
    "honderddertig",
    "honderdeenendertig",
    "honderdtweeëndertig",
    "honderddrieëndertig",
    "honderdvierendertig",
    "honderdvijfendertig",
    "honderdzesendertig",
    "honderdzevenendertig",
    "honderdachtendertig",
    "honderdnegenendertig",
    "honderdveertig",
    "honderdeenenveertig",
    "honderdtweeënveertig",
    "honderddrieënveertig",
    "honderdvierenveertig",
    "honderdvijfenveertig",
    "honderdzesenveertig",
    "honderdzevenenveertig",
    "honderdachtenveertig",
    "honderdnegenenveertig",
    "honderdvijftig",
    "honderdeenenvijftig",
    "honderdtweeënvijftig",
    "honderddrieënvijftig",
    "honderdvierenvijftig",
    "honderdvijfenvijftig",
    "honderdzesenvijftig",
    "honderdzevenenvijftig",
    "honderdachtenvijftig",
    "honderdnegenenvijftig",
    "honderdzestig",
    "honderdeenenzestig",
    "honderdtweeënzestig",
    "honderddrieënzestig",
    "honderdvierenzestig",
    "honderdvijfenzestig",
    "honderdzesenzestig",
    "honderdzevenenzestig",
    "honderdachtenzestig",
    "honderdnegenenzestig",
    "honderdzeventig",
    "honderdeenenzeventig",
    "honderdtweeënzeventig",
    "honderddrieënzeventig",
    "honderdvierenzeventig",
    "honderdvijfenzeventig",
    "honderdzesenzeventig",
    "honderdzevenenzeventig",
    "honderdachtenzeventig",
    "honderdnegenenzeventig",
    "honderdtachtig",
};

// Turns a table entry, kept in lower case for use in mid-sentence, into the form that opens a
// call: "sixty" becomes "Sixty". The text is taken by value, so the caller's string stays
// unchanged. It must not be empty, because the first character is accessed without a check.
QString capitalised(QString text) {
    text[0] = text[0].toUpper();
    return text;
}

// Looks up the expected words for a number from 0 to 180. The result is UTF-8 and has to go
// through QString::fromUtf8, or "fünf" and "tweeëntwintig" would be garbled. The pointer refers to
// a string literal, so nobody has to free it.
const char* wordsOf(CallLanguage language, qint64 number) {
    // Array indexing does no bounds check, and a negative number would turn into a huge index
    // here. The loops below stay inside the table: 1 to 179 for turn totals and 2 to 170 for
    // required scores.
    const auto index = static_cast<std::size_t>(number);
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a language is added. Until it gets its own case, such a language would be compared
    // with the English words.
    switch (language) {
    case CallLanguage::german:
        return kGermanWords[index];
    case CallLanguage::dutch:
        return kDutchWords[index];
    case CallLanguage::english:
        break;
    }
    return kWords[index];
}

// Supplies the prefix of the generated row names. Since the same numbers are run for several
// languages, the prefix is what tells "German 45" from "Dutch 45" in a failure report.
const char* languageName(CallLanguage language) {
    switch (language) {
    case CallLanguage::german:
        return "German";
    case CallLanguage::dutch:
        return "Dutch";
    case CallLanguage::english:
        break;
    }
    return "English";
}

// Drives the generated rows of turnCall and requireCall. Adding a language here is not enough on
// its own: wordsOf, languageName and the sentence pattern in requireCall_data each fall back to
// English for a value they do not list. The game shot tests do not use this array.
constexpr CallLanguage kLanguages[] = {CallLanguage::english, CallLanguage::german,
                                       CallLanguage::dutch};

// Scores up to 170 that three darts cannot finish when the last one must be a double or the bull.
// Take 169: a bull at the end leaves 119 for two darts, but the best two darts give 120 and the
// next best 117. Ending on double 20 leaves 129, which is more than two darts can score. The
// element type matches the loop variable that std::find compares with it.
const qint64 kNoCheckout[] = {159, 162, 163, 165, 166, 168, 169};

} // namespace

// Each test slot bears the name of the function it exercises, apart from
// gameShotCallGermanAndDutch, which covers gameShotCall again with a language passed in. Qt Test
// finds the slots through the meta-object, so they must stay under private slots, and a _data slot
// must be renamed together with its partner. As Q_OBJECT is used in a source file, the generated
// .moc is included at the end, after the class is defined.
class TestCallerWords : public QObject {
    Q_OBJECT

private slots:
    // Combines generated rows for 1 to 179 with rows written by hand. The hand-written ones cover
    // the two ends of the range, which have their own phrases, and repeat some ordinary totals
    // with the complete text.
    void turnCall_data() {
        // Values streamed into a row must follow the order of these columns and match their types
        // exactly. This is why literals further down are wrapped as qint64(0): a plain int would
        // not match a qint64 column.
        QTest::addColumn<CallLanguage>("language");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("expected");
        for (CallLanguage language : kLanguages) {
            // Leaves out 0 and 180 because their calls are not simply the capitalised number: 0 is
            // announced as no score, and 180 gets an exclamation mark. Totals that three darts
            // cannot make, such as 179, are still included, so turnCall is expected to put any
            // number in this range into words.
            for (qint64 total = 1; total < 180; ++total) {
                // The helper would turn "één" into "Één", since it raises the first letter and
                // keeps its accent. The expected call is "Eén", with no accent on the capital, so
                // the rule used for the other totals does not fit this one.
                if (language == CallLanguage::dutch && total == 1) {
                    continue; // "Eén", written out below
                }
                // The format is printf style, and %lld fits because qint64 is a long long. For
                // German and 21 the row is named "German 21" and expects "Einundzwanzig".
                QTest::addRow("%s %lld", languageName(language), total)
                    << language << total
                    << capitalised(QString::fromUtf8(wordsOf(language, total)));
            }
        }
        // These rows have the same inputs as some generated ones but distinct names. They fix the
        // exact hyphens, the "and" after the hundred and the capital letter, even if a table entry
        // or capitalised() were changed by mistake. Plain string literals are converted to QString
        // when streamed into a row.
        const CallLanguage en = CallLanguage::english;
        QTest::newRow("0") << en << qint64(0) << "No score";
        QTest::newRow("180") << en << qint64(180) << "One hundred and eighty!";
        QTest::newRow("60 as written") << en << qint64(60) << "Sixty";
        QTest::newRow("101 as written") << en << qint64(101) << "One hundred and one";
        QTest::newRow("45 as written") << en << qint64(45) << "Forty-five";
        // German expects "No Score" with a capital S, unlike the English and Dutch rows. The
        // numbers chosen show where German departs from simple joining: 21 puts the unit first and
        // shortens "eins" to "ein", 101 keeps the full "eins" at the end, and 17 drops the "en" of
        // "sieben".
        const CallLanguage de = CallLanguage::german;
        QTest::newRow("German 0") << de << qint64(0) << "No Score";
        QTest::newRow("German 180") << de << qint64(180) << "Einhundertachtzig!";
        QTest::newRow("German 21 as written") << de << qint64(21) << "Einundzwanzig";
        QTest::newRow("German 101 as written") << de << qint64(101) << "Einhunderteins";
        QTest::newRow("German 17 as written") << de << qint64(17) << "Siebzehn";
        QTest::newRow("German 131 as written") << de << qint64(131) << "Einhunderteinunddreißig";
        // The Dutch rows cover the accented capital left out of the loop, the diaeresis in 22, a
        // bare "Honderd" with no "one" before it, and 141, where the hundred, the unit and the ten
        // run together as one word.
        const CallLanguage nl = CallLanguage::dutch;
        QTest::newRow("Dutch 0") << nl << qint64(0) << "No score";
        QTest::newRow("Dutch 180") << nl << qint64(180) << "Honderdtachtig!";
        QTest::newRow("Dutch 1 as written") << nl << qint64(1) << "Eén";
        QTest::newRow("Dutch 22 as written") << nl << qint64(22) << "Tweeëntwintig";
        QTest::newRow("Dutch 100 as written") << nl << qint64(100) << "Honderd";
        QTest::newRow("Dutch 141 as written") << nl << qint64(141) << "Honderdeenenveertig";
    }
    void turnCall() {
        QFETCH(CallLanguage, language);
        QFETCH(qint64, total);
        QFETCH(QString, expected);
        // The leading :: is required. Inside the class the plain name finds this slot, which takes
        // no arguments and hides the free function, so the call would not compile. The other test
        // slots need it for the same reason.
        QCOMPARE(::turnCall(total, language), expected);
    }

    // An empty string is the expected answer whenever the remaining score cannot be finished in
    // one turn. The rows run through the whole span from 2 to 170, including the gaps within it,
    // and then try values on both sides of it.
    void requireCall_data() {
        QTest::addColumn<CallLanguage>("language");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QString>("expected");
        for (CallLanguage language : kLanguages) {
            // The name is part of the pattern and must match the one that requireCall() passes in
            // below. Number words stay in lower case because they come mid-sentence. Dutch needs a
            // placeholder rather than a prefix, since "nodig" follows the number: 101 gives "Anna,
            // je hebt honderdeen nodig".
            const QString pattern = language == CallLanguage::german  ? "Anna, du brauchst %1"
                                    : language == CallLanguage::dutch ? "Anna, je hebt %1 nodig"
                                                                      : "Anna, you require %1";
            // 2 is the lowest finish, a double 1, and 170 is the highest, two treble 20s and the
            // bull.
            for (qint64 remaining = 2; remaining <= 170; ++remaining) {
                // True when the score is not in the list of gaps. For 167 the search runs to the
                // end, so a sentence is expected; for 168 it stops at an entry, so the row expects
                // an empty string.
                const bool finishable = std::find(std::begin(kNoCheckout), std::end(kNoCheckout),
                                                  remaining) == std::end(kNoCheckout);
                QTest::addRow("%s %lld", languageName(language), remaining)
                    << language << remaining
                    << (finishable ? pattern.arg(QString::fromUtf8(wordsOf(language, remaining)))
                                   : QString());
            }
            // Covers scores outside the finishing range: a negative one, 0, 1 (too low for any
            // double), the first value above 170, and larger ones up to 501. The list holds ints,
            // but the declared loop type converts them, so the streamed value matches the qint64
            // column.
            for (qint64 beyond : {-3, 0, 1, 171, 180, 301, 501}) {
                QTest::addRow("%s, no route from %lld", languageName(language), beyond)
                    << language << beyond << QString();
            }
        }
        // Full sentences for a two-digit and a three-digit score, so that the wording around the
        // number is checked without the pattern or the word tables.
        QTest::newRow("32 as written")
            << CallLanguage::english << qint64(32) << "Anna, you require thirty-two";
        QTest::newRow("170 as written")
            << CallLanguage::english << qint64(170) << "Anna, you require one hundred and seventy";
        QTest::newRow("German 32 as written")
            << CallLanguage::german << qint64(32) << "Anna, du brauchst zweiunddreißig";
        QTest::newRow("German 170 as written")
            << CallLanguage::german << qint64(170) << "Anna, du brauchst einhundertsiebzig";
        QTest::newRow("Dutch 32 as written")
            << CallLanguage::dutch << qint64(32) << "Anna, je hebt tweeëndertig nodig";
        QTest::newRow("Dutch 101 as written")
            << CallLanguage::dutch << qint64(101) << "Anna, je hebt honderdeen nodig";
    }
    void requireCall() {
        QFETCH(CallLanguage, language);
        QFETCH(qint64, remaining);
        QFETCH(QString, expected);
        // QString treats a null and an empty string as equal, so rows expecting QString() pass
        // with either. This test does not tell the two apart.
        QCOMPARE(::requireCall(QStringLiteral("Anna"), remaining, language), expected);
    }

    // Covers the English calls. Only the call for a leg contains a number, given as an ordinal, so
    // most rows are spent on how ordinals are formed.
    void gameShotCall_data() {
        QTest::addColumn<GameShot>("shot");
        QTest::addColumn<qint64>("leg");
        QTest::addColumn<QString>("expected");
        // The legs are a selection, not a full range. They include the irregular words (first,
        // second, third, fifth, eighth, ninth, twelfth), tens where "y" becomes "ieth" (20, 30),
        // and compounds where just the last part changes: 21 is "twenty-first" and 101 is "one
        // hundred and first". 112 checks that an irregular word survives behind a hundred.
        const struct {
            qint64 leg;
            const char* ordinal;
        } legs[] = {{1, "first"},
                    {2, "second"},
                    {3, "third"},
                    {4, "fourth"},
                    {5, "fifth"},
                    {6, "sixth"},
                    {7, "seventh"},
                    {8, "eighth"},
                    {9, "ninth"},
                    {10, "tenth"},
                    {11, "eleventh"},
                    {12, "twelfth"},
                    {13, "thirteenth"},
                    {19, "nineteenth"},
                    {20, "twentieth"},
                    {21, "twenty-first"},
                    {22, "twenty-second"},
                    {23, "twenty-third"},
                    {30, "thirtieth"},
                    {45, "forty-fifth"},
                    {99, "ninety-ninth"},
                    {100, "one hundredth"},
                    {101, "one hundred and first"},
                    {112, "one hundred and twelfth"}};
        for (const auto& [leg, ordinal] : legs) {
            // QLatin1String is enough here because the English ordinals are plain ASCII. The
            // German and Dutch ones contain letters such as "ß" and "ë" and need fromUtf8 instead.
            QTest::addRow("leg %lld", leg)
                << GameShot::leg << leg
                << QStringLiteral("Game shot, and the %1 leg").arg(QLatin1String(ordinal));
        }
        // A set or the match is called whichever leg won it.
        for (qint64 leg : {1, 3, 5}) {
            // The expected text is the same for legs 1, 3 and 5, so a leg number that slipped into
            // the phrase would fail these rows. The set ends without punctuation, whereas the
            // match carries an exclamation mark.
            QTest::addRow("set in leg %lld", leg)
                << GameShot::set << leg << "Game shot, and the set";
            QTest::addRow("match in leg %lld", leg)
                << GameShot::match << leg << "Game shot, and the match!";
        }
    }
    void gameShotCall() {
        QFETCH(GameShot, shot);
        QFETCH(qint64, leg);
        QFETCH(QString, expected);
        // No language is passed, so these rows also establish that the two-argument call answers
        // in English.
        QCOMPARE(::gameShotCall(shot, leg), expected);
    }

    // Each entry of the table yields two rows, one per language, so a leg number added here needs
    // both ordinals. Set and match have a single row per language, as their phrases contain no
    // number.
    void gameShotCallGermanAndDutch_data() {
        QTest::addColumn<CallLanguage>("language");
        QTest::addColumn<GameShot>("shot");
        QTest::addColumn<qint64>("leg");
        QTest::addColumn<QString>("expected");
        // The legs sit where the endings change. From 19 to 20 German goes from "te" to "ste" and
        // Dutch from "de" to "ste". Irregular forms are listed too: "erste", "dritte", "siebte"
        // and "achte", and in Dutch "eerste", "derde" and "achtste". Above one hundred the last
        // part decides, so 101 is "einhunderterste" and "honderdeerste", and 103 is
        // "einhundertdritte" and "honderdderde".
        const struct {
            qint64 leg;
            const char* german;
            const char* dutch;
        } legs[] = {{1, "erste", "eerste"},
                    {2, "zweite", "tweede"},
                    {3, "dritte", "derde"},
                    {4, "vierte", "vierde"},
                    {7, "siebte", "zevende"},
                    {8, "achte", "achtste"},
                    {11, "elfte", "elfde"},
                    {16, "sechzehnte", "zestiende"},
                    {19, "neunzehnte", "negentiende"},
                    {20, "zwanzigste", "twintigste"},
                    {21, "einundzwanzigste", "eenentwintigste"},
                    {22, "zweiundzwanzigste", "tweeëntwintigste"},
                    {30, "dreißigste", "dertigste"},
                    {100, "einhundertste", "honderdste"},
                    {101, "einhunderterste", "honderdeerste"},
                    {103, "einhundertdritte", "honderdderde"}};
        for (const auto& [leg, german, dutch] : legs) {
            // Capitalisation differs on purpose: German writes "Shot" and "Leg" with capitals,
            // Dutch keeps both in lower case. The comparison is case-sensitive, so these
            // differences count.
            QTest::addRow("German leg %lld", leg)
                << CallLanguage::german << GameShot::leg << leg
                << QStringLiteral("Game Shot, und das %1 Leg").arg(QString::fromUtf8(german));
            QTest::addRow("Dutch leg %lld", leg)
                << CallLanguage::dutch << GameShot::leg << leg
                << QStringLiteral("Game shot, en de %1 leg").arg(QString::fromUtf8(dutch));
        }
        // For the match Dutch uses its own word, "wedstrijd", while German keeps "Match". As in
        // English, the match takes an exclamation mark and the set does not.
        QTest::newRow("German set")
            << CallLanguage::german << GameShot::set << qint64(3) << "Game Shot, und das Set";
        QTest::newRow("German match")
            << CallLanguage::german << GameShot::match << qint64(5) << "Game Shot, und das Match!";
        QTest::newRow("Dutch set")
            << CallLanguage::dutch << GameShot::set << qint64(3) << "Game shot, en de set";
        QTest::newRow("Dutch match")
            << CallLanguage::dutch << GameShot::match << qint64(5) << "Game shot, en de wedstrijd!";
    }
    void gameShotCallGermanAndDutch() {
        QFETCH(CallLanguage, language);
        QFETCH(GameShot, shot);
        QFETCH(qint64, leg);
        QFETCH(QString, expected);
        QCOMPARE(::gameShotCall(shot, leg, language), expected);
    }

    // Shows how two calls become one announcement. A turn total carries no full stop of its own,
    // so joining adds ". " after "Sixty", but just a space after "One hundred and eighty!", which
    // already ends its sentence.
    void joinCalls_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain total") << "Sixty"
                                     << "Anna, you require thirty-two"
                                     << "Sixty. Anna, you require thirty-two";
        QTest::newRow("exclaimed total") << "One hundred and eighty!"
                                         << "Ben, you require forty"
                                         << "One hundred and eighty! Ben, you require forty";
        // With one side empty, the other must come back unchanged, with no stray full stop or
        // space. This matters because requireCall gives an empty string when there is no finish to
        // announce. Two empty sides give an empty result.
        QTest::newRow("nothing after") << "No score" << QString() << "No score";
        QTest::newRow("nothing before") << QString() << "Ben, you require forty"
                                        << "Ben, you require forty";
        QTest::newRow("nothing at all") << QString() << QString() << QString();
    }
    void joinCalls() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, expected);
        QCOMPARE(::joinCalls(first, second), expected);
    }
};

// Generates a main() that runs the slots under a QCoreApplication. The tests just compare strings,
// so they need no GUI application and can run on a machine without a display.
QTEST_GUILESS_MAIN(TestCallerWords)
#include "test_caller_words.moc"
