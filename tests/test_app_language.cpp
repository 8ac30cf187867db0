// Choosing the language: texts, decimals and dates follow it at once, Qt's own texts too,
// English is the texts as written, and the language is found again by the code the
// preferences keep.

#include "models/display_locale.h"
#include "models/match_statistics.h"
#include "screens/app_language.h"
#include "screens/end_match_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using app_language::Language;

namespace {

// Counts the language changes a widget is told of.
class Listener : public QWidget {
public:
    int changes = 0;

protected:
    // Change events also cover things such as style and font, so the type is tested first. QWidget
    // still gets the event for its own handling.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            ++changes;
        }
        QWidget::changeEvent(event);
    }
};

// Builds a new dialog on each call, so the title is looked up in the language set at that moment.
// A missing label gives a null string, which fails the caller's comparison instead of crashing the
// test.
QString dialogTitle() {
    EndMatchDialog dialog;
    const auto* title = dialog.findChild<QLabel*>(QStringLiteral("dialog_title"));
    return title ? title->text() : QString();
}

} // namespace

class TestAppLanguage : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, also after a failed one. The language
    // belongs to the whole application, so without this a row would leave German or Dutch set for
    // the next test.
    void cleanup() { QVERIFY(app_language::apply(Language::english)); }

    void textsAndNumbersFollowTheLanguage_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("date");
        QTest::newRow("English") << Language::english << QStringLiteral("End Match?")
                                 << QStringLiteral("45.67") << QStringLiteral("Mar 7, 2026");
        QTest::newRow("German") << Language::german << QStringLiteral("Match beenden?")
                                << QStringLiteral("45,67") << QStringLiteral("7. März 2026");
        QTest::newRow("Dutch") << Language::dutch << QStringLiteral("Wedstrijd beëindigen?")
                               << QStringLiteral("45,67") << QStringLiteral("7 mrt. 2026");
    }

    void textsAndNumbersFollowTheLanguage() {
        QFETCH(Language, language);
        QFETCH(QString, title);
        QFETCH(QString, average);
        QFETCH(QString, date);
        QVERIFY(app_language::apply(language));
        QCOMPARE(app_language::current(), language);
        QCOMPARE(dialogTitle(), title);
        // 137 / 3 is 45.666..., so two decimals round up to 45.67, written with the separator of
        // the language.
        QCOMPARE(formatAverage(137.0 / 3.0 + 0.0), average);
        // The character at index 2 of the expected average is the decimal separator: "45,67" gives
        // ",", so German expects "1001,00" here.
        QCOMPARE(formatAverage(1001.0), QStringLiteral("1001") + average.mid(2, 1) +
                                            QStringLiteral("00")); // no thousands separator
        // The format itself is translated, since the order of day and month differs between
        // languages. In English it stays as written and gives "Mar 7, 2026  8:15 PM"; the time
        // comes after the date, so only the beginning is compared.
        const QString format = QCoreApplication::translate("HistoryScreen", "MMM d, yyyy  h:mm AP");
        QVERIFY2(display_locale::get()
                     .toString(QDateTime(QDate(2026, 3, 7), QTime(20, 15)), format)
                     .startsWith(date),
                 qPrintable(format));
    }

    // A count of legs or sets reads as the language counts them; English keeps its texts as
    // written, "1 Legs" included.
    void countsFollowTheLanguage_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("expected"); // 1 leg, 3 legs, first to 1, first to 2
        QTest::newRow("English") << Language::english
                                 << QStringList{"1 Legs", "3 Legs", "First to 1 Legs",
                                                "First to 2 Legs"};
        QTest::newRow("German") << Language::german
                                << QStringList{"1 Leg", "3 Legs", "First to 1 Leg",
                                               "First to 2 Legs"};
        QTest::newRow("Dutch") << Language::dutch
                               << QStringList{"1 leg", "3 legs", "First to 1 leg",
                                              "First to 2 legs"};
    }

    void countsFollowTheLanguage() {
        QFETCH(Language, language);
        QFETCH(QStringList, expected);
        QVERIFY(app_language::apply(language));
        // This disambiguation is part of the key by which Qt looks the text up, so a change in its
        // wording can make the lookup miss the entry meant.
        const char* legsWon = "legs won in the final score, 1 included";
        // The last argument replaces %n and also picks the plural form: in German 1 gives "1 Leg"
        // and 3 gives "3 Legs". Without a translation just the number is filled in, hence "1 Legs"
        // in English.
        const QStringList shown{
            QCoreApplication::translate("MatchOverDialog", "%n Legs", legsWon, 1),
            QCoreApplication::translate("MatchOverDialog", "%n Legs", legsWon, 3),
            QCoreApplication::translate("MatchHistory", "First to %n Legs", nullptr, 1),
            QCoreApplication::translate("MatchHistory", "First to %n Legs", nullptr, 2)};
        QCOMPARE(shown, expected);
    }

    // Every widget hears of the change, and English again brings back the texts as written.
    void aChangeReachesTheWidgetsAndGoesBack() {
        Listener window;
        // The window owns the child and deletes it. Counting in the child shows that the change is
        // passed down to nested widgets.
        auto* child = new Listener;
        child->setParent(&window);
        window.show();
        QVERIFY(app_language::apply(Language::german));
        // The event can arrive later through the event loop, so the check is retried while events
        // run. One switch may send several events, hence "at least one" here and an increase over
        // the earlier count below.
        QTRY_VERIFY(child->changes >= 1);
        const int before = child->changes;
        QVERIFY(app_language::apply(Language::english));
        QTRY_VERIFY(child->changes > before);
        QCOMPARE(dialogTitle(), QStringLiteral("End Match?"));
        QCOMPARE(formatAverage(45.666), QStringLiteral("45.67"));
    }

    // Qt's own texts, such as a text field's context menu, follow the language too; English
    // takes them away again.
    void qtsOwnTextsFollowTheLanguage_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("selectAll");
        QTest::newRow("English") << Language::english << QStringLiteral("&Undo")
                                 << QStringLiteral("Select All");
        QTest::newRow("German") << Language::german << QStringLiteral("&Rückgängig")
                                << QStringLiteral("Alles auswählen");
        QTest::newRow("Dutch") << Language::dutch << QStringLiteral("&Ongedaan maken")
                               << QStringLiteral("Alles selecteren");
    }
    void qtsOwnTextsFollowTheLanguage() {
        QFETCH(Language, language);
        QFETCH(QString, undo);
        QFETCH(QString, selectAll);
        QVERIFY(app_language::apply(language));
        QLineEdit field;
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        for (QAction* entry : menu->actions()) {
            // An entry can carry its key sequence after a tab, as in "&Undo\tCtrl+Z"; the part
            // before the tab is the translated text.
            texts.append(entry->text().section(QLatin1Char('\t'), 0, 0));
        }
        QVERIFY2(texts.contains(undo), qPrintable(texts.join(QStringLiteral(" | "))));
        QVERIFY2(texts.contains(selectAll), qPrintable(texts.join(QStringLiteral(" | "))));
    }

    void codes() {
        // A language written as its code and read back must be the same one. A new language is
        // covered as soon as all() returns it.
        for (Language language : app_language::all()) {
            QCOMPARE(app_language::fromCode(app_language::code(language)), language);
        }
        // A code that belongs to no offered language gives nullopt rather than a fallback, so the
        // choice of a default stays with the caller.
        QCOMPARE(app_language::fromCode(QStringLiteral("fr")), std::nullopt);
        QCOMPARE(app_language::fromCode(QString()), std::nullopt);
        QCOMPARE(app_language::nativeName(Language::german), QStringLiteral("Deutsch"));
        QCOMPARE(app_language::nativeName(Language::dutch), QStringLiteral("Nederlands"));
    }
};

QTEST_MAIN(TestAppLanguage)
#include "test_app_language.moc"
