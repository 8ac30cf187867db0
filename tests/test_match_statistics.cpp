#include "models/game_state.h"
#include "models/match_statistics.h"
#include "support/scripted_match.h"

#include <QObject>
#include <QtTest>

Q_DECLARE_METATYPE(QList<TurnRecord>)

namespace {

TurnRecord turn(qint64 total, qint64 leg = 0, bool bust = false, bool wonLeg = false) {
    return TurnRecord{total, bust, wonLeg, leg, false};
}

TurnRecord bust(qint64 total, qint64 leg = 0) {
    return turn(total, leg, true);
}
TurnRecord finish(qint64 total, qint64 leg = 0) {
    return turn(total, leg, false, true);
}

QStringList column(const QList<StatisticsRow>& rows, int player) {
    QStringList values;
    for (const StatisticsRow& row : rows) {
        values << (player == 0 ? row.player1 : row.player2);
    }
    return values;
}

} // namespace

class TestMatchStatistics : public QObject {
    Q_OBJECT
private slots:
    void bands_data();
    void bands();
    void highestScoreAndFinish_data();
    void highestScoreAndFinish();
    void averages_data();
    void averages();
    void averageText_data();
    void averageText();

    void scriptedMatches_data();
    void scriptedMatches();
};

void TestMatchStatistics::bands_data() {
    QTest::addColumn<QList<TurnRecord>>("turns");
    QTest::addColumn<qint64>("count180");
    QTest::addColumn<qint64>("count140");
    QTest::addColumn<qint64>("count100");

    using L = QList<TurnRecord>;
    QTest::newRow("none") << L{} << 0LL << 0LL << 0LL;
    QTest::newRow("99") << L{turn(99)} << 0LL << 0LL << 0LL;
    QTest::newRow("100") << L{turn(100)} << 0LL << 0LL << 1LL;
    QTest::newRow("139") << L{turn(139)} << 0LL << 0LL << 1LL;
    QTest::newRow("140") << L{turn(140)} << 0LL << 1LL << 0LL;
    QTest::newRow("179") << L{turn(179)} << 0LL << 1LL << 0LL;
    QTest::newRow("180") << L{turn(180)} << 1LL << 0LL << 0LL;
    QTest::newRow("busts count in no band")
        << L{bust(180), bust(140), bust(100)} << 0LL << 0LL << 0LL;
    QTest::newRow("finishes count")
        << L{finish(100), finish(140, 1), finish(170, 2)} << 0LL << 2LL << 1LL;
    QTest::newRow("across legs") << L{turn(180),      turn(100),    turn(180, 1), turn(140, 2),
                                      finish(160, 2), turn(120, 3), turn(60, 3)}
                                 << 2LL << 2LL << 2LL;
}

void TestMatchStatistics::bands() {
    QFETCH(QList<TurnRecord>, turns);
    QFETCH(qint64, count180);
    QFETCH(qint64, count140);
    QFETCH(qint64, count100);
    const MatchStatistics stats = computeMatchStatistics(turns);
    QCOMPARE(stats.count180, count180);
    QCOMPARE(stats.count140Plus, count140);
    QCOMPARE(stats.count100Plus, count100);
}

void TestMatchStatistics::highestScoreAndFinish_data() {
    QTest::addColumn<QList<TurnRecord>>("turns");
    QTest::addColumn<QString>("highestScore");
    QTest::addColumn<QString>("highestFinish");

    using L = QList<TurnRecord>;
    QTest::newRow("no turn") << L{} << "N/A"
                             << "N/A";
    QTest::newRow("only busts") << L{bust(180), bust(60)} << "N/A"
                                << "N/A";
    QTest::newRow("a turn of 0 stood") << L{turn(0)} << "0"
                                       << "N/A";
    QTest::newRow("bust above the best") << L{turn(60), bust(177), turn(45)} << "60"
                                         << "N/A";
    QTest::newRow("best of the match, not the last leg")
        << L{turn(140), finish(40), turn(100, 1), finish(121, 1), turn(26, 2)} << "140"
        << "121";
    QTest::newRow("a finish is the highest score") << L{turn(60), finish(170)} << "170"
                                                   << "170";
}

void TestMatchStatistics::highestScoreAndFinish() {
    QFETCH(QList<TurnRecord>, turns);
    QFETCH(QString, highestScore);
    QFETCH(QString, highestFinish);
    const MatchStatistics stats = computeMatchStatistics(turns);
    QCOMPARE(formatScoreOrNotAvailable(stats.highestScore), highestScore);
    QCOMPARE(formatScoreOrNotAvailable(stats.highestFinish), highestFinish);
}

void TestMatchStatistics::averages_data() {
    QTest::addColumn<QList<TurnRecord>>("turns");
    QTest::addColumn<QString>("matchAverage");
    QTest::addColumn<QString>("firstNine");

    using L = QList<TurnRecord>;
    QTest::newRow("no turn") << L{} << "0.00"
                             << "N/A";
    QTest::newRow("one bust") << L{bust(100)} << "0.00"
                              << "0.00";
    QTest::newRow("60, 100 and a bust") << L{turn(60), turn(100), bust(80)} << "53.33"
                                        << "53.33";
    QTest::newRow("fourth turn of a leg is not in the first nine")
        << L{turn(60), turn(60), turn(60), turn(180)} << "90.00"
        << "60.00";
    QTest::newRow("first three of every leg, short legs whole")
        << L{turn(100),     turn(100),  turn(100),   turn(26),    finish(74), turn(140, 1),
             finish(41, 1), turn(0, 2), bust(60, 2), turn(30, 2), turn(99, 2)}
        // match: 100×3 + 26 + 74 + 140 + 41 + 0 + 0 + 30 + 99 = 710 over 11 turns;
        // first nine: 300 + 181 + 30 = 511 over 8 turns
        << "64.55"
        << "63.88";
}

void TestMatchStatistics::averages() {
    QFETCH(QList<TurnRecord>, turns);
    QFETCH(QString, matchAverage);
    QFETCH(QString, firstNine);
    const MatchStatistics stats = computeMatchStatistics(turns);
    QCOMPARE(formatAverage(stats.matchAverage), matchAverage);
    QCOMPARE(formatAverageOrNotAvailable(stats.firstNineAverage), firstNine);
}

void TestMatchStatistics::averageText_data() {
    QTest::addColumn<qint64>("points");
    QTest::addColumn<qint64>("turns");
    QTest::addColumn<QString>("text");

    // Averages as the engine computes them: points over darts, times 3.
    QTest::newRow("zero") << 0LL << 1LL << "0.00";
    QTest::newRow("a third down") << 160LL << 3LL << "53.33";
    QTest::newRow("two thirds up") << 173LL << 3LL << "57.67";
    QTest::newRow("one 180") << 180LL << 1LL << "180.00";
    QTest::newRow("tie 1.005 up") << 201LL << 200LL << "1.01";
    QTest::newRow("tie 2.675 up") << 107LL << 40LL << "2.68";
    QTest::newRow("tie 0.125 up") << 1LL << 8LL << "0.13";
    QTest::newRow("tie 26.665 up") << 5333LL << 200LL << "26.67";
    QTest::newRow("tie 99.995 carries") << 19999LL << 200LL << "100.00";
    QTest::newRow("just below a tie") << 200999LL << 200000LL << "1.00";
    QTest::newRow("just above a tie") << 201001LL << 200000LL << "1.01";
}

void TestMatchStatistics::averageText() {
    QFETCH(qint64, points);
    QFETCH(qint64, turns);
    QFETCH(QString, text);
    const double average = static_cast<double>(points) / static_cast<double>(turns * 3) * 3.0;
    QCOMPARE(formatAverage(average), text);
}

// Whole matches played through the engine (steps as playScript reads them). The two columns
// list each player's values in row order: Game Average, Match Average, Highest Score,
// Highest Finish, 180s, 140+, 100+, First 9 Avg.
void TestMatchStatistics::scriptedMatches_data() {
    QTest::addColumn<qint64>("startingScore");
    QTest::addColumn<qint64>("targetLegs");
    QTest::addColumn<qint64>("targetSets");
    QTest::addColumn<double>("botDraw");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("player1");
    QTest::addColumn<QStringList>("player2");

    const QStringList nothing{"0.00", "0.00", "N/A", "N/A", "0", "0", "0", "N/A"};

    QTest::newRow("fresh match") << 501LL << 0LL << 0LL << 0.5 << "" << nothing << nothing;

    QTest::newRow("only player 1 has thrown")
        << 501LL << 0LL << 0LL << 0.5 << "45"
        << QStringList{"45.00", "45.00", "45", "N/A", "0", "0", "0", "45.00"} << nothing;

    // 99, 139, 179, 0 against 100, 140, 180, 60: every band edge once.
    QTest::newRow("band edges") << 501LL << 0LL << 0LL << 0.5 << "99 100 139 140 179 180 0 60"
                                << QStringList{"104.25", "104.25", "179", "N/A",
                                               "0",      "1",      "1",   "139.00"}
                                << QStringList{"120.00", "120.00", "180", "N/A",
                                               "1",      "1",      "1",   "140.00"};

    // The 180 and the 140 are taken back before anyone throws again.
    QTest::newRow("undone 180 and 140")
        << 501LL << 0LL << 0LL << 0.5 << "180 u 100 140 u 139"
        << QStringList{"100.00", "100.00", "100", "N/A", "0", "0", "1", "100.00"}
        << QStringList{"139.00", "139.00", "139", "N/A", "0", "0", "1", "139.00"};

    // 301: player 1 leaves 180 and busts a 180 on it (no finish above 170), scores 170 and
    // busts a 9 on 10 (would leave 1); player 2 scores a 180 and busts 100 on 61.
    QTest::newRow("busts") << 301LL << 0LL << 0LL << 0.5 << "121 60 180 180 170 100 9"
                           << QStringList{"72.75", "72.75", "170", "N/A", "0", "1", "1", "97.00"}
                           << QStringList{"80.00", "80.00", "180", "N/A", "1", "0", "0", "80.00"};

    // 301, continuous: player 1 takes five turns to win the first leg; the undo at the start
    // of the second leg finds nothing to take back and keeps the first leg's turns.
    QTest::newRow("two legs, first nine per leg")
        << 301LL << 0LL << 0LL << 0.5 << "60 10 60 10 60 10 60 10 61 u 100 45"
        << QStringList{"45.00", "57.67", "61", "61", "0", "0", "0", "56.25"}
        << QStringList{"100.00", "28.00", "100", "N/A", "0", "0", "1", "32.50"};

    // 101, two legs a set, two sets to win, alternate starts:
    //   leg 1 (p1 starts): p1 101 out
    //   leg 2 (p2): p2 60, p1 100 bust (leaves 1), p2 41 out
    //   leg 3 (p1): p1 50, p2 101 out: set to p2
    //   leg 4 (p2): p2 99, p1 20, p2 2 out
    //   leg 5 (p1): p1 81, p2 100 bust, p1 20 out
    //   leg 6 (p2): p2 60, p1 3, p2 41 out: set and match to p2; the last 60 is ignored
    QTest::newRow("sets and legs to a won match")
        << 101LL << 2LL << 2LL << 0.5 << "101 60 100 41 50 101 99 20 2 81 100 20 60 3 41 60"
        << QStringList{"3.00", "39.29", "101", "101", "0", "0", "1", "39.29"}
        << QStringList{"50.50", "50.50", "101", "101", "0", "0", "1", "50.50"};

    // A beginner drawing 0.5 never checks out and scores 47 a turn. Undo against the
    // computer takes back the whole exchange: player 1's 180 and the computer's 47.
    QTest::newRow("computer, undone 180")
        << 501LL << 0LL << 0LL << 0.5 << "bot 180 u 140 100"
        << QStringList{"120.00", "120.00", "140", "N/A", "0", "1", "1", "120.00"}
        << QStringList{"47.00", "47.00", "47", "N/A", "0", "0", "0", "47.00"};

    // 101 and a beginner drawing 0.1: it takes every finish. It wins each leg in one turn,
    // starting every other leg itself; the leg in play has no turn yet.
    QTest::newRow("computer wins legs")
        << 101LL << 0LL << 0LL << 0.1 << "bot 60 50"
        << QStringList{"0.00", "55.00", "60", "N/A", "0", "0", "0", "55.00"}
        << QStringList{"0.00", "101.00", "101", "101", "0", "0", "4", "101.00"};

    QTest::newRow("a new match starts afresh")
        << 501LL << 0LL << 0LL << 0.5 << "180 140 rematch 45"
        << QStringList{"45.00", "45.00", "45", "N/A", "0", "0", "0", "45.00"} << nothing;
}

void TestMatchStatistics::scriptedMatches() {
    QFETCH(qint64, startingScore);
    QFETCH(qint64, targetLegs);
    QFETCH(qint64, targetSets);
    QFETCH(double, botDraw);
    QFETCH(QString, script);
    QFETCH(QStringList, player1);
    QFETCH(QStringList, player2);

    GameState state;
    FakeViewContext context;
    prepareQuickMatch(state, context, botDraw);
    state.setStartingScore(startingScore, targetLegs, targetSets);
    playScript(state, context, script);
    if (QTest::currentTestFailed()) {
        return;
    }

    const QList<StatisticsRow> rows = statisticsRows(state);
    QStringList labels;
    for (const StatisticsRow& row : rows) {
        labels << row.label;
    }
    QCOMPARE(labels, (QStringList{"Game Average", "Match Average", "Highest Score",
                                  "Highest Finish", "180s", "140+", "100+", "First 9 Avg"}));
    QCOMPARE(column(rows, 0), player1);
    QCOMPARE(column(rows, 1), player2);
}

QTEST_GUILESS_MAIN(TestMatchStatistics)
#include "test_match_statistics.moc"
