/*
 * Runs a table of typed texts through readWholeNumber and compares each result with the number
 * expected. QTest calls readWholeNumber_data first to fill the table, then the test once per row.
 * A text that is not one decimal number within 64 bits, blanks around it aside, must give 0.
 */
#include "models/whole_number.h"

#include <QTest>

// What a person may type into the "Customize Match" fields, and the number each one counts as.
class TestWholeNumber : public QObject {
    Q_OBJECT

private slots:
    void readWholeNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("digit") << "7" << qint64{7};
        QTest::newRow("leading zeros are decimal, not octal") << "010" << qint64{10};
        QTest::newRow("blanks around") << " 2 " << qint64{2};
        QTest::newRow("negative") << "-1" << qint64{-1};
        QTest::newRow("plus sign") << "+3" << qint64{3};
        QTest::newRow("largest") << "9223372036854775807" << qint64{9223372036854775807};
        QTest::newRow("empty") << "" << qint64{0};
        QTest::newRow("blanks only") << "   " << qint64{0};
        QTest::newRow("letters") << "x" << qint64{0};
        QTest::newRow("digits then letters") << "5x" << qint64{0};
        QTest::newRow("fraction") << "2.5" << qint64{0};
        QTest::newRow("hexadecimal") << "0x10" << qint64{0};
        QTest::newRow("blank inside") << "1 2" << qint64{0};
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << qint64{0};
    }
    void readWholeNumber() {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        // The leading :: picks the free function under test; without it the name would mean this
        // test method, which takes no argument.
        QCOMPARE(::readWholeNumber(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestWholeNumber)
#include "test_whole_number.moc"
