// The board at every window size: every line of both player cards lies wholly inside its
// card, whole and without a scroll bar, from 800 x 480 up to a 4K screen, with and without
// the skill-level selector, a checkout route and the lists of turns beside the lines, in
// English and in the longer words of German and Dutch. Run once at a device pixel ratio of 1
// and once at 2 (3840 x 2160 device pixels).

#include "screens/app_language.h"
#include "screens/game_screen.h"
#include "support/screen_harness.h"
#include "widgets/turn_list.h"

#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using app_language::Language;
using screen_harness::Harness;

namespace {

// Who plays and how the match is counted; each set-up is checked on the same window.
enum class SetUp { peopleInSets, computerWithLevel };

QRect rectIn(const QWidget* widget, const QWidget* ancestor) {
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

void settle() {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The score's line is 1.1 times its size, lower than the font's whole line: what must fit
// is the digits' ink.
int neededHeight(const QLabel* label) {
    if (label->objectName() == QLatin1String("player_score")) {
        return QFontMetrics(label->font()).tightBoundingRect(QStringLiteral("0123456789")).height();
    }
    return QFontMetrics(label->font()).height();
}

} // namespace

class TestGameScreenSizes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { theme::loadFonts(); }
    void cleanup() { QVERIFY(app_language::apply(Language::english)); }

    void everyLineOfBothCardsIsShown_data() {
        QTest::addColumn<QSize>("window"); // logical units
        QTest::addColumn<bool>("selector");
        QTest::addColumn<bool>("route");
        QTest::addColumn<bool>("turns"); // the lists of turns shown, or folded
        QTest::addColumn<Language>("language");
        const qreal ratio = qApp->devicePixelRatio();
        QList<QSize> sizes;
        if (qFuzzyCompare(ratio, 2.0)) {
            sizes = {QSize(1920, 1080)}; // 3840 x 2160 device pixels
        } else {
            sizes = {QSize(800, 480),  QSize(1024, 600),  QSize(1280, 720), QSize(1280, 800),
                     QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160)};
        }
        for (Language language : app_language::all()) {
            const QByteArray code = app_language::code(language).toLatin1();
            for (const QSize& size : sizes) {
                for (bool selector : {false, true}) {
                    for (bool route : {false, true}) {
                        for (bool turns : {false, true}) {
                            QTest::addRow("%s %dx%d@%g%s%s%s", code.constData(), size.width(),
                                          size.height(), ratio, selector ? ", selector" : "",
                                          route ? ", route" : "", turns ? ", turns" : ", folded")
                                << size << selector << route << turns << language;
                        }
                    }
                }
            }
        }
    }
    void everyLineOfBothCardsIsShown() {
        QFETCH(QSize, window);
        QFETCH(bool, selector);
        QFETCH(bool, route);
        QFETCH(bool, turns);
        QFETCH(Language, language);
        QVERIFY(app_language::apply(language));
        for (SetUp setUp : {SetUp::peopleInSets, SetUp::computerWithLevel}) {
            Harness h;
            QVERIFY(h.exposed);
            h.app->resize(window);
            GameScreen* screen = h.app->gameScreen();
            const qint64 start = route ? 101 : 501;
            if (setUp == SetUp::peopleInSets) {
                h.game->setStartingScore(start, 3, 2);
                h.game->setPlayerName(0, QStringLiteral("Annabelle Fitzgerald-Montgomery"));
                if (selector) {
                    h.click(h.find<QWidget>(QStringLiteral("toggle_bot_button")));
                }
            } else {
                h.game->setStartingScore(start, 0, 0);
                h.game->setBotPause(std::chrono::hours(1));
                h.game->toggleBot(screen, true, BotMode::professional);
                if (selector) {
                    h.click(h.card(1)->findChild<QWidget*>(QStringLiteral("player_level_badge")));
                }
            }
            // Six turns a side, the computer's among them, that keep the route as it was.
            screen->setTurnListsShown(turns);
            h.game->setReplaying(true);
            const QList<qint64> totals =
                route ? QList<qint64>{0, 180, 0, 0, 0, 0} : QList<qint64>{60, 45, 26, 41, 60, 81};
            for (qint64 total : totals) {
                h.game->recordThrow(screen, total);
                h.game->recordThrow(screen, total);
            }
            h.game->setReplaying(false);
            settle();
            QCOMPARE(h.app->size(), window);
            QCOMPARE(h.selectorShown(), selector);
            QCOMPARE(h.app->devicePixelRatio(), qApp->devicePixelRatio());
            // Where the lists start shown, the last five turns show whole; the skill-level
            // selector, while it is up, leaves four at 1366 x 768.
            const bool roomy = window.width() >= 1280 && window.height() >= 760 &&
                               (!selector || window.height() >= 800);
            for (int index : {0, 1}) {
                checkCard(h.card(index), route);
                checkTurnList(h.card(index), turns, roomy ? 5 : 1);
            }
            const QLabel* score = h.card(0)->findChild<QLabel*>(QStringLiteral("player_score"));
            if (window.height() <= 480) {
                QVERIFY2(score->font().pixelSize() >= 40,
                         qPrintable(QString::number(score->font().pixelSize())));
            }
            if (window == QSize(1280, 800) && !selector) {
                // The sizes the board is drawn at.
                QCOMPARE(score->font().pixelSize(), 60);
                QCOMPARE(score->height(), 66);
                QCOMPARE(h.card(0)
                             ->findChild<QLabel*>(QStringLiteral("player_average"))
                             ->font()
                             .pixelSize(),
                         16);
            }
            if (window.width() >= 1920 && window.height() >= 1080) {
                // Grown for the oche: the score up to about half the card's height.
                const int card = h.card(0)->height();
                QVERIFY2(score->height() > card / 3 && score->height() <= card / 2 + 4,
                         qPrintable(QStringLiteral("%1 in %2").arg(score->height()).arg(card)));
            }
        }
    }

    // A window larger than 1280 x 800 grows the whole board by its smaller ratio to that,
    // so that a large screen reads like a 1280 x 800 one: the top bar and its symbols, the
    // entry, the keypad's labels, "Undo" and "Enter Score" with the space around them. At
    // 1280 x 800 they keep the sizes they are drawn at.
    void boardGrowsWithTheWindow_data() {
        QTest::addColumn<QSize>("window"); // logical units
        if (qFuzzyCompare(qApp->devicePixelRatio(), 2.0)) {
            QTest::newRow("1920x1080@2") << QSize(1920, 1080);
            return;
        }
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("2560x1440") << QSize(2560, 1440);
        QTest::newRow("3840x2160") << QSize(3840, 2160);
        QTest::newRow("2560x800 grows nothing") << QSize(2560, 800);
    }
    void boardGrowsWithTheWindow() {
        QFETCH(QSize, window);
        const QMap<QString, int> usual = boardSizes(QSize(1280, 800));
        const QMap<QString, int> drawnAt = {{"top bar height", 56}, {"top bar button width", 48},
                                            {"top bar symbol", 24}, {"entry text", 32},
                                            {"key label", 24},      {"backspace symbol", 32},
                                            {"Undo text", 18},      {"Enter Score text", 18}};
        for (auto it = drawnAt.cbegin(); it != drawnAt.cend(); ++it) {
            QVERIFY2(usual.value(it.key()) == it.value(), qPrintable(it.key()));
        }

        const qreal growth = qMax(1.0, qMin(window.width() / 1280.0, window.height() / 800.0));
        const QMap<QString, int> grown = boardSizes(window);
        for (auto it = usual.cbegin(); it != usual.cend(); ++it) {
            const qreal expected = it.value() * growth;
            const int got = grown.value(it.key());
            QVERIFY2(qAbs(got - expected) <= 1 + expected * 0.03,
                     qPrintable(QStringLiteral("%1: %2, not %3 (%4 x %5)")
                                    .arg(it.key())
                                    .arg(got)
                                    .arg(expected)
                                    .arg(it.value())
                                    .arg(growth)));
        }
    }

private:
    // The sizes of the board's parts outside the cards, in logical units, with the window at
    // a size.
    QMap<QString, int> boardSizes(QSize window) {
        Harness h;
        if (!h.exposed) {
            qWarning("window not exposed");
        }
        h.app->resize(window);
        settle();
        const auto font = [&h](const char* name) {
            return h.find<QWidget>(QString::fromLatin1(name))->font().pixelSize();
        };
        const auto height = [&h](const char* name) {
            return h.find<QWidget>(QString::fromLatin1(name))->height();
        };
        return {
            {"top bar height", height("top_bar")},
            {"top bar button width",
             h.find<QWidget>(QStringLiteral("more_options_button"))->width()},
            {"top bar symbol", font("more_options_button")},
            {"entry text", font("entry_display")},
            {"entry height", height("entry_display")},
            {"key label", font("keypad_key_7")},
            {"key height", height("keypad_key_7")},
            {"backspace symbol", font("keypad_key_backspace")},
            {"keypad height", height("keypad")},
            {"Undo text", font("undo_button")},
            {"Undo height", height("undo_button")},
            {"Enter Score text", font("enter_score_button")},
            {"bottom panel height", height("bottom_panel")},
        };
    }

    // The list beside the lines, when shown: inside the card's frame and apart from every
    // other line, its lines whole where they show, at least `whole` of the newest of them
    // without scrolling, each tall and wide enough for its figures and smaller than the
    // score. The toggle in the header's corner is whole and apart from the name.
    void checkTurnList(PlayerCard* card, bool shown, int whole) {
        const QString cardName = card->objectName();
        const QRect frame = card->rect().adjusted(4, 0, -4, 0);
        auto* toggle = card->findChild<QWidget*>(QStringLiteral("turn_list_toggle"));
        const QRect toggleRect = rectIn(toggle, card);
        QVERIFY2(toggle->isVisibleTo(card) && frame.contains(toggleRect), qPrintable(cardName));
        auto* name = card->findChild<QWidget*>(QStringLiteral("player_name_field"));
        QVERIFY2(!name->isVisibleTo(card) || !toggleRect.intersects(rectIn(name, card)),
                 qPrintable(cardName));

        auto* list = card->findChild<TurnList*>();
        QCOMPARE(list->isVisibleTo(card), shown);
        if (!shown) {
            return;
        }
        const QRect listRect = rectIn(list, card);
        QVERIFY2(frame.contains(listRect), qPrintable(cardName));
        QVERIFY2(!listRect.intersects(toggleRect), qPrintable(cardName));
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            if (label->isVisibleTo(card) && !label->text().isEmpty()) {
                QVERIFY2(
                    !listRect.intersects(rectIn(label, card)),
                    qPrintable(cardName + QStringLiteral(" list meets ") + label->objectName()));
            }
        }
        const int scoreSize =
            card->findChild<QLabel*>(QStringLiteral("player_score"))->font().pixelSize();
        QVERIFY2(list->font().pixelSize() < scoreSize, qPrintable(cardName));

        const QFontMetrics metrics(list->font());
        const QRect viewport = list->viewport()->rect();
        const int rows = list->turns().rowCount();
        QCOMPARE(rows, 6);
        int shownWhole = 0;
        for (int row = rows - 1; row >= 0; --row) {
            const QRect line = list->lineRect(row);
            if (!line.intersects(viewport)) {
                break;
            }
            const QString what = QStringLiteral("%1 turn %2").arg(cardName).arg(row);
            QVERIFY2(viewport.contains(line), qPrintable(what));
            QVERIFY2(line.height() >= metrics.height(), qPrintable(what));
            QVERIFY2(line.width() >= metrics.horizontalAdvance(QStringLiteral("180")) +
                                         metrics.horizontalAdvance(QStringLiteral("1001")),
                     qPrintable(what));
            ++shownWhole;
        }
        QVERIFY2(shownWhole >= whole,
                 qPrintable(QStringLiteral("%1: %2 whole lines").arg(cardName).arg(shownWhole)));
    }

    // Every shown line lies wholly inside the card's frame and its scrolling body, is tall
    // and wide enough for its text, meets no other line, and is smaller than the score.
    void checkCard(PlayerCard* card, bool route) {
        const QString cardName = card->objectName();
        auto* body = card->findChild<QScrollArea*>();
        QVERIFY(body != nullptr);
        const QScrollBar* bar = body->verticalScrollBar();
        QTRY_VERIFY2(!bar->isVisible() && bar->maximum() == 0, qPrintable(cardName));
        const QRect frame = card->rect().adjusted(4, 0, -4, 0);
        const QRect viewport = rectIn(body->viewport(), card);
        const QLabel* score = card->findChild<QLabel*>(QStringLiteral("player_score"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("player_checkout"))->isVisibleTo(card),
                 route);

        QList<const QWidget*> lines;
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            if (label->isVisibleTo(card) && !label->text().isEmpty() &&
                label->objectName() != QLatin1String("player_level_badge")) {
                lines.append(label);
            }
        }
        for (const QString& name :
             {QStringLiteral("player_name_field"), QStringLiteral("player_bot_icon")}) {
            auto* header = card->findChild<QWidget*>(name);
            if (header->isVisibleTo(card)) {
                lines.append(header);
            }
        }
        QVERIFY(lines.size() >= 8);
        for (int i = 0; i < lines.size(); ++i) {
            const QWidget* line = lines.at(i);
            const QString what = cardName + QLatin1Char(' ') + line->objectName();
            const QRect rect = rectIn(line, card);
            QVERIFY2(frame.contains(rect), qPrintable(what));
            if (auto* label = qobject_cast<const QLabel*>(line)) {
                QVERIFY2(viewport.contains(rect), qPrintable(what));
                QVERIFY2(rect.height() >= neededHeight(label), qPrintable(what));
                QVERIFY2(rect.width() >=
                             QFontMetrics(label->font()).horizontalAdvance(label->text()),
                         qPrintable(what));
                if (label != score) {
                    QVERIFY2(label->font().pixelSize() < score->font().pixelSize(),
                             qPrintable(what));
                }
            } else {
                QVERIFY2(rect.height() >= QFontMetrics(line->font()).height() ||
                             line->objectName() == QLatin1String("player_bot_icon"),
                         qPrintable(what));
            }
            for (int j = 0; j < i; ++j) {
                QVERIFY2(!rect.intersects(rectIn(lines.at(j), card)) ||
                             lines.at(j)->objectName() == QLatin1String("player_bot_icon"),
                         qPrintable(what + QStringLiteral(" meets ") + lines.at(j)->objectName()));
            }
        }
    }
};

QTEST_MAIN(TestGameScreenSizes)
#include "test_game_screen_sizes.moc"
