/*
 * Plays scripted matches into a game state, opens the statistics page over them and checks the
 * figures, names, button states, layout and requests the page makes. A test sets names, legs or a
 * script on its fixture first and builds the page after, because the page keeps the figures it
 * found when it was built. Building also connects four of the page's signals to a shared log, so a
 * click can be checked by what was asked for and in which order. Widgets are found by object name,
 * which ties the tests to those names rather than to the page's inner layout.
 */
#include "models/game_state.h"
#include "screens/statistics_screen.h"
#include "support/name_samples.h"
#include "support/pixel.h"
#include "support/scripted_match.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

const QStringList kLabels{"Game Average", "Match Average", "Highest Score", "Highest Finish",
                          "180s",         "140+",          "100+",          "First 9 Avg"};

// 301, first to 2 legs:
//   leg 1 (p1 starts): p1 180, p2 100, p1 121 out
//   leg 2 (p2): p2 140, p1 60, p2 161 out
//   leg 3 (p1): p1 100, p2 45 taken back, p2 26, p1 171, p2 99, p1 30 out: match to p1
const QString kPlayedMatch = QStringLiteral("180 100 121 140 60 161 100 45 u 26 171 99 30");

// The page as built over a match, with a log of what it asked for, in order.
struct Fixture {
    GameState state;
    FakeViewContext context;
    QStringList log;
    // Declared last, so it is destroyed first, while the state it was given and the log its
    // signals write to still exist.
    std::unique_ptr<StatisticsScreen> screen;

    // Leaves the match ready but the page unbuilt, so a test can still change names, legs or score
    // before build().
    Fixture() { prepareQuickMatch(state, context); }

    // Can be called again: the new page is made over the match as it then stands, after which the
    // old one is destroyed and its connections go with it. The log is not emptied between builds.
    void build(QSize size = {1280, 800}) {
        screen = std::make_unique<StatisticsScreen>(state);
        StatisticsScreen* page = screen.get();
        // The slots run directly as the signals are emitted, so the log keeps the order of the
        // requests.
        QObject::connect(page, &StatisticsScreen::rematchRequested, page,
                         [this] { log << "rematch"; });
        QObject::connect(page, &StatisticsScreen::newGameRequested, page,
                         [this] { log << "newGame"; });
        QObject::connect(page, &StatisticsScreen::stopGameRequested, page,
                         [this] { log << "stop"; });
        QObject::connect(page, &StatisticsScreen::closeRequested, page, [this] { log << "close"; });
        screen->resize(size);
        // Shown here because rows() asks isVisible(), which is false for a label whose window has
        // not been shown.
        screen->show();
    }

    QLabel* label(const QString& name) const { return screen->findChild<QLabel*>(name); }
    QPushButton* button(const QString& name) const { return screen->findChild<QPushButton*>(name); }

    // Each row as a person reads it: left value, label, right value.
    QList<QStringList> rows() const {
        QList<QStringList> texts;
        // Counts up from stats_row_0 and stops at the first number without a widget, so the rows
        // must be numbered without a gap. An extra or missing row changes the length of the list
        // and fails the comparison.
        for (int i = 0;; ++i) {
            auto* row = screen->findChild<QWidget*>(QStringLiteral("stats_row_%1").arg(i));
            if (!row) {
                return texts;
            }
            QStringList cells;
            for (const char* cell : {"stats_value_1", "stats_label", "stats_value_2"}) {
                auto* text = row->findChild<QLabel*>(QLatin1String(cell));
                // A missing label and a hidden one both read as "<hidden>", so the comparison
                // reports them instead of crashing on a null pointer.
                cells << (text && text->isVisible() ? text->text() : QStringLiteral("<hidden>"));
            }
            texts << cells;
        }
    }
};

} // namespace

// A header name as it reads, without the marks that isolate it.
QString shownName(const Fixture& f, int player) {
    // The marks take no room on the screen but would make a plain comparison with "Player 1" fail.
    return name_samples::withoutIsolates(
        f.label(QStringLiteral("stats_player%1_name").arg(player))->text());
}

class TestStatisticsScreen : public QObject {
    Q_OBJECT
private slots:
    // Done once before the first page is built, because the tests below measure widths and cut
    // names with the labels' fonts.
    void initTestCase() { theme::loadFonts(); }

    void showsTheRowsOfAPlayedMatch();
    void rowsAreSplitTwoThreeTwo();
    void readsTheMatchOnceWhenBuilt();
    // Qt Test runs a slot ending in _data first, then the test of the same name once for each row
    // it added; QFETCH reads the columns by name.
    void resumeOnlyWhileTheMatchIsInPlay_data();
    void resumeOnlyWhileTheMatchIsInPlay();
    void buttonsAndTheirOrder_data();
    void buttonsAndTheirOrder();
    void exitStillAsksWhenClosingDeletesThePage();
    void headerNames_data();
    void headerNames();
    void longNameIsCutWithAnEllipsis();
    // The shared rows must supply a column called "name", which the test fetches.
    void namesOfEveryKindKeepTheirHalves_data() { name_samples::addNameRows(); }
    void namesOfEveryKindKeepTheirHalves();
    void everythingReachableOnASmallScreen();
};

void TestStatisticsScreen::showsTheRowsOfAPlayedMatch() {
    Fixture f;
    // Set before the script is played: 121 wins leg 1 because 301 less 180 leaves exactly that.
    f.state.setStartingScore(301, 2, 0);
    // The script also tests the undo: a 45 wrongly kept would give player 2 571 in 6 turns, a
    // match average of 95.17 in place of 105.20.
    playScript(f.state, f.context, kPlayedMatch);
    // A failed check inside a helper returns from the helper alone, so the caller has to ask
    // whether the test has failed before going on.
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(f.state.isGameOver());

    f.build();
    QVERIFY(QTest::qWaitForWindowExposed(f.screen.get()));
    // Player 1: 180, 121, 60, 100, 171, 30 (662 in 6 turns), last leg 100, 171, 30.
    // Player 2: 100, 140, 161, 26, 99 (526 in 5 turns), last leg 26, 99.
    const QList<QStringList> expected{
        {"100.33", "Game Average", "62.50"},
        {"110.33", "Match Average", "105.20"},
        {"180", "Highest Score", "161"},
        {"121", "Highest Finish", "161"},
        {"1", "180s", "0"},
        {"1", "140+", "2"},
        {"2", "100+", "1"},
        {"110.33", "First 9 Avg", "105.20"},
    };
    // Game Average covers the last leg: player 1 has 301 in 3 turns, 100.33, and player 2 has 125
    // in 2, 62.50. Neither has more than three turns in a leg, so First 9 Avg equals Match
    // Average; taking the match's first three turns instead would give player 1 120.33. The bands
    // do not overlap: player 1's 180 is left out of 140+, where the 171 counts, and 121 and 100
    // make the two of 100+.
    QCOMPARE(f.rows(), expected);
    auto* row = f.screen->findChild<QWidget*>("stats_row_0");
    for (const char* cell : {"stats_value_1", "stats_label", "stats_value_2"}) {
        const QFont font = row->findChild<QLabel*>(cell)->font();
        QCOMPARE(font.pixelSize(), 18);
        // Wrapped in a QByteArray so that the text is compared; two plain char pointers would
        // compare their addresses.
        QCOMPARE(font.bold(), QByteArray(cell) != "stats_label");
    }
    QCOMPARE(f.label("stats_title")->text(), QStringLiteral("Game Statistics"));
    QCOMPARE(shownName(f, 1), QStringLiteral("Player 1"));
    QCOMPARE(shownName(f, 2), QStringLiteral("Player 2"));
}

void TestStatisticsScreen::rowsAreSplitTwoThreeTwo() {
    Fixture f;
    // One turn each gives row 2, the highest score, three digits on one side and one on the other,
    // so columns sized by their text would come out unequal.
    playScript(f.state, f.context, "180 7");
    f.build();
    QVERIFY(QTest::qWaitForWindowExposed(f.screen.get()));
    auto* row = f.screen->findChild<QWidget*>("stats_row_2");
    QVERIFY(row);
    const int left = row->findChild<QLabel*>("stats_value_1")->width();
    const int middle = row->findChild<QLabel*>("stats_label")->width();
    const int right = row->findChild<QLabel*>("stats_value_2")->width();
    QCOMPARE(left, right); // "180" and "7" take the same room
    // At 2 : 3 : 2, twice the middle equals three times the left, as 300 and 200 both give 600.
    // The width may not divide evenly, and a single pixel in the left column already shifts the
    // difference by 3.
    QVERIFY2(qAbs(middle * 2 - left * 3) <= 3,
             qPrintable(QStringLiteral("%1 : %2 : %3").arg(left).arg(middle).arg(right)));
}

void TestStatisticsScreen::readsTheMatchOnceWhenBuilt() {
    Fixture f;
    playScript(f.state, f.context, "60");
    f.build();
    // The 180 is player 2's and the 140 player 1's; the page already open must show neither.
    playScript(f.state, f.context, "180 140");
    QVERIFY(!QTest::currentTestFailed());
    // Player 2 had no turn when the page was built: the highest score then reads "N/A", while the
    // number of 180s is a plain 0.
    QCOMPARE(f.rows().at(2), (QStringList{"60", "Highest Score", "N/A"}));
    QCOMPARE(f.rows().at(4), (QStringList{"0", "180s", "0"}));

    // A second page over the same match shows the later turns, which proves that the state had
    // them and the first page had kept its old figures.
    f.build();
    QCOMPARE(f.rows().at(2), (QStringList{"140", "Highest Score", "180"}));
    QCOMPARE(f.rows().at(4), (QStringList{"0", "180s", "1"}));
}

void TestStatisticsScreen::resumeOnlyWhileTheMatchIsInPlay_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("enabled");
    // 301, first to 1 leg.
    QTest::newRow("match in play") << "60 45" << true;
    // 180 leaves 121, player 2 throws 45, and 121 then wins the one leg the match needs.
    QTest::newRow("match over") << "180 45 121" << false;
}

void TestStatisticsScreen::resumeOnlyWhileTheMatchIsInPlay() {
    QFETCH(QString, script);
    QFETCH(bool, enabled);
    Fixture f;
    f.state.setStartingScore(301, 1, 0);
    playScript(f.state, f.context, script);
    f.build();
    QVERIFY(QTest::qWaitForWindowExposed(f.screen.get()));

    QPushButton* resume = f.button("stats_resume_button");
    QVERIFY(resume);
    QCOMPARE(resume->text(), QStringLiteral("Resume"));
    QCOMPARE(resume->isEnabled(), enabled);
    // A disabled button does not react to the click, so the log must stay empty when the match is
    // over.
    QTest::mouseClick(resume, Qt::LeftButton);
    QCOMPARE(f.log, enabled ? QStringList{"close"} : QStringList{});

    // Enabled: light-blue outline; disabled: grey outline on a darker face than "New Game".
    QPushButton* newGame = f.button("stats_new_game_button");
    // The middle of the top pixel row, where the outline runs. Both points are measured on
    // "Resume" and used on "New Game" as well.
    const QPoint edge(resume->width() / 2, 0);
    const QPoint face(8, resume->height() / 2); // beside the text, inside the outline
    // Checked in both data rows, as "New Game" keeps its enabled look whether or not the match is
    // over.
    QCOMPARE(pixel(newGame, edge), QColor::fromRgba(theme::kAccent));
    if (enabled) {
        QCOMPARE(pixel(resume, edge), QColor::fromRgba(theme::kAccent));
        QCOMPARE(pixel(resume, face), pixel(newGame, face));
    } else {
        const QColor outline = pixel(resume, edge);
        // Equal red, green and blue mean no tint, so a grey of whatever brightness passes.
        QCOMPARE(outline.red(), outline.green());
        QCOMPARE(outline.green(), outline.blue());
        QVERIFY(pixel(resume, face).lightness() < pixel(newGame, face).lightness());
    }
    // The match is still over or in play as it was; the page changed nothing by itself.
    QCOMPARE(f.state.isGameOver(), !enabled);
}

void TestStatisticsScreen::buttonsAndTheirOrder_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("log");
    // "Resume" makes no request of its own: closing the page is all it does.
    QTest::newRow("resume") << "stats_resume_button"
                            << "Resume" << QStringList{"close"};
    QTest::newRow("new game") << "stats_new_game_button"
                              << "New Game" << QStringList{"newGame", "close"};
    QTest::newRow("re-match") << "stats_rematch_button"
                              << "Re-Match" << QStringList{"rematch", "close"};
    // The one button of the four that asks to close before making its own request; "New Game" and
    // "Re-Match" do it the other way round.
    QTest::newRow("exit") << "stats_exit_button"
                          << "Exit Quorlen" << QStringList{"close", "stop"};
}

void TestStatisticsScreen::buttonsAndTheirOrder() {
    QFETCH(QString, objectName);
    QFETCH(QString, text);
    QFETCH(QStringList, log);
    Fixture f;
    // One throw leaves the match in play, which the enabled check below needs for "Resume".
    playScript(f.state, f.context, "60");
    f.build();
    QVERIFY(QTest::qWaitForWindowExposed(f.screen.get()));

    QPushButton* button = f.button(objectName);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.log, log);
}

// The page stack deletes a closed page later, as Qt's deleteLater does: the page still asks
// for the end-match question after asking to be closed.
void TestStatisticsScreen::exitStillAsksWhenClosingDeletesThePage() {
    Fixture f;
    f.build();
    QVERIFY(QTest::qWaitForWindowExposed(f.screen.get()));
    // Turns null by itself when the page is destroyed, so it can still tell after the fixture has
    // given the page up.
    const QPointer<StatisticsScreen> page(f.screen.get());
    // Connected after build() has connected the log, so "close" is logged before this runs.
    // release() empties the unique_ptr without deleting, and deleteLater() leaves the page alive
    // until a posted event is delivered. Deleting at once would destroy the page in the middle of
    // its own signal.
    QObject::connect(f.screen.get(), &StatisticsScreen::closeRequested, f.screen.get(),
                     [&f] { f.screen.release()->deleteLater(); });
    QTest::mouseClick(f.button("stats_exit_button"), Qt::LeftButton);
    // Null here proves that the close handler ran.
    QVERIFY(!f.screen);
    QCOMPARE(f.log, (QStringList{"close", "stop"}));
    // The deletion is delivered by hand, as this slot does not return to the event loop before the
    // last check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(page.isNull());
}

void TestStatisticsScreen::headerNames_data() {
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<bool>("computer");
    QTest::addColumn<QString>("shown1");
    QTest::addColumn<QString>("shown2");
    // Player 2's "The Bot" is shortened even though the computer is not switched on.
    QTest::newRow("the old computer name") << "Anna"
                                           << "The Bot" << false << "Anna"
                                           << "Bot";
    QTest::newRow("computer opponent") << "Anna"
                                       << "Ben" << true << "Anna"
                                       << "BOT";
    // The shortening minds upper and lower case, so this name is shown as typed.
    QTest::newRow("only the exact name") << "Anna"
                                         << "the bot" << false << "Anna"
                                         << "the bot";
    QTest::newRow("only player 2") << "The Bot"
                                   << "Ben" << false << "The Bot"
                                   << "Ben";
}

void TestStatisticsScreen::headerNames() {
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    QFETCH(bool, computer);
    QFETCH(QString, shown1);
    QFETCH(QString, shown2);
    Fixture f;
    // The state counts players from 0, the object names of the labels from 1.
    f.state.setPlayerName(0, name1);
    f.state.setPlayerName(1, name2);
    if (computer) {
        f.state.toggleBot(&f.context, true, BotMode::expert);
    }
    f.build();
    QVERIFY(QTest::qWaitForWindowExposed(f.screen.get()));
    QCOMPARE(shownName(f, 1), shown1);
    QCOMPARE(shownName(f, 2), shown2);
    QCOMPARE(f.label("stats_player1_name")->font().pixelSize(), 20);
    QVERIFY(f.label("stats_player1_name")->font().bold());
}

void TestStatisticsScreen::longNameIsCutWithAnEllipsis() {
    Fixture f;
    // Eight times 12 characters less the last space: 95 characters, too wide for half of an 800
    // pixel window.
    const QString longName = QStringLiteral("Bartholomew ").repeated(8).trimmed();
    f.state.setPlayerName(0, longName);
    f.build({800, 480});
    QVERIFY(QTest::qWaitForWindowExposed(f.screen.get()));
    QLabel* name = f.label("stats_player1_name");
    QVERIFY(shownName(f, 1).endsWith(QChar(0x2026)));
    // With the ellipsis taken off, the rest must be the start of the name, so a cut in the middle
    // would fail.
    QVERIFY(longName.startsWith(shownName(f, 1).chopped(1)));
    // Measured on the label's real text, marks included, since that is what is drawn.
    QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->width());
    // Player 2's name keeps its half and is shown whole.
    QCOMPARE(shownName(f, 2), QStringLiteral("Player 2"));
    // The label may start up to 16 pixels left of the middle: at a width of 800, at 384 or later.
    QVERIFY(f.label("stats_player2_name")->x() >= f.screen->width() / 2 - 16);
}

// Each name, isolated in its own direction, whole or cut with "…", stays in its half: the
// two never run into each other, at the smallest window.
void TestStatisticsScreen::namesOfEveryKindKeepTheirHalves() {
    QFETCH(QString, name);
    Fixture f;
    f.state.setPlayerName(0, name);
    // The same name on both sides, so a long one presses on the middle from left and right at
    // once.
    f.state.setPlayerName(1, name);
    f.build({800, 480});
    QVERIFY(QTest::qWaitForWindowExposed(f.screen.get()));
    QLabel* first = f.label("stats_player1_name");
    QLabel* second = f.label("stats_player2_name");
    for (QLabel* label : {first, second}) {
        name_samples::checkNameLine(label->text(), name, QString(), label->font(), label->width());
    }
    // QRect::right() is the last column inside the rectangle, so labels that touch still pass,
    // such as columns 0 to 399 beside a label starting at 400.
    QVERIFY(first->geometry().right() < second->geometry().left());
}

void TestStatisticsScreen::everythingReachableOnASmallScreen() {
    Fixture f;
    f.build({800, 480});
    QVERIFY(QTest::qWaitForWindowExposed(f.screen.get()));
    // With a larger minimum the page would not fit the small window, however far it scrolls.
    QVERIFY(f.screen->minimumSizeHint().width() <= 800);
    QVERIFY(f.screen->minimumSizeHint().height() <= 480);

    auto* scroll = f.screen->findChild<QScrollArea*>();
    QVERIFY(scroll);
    QPushButton* exit = f.button("stats_exit_button");
    // Scrolled to the very end first; the button's rectangle, moved into the viewport's
    // coordinates, must then lie wholly inside, so a button half cut off fails too.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const QRect shown(exit->mapTo(scroll->viewport(), QPoint(0, 0)), exit->size());
    QVERIFY2(scroll->viewport()->rect().contains(shown), "Exit Quorlen cannot be scrolled to");
    QCOMPARE(exit->width(), f.screen->findChild<QWidget*>("stats_row_0")->width());

    auto* back = f.screen->findChild<QToolButton*>("stats_back_button");
    QVERIFY(back && back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(f.log, QStringList{"close"});
}

QTEST_MAIN(TestStatisticsScreen)
#include "test_statistics_screen.moc"
