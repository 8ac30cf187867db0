/*
 * Checks how a game preset is read from JSON, refused and written back, by running tables of
 * sample texts against the parser and the writer. The reading tables start from one readable
 * entry, held both as raw key/value fields and as the matching struct; small helpers swap, drop or
 * add fields before the text is joined. Raw fields let a row hold text that a JSON library would
 * not write, such as repeated keys or 501.0. Each data function fills the rows that the test of
 * the same name then runs on, one row at a time, and the rows share no changing state.
 */
#include "models/game_preset.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

// Makes the struct known to Qt's meta-type system, so that a test table can hold it in a column
// and QFETCH can take it out again.
Q_DECLARE_METATYPE(GamePreset)

char* toString(const GamePreset& preset) {
    // QCOMPARE finds this overload by the argument's type and prints both presets as JSON when
    // they differ. QTest::toString allocates the returned characters, and the test library frees
    // them.
    return QTest::toString(preset.toJsonText());
}

namespace {

using Field = QPair<QByteArray, QByteArray>; // key, raw JSON value

// A readable entry, written field by field so that single values can be swapped for raw
// JSON tokens (501.0, 5e2) that no JSON writer would produce.
QList<Field> baseFields() {
    // The order matters: tests address these fields by position, 0 for presetName, 4 for isBotGame
    // and 5 for botMode, and one drops the first with mid(1). The values must stay equal to those
    // in basePreset().
    return {
        {"presetName", R"j("Ann vs. Bob (First to 5 Legs)")j"},
        {"startingScore", "301"},
        {"player1Name", R"("Ann")"},
        {"player2Name", R"("Bob")"},
        {"isBotGame", "false"},
        {"botMode", "null"},
        {"targetLegs", "5"},
        {"targetSets", "0"},
    };
}

// The struct that baseFields() must read as. A value changed in one has to be changed in the
// other, or nearly all the rows of readsEntry fail.
GamePreset basePreset() {
    GamePreset preset;
    preset.presetName = QStringLiteral("Ann vs. Bob (First to 5 Legs)");
    preset.startingScore = 301;
    preset.player1Name = QStringLiteral("Ann");
    preset.player2Name = QStringLiteral("Bob");
    preset.isBotGame = false;
    preset.botMode = std::nullopt;
    preset.targetLegs = 5;
    preset.targetSets = 0;
    return preset;
}

// Joins the fields in the order given and keeps repeated keys. Nothing is escaped or checked, so a
// string value must bring its own quotation marks. An empty list gives "{}".
QByteArray objectText(const QList<Field>& fields) {
    QByteArray text = "{";
    for (const Field& field : fields) {
        // A length above 1 means that a field already follows the opening brace, so the comma goes
        // between fields and not before the first.
        if (text.size() > 1) {
            text += ',';
        }
        text += '"' + field.first + "\":" + field.second;
    }
    return text + '}';
}

// Swaps the raw value of one key and leaves the others in place. A key that baseFields() lacks
// changes nothing, so a misspelt key yields the plain readable entry.
QByteArray withValue(const QByteArray& key, const QByteArray& rawValue) {
    QList<Field> fields = baseFields();
    for (Field& field : fields) {
        if (field.first == key) {
            field.second = rawValue;
        }
    }
    return objectText(fields);
}

// As with withValue(), a key that matches no field leaves the entry whole.
QByteArray withoutKey(const QByteArray& key) {
    QList<Field> fields = baseFields();
    fields.removeIf([&](const Field& field) { return field.first == key; });
    return objectText(fields);
}

// Listed in the order in which the writer must put them out; writesCompactTextInKeyOrder compares
// against this sequence. The rows for missing keys are made from it too.
const QByteArray kKeys[] = {"presetName", "startingScore", "player1Name", "player2Name",
                            "isBotGame",  "botMode",       "targetLegs",  "targetSets"};

} // namespace

// Qt Test runs the private slots and pairs each test with the slot of the same name ending in
// _data, so the two must be renamed together.
class TestGamePreset : public QObject {
    Q_OBJECT

private slots:
    void readsEntry_data();
    void readsEntry();
    void unreadableEntry_data();
    void unreadableEntry();
    void writesCompactTextInKeyOrder_data();
    void writesCompactTextInKeyOrder();
    void roundTrips_data();
    void roundTrips();
};

// Each row pairs a text with the preset it must give. Most rows change one thing about the base
// entry, so a failing row names the rule that broke.
void TestGamePreset::readsEntry_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<GamePreset>("expected");

    const GamePreset base = basePreset();
    QTest::newRow("as written") << objectText(baseFields()) << base;
    QTest::newRow("botMode missing means none") << withoutKey("botMode") << base;
    QTest::newRow("extra key ignored")
        << objectText(baseFields()
                      << Field{"throwRule", R"("ThrowRule.quorlen")"} << Field{"score", "501.5"})
        << base;
    // Keys are looked up by name, so botMode coming before isBotGame, or targetSets before all
    // others, must make no difference.
    QList<Field> reversed = baseFields();
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("any key order") << objectText(reversed) << base;
    QTest::newRow("white space around tokens")
        << QByteArray(
               " {\n\t\"presetName\" : \"Ann vs. Bob (First to 5 Legs)\" ,"
               " \"startingScore\" : 301, \"player1Name\":\"Ann\",\"player2Name\":\"Bob\","
               "\"isBotGame\":false,\"botMode\":null,\"targetLegs\":5,\"targetSets\":0 }\r\n")
        << base;

    for (BotMode mode : kAllBotModes) {
        GamePreset bot = base;
        bot.isBotGame = true;
        bot.botMode = mode;
        QList<Field> fields = baseFields();
        // Positions 4 and 5 are isBotGame and botMode in baseFields(). The level is a JSON string,
        // so the quotation marks are added here.
        fields[4].second = "true";
        fields[5].second = '"' + textForm(mode).toUtf8() + '"';
        // qPrintable points into a temporary that lives only to the end of this statement; that is
        // enough, because newRow copies the name.
        QTest::newRow(qPrintable(QStringLiteral("bot %1").arg(textForm(mode))))
            << objectText(fields) << bot;
    }

    // The reader takes what it is given; consistency of the pair is the writer's concern.
    GamePreset levelWithoutBot = base;
    levelWithoutBot.botMode = BotMode::expert;
    QTest::newRow("level without bot kept as written")
        << withValue("botMode", R"("BotMode.expert")") << levelWithoutBot;
    GamePreset botWithoutLevel = base;
    botWithoutLevel.isBotGame = true;
    QTest::newRow("bot without level kept as written")
        << withValue("isBotGame", "true") << botWithoutLevel;

    // These scores are accepted, while unreadableEntry has whole numbers such as 500 and 2001
    // refused: the score must come from a fixed set, not merely lie in a range.
    for (qint64 score : {101, 301, 501, 701, 1001}) {
        GamePreset preset = base;
        preset.startingScore = score;
        QTest::newRow(qPrintable(QStringLiteral("starting score %1").arg(score)))
            << withValue("startingScore", QByteArray::number(score)) << preset;
    }

    GamePreset limits = base;
    limits.targetLegs = std::numeric_limits<qint64>::max();
    limits.targetSets = std::numeric_limits<qint64>::min();
    // Two values change at once, which withValue() cannot do, so the first six fields are taken
    // over and the last two written anew. Appending them instead would test repeated keys as well.
    QTest::newRow("64-bit limits") << objectText({baseFields()[0],
                                                  baseFields()[1],
                                                  baseFields()[2],
                                                  baseFields()[3],
                                                  baseFields()[4],
                                                  baseFields()[5],
                                                  {"targetLegs", "9223372036854775807"},
                                                  {"targetSets", "-9223372036854775808"}})
                                   << limits;
    // The token -0 has neither fraction nor exponent, so it reads as the integer 0. Its
    // counterpart -0.0 is among the unreadable rows.
    GamePreset zero = base;
    zero.targetLegs = 0;
    QTest::newRow("minus zero is an integer") << withValue("targetLegs", "-0") << zero;

    // A key written twice counts with its last value, whatever the first one was.
    QTest::newRow("repeated key, wrong value first")
        << objectText(QList<Field>{{"startingScore", R"("501")"}, {"botMode", "[]"}} + baseFields())
        << base;
    QTest::newRow("repeated key, level then null")
        << objectText(QList<Field>{{"botMode", R"("BotMode.expert")"}} + baseFields()) << base;
    // The text holds targetLegs twice, first 5 and then 7, and 7 must win even though both are
    // valid.
    GamePreset sevenLegs = base;
    sevenLegs.targetLegs = 7;
    QTest::newRow("repeated key, second number")
        << objectText(baseFields() << Field{"targetLegs", "7"}) << sevenLegs;
    QTest::newRow("key spelt with an escape")
        << objectText(baseFields()).replace("\"presetName\"", R"("presetNam\u0065")") << base;

    // Whatever an unknown key holds is passed over, however deep, keys of an entry included.
    QTest::newRow("nested values under an unknown key")
        << objectText(QList<Field>{{"options", R"({"presetName":5,"botMode":{"a":[1,{"b":[]}]},)"
                                               R"("startingScore":"x"})"},
                                   {"history", R"([[301,{"isBotGame":"no"}],[]])"}} +
                      baseFields())
        << base;
    // A reader that called itself once for each level could run out of stack here. Standing first,
    // the deep value must be passed over before the entry's own keys are reached.
    QTest::newRow("100,000 lists deep under an unknown key, before the entry's keys")
        << objectText(QList<Field>{{"deep", QByteArray(100000, '[') + QByteArray(100000, ']')}} +
                      baseFields())
        << base;
}

// Runs each row through both overloads, raw UTF-8 bytes and QString, which must agree.
void TestGamePreset::readsEntry() {
    QFETCH(QByteArray, json);
    QFETCH(GamePreset, expected);

    const std::optional<GamePreset> fromBytes = GamePreset::fromJsonText(json);
    // QVERIFY2 leaves the function on failure, so the optional is not dereferenced below when it
    // is empty.
    QVERIFY2(fromBytes.has_value(), json.constData());
    QCOMPARE(*fromBytes, expected);

    const std::optional<GamePreset> fromText = GamePreset::fromJsonText(QString::fromUtf8(json));
    QVERIFY(fromText.has_value());
    QCOMPARE(*fromText, expected);
}

// Each row must be refused as a whole: the reader gives no preset at all instead of filling in
// defaults for the parts it cannot use.
void TestGamePreset::unreadableEntry_data() {
    QTest::addColumn<QByteArray>("json");

    for (const QByteArray& key : kKeys) {
        // botMode is left out because an entry without it is readable and means no bot level, as a
        // row of readsEntry shows.
        if (key != "botMode") {
            QTest::newRow("missing " + key) << withoutKey(key);
        }
    }
    // Keys are case-sensitive, so PresetName counts as an unknown key and presetName as missing.
    QList<Field> renamed = baseFields();
    renamed[0].first = "PresetName";
    QTest::newRow("key in other case") << objectText(renamed);

    QTest::newRow("presetName number") << withValue("presetName", "5");
    QTest::newRow("presetName null") << withValue("presetName", "null");
    QTest::newRow("player1Name array") << withValue("player1Name", R"(["Ann"])");
    QTest::newRow("player2Name object") << withValue("player2Name", R"({"name":"Bob"})");
    QTest::newRow("startingScore as text") << withValue("startingScore", R"("301")");
    QTest::newRow("startingScore null") << withValue("startingScore", "null");
    QTest::newRow("isBotGame as number") << withValue("isBotGame", "0");
    QTest::newRow("isBotGame as text") << withValue("isBotGame", R"("false")");
    QTest::newRow("targetLegs boolean") << withValue("targetLegs", "true");
    QTest::newRow("targetSets as text") << withValue("targetSets", R"("0")");

    // The spelling decides, not the value: 501.0, 501e0 and 5.01E2 all equal the accepted score
    // 501, yet a fraction or an exponent makes the token unreadable as an integer.
    QTest::newRow("startingScore 501.0") << withValue("startingScore", "501.0");
    QTest::newRow("startingScore 5e2") << withValue("startingScore", "5e2");
    QTest::newRow("startingScore 501e0") << withValue("startingScore", "501e0");
    QTest::newRow("startingScore 5.01E2") << withValue("startingScore", "5.01E2");
    QTest::newRow("targetLegs 5.0") << withValue("targetLegs", "5.0");
    QTest::newRow("targetSets -0.0") << withValue("targetSets", "-0.0");

    QTest::newRow("startingScore 500") << withValue("startingScore", "500");
    QTest::newRow("startingScore 0") << withValue("startingScore", "0");
    QTest::newRow("startingScore -501") << withValue("startingScore", "-501");
    QTest::newRow("startingScore 2001") << withValue("startingScore", "2001");

    // Numbers just past the 64-bit limits must be refused, not wrapped or clamped. Wrapped to 64
    // bits, 2^64 would become 0, a value targetLegs may hold, and -2^63-1 would become the largest
    // positive number.
    QTest::newRow("targetLegs 2^63") << withValue("targetLegs", "9223372036854775808");
    QTest::newRow("targetLegs 2^64") << withValue("targetLegs", "18446744073709551616");
    QTest::newRow("targetSets -2^63-1") << withValue("targetSets", "-9223372036854775809");
    QTest::newRow("startingScore beyond 64 bits")
        << withValue("startingScore", "18446744073709551617");
    QTest::newRow("targetLegs overflowing number") << withValue("targetLegs", "1e400");
    QTest::newRow("targetSets 2^64-1") << withValue("targetSets", "18446744073709551615");

    // A level must match its whole text exactly, prefix and case included. Only null or a missing
    // key stands for none; an empty string does not.
    QTest::newRow("botMode without prefix") << withValue("botMode", R"("expert")");
    QTest::newRow("botMode other case") << withValue("botMode", R"("BotMode.Expert")");
    QTest::newRow("botMode trailing space") << withValue("botMode", R"("BotMode.expert ")");
    QTest::newRow("botMode prefix only") << withValue("botMode", R"("BotMode.")");
    QTest::newRow("botMode empty") << withValue("botMode", R"("")");
    QTest::newRow("botMode unknown level") << withValue("botMode", R"("BotMode.master")");
    QTest::newRow("botMode index") << withValue("botMode", "3");
    QTest::newRow("botMode boolean") << withValue("botMode", "false");
    QTest::newRow("botMode object") << withValue("botMode", R"({"level":"expert"})");

    QTest::newRow("empty text") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("Ann vs. Bob");
    // chopped(1) takes off the closing brace. The next row does the same and then adds a comma and
    // a new brace.
    QTest::newRow("cut short") << objectText(baseFields()).chopped(1);
    QTest::newRow("trailing comma") << objectText(baseFields()).chopped(1) + ",}";
    QTest::newRow("text after the object") << objectText(baseFields()) + " {}";
    QTest::newRow("two objects") << objectText(baseFields()) + objectText(baseFields());
    QTest::newRow("comment") << "/* saved */" + objectText(baseFields());
    QTest::newRow("single quotes") << objectText(baseFields()).replace('"', '\'');
    // The byte 0xFF never occurs in UTF-8. This row matters for the byte overload, since turning
    // it into a QString replaces the bad byte.
    QTest::newRow("bad UTF-8 in a name") << withValue("player1Name", "\"Ann\xff\"");
    QTest::newRow("lone surrogate escape") << withValue("player1Name", R"("\ud83c")");
    QTest::newRow("raw control character") << withValue("player1Name", "\"A\nn\"");

    QTest::newRow("array") << QByteArray("[]");
    QTest::newRow("array holding the entry") << "[" + objectText(baseFields()) + "]";
    QTest::newRow("string") << QByteArray(R"("Ann vs. Bob")");
    QTest::newRow("number") << QByteArray("501");
    QTest::newRow("null") << QByteArray("null");
    QTest::newRow("empty object") << QByteArray("{}");

    // The mirror of the repeated keys in readsEntry: here the valid value comes first, and the
    // wrong one after it must still sink the entry.
    QTest::newRow("repeated key, wrong value last")
        << objectText(baseFields() << Field{"startingScore", "501.0"});
    QTest::newRow("repeated key, unknown level last")
        << objectText(baseFields() << Field{"botMode", R"("BotMode.master")"});
    QTest::newRow("repeated key, null name last")
        << objectText(baseFields() << Field{"player2Name", "null"});
    // The escape decodes to a NUL character after the name. A comparison that stopped at the NUL
    // would wrongly take this for presetName.
    QTest::newRow("key with a NUL after its name")
        << objectText(baseFields()).replace("\"presetName\"", R"("presetName\u0000")");
    // mid(1) drops presetName from the outer object, leaving it only inside the value of an
    // unknown key, where it must not count.
    QTest::newRow("entry's key only under an unknown key")
        << objectText(QList<Field>{{"saved", R"({"presetName":"Ann vs. Bob"})"}} +
                      QList<Field>(baseFields().mid(1)));
    QTest::newRow("entry's keys only in a list under an unknown key")
        << objectText({{"saved", "[" + objectText(baseFields()) + "]"}});
    QTest::newRow("name 100,000 lists deep")
        << withValue("presetName", QByteArray(100000, '[') + QByteArray(100000, ']'));
    // The lists are still open when the comma of the next field arrives, so the text is malformed
    // at full depth. It must be refused without the depth exhausting the stack.
    QTest::newRow("100,000 lists deep, never closed")
        << objectText(QList<Field>{{"deep", QByteArray(100000, '[')}} + baseFields());
}

void TestGamePreset::unreadableEntry() {
    QFETCH(QByteArray, json);

    QVERIFY(!GamePreset::fromJsonText(json).has_value());
    // Bytes that are not UTF-8 cannot reach the reader as text unchanged.
    const QString text = QString::fromUtf8(json);
    // For the row with 0xFF, fromUtf8 puts U+FFFD in its place, which makes a valid name and a
    // readable entry. The bytes then differ from the original and the text check is skipped.
    if (text.toUtf8() == json) {
        QVERIFY(!GamePreset::fromJsonText(text).has_value());
    }
}

// The expected texts are spelt out by hand, so that a mistake shared by the writer and the reader,
// which a round trip would hide, shows up here.
void TestGamePreset::writesCompactTextInKeyOrder_data() {
    QTest::addColumn<GamePreset>("preset");
    QTest::addColumn<QByteArray>("expected");

    GamePreset continuous = basePreset();
    continuous.presetName = QStringLiteral("Player 1 vs. Player 2 (501 Continuous)");
    continuous.startingScore = 501;
    continuous.player1Name = QStringLiteral("Player 1");
    continuous.player2Name = QStringLiteral("Player 2");
    continuous.targetLegs = 0;
    QTest::newRow("no bot, continuous")
        << continuous
        << QByteArray(R"j({"presetName":"Player 1 vs. Player 2 (501 Continuous)",)j"
                      R"("startingScore":501,"player1Name":"Player 1","player2Name":"Player 2",)"
                      R"("isBotGame":false,"botMode":null,"targetLegs":0,"targetSets":0})");

    GamePreset bot = basePreset();
    bot.presetName = QStringLiteral("Ann vs. BOT (Best of 3 Sets)");
    bot.startingScore = 501;
    bot.isBotGame = true;
    bot.botMode = BotMode::expert;
    bot.targetLegs = 3;
    bot.targetSets = 2;
    QTest::newRow("bot, best of three sets")
        << bot
        << QByteArray(R"j({"presetName":"Ann vs. BOT (Best of 3 Sets)","startingScore":501,)j"
                      R"("player1Name":"Ann","player2Name":"Bob","isBotGame":true,)"
                      R"("botMode":"BotMode.expert","targetLegs":3,"targetSets":2})");

    // Quotation marks, backslashes and tabs need escapes, whereas the slash and letters outside
    // ASCII must stay as they are. The expected bytes use ordinary literals for the names, because
    // \x is not decoded in a raw string.
    GamePreset escaped = basePreset();
    escaped.presetName = QStringLiteral("Say \"hi\" \\ o/\tnow");
    escaped.player1Name = QStringLiteral("Zoë");
    escaped.player2Name = QString::fromUtf8("\xe5\xa4\xaa\xe9\x83\x8e \xf0\x9f\x8e\xaf");
    QTest::newRow("escapes only what JSON requires")
        << escaped
        << QByteArray(R"({"presetName":"Say \"hi\" \\ o/\tnow","startingScore":301,)"
                      "\"player1Name\":\"Zo\xc3\xab\","
                      "\"player2Name\":\"\xe5\xa4\xaa\xe9\x83\x8e \xf0\x9f\x8e\xaf\","
                      R"("isBotGame":false,"botMode":null,"targetLegs":5,"targetSets":0})");
}

void TestGamePreset::writesCompactTextInKeyOrder() {
    QFETCH(GamePreset, preset);
    QFETCH(QByteArray, expected);

    QCOMPARE(preset.toJsonText().toUtf8(), expected);

    // ordered_json keeps keys in the order of insertion, while the library's default type sorts
    // them by name. The object is checked apart from the text above.
    const nlohmann::ordered_json json = preset.toJson();
    QList<QByteArray> keys;
    for (const auto& item : json.items()) {
        keys.append(QByteArray::fromStdString(item.key()));
    }
    QCOMPARE(keys, QList<QByteArray>(std::begin(kKeys), std::end(kKeys)));
    // The key is written even when there is no bot level, with null as its value; at() would throw
    // if it were left out.
    QCOMPARE(json.at("botMode").is_null(), !preset.botMode.has_value());
}

void TestGamePreset::roundTrips_data() {
    QTest::addColumn<GamePreset>("preset");

    QTest::newRow("plain") << basePreset();

    GamePreset quotes = basePreset();
    quotes.presetName = QStringLiteral("\"Quoted\" 'names'");
    quotes.player1Name = QStringLiteral("\"The Power\"");
    QTest::newRow("quotation marks") << quotes;

    GamePreset backslashes = basePreset();
    backslashes.presetName = QStringLiteral("C:\\darts\\\\ \\u0041 \\");
    backslashes.player2Name = QStringLiteral("\\\"");
    QTest::newRow("backslashes") << backslashes;

    GamePreset unicode = basePreset();
    unicode.presetName =
        QString::fromUtf8("Jos\xc3\xa9 vs. \xd0\x90\xd0\xbd\xd1\x8f \xf0\x9f\x8e\xaf");
    unicode.player1Name = QString::fromUtf8("Jos\xc3\xa9");
    unicode.player2Name = QString::fromUtf8("\xd0\x90\xd0\xbd\xd1\x8f");
    QTest::newRow("letters outside ASCII") << unicode;

    // The NUL is joined on separately and text follows it, so a step that treats the name as a C
    // string would lose "end".
    GamePreset control = basePreset();
    control.presetName = QStringLiteral("line\nbreak\r\x01") + QChar(0) + QStringLiteral("end");
    QTest::newRow("control characters") << control;

    for (BotMode mode : kAllBotModes) {
        GamePreset bot = basePreset();
        bot.isBotGame = true;
        bot.botMode = mode;
        bot.player2Name = QStringLiteral("Bob");
        bot.targetLegs = 3;
        bot.targetSets = 3;
        QTest::newRow(qPrintable(QStringLiteral("bot %1").arg(textForm(mode)))) << bot;
    }

    // clear() leaves null strings while the reader may give empty ones; QString compares the two
    // as equal.
    GamePreset empty = basePreset();
    empty.player1Name.clear();
    empty.player2Name.clear();
    QTest::newRow("empty player names") << empty;
}

void TestGamePreset::roundTrips() {
    QFETCH(GamePreset, preset);

    const QString text = preset.toJsonText();
    const std::optional<GamePreset> fromText = GamePreset::fromJsonText(text);
    QVERIFY2(fromText.has_value(), qPrintable(text));
    QCOMPARE(*fromText, preset);
    // Writing the result again must give the same text, so saving an entry that was just loaded
    // does not alter it.
    QCOMPARE(fromText->toJsonText(), text);

    // Takes the object straight from toJson() to fromJson() without going through text, so a fault
    // there is not mistaken for one in parsing or escaping.
    const std::optional<GamePreset> fromJson = GamePreset::fromJson(preset.toJson());
    QVERIFY(fromJson.has_value());
    QCOMPARE(*fromJson, preset);
}

// Builds a main() without an application object, which these tests do not need. The moc include
// below is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestGamePreset)
#include "test_game_preset.moc"
