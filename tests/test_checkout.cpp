/*
 * Reads every route that getCheckout gives back into points and checks it by arithmetic, so the
 * expected values need no second table. The sweeps run over scores below, inside and above the
 * finishable range and also hold isNoCheckoutTotal to the same list of impossible totals. Literal
 * routes then pin the choices that a correct sum alone leaves open. No test keeps state for
 * another.
 */
#include "models/checkout.h"

#include <QRegularExpression>
#include <QTest>
#include <optional>

namespace {

// Points of one segment in route notation: T20, D16, Bull or a plain single 1-20.
std::optional<int> segmentPoints(const QString& segment) {
    // The anchors make the whole segment count, so 0, 21, T25 or a stray space give no points. The
    // ring is optional and its capture is empty for a plain single.
    static const QRegularExpression pattern(QStringLiteral("^(T|D)?([1-9]|1[0-9]|20)$"));
    // Bull carries no number for the pattern to capture, so it is settled first.
    if (segment == QLatin1String("Bull")) {
        return 50;
    }
    const QRegularExpressionMatch match = pattern.match(segment);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int number = match.captured(2).toInt();
    const QString ring = match.captured(1);
    // T20 gives 3 * 20 = 60, D16 gives 2 * 16 = 32 and a plain 10 stays 10.
    return ring == QLatin1String("T")   ? 3 * number
           : ring == QLatin1String("D") ? 2 * number
                                        : number;
}

// Looks at the first letter alone, which is enough because the caller has already passed each
// segment through segmentPoints.
bool isDoubleOrBull(const QString& segment) {
    return segment == QLatin1String("Bull") || segment.startsWith(QLatin1Char('D'));
}

// Must stay in step with the count of 162 entries below.
const qint64 kNoCheckout[] = {159, 162, 163, 165, 166, 168, 169};

} // namespace

class TestCheckout : public QObject {
    Q_OBJECT

private slots:
    void everyRouteAddsUpAndEndsOnADouble() {
        int entries = 0;
        // Starts below zero and ends far above 170, so a route for a score that can't be finished
        // would upset the final count.
        for (qint64 score = -5; score <= 1100; ++score) {
            const QString route = getCheckout(score);
            if (route.isEmpty()) {
                continue;
            }
            ++entries;
            const QStringList segments = route.split(QLatin1Char('-'));
            QVERIFY2(segments.size() >= 1 && segments.size() <= 3, qPrintable(route));
            int sum = 0;
            for (const QString& segment : segments) {
                const std::optional<int> points = segmentPoints(segment);
                // Returns from the test on a malformed segment, before the empty optional is
                // dereferenced.
                QVERIFY2(points.has_value(), qPrintable(route));
                sum += *points;
            }
            QVERIFY2(sum == score, qPrintable(QStringLiteral("%1: %2").arg(score).arg(route)));
            QVERIFY2(isDoubleOrBull(segments.constLast()), qPrintable(route));
            QVERIFY2(!route.contains(QLatin1Char(' ')), qPrintable(route));
        }
        // 2 to 170 are 169 scores; less the seven without a checkout, 162 remain.
        QCOMPARE(entries, 162);
    }

    void routeShownExactlyForFinishableScores() {
        for (qint64 score = -3; score <= 1001; ++score) {
            bool noCheckout = false;
            for (qint64 total : kNoCheckout) {
                noCheckout = noCheckout || total == score;
            }
            QCOMPARE(isNoCheckoutTotal(score), noCheckout);
            const bool finishable = score >= 2 && score <= 170 && !noCheckout;
            // Passes when exactly one side is true: for 1 the route is empty and finishable is
            // false, for 40 the reverse.
            QVERIFY2(getCheckout(score).isEmpty() != finishable,
                     qPrintable(QString::number(score)));
        }
    }

    void threeDartRoutesFor125And135_data() {
        QTest::addColumn<qint64>("score");
        QTest::newRow("125") << qint64{125};
        QTest::newRow("135") << qint64{135};
    }
    void threeDartRoutesFor125And135() {
        QFETCH(qint64, score);
        QCOMPARE(getCheckout(score).split(QLatin1Char('-')).size(), 3);
    }

    void knownRoutes_data() {
        QTest::addColumn<qint64>("score");
        QTest::addColumn<QString>("route");
        QTest::newRow("170") << qint64{170} << "T20-T20-Bull";
        QTest::newRow("167") << qint64{167} << "T20-T19-Bull";
        QTest::newRow("160") << qint64{160} << "T20-T20-D20";
        QTest::newRow("101") << qint64{101} << "T17-10-D20";
        QTest::newRow("100") << qint64{100} << "T20-D20";
        // A sum and a final double would also allow Bull here, so this row fixes the choice.
        QTest::newRow("50 is not Bull") << qint64{50} << "10-D20";
        QTest::newRow("41") << qint64{41} << "1-D20";
        QTest::newRow("40") << qint64{40} << "D20";
        QTest::newRow("3") << qint64{3} << "1-D1";
        QTest::newRow("2") << qint64{2} << "D1";
    }
    void knownRoutes() {
        QFETCH(qint64, score);
        QFETCH(QString, route);
        QCOMPARE(getCheckout(score), route);
    }

    void lowScoresUseOneDoubleOrSingleAndDouble() {
        for (qint64 score = 2; score <= 40; ++score) {
            const QStringList segments = getCheckout(score).split(QLatin1Char('-'));
            // 40 must be D20 alone, while 39 needs a plain single before its double.
            if (score % 2 == 0) {
                QCOMPARE(segments, QStringList{QStringLiteral("D%1").arg(score / 2)});
            } else {
                QCOMPARE(segments.size(), 2);
                QVERIFY(!segments.first().startsWith(QLatin1Char('T')) &&
                        !segments.first().startsWith(QLatin1Char('D')));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCheckout)
#include "test_checkout.moc"
