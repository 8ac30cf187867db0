// The board at every window size: every line of both player cards lies wholly inside its
// card, whole and without a scroll bar, from 800 x 480 up to a 4K screen, with and without
// the skill-level selector, a checkout route and the lists of turns beside the lines, in
// English and in the longer words of German and Dutch. What opens over the board (the
// selector's list, the menus, notices and dialogs) grows with the board. Run once at a device
// pixel ratio of 1 and once at 2 (3840 x 2160 device pixels).

#include "screens/app_language.h"
#include "screens/game_screen.h"
#include "support/screen_harness.h"
#include "widgets/notice.h"
#include "widgets/turn_list.h"

#include <QMap>
#include <QMenu>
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

// The height of the near-white ink (text) in an area of a widget as painted, in device pixels.
int inkHeight(QWidget* widget, const QRect& area) {
    const QImage image = widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(line[x]) > 200 && qGreen(line[x]) > 200 && qBlue(line[x]) > 200) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// A name that fills a dialog's line and is cut short there.
const QString kLongName = QStringLiteral("Annabelle Fitzgerald-Montgomery of Llanfairpwllgwyngyll");

// Every size of `usual` (at 1280 x 800) is found in `large` grown by the window's growth,
// within a slack of `pixels` and a share of `share`.
void verifyGrown(const QMap<QString, int>& usual, const QMap<QString, int>& large, QSize window,
                 int pixels, qreal share) {
    const qreal growth = qMax(1.0, qMin(window.width() / 1280.0, window.height() / 800.0));
    for (auto it = usual.cbegin(); it != usual.cend(); ++it) {
        const qreal expected = it.value() * growth;
        const int got = large.value(it.key());
        QVERIFY2(qAbs(got - expected) <= pixels + expected * share,
                 qPrintable(QStringLiteral("%1: %2, not %3 (%4 x %5)")
                                .arg(it.key())
                                .arg(got)
                                .arg(expected)
                                .arg(it.value())
                                .arg(growth)));
    }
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
                // Grown for the oche: the score up to about half the card's height. The
                // skill-level selector, grown with the board, takes its share of the height
                // from the cards, as it does at 1280 x 800.
                const int card = h.card(0)->height();
                const int least = selector ? qRound(card * 0.3) : card / 3;
                QVERIFY2(score->height() > least && score->height() <= card / 2 + 4,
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

        verifyGrown(usual, boardSizes(window), window, 1, 0.03);
    }

    // What opens over the board grows with it: the skill-level selector and its list, the
    // overflow menu, the notices and dialogs with their texts, fields, buttons and widths, each
    // by the window's growth and whole, whether opened on the large window or open while the
    // window grew. At 1280 x 800 they keep the sizes they are drawn at.
    void openedPartsGrowWithTheWindow_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QSize>("window");   // logical units
        QTest::addColumn<bool>("openFirst"); // opened at 1280 x 800, then the window grows
        QList<QSize> windows = {QSize(1920, 1080), QSize(3840, 2160)};
        if (qFuzzyCompare(qApp->devicePixelRatio(), 2.0)) {
            windows = {QSize(1920, 1080)};
        }
        for (const char* part :
             {"level selector", "overflow menu", "bust", "leg winner", "match over",
              "customize match", "save favorite", "notice", "level badge"}) {
            for (const QSize& window : windows) {
                QTest::addRow("%s, %dx%d", part, window.width(), window.height())
                    << QString::fromLatin1(part) << window << false;
            }
            // A menu closes before the window can change.
            if (qstrcmp(part, "overflow menu") != 0) {
                QTest::addRow("%s open, %dx%d", part, windows.last().width(),
                              windows.last().height())
                    << QString::fromLatin1(part) << windows.last() << true;
            }
        }
    }
    void openedPartsGrowWithTheWindow() {
        QFETCH(QString, part);
        QFETCH(QSize, window);
        QFETCH(bool, openFirst);
        QMap<QString, int> usual;
        openPart(part, QSize(1280, 800), false, usual);
        if (QTest::currentTestFailed()) {
            return;
        }
        // The sizes they are drawn at.
        const QMap<QString, QMap<QString, int>> drawnAt = {
            {"level selector", {{"selector height", 50}, {"row height", 48}}},
            {"overflow menu", {{"menu text", 16}, {"entry height", 48}}},
            {"bust", {{"bust_dialog_title text", 32}, {"bust_dialog_message text", 20}}},
            {"leg winner",
             {{"leg_winner_dialog_title text", 22},
              {"leg_winner_dialog_message text", 16},
              {"leg_winner_continue_button text", 16}}},
            {"match over", {{"dialog_title text", 22}, {"match_over_winner text", 18}}},
            {"customize match", {{"customize_legs_field text", 16}}},
            {"save favorite", {{"favorite_name_field text", 16}}},
            {"notice", {{"notice text", 14}}},
            {"level badge", {{"badge text", 8}}},
        };
        for (auto it = drawnAt[part].cbegin(); it != drawnAt[part].cend(); ++it) {
            QVERIFY2(usual.contains(it.key()), qPrintable(it.key()));
            QVERIFY2(usual.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(usual.value(it.key()))));
        }

        QMap<QString, int> large;
        openPart(part, window, openFirst, large);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(large.keys(), usual.keys());
        verifyGrown(usual, large, window, 2, 0.05);
    }

private:
    // Opens one part over the board in a window of the given size, checks that it is whole
    // there, and gives its sizes: text sizes, heights, widths and, where the part paints its
    // own texts, the height of their ink.
    void openPart(const QString& part, QSize window, bool openFirst, QMap<QString, int>& sizes) {
        Harness h;
        QVERIFY(h.exposed);
        h.app->resize(openFirst ? QSize(1280, 800) : window);
        settle();
        GameScreen* screen = h.app->gameScreen();
        const QString what =
            QStringLiteral("%1 at %2x%3").arg(part).arg(window.width()).arg(window.height());
        if (part == QLatin1String("level selector")) {
            h.click(h.find<QWidget>(QStringLiteral("toggle_bot_button")));
            settle();
            QVERIFY(h.selectorShown());
            h.app->resize(window);
            settle();
            QCOMPARE(h.app->size(), window);
            openLevelList(h, what, sizes);
        } else if (part == QLatin1String("notice") || part == QLatin1String("level badge")) {
            // On the board itself: the short notice at its foot and the computer's level.
            QWidget* shown = nullptr;
            if (part == QLatin1String("notice")) {
                auto* notice = h.find<Notice>(QStringLiteral("notice"));
                notice->showMessage(QStringLiteral("Favorite saved."), 600000);
                shown = notice;
            } else {
                h.game->toggleBot(screen, true, BotMode::professional);
                shown = h.card(1)->findChild<QWidget*>(QStringLiteral("player_level_badge"));
            }
            settle();
            h.app->resize(window);
            settle();
            QCOMPARE(h.app->size(), window);
            auto* label = qobject_cast<QLabel*>(shown);
            QVERIFY2(label != nullptr && label->isVisible(), qPrintable(what));
            QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(what));
            QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(what));
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(what));
            sizes.insert(part == QLatin1String("notice") ? QStringLiteral("notice text")
                                                         : QStringLiteral("badge text"),
                         QFontInfo(label->font()).pixelSize());
            sizes.insert(QStringLiteral("height"), label->height());
            sizes.insert(QStringLiteral("text ink"), inkHeight(label, label->rect()));
        } else if (part == QLatin1String("overflow menu")) {
            QVERIFY(!openFirst);
            QCOMPARE(h.app->size(), window);
            openOverflowMenu(h, what, sizes);
        } else {
            if (part == QLatin1String("bust")) {
                screen->showBustDialog(kLongName, QStringLiteral("Ann"));
            } else if (part == QLatin1String("leg winner")) {
                screen->showLegWinnerDialog(QStringLiteral("Ann"), false, kLongName, [] {});
            } else if (part == QLatin1String("match over")) {
                h.choose(QStringLiteral("game_type_game101"));
                h.customize(QStringLiteral("1"), QString());
                QTRY_COMPARE(h.stack->layerCount(), 0);
                h.game->setPlayerName(0, kLongName);
                h.enterScore(QStringLiteral("101"));
            } else if (part == QLatin1String("customize match")) {
                h.choose(QStringLiteral("match_format_customize"));
            } else if (part == QLatin1String("save favorite")) {
                h.choose(QStringLiteral("favorites_save"));
            }
            settle();
            QVERIFY2(h.dialog() != nullptr, qPrintable(what));
            h.app->resize(window);
            settle();
            QCOMPARE(h.app->size(), window);
            measureDialog(h.overlay(), what, sizes);
        }
    }

    void openLevelList(Harness& h, const QString& what, QMap<QString, int>& sizes) {
        auto* combo = qobject_cast<QComboBox*>(h.selector());
        QVERIFY(combo != nullptr);
        QVERIFY2(h.app->rect().contains(rectIn(combo, h.app.get())), qPrintable(what));
        sizes.insert(QStringLiteral("selector height"), combo->height());
        // The prompt while no level is chosen, inside the outline and left of the arrow.
        const int inset = combo->height() / 10;
        sizes.insert(QStringLiteral("prompt ink"),
                     inkHeight(combo, QRect(inset, inset, combo->width() * 3 / 4,
                                            combo->height() - 2 * inset)));
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect first = list->visualRect(list->model()->index(0, 0));
        sizes.insert(QStringLiteral("row height"), first.height());
        sizes.insert(QStringLiteral("row ink"), inkHeight(list->viewport(), first));
        sizes.insert(QStringLiteral("list height"), list->window()->height());
        // Every level shows, its text wholly inside its row.
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            QVERIFY2(list->viewport()->rect().contains(rect), qPrintable(what));
            QVERIFY2(inkHeight(list->viewport(), rect.adjusted(0, 1, 0, -1)) ==
                         inkHeight(list->viewport(), rect),
                     qPrintable(what));
        }
        combo->hidePopup();
    }

    void openOverflowMenu(Harness& h, const QString& what, QMap<QString, int>& sizes) {
        auto* button = h.find<QToolButton>(QStringLiteral("more_options_button"));
        QMenu* menu = button->menu();
        QVERIFY(menu != nullptr);
        menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
        QTRY_VERIFY(menu->isVisible());
        const QFontMetrics metrics(menu->font());
        sizes.insert(QStringLiteral("menu text"), menu->font().pixelSize());
        sizes.insert(QStringLiteral("menu width"), menu->width());
        int shown = 0;
        for (QAction* action : menu->actions()) {
            if (!action->isVisible() || action->isSeparator()) {
                continue;
            }
            const QRect rect = menu->actionGeometry(action);
            QVERIFY2(menu->rect().contains(rect), qPrintable(what + action->text()));
            QVERIFY2(rect.height() >= metrics.height(), qPrintable(what + action->text()));
            QVERIFY2(rect.width() >= metrics.horizontalAdvance(action->text()),
                     qPrintable(what + action->text()));
            if (shown++ == 0) {
                sizes.insert(QStringLiteral("entry height"), rect.height());
                sizes.insert(QStringLiteral("entry ink"), inkHeight(menu, rect));
            }
        }
        QVERIFY(shown >= 3);
        menu->hide();
    }

    // The panel lies inside the window and every text in it is whole: as tall as its lines
    // (a wrapping text as tall as all of them), a button and a field as wide as their text.
    void measureDialog(ModalOverlay* overlay, const QString& what, QMap<QString, int>& sizes) {
        QWidget* panel = overlay->panel();
        QVERIFY2(overlay->rect().contains(panel->geometry()), qPrintable(what));
        sizes.insert(QStringLiteral("panel width"), panel->width());
        sizes.insert(QStringLiteral("panel height"), panel->height());
        for (QWidget* child : panel->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(panel)) {
                continue;
            }
            const QString name = child->objectName();
            const QString where = what + QLatin1Char(' ') + name;
            const QRect rect = rectIn(child, panel);
            const QFontMetrics metrics(child->font());
            if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
                QVERIFY2(panel->rect().contains(rect), qPrintable(where));
                QVERIFY2(rect.height() >= metrics.height(), qPrintable(where));
                if (label->hasHeightForWidth()) {
                    QVERIFY2(label->heightForWidth(rect.width()) <= rect.height(),
                             qPrintable(where));
                }
            } else if (auto* button = qobject_cast<QPushButton*>(child)) {
                QVERIFY2(panel->rect().contains(rect), qPrintable(where));
                QVERIFY2(rect.height() >= metrics.height(), qPrintable(where));
                QVERIFY2(rect.width() >= metrics.horizontalAdvance(button->text()),
                         qPrintable(where));
                sizes.insert(name + QStringLiteral(" height"), rect.height());
            } else if (auto* field = qobject_cast<QLineEdit*>(child)) {
                QVERIFY2(panel->rect().contains(rect), qPrintable(where));
                QVERIFY2(rect.height() >= metrics.height(), qPrintable(where));
                QVERIFY2(rect.width() >= metrics.horizontalAdvance(field->text()),
                         qPrintable(where));
                sizes.insert(name + QStringLiteral(" height"), rect.height());
                sizes.insert(name + QStringLiteral(" width"), rect.width());
            } else {
                continue;
            }
            if (!name.isEmpty()) {
                sizes.insert(name + QStringLiteral(" text"), child->font().pixelSize());
            }
        }
    }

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
