// What the caller says: every total of a turn, every score a player can be told they
// require, and each kind of game shot, against the phrases written out.

#include "models/caller_words.h"

#include <QTest>
#include <algorithm>
#include <array>

Q_DECLARE_METATYPE(GameShot)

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

QString capitalised(QString text) {
    text[0] = text[0].toUpper();
    return text;
}

const qint64 kNoCheckout[] = {159, 162, 163, 165, 166, 168, 169};

} // namespace

class TestCallerWords : public QObject {
    Q_OBJECT

private slots:
    void turnCall_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << qint64(0) << "No score";
        for (qint64 total = 1; total < 180; ++total) {
            QTest::addRow("%lld", total) << total << capitalised(QLatin1String(kWords[total]));
        }
        QTest::newRow("180") << qint64(180) << "One hundred and eighty!";
        QTest::newRow("60 as written") << qint64(60) << "Sixty";
        QTest::newRow("101 as written") << qint64(101) << "One hundred and one";
        QTest::newRow("45 as written") << qint64(45) << "Forty-five";
    }
    void turnCall() {
        QFETCH(qint64, total);
        QFETCH(QString, expected);
        QCOMPARE(::turnCall(total), expected);
    }

    void requireCall_data() {
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QString>("expected");
        for (qint64 remaining = 2; remaining <= 170; ++remaining) {
            const bool finishable = std::find(std::begin(kNoCheckout), std::end(kNoCheckout),
                                              remaining) == std::end(kNoCheckout);
            QTest::addRow("%lld", remaining)
                << remaining
                << (finishable ? QLatin1String("Anna, you require ") + kWords[remaining]
                               : QString());
        }
        QTest::newRow("32 as written") << qint64(32) << "Anna, you require thirty-two";
        QTest::newRow("170 as written")
            << qint64(170) << "Anna, you require one hundred and seventy";
        for (qint64 beyond : {-3, 0, 1, 171, 180, 301, 501}) {
            QTest::addRow("no route from %lld", beyond) << beyond << QString();
        }
    }
    void requireCall() {
        QFETCH(qint64, remaining);
        QFETCH(QString, expected);
        QCOMPARE(::requireCall(QStringLiteral("Anna"), remaining), expected);
    }

    void gameShotCall_data() {
        QTest::addColumn<GameShot>("shot");
        QTest::addColumn<qint64>("leg");
        QTest::addColumn<QString>("expected");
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
            QTest::addRow("leg %lld", leg)
                << GameShot::leg << leg
                << QStringLiteral("Game shot, and the %1 leg").arg(QLatin1String(ordinal));
        }
        // A set or the match is called whichever leg won it.
        for (qint64 leg : {1, 3, 5}) {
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
        QCOMPARE(::gameShotCall(shot, leg), expected);
    }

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

QTEST_GUILESS_MAIN(TestCallerWords)
#include "test_caller_words.moc"
