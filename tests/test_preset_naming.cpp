/*
 * Checks how a match becomes a favourite: the name suggested for it, the fields taken over and
 * their JSON form, and the way back from stored numbers to menu choices. The first two start from
 * a GameState that setUp fills from a MatchSetUp, with a FakeViewContext passed along for
 * switching on the computer player. The mappings of targets and scores need no match and are
 * called with plain numbers. A slot ending in _data fills a table, and Qt Test then runs the slot
 * of the same name once per row.
 */
#include "models/preset_naming.h"
#include "support/fake_view_context.h"

#include <QTest>
#include <limits>
#include <optional>

// Lets the type travel through QVariant, which addColumn and QFETCH use for the "bot" column. The
// macro has to stand at global scope, ahead of the first use of the type there.
Q_DECLARE_METATYPE(std::optional<BotMode>)

namespace {

// A match set up the way the menus and the player cards would do it.
struct MatchSetUp {
    // The tests fill this struct by position in braces, so the order of the fields matters: two
    // names, score, legs, sets, bot. Both targets at 0 mean a continuous match.
    QString player1 = QStringLiteral("Player 1");
    QString player2 = QStringLiteral("Player 2");
    qint64 startingScore = 501;
    qint64 targetLegs = 0;
    qint64 targetSets = 0;
    // Empty means that two people play.
    std::optional<BotMode> bot;
};

// The bot is switched on last: by then the seat has its typed name, which the favourite must keep
// although the seat shows "BOT" afterwards. Inside the body setUp means the parameter, not this
// function.
void setUp(GameState& state, FakeViewContext& view, const MatchSetUp& setUp) {
    state.setStartingScore(setUp.startingScore, setUp.targetLegs, setUp.targetSets);
    state.setPlayerName(0, setUp.player1);
    state.setPlayerName(1, setUp.player2);
    if (setUp.bot) {
        state.toggleBot(&view, true, setUp.bot);
    }
}

} // namespace

class TestPresetNaming : public QObject {
    Q_OBJECT

private slots:
    void suggestsName_data();
    void suggestsName();
    void makesPresetFromMatch_data();
    void makesPresetFromMatch();
    void matchFormatForTargets_data();
    void matchFormatForTargets();
    void matchFormatOfEveryFixedFormat();
    void gameTypeForScore_data();
    void gameTypeForScore();
};

// The part in brackets follows the targets: sets decide if there are any, then legs, and with
// neither the starting score is named.
void TestPresetNaming::suggestsName_data() {
    QTest::addColumn<QString>("player1");
    QTest::addColumn<QString>("player2");
    QTest::addColumn<qint64>("startingScore");
    QTest::addColumn<qint64>("targetLegs");
    QTest::addColumn<qint64>("targetSets");
    QTest::addColumn<bool>("bot");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default match")
        << QStringLiteral("Player 1") << QStringLiteral("Player 2") << qint64(501) << qint64(0)
        << qint64(0) << false << QStringLiteral("Player 1 vs. Player 2 (501 Continuous)");
    QTest::newRow("first to 5 legs")
        << QStringLiteral("Ann") << QStringLiteral("Bob") << qint64(301) << qint64(5) << qint64(0)
        << false << QStringLiteral("Ann vs. Bob (First to 5 Legs)");
    // targetSets counts the sets needed to win, so 2 gives "Best of 3", from 2 * 2 - 1. The 3 legs
    // a set are not named, and "BOT" takes the place of Bob.
    QTest::newRow("best of 3 sets against the computer")
        << QStringLiteral("Ann") << QStringLiteral("Bob") << qint64(501) << qint64(3) << qint64(2)
        << true << QStringLiteral("Ann vs. BOT (Best of 3 Sets)");
    QTest::newRow("custom 4 legs")
        << QStringLiteral("Ann") << QStringLiteral("Bob") << qint64(701) << qint64(4) << qint64(0)
        << false << QStringLiteral("Ann vs. Bob (First to 4 Legs)");
    QTest::newRow("1001 continuous")
        << QStringLiteral("Ann") << QStringLiteral("Bob") << qint64(1001) << qint64(0) << qint64(0)
        << false << QStringLiteral("Ann vs. Bob (1001 Continuous)");
    // The same sum for a number of sets no menu entry has: 2 * 6 - 1 = 11.
    QTest::newRow("custom 6 sets")
        << QStringLiteral("Ann") << QStringLiteral("Bob") << qint64(101) << qint64(2) << qint64(6)
        << false << QStringLiteral("Ann vs. Bob (Best of 11 Sets)");
    // Leading blanks, quotes and brackets must come through without trimming or escaping.
    QTest::newRow("names kept as typed")
        << QStringLiteral("  Zoë \"Z\"") << QStringLiteral("O'Neil (jr)") << qint64(501)
        << qint64(7) << qint64(0) << false
        << QStringLiteral("  Zoë \"Z\" vs. O'Neil (jr) (First to 7 Legs)");
}

void TestPresetNaming::suggestsName() {
    QFETCH(QString, player1);
    QFETCH(QString, player2);
    QFETCH(qint64, startingScore);
    QFETCH(qint64, targetLegs);
    QFETCH(qint64, targetSets);
    QFETCH(bool, bot);
    QFETCH(QString, expected);

    GameState state;
    FakeViewContext view;
    // One level is enough here, since the expected name says "BOT" without the level.
    setUp(state, view,
          {player1, player2, startingScore, targetLegs, targetSets,
           bot ? std::optional<BotMode>(BotMode::intermediate) : std::nullopt});
    // Confirms that the match took the targets over, so a wrong name below is not down to the
    // set-up.
    QCOMPARE(state.targetSets(), targetSets);
    QCOMPARE(generateDefaultPresetName(state), expected);
}

// One row without a bot and one per level, so a level added to kAllBotModes is tested without a
// change here.
void TestPresetNaming::makesPresetFromMatch_data() {
    QTest::addColumn<std::optional<BotMode>>("bot");
    QTest::addColumn<QString>("expectedPlayer2Name");

    QTest::newRow("two people") << std::optional<BotMode>() << QStringLiteral("Bob");
    for (BotMode mode : kAllBotModes) {
        // Player 2 shows "BOT", but the favourite keeps the name the seat had before.
        QTest::newRow(qPrintable(textForm(mode)))
            << std::optional<BotMode>(mode) << QStringLiteral("Bob");
    }
}

void TestPresetNaming::makesPresetFromMatch() {
    QFETCH(std::optional<BotMode>, bot);
    QFETCH(QString, expectedPlayer2Name);

    GameState state;
    FakeViewContext view;
    setUp(state, view, {QStringLiteral("Ann"), QStringLiteral("Bob"), 701, 3, 2, bot});
    // The name shown must really be "BOT" in a bot match; otherwise the check of player2Name below
    // could not tell the shown name from the kept one.
    QCOMPARE(state.player2().name, bot ? QStringLiteral("BOT") : QStringLiteral("Bob"));

    const GamePreset preset = makePresetFromState(QStringLiteral("Sunday league"), state);
    QCOMPARE(preset.presetName, QStringLiteral("Sunday league"));
    QCOMPARE(preset.startingScore, qint64(701));
    QCOMPARE(preset.player1Name, QStringLiteral("Ann"));
    QCOMPARE(preset.player2Name, expectedPlayer2Name);
    QCOMPARE(preset.isBotGame, bot.has_value());
    // Compares two optionals: both empty, or both holding the same level.
    QCOMPARE(preset.botMode, bot);
    QCOMPARE(preset.targetLegs, qint64(3));
    QCOMPARE(preset.targetSets, qint64(2));

    // The stored form of the same favourite.
    const nlohmann::ordered_json json = preset.toJson();
    QCOMPARE(json.at("player2Name").get<std::string>(), expectedPlayer2Name.toStdString());
    QCOMPARE(json.at("isBotGame").get<bool>(), bot.has_value());
    if (bot) {
        QCOMPARE(QString::fromStdString(json.at("botMode").get<std::string>()), textForm(*bot));
    } else {
        // The key has to be there with null as its value: at() throws if it is left out.
        QVERIFY(json.at("botMode").is_null());
    }
}

void TestPresetNaming::matchFormatForTargets_data() {
    QTest::addColumn<qint64>("targetLegs");
    QTest::addColumn<qint64>("targetSets");
    QTest::addColumn<MatchFormatOptions>("expected");

    // For this many sets the sum 2 * n - 1 does not fit into a qint64, so the mapping must cope
    // without relying on it.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    QTest::newRow("continuous") << qint64(0) << qint64(0) << MatchFormatOptions::continuous;
    QTest::newRow("first to 5") << qint64(5) << qint64(0) << MatchFormatOptions::firstTo5Legs;
    QTest::newRow("first to 7") << qint64(7) << qint64(0) << MatchFormatOptions::firstTo7Legs;
    QTest::newRow("first to 4") << qint64(4) << qint64(0) << MatchFormatOptions::customize;
    QTest::newRow("first to 1") << qint64(1) << qint64(0) << MatchFormatOptions::customize;
    // One set to win is "best of 1", two are "best of 3", three are "best of 5"; four and more
    // have no fixed format and give customize.
    QTest::newRow("best of 1 set") << qint64(3) << qint64(1) << MatchFormatOptions::bestOf1Set;
    QTest::newRow("best of 3 sets") << qint64(3) << qint64(2) << MatchFormatOptions::bestOf3Sets;
    QTest::newRow("best of 5 sets") << qint64(3) << qint64(3) << MatchFormatOptions::bestOf5Sets;
    // With sets the legs a set play no part.
    QTest::newRow("best of 3 sets, 5 legs a set")
        << qint64(5) << qint64(2) << MatchFormatOptions::bestOf3Sets;
    QTest::newRow("best of 3 sets, no legs")
        << qint64(0) << qint64(2) << MatchFormatOptions::bestOf3Sets;
    QTest::newRow("best of 1 set, 7 legs")
        << qint64(7) << qint64(1) << MatchFormatOptions::bestOf1Set;
    QTest::newRow("best of 7 sets") << qint64(3) << qint64(4) << MatchFormatOptions::customize;
    QTest::newRow("sets at the limit") << qint64(3) << kMax << MatchFormatOptions::customize;
    QTest::newRow("legs at the limit") << kMax << qint64(0) << MatchFormatOptions::customize;
    // No menu gives negative targets; a stored favourite may still hold them.
    QTest::newRow("negative legs") << qint64(-5) << qint64(0) << MatchFormatOptions::customize;
    QTest::newRow("negative sets") << qint64(0) << qint64(-2) << MatchFormatOptions::customize;
}

void TestPresetNaming::matchFormatForTargets() {
    QFETCH(qint64, targetLegs);
    QFETCH(qint64, targetSets);
    QFETCH(MatchFormatOptions, expected);

    // The leading :: is needed: without it the name would mean the slot itself, which takes no
    // arguments.
    QCOMPARE(::matchFormatForTargets(targetLegs, targetSets), expected);
}

void TestPresetNaming::matchFormatOfEveryFixedFormat() {
    // Saving a match played in a fixed format and loading it back marks the same format.
    for (MatchFormatOptions format : kAllMatchFormats) {
        // customize has no targets of its own that could lead back to it.
        if (format == MatchFormatOptions::customize) {
            continue;
        }
        const MatchTargets targets = targetsOf(format);
        QCOMPARE(::matchFormatForTargets(targets.targetLegs, targets.targetSets), format);
    }
}

void TestPresetNaming::gameTypeForScore_data() {
    QTest::addColumn<qint64>("startingScore");
    QTest::addColumn<GameTypeOptions>("expected");

    for (GameTypeOptions type : kAllGameTypes) {
        // These rows come from the list of types, so the mapping is checked against
        // startingScoreOf for each of them.
        QTest::newRow(qPrintable(valueName(type))) << startingScoreOf(type) << type;
    }
    // A near miss is not rounded to a neighbour by some rule: scores that belong to no type give
    // game501, negative and huge ones included.
    QTest::newRow("500 falls back") << qint64(500) << GameTypeOptions::game501;
    QTest::newRow("0 falls back") << qint64(0) << GameTypeOptions::game501;
    QTest::newRow("-301 falls back") << qint64(-301) << GameTypeOptions::game501;
    QTest::newRow("largest falls back")
        << std::numeric_limits<qint64>::max() << GameTypeOptions::game501;
}

void TestPresetNaming::gameTypeForScore() {
    QFETCH(qint64, startingScore);
    QFETCH(GameTypeOptions, expected);

    const GameTypeOptions type = gameTypeForPresetScore(startingScore);
    QCOMPARE(type, expected);
    // Skipped for the fallback rows, where the score is not the type's own. For 501 the name has
    // to be "game501".
    if (startingScore == startingScoreOf(type)) {
        QCOMPARE(valueName(type), QStringLiteral("game%1").arg(startingScore));
    }
}

QTEST_GUILESS_MAIN(TestPresetNaming)
#include "test_preset_naming.moc"
