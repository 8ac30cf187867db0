/*
 * Drives a PlayerCard through its public calls and simulated input, then checks its labels,
 * geometry and painted pixels. Data takes a round trip: a GameState is turned into
 * PlayerCardParams by fromMatch, setParams shows them, and a submitted name travels back by signal
 * to setPlayerName. The card does not follow the state by itself, so a test that changes the state
 * calls setParams before it reads the labels. The pixel tests compare the card's painting with a
 * reference, either a panel drawn here or a full repaint of the window.
 */
#include "models/game_state.h"
#include "support/fake_view_context.h"
#include "support/name_samples.h"
#include "widgets/device_pixels.h"
#include "widgets/name_field.h"
#include "widgets/player_card.h"
#include "widgets/theme.h"
#include "widgets/turn_list.h"

#include <QBackingStore>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The watched widget is also the parent, so the counter lives as long as the widget and no
    // test has to delete it. That is why tests create counters with a bare new.
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        // False lets the event go on to the widget, which must still paint itself; true would
        // swallow it and leave the widget blank.
        return false;
    }
};

// Where two images first differ, for a failure's message; empty when they are equal.
QString firstDifference(const QImage& a, const QImage& b) {
    // Sizes are compared first because the loops below use the bounds of a for both images.
    if (a.size() != b.size()) {
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    }
    // The scan goes row by row, so the pixel reported is the topmost difference, and the leftmost
    // one in that row. Colours are printed as eight hex digits, alpha first.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return QStringLiteral("pixel %1,%2: %3 and %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
            }
        }
    }
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it. A slot ending
// in _data fills the table for the test of the same name, and init, test and cleanup then run once
// for each row. Every row therefore starts from a new match and a new card for player index 0.
// Tests that need another parent, size or player build a card of their own.
class TestPlayerCard : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init, so the fonts are loaded before any card is built or
    // measures its text.
    void initTestCase() { theme::loadFonts(); }

    void init() {
        _state = std::make_unique<GameState>();
        _card = std::make_unique<PlayerCard>(0);
        // The card only reports a name; this connection applies it to the match, as the owner of a
        // card has to. With the state as the context object, the connection ends when the state is
        // destroyed.
        QObject::connect(_card.get(), &PlayerCard::nameSubmitted, _state.get(),
                         [this](const QString& name) { _state->setPlayerName(0, name); });
        _card->setParams(PlayerCardParams::fromMatch(*_state, 0));
        _card->resize(320, 360);
        _card->show();
        // The tests that grab pixels or count paint events need a window that is really on the
        // screen, so init waits for it.
        QVERIFY(QTest::qWaitForWindowExposed(_card.get()));
    }
    void cleanup() {
        // The card goes first because the handler connected in init reaches into the state.
        _card.reset();
        _state.reset();
    }

    void startOfLegShowsNameScoreAndEmptyFigures() {
        // Object names count from 1 while player indexes count from 0: index 0 gives player_card_1
        // and index 1 gives player_card_2.
        QCOMPARE(_card->objectName(), QString("player_card_1"));
        QCOMPARE(nameField()->text(), QString("Player 1"));
        QCOMPARE(label("player_score")->text(), QString("501"));
        QCOMPARE(label("player_average_label")->text(), QString("Avg: "));
        QCOMPARE(label("player_average")->text(), QString("0.00"));
        QCOMPARE(label("player_last_throw_label")->text(), QString("Last Throw: "));
        QCOMPARE(label("player_last_throw")->text(), QString("-"));
        QCOMPARE(footer(), QString("Legs: 0"));
        // isVisibleTo asks whether the label would show if the card did, so the answer does not
        // depend on the state of the window.
        QVERIFY(!label("player_checkout")->isVisibleTo(_card.get()));
        QVERIFY(!_card->findChild<QWidget*>("player_bot_icon")->isVisibleTo(_card.get()));
        QVERIFY(!label("player_level_badge")->isVisibleTo(_card.get()));
        PlayerCard second(1);
        QCOMPARE(second.objectName(), QString("player_card_2"));
    }

    // The numbers are written with LL because the type streamed into a column must match the
    // declared one exactly; a plain 0 is an int, not a qint64.
    void footerForms_data() {
        QTest::addColumn<bool>("showSets");
        QTest::addColumn<bool>("showLegTarget");
        QTest::addColumn<qint64>("setsWon");
        QTest::addColumn<qint64>("legsWon");
        QTest::addColumn<qint64>("targetSets");
        QTest::addColumn<qint64>("targetLegs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("continuous") << false << false << 0LL << 4LL << 0LL << 0LL << "Legs: 4";
        QTest::newRow("first to 5") << false << true << 0LL << 2LL << 0LL << 5LL << "Legs: 2 / 5";
        QTest::newRow("sets") << true << true << 1LL << 1LL << 2LL << 3LL << "Sts: 1/2|Lgs: 1/3";
        // Once sets are shown, the leg target is written whatever showLegTarget says, so a target
        // of 0 appears as "2/0".
        QTest::newRow("sets, no leg target")
            << true << false << 0LL << 2LL << 2LL << 0LL << "Sts: 0/2|Lgs: 2/0";
    }
    void footerForms() {
        QFETCH(bool, showSets);
        QFETCH(bool, showLegTarget);
        QFETCH(qint64, setsWon);
        QFETCH(qint64, legsWon);
        QFETCH(qint64, targetSets);
        QFETCH(qint64, targetLegs);
        QFETCH(QString, shown);
        // Starting from the card's present params leaves the other fields as they were, so only
        // the footer's inputs vary.
        PlayerCardParams p = _card->params();
        p.showSets = showSets;
        p.showLegTarget = showLegTarget;
        p.setsWon = setsWon;
        p.legsWon = legsWon;
        p.targetSets = targetSets;
        p.targetLegs = targetLegs;
        _card->setParams(p);
        QCOMPARE(footer(), shown);
        if (showSets) {
            // New texts only mark the layout as out of date. Activating it places the labels now,
            // so the positions read below belong to the new texts.
            _card->findChild<QWidget*>("player_footer")->layout()->activate();
            // right() is the last column inside the label, hence the extra 1. If the sets label
            // ends at column 99 and the legs label starts at 116, the gap is 116 - 99 - 1 = 16
            // columns.
            const int gap =
                label("player_legs_label")->x() - label("player_sets")->geometry().right() - 1;
            QCOMPARE(gap, 16);
        }

        // Back to continuous play: the set figures go away again.
        p.showSets = p.showLegTarget = false;
        _card->setParams(p);
        QCOMPARE(footer(), "Legs: " + QString::number(legsWon));
    }

    void averageHasTwoDecimals_data() {
        QTest::addColumn<double>("average");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none yet") << 0.0 << "0.00";
        QTest::newRow("thirds") << 160.0 / 3 << "53.33";
        QTest::newRow("two thirds") << 200.0 / 3 << "66.67";
        // 0.125 is exact in binary, so this is a true tie. Rounding half to even would give 0.12;
        // the card has to round half up to 0.13.
        QTest::newRow("exact tie rounds up") << 0.125 << "0.13";
        // 201 / 200 is 1.005, but the nearest double lies slightly below it, so formatting that
        // double directly would give 1.00. The card must treat it as the tie it stands for and
        // show 1.01.
        QTest::newRow("a tie of 201 over 200 turns") << 201.0 / 200.0 << "1.01";
        // The counterpart of the row above: the tolerance for ties must be small enough that
        // 1.0049 still rounds down.
        QTest::newRow("just below a tie") << 1.0049 << "1.00";
        QTest::newRow("carries") << 99.999 << "100.00";
        QTest::newRow("whole") << 45.0 << "45.00";
    }
    void averageHasTwoDecimals() {
        QFETCH(double, average);
        QFETCH(QString, shown);
        PlayerCardParams p = _card->params();
        p.average = average;
        _card->setParams(p);
        QCOMPARE(label("player_average")->text(), shown);
    }

    // A bust leaves the score where it was, yet its total still counts as the last throw. The
    // score is 101 - 60 = 41, and the 45 that busts is shown beside an unchanged 41.
    void lastThrowShowsTheBustTotal() {
        FakeViewContext view; // the notices are not under test here
        // A bust keeps the turn pending for this long, so a pause of one millisecond keeps the
        // test quick.
        _state->setBustPause(std::chrono::milliseconds(1));
        _state->startNewGameWithScore(101);
        _state->recordThrow(&view, 60); // 41 left
        _state->recordThrow(&view, 26); // player 2
        _state->recordThrow(&view, 45); // bust: 41 - 45 < 0
        // The pause ends through the event loop, which this macro keeps running while it waits.
        // The state is read for the card only after the turn has been settled.
        QTRY_VERIFY(!_state->isTurnPending());
        _card->setParams(PlayerCardParams::fromMatch(*_state, 0));
        QCOMPARE(label("player_score")->text(), QString("41"));
        QCOMPARE(label("player_last_throw")->text(), QString("45"));

        // A new game must also clear the last throw, so the 45 from the bust may not survive into
        // it.
        _state->startNewGameWithScore(101);
        _card->setParams(PlayerCardParams::fromMatch(*_state, 0));
        QCOMPARE(label("player_last_throw")->text(), QString("-"));
    }

    void checkoutRouteOnlyWhenOneExists_data() {
        QTest::addColumn<qint64>("score");
        QTest::addColumn<QString>("route");
        QTest::newRow("170") << 170LL << "T20-T20-Bull";
        // The routes add up to the score: T17 is 51, then 10, then D20 for 40, which makes 101. An
        // empty route in the rows below means that no label may be shown.
        QTest::newRow("101") << 101LL << "T17-10-D20";
        QTest::newRow("2") << 2LL << "D1";
        QTest::newRow("169") << 169LL << "";
        QTest::newRow("180") << 180LL << "";
        QTest::newRow("501") << 501LL << "";
    }
    void checkoutRouteOnlyWhenOneExists() {
        QFETCH(qint64, score);
        QFETCH(QString, route);
        QCOMPARE(PlayerCard::_getCheckout(score), route);
        // The route depends on the score alone, so it has to appear for the waiting player as well
        // as for the one to throw.
        for (bool isCurrent : {true, false}) {
            PlayerCardParams p = _card->params();
            p.score = score;
            p.isCurrentPlayer = isCurrent;
            _card->setParams(p);
            QLabel* checkout = label("player_checkout");
            QCOMPARE(checkout->isVisibleTo(_card.get()), !route.isEmpty());
            if (!route.isEmpty()) {
                QCOMPARE(checkout->text(), route);
                QCOMPARE(checkout->palette().color(QPalette::WindowText), QColor(0xFD, 0xD8, 0x35));
            }
        }
    }

    void currentPlayerIsMarked_data() {
        QTest::addColumn<bool>("isCurrent");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("edge");
        QTest::newRow("to throw") << true << QColor(0x37, 0x47, 0x4F) << QColor(0x81, 0xD4, 0xFA);
        // For the waiting player the edge has the same colour as the background, which is how this
        // table says that no line is drawn.
        QTest::newRow("waiting") << false << QColor(0x26, 0x32, 0x38) << QColor(0x26, 0x32, 0x38);
    }
    void currentPlayerIsMarked() {
        QFETCH(bool, isCurrent);
        QFETCH(QColor, background);
        QFETCH(QColor, edge);
        PlayerCardParams p = _card->params();
        p.isCurrentPlayer = isCurrent;
        _card->setParams(p);
        const QImage image = _card->grab().toImage();
        // Half way down, the rounded corners are out of reach, so a pixel near the side belongs to
        // either the straight edge or the plain background.
        const int middle = image.height() / 2;
        QCOMPARE(image.pixelColor(9, middle), background);
        QCOMPARE(image.pixelColor(5, middle), edge); // the 3-unit line from x 4 to 6
        // The mirror image of x 5: at width 320 the panel ends before x 316, its line covers 313
        // to 315, and 320 - 6 = 314 is the middle of it.
        QCOMPARE(image.pixelColor(image.width() - 6, middle), edge);
        QVERIFY(image.pixelColor(2, middle) != background); // 4 units beside the card
    }

    // The panel as a person sees it: one rounded shape, antialiased, and for the player to
    // throw the line inside its edge. The card draws it in parts; every pixel must be the same,
    // over a ground that shows how each edge pixel is blended.
    void panelLooksLikeOneRoundedShape_data() {
        QTest::addColumn<bool>("isCurrent");
        QTest::addColumn<QSize>("size");
        QTest::newRow("to throw") << true << QSize(320, 360);
        QTest::newRow("waiting") << false << QSize(320, 360);
        QTest::newRow("to throw, odd size") << true << QSize(311, 97);
        // The corner radius is 12, so two corners need 24 units of height. At 22 they meet without
        // a straight side between them, which a panel drawn in parts has to handle too.
        QTest::newRow("too short for straight sides") << true << QSize(300, 22);
    }
    void panelLooksLikeOneRoundedShape() {
        QFETCH(bool, isCurrent);
        QFETCH(QSize, size);
        // A child's size is not held to its lines' minimum, as a window's is.
        QWidget window;
        // Together with the offset of 8 and 6 below, this leaves the same margin on opposite sides
        // of the card.
        window.resize(size + QSize(16, 12));
        auto* card = new PlayerCard(0, &window);
        card->setGeometry(QRect(QPoint(8, 6), size));
        PlayerCardParams p = card->params();
        p.isCurrentPlayer = isCurrent;
        card->setParams(p);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Guards the premise of the row: if the card had been forced to a larger size, the odd and
        // short cases would no longer be tested.
        QCOMPARE(card->size(), size);
        const qreal ratio = card->devicePixelRatioF();
        // Both pictures start from the same coloured ground at the card's own pixel ratio. An edge
        // pixel blended differently then shows up as a different colour.
        const auto ground = [&] {
            QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(0x80, 0x40, 0x20));
            return image;
        };

        QImage painted = ground();
        // Empty flags leave out the window background and the child widgets, so the image holds
        // only what the card itself paints over the ground.
        card->render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());

        QImage whole = ground();
        {
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::Antialiasing);
            // The frame is snapped to device pixels by the same helper for the card's position, so
            // that fractional ratios do not shift the reference by part of a pixel.
            const QRectF frame =
                device_pixels::snapped(card, QRectF(QPoint(4, 0), size - QSize(8, 0)));
            painter.setPen(Qt::NoPen);
            painter.setBrush(isCurrent ? QColor(0x37, 0x47, 0x4F) : QColor(0x26, 0x32, 0x38));
            painter.drawRoundedRect(frame, 12, 12);
            if (isCurrent) {
                const qreal line = device_pixels::lineWidth(card, 3);
                const qreal half = line / 2;
                painter.setPen(QPen(QColor(0x81, 0xD4, 0xFA), line));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(frame.adjusted(half, half, -half, -half), 12 - half,
                                        12 - half);
            }
        }
        const QString difference = firstDifference(painted, whole);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The card repaints itself when the turn passes, leaving out the opaque list of turns when
    // it is shown: what is then on the screen must be what a full repaint draws, at every
    // change of colour, to throw or waiting.
    void aChangeOfTurnLeavesTheScreenAsAFullRepaint_data() {
        QTest::addColumn<bool>("listShown");
        QTest::newRow("list folded") << false;
        QTest::newRow("list shown") << true;
    }
    void aChangeOfTurnLeavesTheScreenAsAFullRepaint() {
        QFETCH(bool, listShown);
        QWidget window;
        window.resize(420, 420);
        // A filled black window gives the area around the card a known colour in both pictures.
        window.setAutoFillBackground(true);
        QPalette black = window.palette();
        black.setColor(QPalette::Window, Qt::black);
        window.setPalette(black);
        auto* card = new PlayerCard(0, &window);
        card->setGeometry(10, 6, 400, 360);
        QList<TurnRecord> turns;
        // The totals add up to 452, and 501 - 452 = 49 is the score set below, so the list and the
        // card agree.
        for (qint64 total : {60, 45, 100, 26, 81, 140, 0}) {
            turns.append(TurnRecord{total, false, false, 0, false});
        }
        card->turnList()->setLeg(turns, 501, 0);
        card->setTurnListShown(listShown);
        PlayerCardParams p = card->params();
        p.score = 49;
        card->setParams(p);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Makes sure that the row really exercises the case it names before any pixels are
        // compared.
        QCOMPARE(card->turnList()->isVisible(), listShown);

        // The first pass may start from a full paint. Going through both states twice also tests
        // changes that start from what an earlier partial repaint left behind.
        for (bool current : {true, false, true, false}) {
            p.isCurrentPlayer = current;
            card->setParams(p);
            // Handling one event can post another, such as a layout request that leads to a
            // repaint. A few rounds let these finish before the backing store is read.
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            // What the window's backing store holds; the offscreen platform's own screen grab
            // is cut to the window's size in units, not in device pixels.
            QPaintDevice* store = window.backingStore()->paintDevice();
            // The cast below is valid only for a backing store held as an image, so the device
            // type is checked first.
            QCOMPARE(store->devType(), int(QInternal::Image));
            const QImage shown = static_cast<QImage*>(store)->convertToFormat(QImage::Format_RGB32);
            // grab draws the whole window again into a picture of its own, which gives the full
            // repaint to compare with. Both pictures are converted to RGB32 so that alpha plays no
            // part in the comparison.
            const QImage repainted = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY(!shown.isNull());
            const QString difference = firstDifference(shown, repainted);
            QVERIFY2(difference.isEmpty(), qPrintable((current ? QStringLiteral("to throw: ")
                                                               : QStringLiteral("waiting: ")) +
                                                      difference));
        }
    }

    void renameOnSubmit_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("notifications");
        QTest::newRow("trimmed") << "  Alice  "
                                 << "Alice" << 1;
        QTest::newRow("blank refused") << "   "
                                       << "Player 1" << 0;
        QTest::newRow("empty refused") << ""
                                       << "Player 1" << 0;
        // The card does submit an unchanged name, so nameSubmitted fires once; it is the state
        // that sees nothing new and sends no notification.
        QTest::newRow("same name") << "Player 1"
                                   << "Player 1" << 0;
    }
    void renameOnSubmit() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(int, notifications);
        // Focus and typed keys need an active window, which being exposed does not guarantee.
        activate();
        QSignalSpy changed(_state.get(), &GameState::changed);
        QSignalSpy submitted(_card.get(), &PlayerCard::nameSubmitted);
        QTest::mouseClick(nameField(), Qt::LeftButton, {}, nameField()->rect().center());
        QVERIFY(_card->nameFieldHasFocus());
        // The click has selected the whole name, so one Backspace empties the field. Without it
        // the "empty refused" row would type nothing and submit the old name.
        QTest::keyClick(nameField(), Qt::Key_Backspace); // clears the selected name
        QTest::keyClicks(nameField(), typed);
        QTest::keyClick(nameField(), Qt::Key_Return);
        QCOMPARE(_state->player(0).name, name);
        QCOMPARE(changed.count(), notifications);
        // An empty name is refused by the card itself; any other is reported trimmed.
        const QString trimmed = typed.trimmed();
        QCOMPARE(submitted.count(), trimmed.isEmpty() ? 0 : 1);
        if (!trimmed.isEmpty()) {
            QCOMPARE(submitted.first().first().toString(), trimmed);
        }
        // Holds for refused names as well: after "   " and Return the field is back at "Player 1",
        // although no redraw was requested here.
        QCOMPARE(nameField()->text(), name);
        QVERIFY(!_card->nameFieldHasFocus());
        QCOMPARE(_state->player(1).name, QString("Player 2"));
    }

    void submitHandsTheFocusToThePage() {
        // The page is declared on the stack and becomes the card's parent through the layout, so
        // it deletes the card when the test ends, while the state still exists.
        QWidget page;
        page.setFocusPolicy(Qt::ClickFocus);
        auto* layout = new QVBoxLayout(&page);
        auto* card = new PlayerCard(1);
        QObject::connect(card, &PlayerCard::nameSubmitted, _state.get(),
                         [this](const QString& name) { _state->setPlayerName(1, name); });
        layout->addWidget(card);
        card->setParams(PlayerCardParams::fromMatch(*_state, 1));
        page.resize(320, 360);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        auto* field = card->findChild<QLineEdit*>("player_name_field");
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        QVERIFY(card->nameFieldHasFocus());
        QTest::keyClicks(field, "Bob");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(_state->player(1).name, QString("Bob"));
        // It is not enough for the field to lose the focus: the page itself must hold it, so that
        // keys pressed after a rename arrive there.
        QCOMPARE(QApplication::focusWidget(), &page);
    }

    void tapSelectsTheWholeName() {
        activate();
        // The tap lands near the right end of the field, past a short name, where an ordinary line
        // edit would only place the cursor.
        QTest::mouseClick(nameField(), Qt::LeftButton, {}, QPoint(nameField()->width() - 5, 5));
        QVERIFY(_card->nameFieldHasFocus());
        QCOMPARE(nameField()->selectedText(), QString("Player 1"));
        QTest::keyClicks(nameField(), "Bo");
        QCOMPARE(nameField()->text(), QString("Bo"));
        // Every tap selects it all again.
        QTest::mouseClick(nameField(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(nameField()->selectedText(), QString("Bo"));
    }

    void unsubmittedNameIsDroppedAtTheNextRedraw() {
        activate();
        QSignalSpy changed(_state.get(), &GameState::changed);
        QTest::mouseClick(nameField(), Qt::LeftButton, {}, nameField()->rect().center());
        QTest::keyClicks(nameField(), "Zed");
        // Leaving the field applies nothing.
        nameField()->clearFocus();
        QCOMPARE(nameField()->text(), QString("Zed"));
        // The state has not changed since init, so these params equal the ones the card already
        // has. The redraw must still compare the name with the text in the field, or "Zed" would
        // stay.
        _card->setParams(PlayerCardParams::fromMatch(*_state, 0));
        QCOMPARE(nameField()->text(), QString("Player 1"));
        QCOMPARE(_state->player(0).name, QString("Player 1"));
        QCOMPARE(changed.count(), 0);

        // A name changed elsewhere is shown at the next redraw.
        _state->setPlayerName(0, "Carol");
        _card->setParams(PlayerCardParams::fromMatch(*_state, 0));
        QCOMPARE(nameField()->text(), QString("Carol"));
    }

    // A name too long for the field shows its beginning, ending in "…", whenever it is not
    // being edited: after a redraw, and after an edit left without submitting it. While it
    // is edited the whole name is there to edit.
    void nameFieldShowsTheBeginningOfAName_data() { name_samples::addNameRows(); }
    void nameFieldShowsTheBeginningOfAName() {
        QFETCH(QString, name);
        nameField()->clearFocus(); // the window gave it the focus
        _state->setPlayerName(0, name);
        _card->setParams(PlayerCardParams::fromMatch(*_state, 0));
        QCOMPARE(nameField()->text(), name);
        // The cursor rests at 0 because a line edit scrolls to keep its cursor in view; at the end
        // of a long name it would show the tail instead.
        QCOMPARE(nameField()->cursorPosition(), 0);
        checkShownName(name);

        activate();
        QTest::mouseClick(nameField(), Qt::LeftButton, {}, nameField()->rect().center());
        QTest::keyClick(nameField(), Qt::Key_End);
        // The End key has to reach the last character of the full name, which shows that the
        // shortening affects only the display and never the text being edited.
        QCOMPARE(nameField()->cursorPosition(), name.size());
        QCOMPARE(shownName(), name);
        // Leaving the field without submitting must bring back the shortened view by itself, since
        // setParams is not called again.
        nameField()->clearFocus();
        QCOMPARE(nameField()->cursorPosition(), 0);
        QCOMPARE(nameField()->text(), name);
        checkShownName(name);
    }

    void computerOpponentShowsRobotAndLevelBadge_data() {
        QTest::addColumn<bool>("isBot");
        QTest::addColumn<std::optional<BotMode>>("botMode");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("badge"); // empty: no badge
        QTest::newRow("beginner") << true << std::optional(BotMode::beginner) << true << "Beg";
        QTest::newRow("intermediate")
            << true << std::optional(BotMode::intermediate) << true << "Int";
        QTest::newRow("advanced") << true << std::optional(BotMode::advanced) << true << "Adv";
        QTest::newRow("expert") << true << std::optional(BotMode::expert) << true << "Exp";
        QTest::newRow("professional")
            << true << std::optional(BotMode::professional) << true << "Pro";
        // The badge needs all three: a computer player, a level, and the level having been chosen.
        // This row and the next two each take one of them away. The empty optional is spelled with
        // its type because the column accepts only that type.
        QTest::newRow("no level yet") << true << std::optional<BotMode>() << false << "";
        QTest::newRow("not chosen") << true << std::optional(BotMode::expert) << false << "";
        QTest::newRow("person") << false << std::optional(BotMode::expert) << true << "";
    }
    void computerOpponentShowsRobotAndLevelBadge() {
        QFETCH(bool, isBot);
        QFETCH(std::optional<BotMode>, botMode);
        QFETCH(bool, chosen);
        QFETCH(QString, badge);
        PlayerCard card(1);
        int taps = 0;
        QObject::connect(&card, &PlayerCard::botModeBadgeTapped, &card, [&taps] { ++taps; });
        PlayerCardParams p = PlayerCardParams::fromMatch(*_state, 1);
        p.isBot = isBot;
        p.botMode = botMode;
        p.botModeChosen = chosen;
        card.resize(320, 360);
        card.setParams(p);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));

        QCOMPARE(card.findChild<QWidget*>("player_bot_icon")->isVisible(), isBot);
        // The robot and the name field exclude each other: a computer player's name cannot be
        // edited on the card.
        QCOMPARE(card.findChild<QLineEdit*>("player_name_field")->isVisible(), !isBot);
        auto* badgeLabel = card.findChild<QLabel*>("player_level_badge");
        QCOMPARE(badgeLabel->isVisible(), !badge.isEmpty());
        if (badge.isEmpty()) {
            return;
        }
        QCOMPARE(badgeLabel->text(), badge);
        QCOMPARE(badgeLabel->font().pixelSize(), 8);
        // Top right corner of the frame, with its padding.
        QCOMPARE(badgeLabel->geometry().top(), 0);
        // right() is inclusive, so for a card 320 wide and a margin of 4 the last column is 320 -
        // 4 - 1 = 315.
        QCOMPARE(badgeLabel->geometry().right(), card.width() - 4 - 1);
        QVERIFY(badgeLabel->height() >= 16 + 8);
        // The padding answers a tap too.
        QTest::mouseClick(badgeLabel, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseClick(badgeLabel, Qt::LeftButton, {},
                          QPoint(badgeLabel->width() - 1, badgeLabel->height() - 1));
        QCOMPARE(taps, 2);
    }

    void redrawRepaintsOnlyWhatChanged() {
        PaintCounter* scorePaints = new PaintCounter(label("player_score"));
        PaintCounter* averagePaints = new PaintCounter(label("player_average"));
        PaintCounter* namePaints = new PaintCounter(nameField());
        nameField()->clearFocus(); // a blinking cursor repaints on its own
        QCoreApplication::processEvents();
        // Paints still due from showing the window and losing the focus were handled just above;
        // the counters start from zero only after that.
        scorePaints->count = averagePaints->count = namePaints->count = 0;

        // Setting equal params has to cost nothing, so an owner may call setParams on every change
        // of the state without making the card flicker or repaint.
        _card->setParams(_card->params());
        QCoreApplication::processEvents();
        QCOMPARE(nameField()->text(), QString("Player 1"));
        QCOMPARE(scorePaints->count + averagePaints->count + namePaints->count, 0);

        PlayerCardParams p = _card->params();
        // Only the score differs, so the average and the name must stay unpainted; this fails if
        // setParams updates the card as a whole.
        p.score = 441;
        _card->setParams(p);
        QCoreApplication::processEvents();
        QVERIFY(scorePaints->count > 0);
        QCOMPARE(averagePaints->count, 0);
        QCOMPARE(namePaints->count, 0);
    }

    // A shorter card shrinks its lines together, all of them whole and without a scroll
    // bar, setting the figures beside the score where that keeps the score larger.
    void shortCardShrinksItsLines_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("usual") << QSize(320, 360) << false;
        QTest::newRow("short and wide") << QSize(380, 120) << true;
        QTest::newRow("short and narrow") << QSize(200, 160) << false;
    }
    void shortCardShrinksItsLines() {
        QFETCH(QSize, size);
        QFETCH(bool, sideBySide);
        PlayerCardParams p = _card->params();
        p.score = 170; // adds the route line
        _card->setParams(p);
        _card->resize(size);
        auto* scroll = _card->findChild<QScrollArea*>();
        // The new fonts reach the body's layout through the event loop.
        QScrollBar* bar = scroll->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() == 0 && !bar->isVisible());
        // Every rectangle is mapped to the card's coordinates, because the labels and the viewport
        // have different parents and their own positions cannot be compared.
        const QRect viewport(scroll->viewport()->mapTo(_card.get(), QPoint(0, 0)),
                             scroll->viewport()->size());
        for (const char* name : {"player_score", "player_checkout", "player_average",
                                 "player_last_throw", "player_legs"}) {
            QLabel* line = label(name);
            const QRect rect(line->mapTo(_card.get(), QPoint(0, 0)), line->size());
            QVERIFY2(viewport.contains(rect), name);
            // Being inside the viewport does not prove that a text is whole. A label narrower than
            // its size hint would cut the text off.
            QVERIFY2(line->width() >= line->sizeHint().width(), name);
        }
        const QRect score(label("player_score")->mapTo(_card.get(), QPoint(0, 0)),
                          label("player_score")->size());
        const QRect average(label("player_average")->mapTo(_card.get(), QPoint(0, 0)),
                            label("player_average")->size());
        // When stacked, the average starts below the score. When it starts above the score's lower
        // edge, the two share a row.
        QCOMPARE(average.top() < score.bottom(), sideBySide);
        // Only the usual height keeps the full font sizes of 60 and 16. At 120 and 160 both
        // comparisons must come out false, which shows that the score and the figures shrink
        // together.
        const bool usual = size.height() >= 360;
        QCOMPARE(label("player_score")->font().pixelSize() == 60, usual);
        QCOMPARE(label("player_average")->font().pixelSize() == 16, usual);
    }

    // Where even the smallest lines do not fit, the body scrolls, as a last resort.
    void bodyScrollsWhenTooTall() {
        PlayerCardParams p = _card->params();
        p.score = 170; // adds the route line
        _card->setParams(p);
        auto* scroll = _card->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // The body fits at first, so the range found after the resize comes from the lack of
        // height alone.
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        _card->resize(320, 40);
        QCoreApplication::processEvents();
        QScrollBar* bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // The bar is the thin one, and the lines give up no more than its width to it.
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->width(), 4);
        // The viewport and the bar together fill the scroll area exactly, with no frame or spacing
        // taking width between them.
        QCOMPARE(scroll->viewport()->width(), scroll->width() - bar->width());
    }

private:
    // Must run before a test clicks or types. A failed check returns from this helper only; the
    // test function records the failure and carries on.
    void activate() {
        _card->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_card.get()));
    }
    // Looked up by object name on each call, so the result always belongs to the card that init
    // built for the current row.
    QLineEdit* nameField() const { return _card->findChild<QLineEdit*>("player_name_field"); }
    QString shownName() const { return qobject_cast<NameField*>(nameField())->shownText(); }

    // The name as shown: whole, or its beginning and "…" within the field's text area, and
    // painted so that no letter runs into the area's edges.
    void checkShownName(const QString& name) {
        auto* field = qobject_cast<NameField*>(nameField());
        QVERIFY(field != nullptr);
        const QString shown = field->shownText();
        const QRect area = field->textArea();
        // Decides from the full name which form to expect, using the field's own font, so the
        // check holds for any name and any installed font.
        const bool fits = field->fontMetrics().horizontalAdvance(name) <= area.width();
        if (fits) {
            QCOMPARE(shown, name);
        } else {
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            // chopped(1) takes off the "…", and what remains must be a beginning of the name. The
            // size check demands at least one letter before it, since an empty string is a
            // beginning of every name.
            QVERIFY2(shown.size() > 1 && name.startsWith(shown.chopped(1)), qPrintable(shown));
        }
        QVERIFY(field->fontMetrics().horizontalAdvance(shown) <= area.width());

        // Ink is the white of the name against the card's dark ground.
        const QImage image =
            _card->grab(QRect(field->mapTo(_card.get(), QPoint(0, 0)), field->size())).toImage();
        const qreal ratio = image.devicePixelRatio();
        // Starting values that no pixel can produce: if no ink is found, last stays at -1 and the
        // check after the loops fails instead of passing on a blank field.
        int first = image.width();
        int last = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The card's two grounds come to grey values of about 46 and 66, so 160 separates
                // the light letters from either, and the faintest antialiased edges are not
                // counted as ink.
                if (qGray(image.pixel(x, y)) > 160) {
                    first = qMin(first, x);
                    last = qMax(last, x);
                }
            }
        }
        QVERIFY(last >= first);
        // Ink is counted in device pixels while the area is in widget units, so the area is
        // scaled. At a ratio of 2 an area starting at 3 requires the first ink beyond column 6.
        QVERIFY2(first > area.left() * ratio && last < area.right() * ratio,
                 qPrintable(QStringLiteral("ink %1..%2 in %3..%4")
                                .arg(first)
                                .arg(last)
                                .arg(area.left())
                                .arg(area.right())));
    }
    QLabel* label(const QString& name) const {
        auto* found = _card->findChild<QLabel*>(name);
        if (!found) {
            // Ends the whole run with the missing name in the message, so callers can use the
            // result without a null check.
            qFatal("no label %s", qPrintable(name));
        }
        return found;
    }
    // The footer as read: its visible texts, the gap between the set and leg parts as "|".
    QString footer() const {
        QString shown;
        // Only the sets figure decides whether the set part is read. The legs part is always read,
        // since both footer forms contain it.
        if (label("player_sets")->isVisibleTo(_card.get())) {
            shown = label("player_sets_label")->text() + label("player_sets")->text() + "|";
        }
        return shown + label("player_legs_label")->text() + label("player_legs")->text();
    }

    // Members are destroyed in reverse order, so the card would go before the state even without
    // cleanup.
    std::unique_ptr<GameState> _state;
    std::unique_ptr<PlayerCard> _card;
};

// Supplies main with a QApplication and runs the slots above. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestPlayerCard)
#include "test_player_card.moc"
