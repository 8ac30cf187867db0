/*
 * Builds a new keypad for each test, collects the labels it sends through keyPressed in _pressed,
 * and checks its input, faces, colours and spacing. The label ties these together: key() finds a
 * button by it and the signal delivers it, even where the face shows something else. Tests can
 * compare _pressed with an exact list because init() empties it each time.
 */
#include "widgets/keypad.h"
#include "widgets/theme.h"

#include <QPushButton>
#include <QtTest>

class TestKeypad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }

    void init() {
        _keypad = std::make_unique<Keypad>();
        _keypad->resize(300, 400);
        _pressed.clear();
        // The keypad is also the context object, so the connection ends when cleanup() destroys
        // it.
        QObject::connect(_keypad.get(), &Keypad::keyPressed, _keypad.get(),
                         [this](const QString& label) { _pressed.append(label); });
        _keypad->show();
    }
    void cleanup() { _keypad.reset(); }

    void deliversTheKeysLabel_data() {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("label");
        for (int digit = 0; digit <= 9; ++digit) {
            const QString text = QString::number(digit);
            QTest::addRow("%d", digit) << QStringLiteral("keypad_key_") + text << text;
        }
        // For these two keys the object name cannot be built from the label, so both are spelled
        // out.
        QTest::newRow("clear") << "keypad_key_clr"
                               << "CLR";
        QTest::newRow("backspace") << "keypad_key_backspace"
                                   << "<-";
    }
    void deliversTheKeysLabel() {
        QFETCH(QString, objectName);
        QFETCH(QString, label);
        auto* key = _keypad->findChild<QPushButton*>(objectName);
        QVERIFY(key);
        QCOMPARE(_keypad->key(label), key);
        QVERIFY(!key->autoRepeat()); // holding a key down is still one press
        QTest::mouseClick(key, Qt::LeftButton);
        QCOMPARE(_pressed, QStringList{label});
    }

    void facesShowLabelsAndABackspaceSymbol() {
        const QStringList faces = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "CLR", "0"};
        for (const QString& face : faces) {
            QCOMPARE(_keypad->key(face)->text(), face);
        }
        QCOMPARE(_keypad->key("<-")->text(), theme::iconText(theme::kIconBackspace));
    }

    void keysAreBlueGreyWithALightBlueLine() {
        QPushButton* key = _keypad->key("5");
        const QImage enabled = key->grab().toImage();
        const int middle = enabled.height() / 2;
        // Both line samples are taken at the middle of an edge, away from the corners. The third,
        // six pixels in, lies past the line on the key's own colour.
        QCOMPARE(enabled.pixelColor(enabled.width() / 2, 0), QColor(0x81, 0xD4, 0xFA));
        QCOMPARE(enabled.pixelColor(0, middle), QColor(0x81, 0xD4, 0xFA));
        QCOMPARE(enabled.pixelColor(6, middle), QColor(0x45, 0x5A, 0x64));
        QCOMPARE(key->font().pixelSize(), 24);
        QVERIFY(key->font().bold());

        _keypad->setEnabled(false);
        const QImage disabled = key->grab().toImage();
        QVERIFY(disabled.pixelColor(6, middle).lightness() <
                enabled.pixelColor(6, middle).lightness());
    }

    void disabledKeysDeliverNothing() {
        _keypad->setEnabled(false);
        const auto keys = _keypad->findChildren<QPushButton*>();
        QCOMPARE(keys.size(), 12);
        for (QPushButton* key : keys) {
            QVERIFY(!key->isEnabled());
            // A simulated mouse press and a direct click() are separate ways into a button, and a
            // disabled one must ignore both.
            QTest::mouseClick(key, Qt::LeftButton);
            key->click();
        }
        QVERIFY(_pressed.isEmpty());

        _keypad->setEnabled(true);
        QTest::mouseClick(_keypad->key("CLR"), Qt::LeftButton);
        QCOMPARE(_pressed, QStringList{"CLR"});
    }

    void keysShareRowsWithInsetsAndGaps() {
        // At the hinted height there is no spare space for the layout to hand out, which would
        // upset the exact gaps below.
        _keypad->resize(300, _keypad->sizeHint().height());
        QCoreApplication::processEvents();
        const QRect one = _keypad->key("1")->geometry();
        const QRect two = _keypad->key("2")->geometry();
        const QRect four = _keypad->key("4")->geometry();
        QCOMPARE(one.left(), 4);
        // QRect::right() is the last pixel inside, hence the extra 1: a key ending at 95 and the
        // next starting at 104 are 8 apart.
        QCOMPARE(two.left() - one.right() - 1, 8);
        QCOMPARE(_keypad->key("3")->geometry().right(), 300 - 4 - 1);
        QCOMPARE(four.top() - one.bottom() - 1, 10);
        QCOMPARE(one.top(), 0);
        // 20 units above and below the face.
        QVERIFY(one.height() >= 24 + 40);
        QVERIFY(_keypad->key("<-")->height() >= 32 + 40);
    }

private:
    std::unique_ptr<Keypad> _keypad;
    QStringList _pressed;
};

QTEST_MAIN(TestKeypad)
#include "test_keypad.moc"
