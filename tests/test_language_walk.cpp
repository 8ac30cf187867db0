// The application walked as a player would, in another language: the game screen, its menus,
// every notice and dialog it opens, the correction of a turn, the computer opponent and the
// statistics, history and players pages. Walked in German, no text is left in English where
// German has its own word; walked with a translator that brackets every text it is asked
// for, no text with letters escapes the brackets, which finds a text never marked for
// translation at all.

#include "screens/app_language.h"
#include "screens/game_screen.h"
#include "storage/preset_store.h"
#include "support/screen_harness.h"
#include "support/visible_texts.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>

using screen_harness::Harness;
using visible_texts::Seen;

namespace {

const QChar kOpen(0x27E6);
const QChar kClose(0x27E7);

// Brackets every text it is asked for, so that a text shown without brackets never went
// through a translation.
class BracketTranslator : public QTranslator {
public:
    QString translate(const char*, const char* source, const char*, int) const override {
        return kOpen + QString::fromUtf8(source) + kClose;
    }
    bool isEmpty() const override { return false; }
};

// German from the start; German chosen in the middle of a match, which every widget already
// built must follow; every text bracketed from the start.
enum class Mode { german, germanMidMatch, brackets };

void settle() {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The English texts whose German differs, each as a pattern of the whole text shown: a
// placeholder stands for anything.
QList<QRegularExpression> englishWithGerman() {
    QList<QRegularExpression> patterns;
    QFile file(QStringLiteral(QUORLEN_SOURCE_DIR "/translations/quorlen_de.ts"));
    if (!file.open(QIODevice::ReadOnly)) {
        return patterns;
    }
    QXmlStreamReader xml(&file);
    QString source;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == u"message") {
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // A count ("%n Legs") may read alike in both languages for some numbers: its
            // forms are checked where the counts are.
            const QString german = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (numerus) {
                continue;
            }
            QString bare = source;
            bare.remove(QRegularExpression(QStringLiteral("%L?\\d")));
            if (german == source || !bare.contains(QRegularExpression(QStringLiteral("\\p{L}")))) {
                continue;
            }
            QStringList parts = source.split(QRegularExpression(QStringLiteral("%L?\\d")));
            for (QString& part : parts) {
                part = QRegularExpression::escape(part);
            }
            const QString pattern = parts.join(QStringLiteral(".*"));
            patterns.append(QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                                               QRegularExpression::DotMatchesEverythingOption));
        }
    }
    return patterns;
}

// What is left of a text outside its brackets, nested ones included.
QString outsideBrackets(const QString& text) {
    QString outside;
    int depth = 0;
    for (const QChar c : text) {
        if (c == kOpen) {
            ++depth;
        } else if (c == kClose) {
            depth = qMax(0, depth - 1);
        } else if (depth == 0) {
            outside += c;
        }
    }
    return outside;
}

} // namespace

class TestLanguageWalk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }
    void cleanup() {
        _brackets.reset();
        QVERIFY(app_language::apply(app_language::Language::english));
    }

    void noTextIsLeftInEnglish_data() {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("German") << Mode::german;
        QTest::newRow("German chosen in play") << Mode::germanMidMatch;
        QTest::newRow("every text bracketed") << Mode::brackets;
    }

    void noTextIsLeftInEnglish() {
        QFETCH(Mode, mode);
        if (mode == Mode::german) {
            QVERIFY(app_language::apply(app_language::Language::german));
        } else if (mode == Mode::brackets) {
            _brackets = std::make_unique<BracketTranslator>();
            QCoreApplication::installTranslator(_brackets.get());
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        visible_texts::Collector seen;
        QStringList names;
        walk(dir, seen, names, mode == Mode::germanMidMatch);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(seen.seen().size() > 100);

        QStringList faults;
        if (mode != Mode::brackets) {
            const QList<QRegularExpression> english = englishWithGerman();
            QVERIFY(english.size() > 100);
            for (const Seen& text : seen.seen()) {
                for (const QRegularExpression& pattern : english) {
                    if (pattern.match(text.text).hasMatch()) {
                        faults.append(text.where + QStringLiteral(": \"") + text.text +
                                      QStringLiteral("\" is English (") + pattern.pattern() + ')');
                        break;
                    }
                }
            }
        } else {
            for (const Seen& text : seen.seen()) {
                if (!withoutLetters(outsideBrackets(text.text), names)) {
                    faults.append(text.where + QStringLiteral(": \"") + text.text + '"');
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The check of the brackets itself: what it lets pass and what it catches.
    void bracketsRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        const QString o = kOpen;
        const QString c = kClose;
        QTest::newRow("bracketed") << o + "Enter Score" + c << true;
        QTest::newRow("name in a sentence") << o + "Ann wins Leg!" + c << true;
        QTest::newRow("name alone") << "Ann" << true;
        QTest::newRow("route") << "T20-T20-Bull" << true;
        QTest::newRow("numbers") << "60 \u2192 41" << true;
        QTest::newRow("nested") << o + "Avg: " + o + "x" + c + " 45.00" + c << true;
        QTest::newRow("never marked") << "Undo" << false;
        QTest::newRow("half marked") << o + "Computer: " + c + "60 scored" << false;
        QTest::newRow("name and a word") << "Ann scored" << false;
        QTest::newRow("a language's own name") << "Nederlands" << true;
        QTest::newRow("a language's name in a sentence") << "Deutsch spielen" << false;
    }
    void bracketsRule() {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QCOMPARE(withoutLetters(outsideBrackets(text), {QStringLiteral("Ann")}), passes);
    }

    // The check of German itself: an English text is found with its placeholders filled in,
    // and a German one, or an English word German shares, passes.
    void englishRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("english");
        QTest::newRow("plain") << "Undo" << true;
        QTest::newRow("placeholder filled") << "Ann wins Leg!" << true;
        QTest::newRow("placeholder at the end") << "Avg: 45.00" << true;
        QTest::newRow("German") << "Ann gewinnt das Leg!" << false;
        QTest::newRow("German with a number") << "\u00D8: 45,00" << false;
        QTest::newRow("a word German shares") << "Legs: " << false;
    }
    void englishRule() {
        QFETCH(QString, text);
        QFETCH(bool, english);
        static const QList<QRegularExpression> patterns = englishWithGerman();
        const bool found = std::any_of(
            patterns.cbegin(), patterns.cend(),
            [&text](const QRegularExpression& pattern) { return pattern.match(text).hasMatch(); });
        QCOMPARE(found, english);
    }

private:
    // Whether a text left outside the brackets has no letters but those of a player's name,
    // the application's name, a checkout route or the computer's stored name.
    static bool withoutLetters(QString text, const QStringList& names) {
        for (const QString& name : names) {
            text.remove(name);
        }
        // Besides the names and darts words, each language offered under its own name.
        static const QRegularExpression kept(
            QStringLiteral("Quorlen Darts Scorer|Quorlen|\\bBOT\\b|\\bBot \\(\\w+\\)|"
                           "(?<![\\p{L}])[TD]\\d{1,2}(?![\\p{L}])|\\bBull\\b|"
                           "^(?:English|Deutsch|Nederlands)$"));
        text.remove(kept);
        return !text.contains(QRegularExpression(QStringLiteral("\\p{L}")));
    }

    // With switchInPlay, German is chosen once the board is filled, and only what is seen from
    // then on counts.
    void walk(const QTemporaryDir& dir, visible_texts::Collector& seen, QStringList& names,
              bool switchInPlay) {
        Harness h;
        QVERIFY(h.exposed);
        h.app->resize(1280, 800);
        QVERIFY(h.app->openMatchHistory(dir.filePath(QStringLiteral("history.sqlite"))));
        GameScreen* screen = h.app->gameScreen();
        screen->setPresetStore(PresetStore(dir.filePath(QStringLiteral("favorites.json"))));
        names = {QStringLiteral("Ann"), QStringLiteral("Bert")};
        h.game->setPlayerName(0, names[0]);
        h.game->setPlayerName(1, names[1]);
        const auto look = [&] {
            settle();
            seen.collect();
        };
        const auto closeDialog = [&](const QString& button) {
            h.clickDialogButton(button);
            QTRY_COMPARE(h.stack->layerCount(), 0);
        };
        // Player 2 takes a leg with one turn, player 1 scoring nothing first if to throw.
        const auto player2TakesLeg = [&] {
            if (h.game->currentPlayerIndex() == 0) {
                h.game->recordThrow(screen, 0);
            }
            h.game->recordThrow(screen, h.game->player2().score);
        };
        look();

        // A match in sets from 101: routes, sets and legs on the cards.
        h.choose(QStringLiteral("game_type_game101"));
        h.choose(QStringLiteral("match_format_bestOf3Sets"));
        screen->setTurnListsShown(true);
        h.enterScore(QStringLiteral("60"));
        h.enterScore(QStringLiteral("30"));
        h.keyIn(QStringLiteral("2"));
        if (switchInPlay) {
            // Chosen with a page over the board: the board beneath follows too.
            h.choose(QStringLiteral("match_actions_stats"));
            QTRY_COMPARE(h.stack->layerCount(), 1);
            QVERIFY(app_language::apply(app_language::Language::german));
            QVERIFY(h.stack->closeTopmost());
            seen = visible_texts::Collector();
        }
        look();
        h.keyIn(QStringLiteral("0"));
        h.click(h.enterButton());
        h.enterScore(QStringLiteral("40"));
        look();

        h.enterScore(QStringLiteral("181"));
        QCOMPARE(h.dialogName(), QStringLiteral("invalid_score_dialog"));
        look();
        closeDialog(QStringLiteral("invalid_score_ok_button"));

        // Correcting a past turn, and the question before later turns go.
        QVERIFY(screen->beginCorrection(0, 1));
        h.keyIn(QStringLiteral("41"));
        look();
        h.click(h.enterButton());
        QCOMPARE(h.dialogName(), QStringLiteral("remove_turns_dialog"));
        look();
        closeDialog(QStringLiteral("remove_turns_back_button"));
        screen->leaveCorrection();

        // Player 1 has 21 left: 50 is a bust.
        h.enterScore(QStringLiteral("50"));
        QTRY_COMPARE(h.dialogName(), QStringLiteral("bust_dialog"));
        look();
        QTRY_COMPARE(h.stack->layerCount(), 0);

        // Player 2 finishes 31: a leg, then another.
        h.enterScore(QStringLiteral("31"));
        QTRY_COMPARE(h.dialogName(), QStringLiteral("leg_winner_dialog"));
        look();
        closeDialog(QStringLiteral("leg_winner_continue_button"));
        player2TakesLeg();
        QTRY_COMPARE(h.dialogName(), QStringLiteral("leg_winner_dialog"));
        look();
        closeDialog(QStringLiteral("leg_winner_continue_button"));
        look();

        // The dialogs of the menus.
        h.choose(QStringLiteral("match_actions_stop"));
        QCOMPARE(h.dialogName(), QStringLiteral("end_match_dialog"));
        look();
        closeDialog(QStringLiteral("end_match_cancel_button"));
        h.choose(QStringLiteral("match_format_customize"));
        QCOMPARE(h.dialogName(), QStringLiteral("customize_match_dialog"));
        look();
        closeDialog(QStringLiteral("customize_cancel_button"));
        h.choose(QStringLiteral("more_options_about"));
        QCOMPARE(h.dialogName(), QStringLiteral("about_dialog"));
        look();
        closeDialog(QStringLiteral("about_close_button"));
        h.choose(QStringLiteral("favorites_load"));
        QLabel* notice = nullptr;
        QTRY_VERIFY((notice = h.find<QLabel>(QStringLiteral("notice"))) != nullptr &&
                    notice->isVisible());
        look();
        h.choose(QStringLiteral("favorites_save"));
        QTRY_COMPARE(h.dialogName(), QStringLiteral("save_favorite_dialog"));
        look();
        h.clickDialogButton(QStringLiteral("save_favorite_button"));
        QTRY_COMPARE(h.stack->layerCount(), 0);
        look();
        h.choose(QStringLiteral("favorites_load"));
        QTRY_COMPARE(h.dialogName(), QStringLiteral("load_favorite_dialog"));
        look();
        closeDialog(QStringLiteral("load_favorite_cancel_button"));

        // The statistics page in the middle of the match.
        h.choose(QStringLiteral("match_actions_stats"));
        QTRY_COMPARE(h.stack->layerCount(), 1);
        look();
        QVERIFY(h.stack->closeTopmost());

        // Player 2 takes the second set: "Match Over!", and the correction it opens.
        for (int leg = 0; leg < 6 && h.dialogName() != QLatin1String("match_over_dialog"); ++leg) {
            player2TakesLeg();
            QTRY_VERIFY(h.stack->layerCount() > 0);
            if (h.dialogName() == QLatin1String("leg_winner_dialog")) {
                look(); // a set won among them
                closeDialog(QStringLiteral("leg_winner_continue_button"));
            }
        }
        QTRY_COMPARE(h.dialogName(), QStringLiteral("match_over_dialog"));
        look();
        h.clickDialogButton(QStringLiteral("match_over_correct_button"));
        QTRY_VERIFY(screen->isCorrecting());
        look();
        screen->leaveCorrection();
        QTRY_COMPARE(h.dialogName(), QStringLiteral("match_over_dialog"));
        h.clickDialogButton(QStringLiteral("match_over_new_game_button"));
        QTRY_COMPARE(h.stack->layerCount(), 0);
        names.append({h.game->player1().name, h.game->player2().name});

        // The computer opponent: the selector, its level on the card, its turn.
        h.click(h.find<QWidget>(QStringLiteral("toggle_bot_button")));
        QTRY_VERIFY(h.selectorShown());
        look();
        h.chooseLevel(BotMode::expert);
        names.append(h.game->player2().name);
        // Read at once, while the computer's pause still runs.
        h.enterScore(QStringLiteral("45"));
        seen.collect();
        QTRY_COMPARE(h.game->matchTurns(1).size(), 1);
        look();
        // From 101 the computer takes the leg in one turn.
        QTRY_COMPARE(h.dialogName(), QStringLiteral("leg_winner_dialog"));
        closeDialog(QStringLiteral("leg_winner_continue_button"));

        // The history, a match's statistics from it, and the players.
        h.choose(QStringLiteral("more_options_history"));
        QTRY_COMPARE(h.stack->layerCount(), 1);
        auto* history = h.find<QWidget>(QStringLiteral("history_screen"));
        QVERIFY(history != nullptr);
        look();
        h.click(h.find<QWidget>(QStringLiteral("history_players_button")));
        QTRY_COMPARE(h.stack->layerCount(), 2);
        look();
    }

    std::unique_ptr<BracketTranslator> _brackets;
};

QTEST_MAIN(TestLanguageWalk)
#include "test_language_walk.moc"
