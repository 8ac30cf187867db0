// The board at every window size: every line of both player cards lies wholly inside its
// card, whole and without a scroll bar, from 800 x 480 up to a 4K screen, with and without
// the skill-level selector and a checkout route. Run once at a device pixel ratio of 1 and
// once at 2 (3840 x 2160 device pixels).

#include "screens/game_screen.h"
#include "support/screen_harness.h"

#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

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

    void everyLineOfBothCardsIsShown_data() {
        QTest::addColumn<QSize>("window"); // logical units
        QTest::addColumn<bool>("selector");
        QTest::addColumn<bool>("route");
        const qreal ratio = qApp->devicePixelRatio();
        QList<QSize> sizes;
        if (qFuzzyCompare(ratio, 2.0)) {
            sizes = {QSize(1920, 1080)}; // 3840 x 2160 device pixels
        } else {
            sizes = {QSize(800, 480),  QSize(1024, 600),  QSize(1280, 720), QSize(1280, 800),
                     QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160)};
        }
        for (const QSize& size : sizes) {
            for (bool selector : {false, true}) {
                for (bool route : {false, true}) {
                    QTest::addRow("%dx%d@%g%s%s", size.width(), size.height(), ratio,
                                  selector ? ", selector" : "", route ? ", route" : "")
                        << size << selector << route;
                }
            }
        }
    }
    void everyLineOfBothCardsIsShown() {
        QFETCH(QSize, window);
        QFETCH(bool, selector);
        QFETCH(bool, route);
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
            settle();
            QCOMPARE(h.app->size(), window);
            QCOMPARE(h.selectorShown(), selector);
            QCOMPARE(h.app->devicePixelRatio(), qApp->devicePixelRatio());
            for (int index : {0, 1}) {
                checkCard(h.card(index), route);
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
