// Choosing the language in the overflow menu: each language offered under its own name, the
// choice applied at once and kept, read back at the next start (English when nothing or
// nothing known is kept), the default names of a new match in the language, and a switch in
// the middle of a match: every text of the game screen that has a translation changes, the
// match does not, and English brings the texts back.

#include "models/game_state.h"
#include "screens/app_language.h"
#include "screens/game_screen.h"
#include "screens/language_setting.h"
#include "screens/my_app.h"
#include "support/match_digest.h"
#include "support/screen_harness.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

using app_language::Language;
using screen_harness::Harness;

namespace {

// Where an object sits below the screen: each ancestor's class and name, with its place among
// siblings of the same class and name, so that the same control of two windows has the same key.
QString keyOf(const QObject* object, const QObject* root) {
    QStringList parts;
    for (const QObject* at = object; at != nullptr && at != root; at = at->parent()) {
        int place = 0;
        if (const QObject* parent = at->parent()) {
            for (const QObject* sibling : parent->children()) {
                if (sibling == at) {
                    break;
                }
                if (sibling->metaObject() == at->metaObject() &&
                    sibling->objectName() == at->objectName()) {
                    ++place;
                }
            }
        }
        parts.prepend(QStringLiteral("%1:%2#%3")
                          .arg(QLatin1String(at->metaObject()->className()), at->objectName())
                          .arg(place));
    }
    return parts.join(QLatin1Char('/'));
}

// Every text a person sees or hears from the screen, by where it is: a label's or a button's
// text, a tooltip, an accessible name of each visible widget, and the title and entries of each
// menu, open or not.
using ShownTexts = QMap<QString, QString>;

void addText(ShownTexts& texts, const QObject* holder, const QWidget* screen, const char* kind,
             const QString& text) {
    if (!text.trimmed().isEmpty()) {
        texts.insert(keyOf(holder, screen) + QLatin1Char(' ') + QLatin1String(kind), text);
    }
}

ShownTexts shownTexts(QWidget* screen) {
    ShownTexts texts;
    QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    widgets.prepend(screen);
    for (QWidget* widget : std::as_const(widgets)) {
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            addText(texts, menu, screen, "title", menu->title());
            const QList<QAction*> entries = menu->actions();
            for (QAction* entry : entries) {
                if (entry->menu() == nullptr) {
                    addText(texts, entry, screen, "entry", entry->text());
                }
            }
            continue;
        }
        if (!widget->isVisibleTo(screen->window())) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            addText(texts, widget, screen, "text", label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            addText(texts, widget, screen, "text", button->text());
        }
        addText(texts, widget, screen, "tooltip", widget->toolTip());
        addText(texts, widget, screen, "accessible name", widget->accessibleName());
    }
    return texts;
}

// The texts of a window made now, in the language there is now, with a new match.
ShownTexts freshWindowTexts() {
    MyApp window;
    window.resize(MyApp::kDefaultWidth, MyApp::kDefaultHeight);
    return shownTexts(window.gameScreen());
}

// What decides the match and is shown of it, in any language.
auto standing(const GameState& state) {
    return std::make_tuple(state.player1().name, state.player2().name, state.player1().score,
                           state.player2().score, state.player1().legsWon, state.player2().legsWon,
                           state.currentPlayerIndex(), state.matchTurns(0).size(),
                           state.matchTurns(1).size(), state.matchChanges().size());
}

QString keptLanguage(const QString& file) {
    return QSettings(file, QSettings::IniFormat).value(QStringLiteral("language")).toString();
}

} // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Harness> h;

private slots:
    void initTestCase() { MyApp::setUpApplication(); }
    void cleanup() {
        h.reset();
        QSettings(QApplication::organizationName(), QApplication::applicationName())
            .remove(QStringLiteral("language"));
        QVERIFY(app_language::apply(Language::english));
    }

    void theMenuOffersEachLanguageInItsOwnName() {
        h = std::make_unique<Harness>();
        auto* menu = h->find<QMenu>(QStringLiteral("more_options_language_menu"));
        QVERIFY(menu != nullptr);
        // An entry of the overflow menu, before "About".
        auto* overflow = h->find<QMenu>(QStringLiteral("more_options_menu"));
        QVERIFY(overflow->actions().contains(menu->menuAction()));
        QCOMPARE(overflow->actions().constLast()->objectName(),
                 QStringLiteral("more_options_about"));

        const QStringList names = {"English", "Deutsch", "Nederlands"};
        const auto entryTexts = [menu] {
            QStringList texts;
            for (QAction* entry : menu->actions()) {
                texts.append(entry->text());
            }
            return texts;
        };
        for (QAction* entry : menu->actions()) {
            QVERIFY2(entry->isCheckable(), qPrintable(entry->objectName()));
        }
        const auto markedEntries = [menu] {
            QStringList marked;
            for (QAction* entry : menu->actions()) {
                if (entry->isChecked()) {
                    marked.append(entry->objectName());
                }
            }
            return marked;
        };
        QCOMPARE(menu->title(), QStringLiteral("Language"));
        QCOMPARE(entryTexts(), names);
        QCOMPARE(markedEntries(), QStringList{"language_en"});

        h->choose(QStringLiteral("language_nl"));
        QCOMPARE(app_language::current(), Language::dutch);
        QTRY_COMPARE(menu->title(), QStringLiteral("Taal"));
        QCOMPARE(entryTexts(), names);
        QCOMPARE(markedEntries(), QStringList{"language_nl"});

        h->choose(QStringLiteral("language_de"));
        QTRY_COMPARE(menu->title(), QStringLiteral("Sprache"));
        QCOMPARE(entryTexts(), names);
        QCOMPARE(markedEntries(), QStringList{"language_de"});
    }

    // Kept in the preferences the window was placed with, and read at the next start before
    // the window is made: its default names are the language's.
    void theChoiceIsKeptAndReadAtTheNextStart() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("preferences.ini"));
        h = std::make_unique<Harness>();
        h->app->showPlaced(std::make_unique<QSettings>(file, QSettings::IniFormat));
        h->choose(QStringLiteral("language_de"));
        QCOMPARE(keptLanguage(file), QStringLiteral("de"));
        h->choose(QStringLiteral("language_nl"));
        QCOMPARE(keptLanguage(file), QStringLiteral("nl"));
        h.reset();
        QVERIFY(app_language::apply(Language::english));

        QSettings(QApplication::organizationName(), QApplication::applicationName())
            .setValue(QStringLiteral("language"), keptLanguage(file));
        MyApp::setUpApplication();
        QCOMPARE(app_language::current(), Language::dutch);
        h = std::make_unique<Harness>();
        QVERIFY(h->marked(QStringLiteral("language_nl")));
        QCOMPARE(h->card(0)->params().playerName, QStringLiteral("Speler 1"));
        QCOMPARE(h->card(1)->params().playerName, QStringLiteral("Speler 2"));
        QCOMPARE(h->app->locale(), QLocale(QLocale::Dutch, QLocale::Netherlands));
    }

    void whatIsKeptIsRead_data() {
        QTest::addColumn<QVariant>("kept");
        QTest::addColumn<Language>("expected");
        QTest::newRow("nothing") << QVariant() << Language::english;
        QTest::newRow("en") << QVariant(QStringLiteral("en")) << Language::english;
        QTest::newRow("de") << QVariant(QStringLiteral("de")) << Language::german;
        QTest::newRow("nl") << QVariant(QStringLiteral("nl")) << Language::dutch;
        QTest::newRow("a language not offered")
            << QVariant(QStringLiteral("fr")) << Language::english;
        QTest::newRow("a locale's name") << QVariant(QStringLiteral("de_DE")) << Language::english;
        QTest::newRow("capitals") << QVariant(QStringLiteral("DE")) << Language::english;
        QTest::newRow("empty") << QVariant(QString()) << Language::english;
        QTest::newRow("a list") << QVariant(QStringList{"de", "nl"}) << Language::english;
    }
    void whatIsKeptIsRead() {
        QFETCH(QVariant, kept);
        QFETCH(Language, expected);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("preferences.ini"));
        if (kept.isValid()) {
            QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("language"), kept);
        }
        QCOMPARE(readLanguage(QSettings(file, QSettings::IniFormat)), expected);

        // At the start, whatever the system's language: a new match is set up in English
        // unless a language is kept.
        QSettings stored(QApplication::organizationName(), QApplication::applicationName());
        if (kept.isValid()) {
            stored.setValue(QStringLiteral("language"), kept);
        } else {
            stored.remove(QStringLiteral("language"));
        }
        stored.sync();
        // Another language before, so that the start is seen to choose.
        QVERIFY(
            app_language::apply(expected == Language::german ? Language::dutch : Language::german));
        MyApp::setUpApplication();
        QCOMPARE(app_language::current(), expected);
    }

    void aRefusedSaveIsReportedAndTheLanguageStillApplies() {
        QTemporaryDir folder;
        // A file where the preferences' folder would be: nothing can be written below it.
        QFile blocker(folder.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        h = std::make_unique<Harness>();
        h->app->showPlaced(std::make_unique<QSettings>(
            folder.filePath(QStringLiteral("blocker/preferences.ini")), QSettings::IniFormat));
        h->choose(QStringLiteral("language_de"));
        QCOMPARE(app_language::current(), Language::german);
        QVERIFY(h->marked(QStringLiteral("language_de")));
        auto* notice = h->find<QLabel>(QStringLiteral("notice"));
        QVERIFY(notice->isVisible());
        QVERIFY2(
            notice->text().contains(QStringLiteral("Die Sprache konnte nicht gespeichert werden.")),
            qPrintable(notice->text()));
    }

    // The names a match starts with are the language's when it is set up; from then on they
    // are the players' names, which no switch changes.
    void defaultNamesAreTheLanguagesAtANewMatch() {
        QVERIFY(app_language::apply(Language::german));
        h = std::make_unique<Harness>();
        QCOMPARE(h->card(0)->params().playerName, QStringLiteral("Spieler 1"));
        QCOMPARE(h->card(1)->params().playerName, QStringLiteral("Spieler 2"));
        h->choose(QStringLiteral("game_type_game101"));
        h->customize(QStringLiteral("1"), QString());
        QTRY_COMPARE(h->stack->layerCount(), 0);
        h->enterScore(QStringLiteral("60"));
        h->choose(QStringLiteral("language_en"));
        QCOMPARE(h->card(0)->params().playerName, QStringLiteral("Spieler 1"));
        QCOMPARE(h->game->player2().name, QStringLiteral("Spieler 2"));

        h->enterScore(QStringLiteral("0"));
        h->enterScore(QStringLiteral("41"));
        QTRY_COMPARE(h->dialogName(), QStringLiteral("match_over_dialog"));
        h->clickDialogButton(QStringLiteral("match_over_new_game_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        QCOMPARE(h->card(0)->params().playerName, QStringLiteral("Player 1"));
        QCOMPARE(h->card(1)->params().playerName, QStringLiteral("Player 2"));
    }

    void switchedInTheMiddleOfAMatch_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Language>("language");
        QTest::newRow("German") << QStringLiteral("language_de") << Language::german;
        QTest::newRow("Dutch") << QStringLiteral("language_nl") << Language::dutch;
    }
    // What has a translation is what a window made in the language shows otherwise than one
    // made in English; the window switched in the middle of its match must show it otherwise
    // too, as the new window does where the text does not depend on the match.
    void switchedInTheMiddleOfAMatch() {
        QFETCH(QString, entry);
        QFETCH(Language, language);
        h = std::make_unique<Harness>();
        QVERIFY(h->exposed);
        // A leg won and the next one begun.
        for (const char* total : {"180", "60", "180", "100", "141"}) {
            h->enterScore(QString::fromLatin1(total));
        }
        QCOMPARE(h->dialogName(), QStringLiteral("leg_winner_dialog"));
        h->clickDialogButton(QStringLiteral("leg_winner_continue_button"));
        QTRY_COMPARE(h->stack->layerCount(), 0);
        h->enterScore(QStringLiteral("45"));
        QCOMPARE(h->game->player1().legsWon, 1);

        QWidget* screen = h->app->gameScreen();
        const ShownTexts english = shownTexts(screen);
        const ShownTexts newInEnglish = freshWindowTexts();
        const QString digest = matchDigest(*h->game);
        const auto before = standing(*h->game);
        const QStringList names = {h->game->player1().name, h->game->player2().name};

        h->choose(entry);
        QCOMPARE(app_language::current(), language);
        QTest::qWait(0); // the language change is posted to the windows
        QCOMPARE(standing(*h->game), before);
        const ShownTexts translated = shownTexts(screen);
        const ShownTexts newTranslated = freshWindowTexts();

        QStringList faults;
        int changed = 0;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            const QString& key = it.key();
            const QString& was = it.value();
            if (names.contains(was) || !newInEnglish.contains(key) ||
                newInEnglish.value(key) == newTranslated.value(key, newInEnglish.value(key))) {
                continue; // a player's name, or a text no language changes
            }
            const QString now = translated.value(key);
            if (now == was) {
                faults.append(key + QStringLiteral(" still shows \"") + was + '"');
            } else if (was == newInEnglish.value(key) && now != newTranslated.value(key)) {
                faults.append(key + QStringLiteral(" shows \"") + now +
                              QStringLiteral("\", a new window \"") + newTranslated.value(key) +
                              '"');
            } else {
                ++changed;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // At least the language menu's own title.
        QVERIFY(changed >= 1);
        // The players' names are the match's, not texts of the language.
        QCOMPARE(h->card(0)->params().playerName, names[0]);
        QCOMPARE(h->card(1)->params().playerName, names[1]);

        // The match plays on in the language.
        const int thrower = h->game->currentPlayerIndex();
        const qint64 from = h->game->player(thrower).score;
        h->enterScore(QStringLiteral("60"));
        QCOMPARE(h->game->player(thrower).score, from - 60);
        h->click(h->undoButton());
        QCOMPARE(h->game->player(thrower).score, from);

        h->choose(QStringLiteral("language_en"));
        QTest::qWait(0);
        QCOMPARE(matchDigest(*h->game), digest);
        const ShownTexts back = shownTexts(screen);
        QStringList differing;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            if (back.value(it.key()) != it.value()) {
                differing.append(it.key() + QStringLiteral(": \"") + back.value(it.key()) +
                                 QStringLiteral("\" where it was \"") + it.value() + '"');
            }
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestLanguageSwitch)
#include "test_language_switch.moc"
