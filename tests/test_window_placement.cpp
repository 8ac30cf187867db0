// Where the window opens: the choice from the connected screens and the placement kept at
// the last close, the window's own use of it, and full screen.

#include "screens/game_screen.h"
#include "screens/my_app.h"
#include "screens/window_placement.h"
#include "widgets/theme.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// The size wanted when there is room. The rows below treat a screen whose free area is smaller
// than this as one to fill.
const QSize kPreferred(1280, 800);
const QSize kMinimum(800, 480);

// A screen with a panel of 32 along its top edge.
ScreenArea screenAt(int x, int y, int width, int height) {
    // The first rectangle is the whole screen, the second what the panel leaves free. screenAt(0,
    // 0, 800, 480) gives a free area of 800 x 448 starting at y = 32.
    return {QRect(x, y, width, height), QRect(x, y + 32, width, height - 32)};
}

} // namespace

// QTest keeps column values in its table by meta type, so addColumn and QFETCH need these
// declarations, placed at global scope before their first use.
Q_DECLARE_METATYPE(QList<ScreenArea>)
Q_DECLARE_METATYPE(std::optional<SavedPlacement>)

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this once before the first test, so the fonts are loaded before any MyApp is
    // built.
    void initTestCase() { theme::loadFonts(); }

    // Each row streams its values in the order of the columns: screens, index of the primary one,
    // saved placement, then the three expected results. A value of another type or in another
    // place would not match its column.
    void choice_data() {
        QTest::addColumn<QList<ScreenArea>>("screens");
        QTest::addColumn<int>("primary");
        QTest::addColumn<std::optional<SavedPlacement>>("saved");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QSize>("minimum");

        const ScreenArea small = screenAt(0, 0, 800, 480);
        const ScreenArea netbook = screenAt(0, 0, 1024, 600);
        const ScreenArea exact = screenAt(0, 0, 1280, 800);
        const ScreenArea laptop = screenAt(0, 0, 1366, 768);
        const ScreenArea fullHd = screenAt(0, 0, 1920, 1080);
        const ScreenArea uhd = screenAt(0, 0, 3840, 2160);
        const ScreenArea rightFullHd = screenAt(1920, 0, 1920, 1080);
        const ScreenArea rightSmall = screenAt(1920, 0, 800, 480);
        // 1280 x 800 at a scale factor of 2, in the window's units.
        const ScreenArea halved = screenAt(0, 0, 640, 400);
        // The same screen without a panel, so the whole of it is free and the expected minimum is
        // 400 high instead of 368.
        const ScreenArea halvedBare{QRect(0, 0, 640, 400), QRect(0, 0, 640, 400)};
        const std::optional<SavedPlacement> none;
        const SavedPlacement onFullHd{QRect(100, 120, 1500, 900), false};
        // Spans x from 2000 to 3400, so it fits the free area of rightFullHd and lies wholly
        // outside a lone fullHd at the origin.
        const SavedPlacement onRight{QRect(2000, 100, 1400, 850), true};
        const QSize usual(800, 480);

        // The free height of 448 is below the usual minimum of 480, so the minimum shrinks with
        // it. On the 1024x600 screen 568 is free and the minimum stays as it is.
        QTest::newRow("800x480 fills the screen")
            << QList{small} << 0 << none << QRect(0, 32, 800, 448) << true << QSize(800, 448);
        QTest::newRow("1024x600 fills the screen")
            << QList{netbook} << 0 << none << QRect(0, 32, 1024, 568) << true << usual;
        QTest::newRow("1280x800 fills the screen")
            << QList{exact} << 0 << none << QRect(0, 32, 1280, 768) << true << usual;
        // The width fits and is centred: (1366 - 1280) / 2 = 43. The height does not: only 736 of
        // the 800 wanted is free, so it is cut to that and the window opens maximised.
        QTest::newRow("1366x768 is short: fills the screen")
            << QList{laptop} << 0 << none << QRect(43, 32, 1280, 736) << true << usual;
        // The saved rectangle does lie inside the free area, ending at y = 440. It is dropped
        // because the screen has no room for the preferred size.
        QTest::newRow("a saved place on a small screen is not restored")
            << QList{small} << 0 << std::optional(SavedPlacement{QRect(0, 40, 790, 400), false})
            << QRect(0, 32, 800, 448) << true << QSize(800, 448);
        // The preferred size is centred in the free area, not in the whole screen: x = (1920 -
        // 1280) / 2 = 320 and y = 32 + (1048 - 800) / 2 = 156. This is also the place a window
        // falls back to when its saved one is refused.
        QTest::newRow("1920x1080 without a saved place: maximised")
            << QList{fullHd} << 0 << none << QRect(320, 156, 1280, 800) << true << usual;
        QTest::newRow("3840x2160 without a saved place: maximised")
            << QList{uhd} << 0 << none << QRect(1280, 696, 1280, 800) << true << usual;
        QTest::newRow("1920x1080 restores the saved place")
            << QList{fullHd} << 0 << std::optional(onFullHd) << onFullHd.geometry << false << usual;
        QTest::newRow("3840x2160 restores a saved window that was not maximised")
            << QList{uhd} << 0 << std::optional(SavedPlacement{QRect(200, 300, 1600, 1000), false})
            << QRect(200, 300, 1600, 1000) << false << usual;
        // The right edge would be at 1000 + 1280 = 2280 on a screen 1920 wide.
        QTest::newRow("a saved place running off the screen is not restored")
            << QList{fullHd} << 0
            << std::optional(SavedPlacement{QRect(1000, 500, 1280, 800), false})
            << QRect(320, 156, 1280, 800) << true << usual;
        // The rectangle is inside the screen but starts at y = 0, above the free area that begins
        // at 32, so the free area is what decides.
        QTest::newRow("a saved place under the panel is not restored")
            << QList{fullHd} << 0 << std::optional(SavedPlacement{QRect(0, 0, 1280, 800), false})
            << QRect(320, 156, 1280, 800) << true << usual;
        QTest::newRow("a saved place on the second screen, maximised")
            << QList{fullHd, rightFullHd} << 0 << std::optional(onRight) << onRight.geometry << true
            << usual;
        QTest::newRow("the second screen is gone") << QList{fullHd} << 0 << std::optional(onRight)
                                                   << QRect(320, 156, 1280, 800) << true << usual;
        // The saved place still picks the screen, although its rectangle is not used: the window
        // fills the second screen and not the larger primary one.
        QTest::newRow("saved on a small second screen: fills that screen")
            << QList{fullHd, rightSmall} << 0
            << std::optional(SavedPlacement{QRect(1930, 50, 700, 400), false})
            << QRect(1920, 32, 800, 448) << true << QSize(800, 448);
        // The centred x of 320 is counted from the screen's own left edge: 1920 + 320 = 2240.
        QTest::newRow("opens on the primary screen")
            << QList{small, rightFullHd} << 1 << none << QRect(2240, 156, 1280, 800) << true
            << usual;
        QTest::newRow("scale 2 on 1280x800: the minimum fits the free area")
            << QList{halved} << 0 << none << QRect(0, 32, 640, 368) << true << QSize(640, 368);
        QTest::newRow("scale 2 on 1280x800 without a panel")
            << QList{halvedBare} << 0 << none << QRect(0, 0, 640, 400) << true << QSize(640, 400);
        // The minimum follows the screen the window opens on. Taking it from the primary one would
        // give 640 x 368 here.
        QTest::newRow("saved on a large screen, the minimum of the small primary one is not kept")
            << QList{halved, rightFullHd} << 0 << std::optional(onRight) << onRight.geometry << true
            << usual;
        // Index 0 names no screen in an empty list. The preferred size at the origin and the
        // unchanged minimum are expected, without maximising.
        QTest::newRow("no screen at all")
            << QList<ScreenArea>{} << 0 << none << QRect(0, 0, 1280, 800) << false << usual;
    }
    void choice() {
        QFETCH(QList<ScreenArea>, screens);
        QFETCH(int, primary);
        QFETCH(std::optional<SavedPlacement>, saved);
        QFETCH(QRect, geometry);
        QFETCH(bool, maximised);
        QFETCH(QSize, minimum);
        const WindowPlacement placement =
            chooseWindowPlacement(screens, primary, saved, kPreferred, kMinimum);
        QCOMPARE(placement.geometry, geometry);
        QCOMPARE(placement.maximised, maximised);
        QCOMPARE(placement.minimumSize, minimum);
        // Whatever the choice, the window, down to its minimum, lies inside the free area of
        // one screen.
        bool inside = screens.isEmpty();
        for (const ScreenArea& screen : screens) {
            const bool holds = screen.available.contains(placement.geometry);
            // Checked only for a screen that holds the window. boundedTo takes the smaller width
            // and the smaller height, so the result equals the minimum only if neither exceeds the
            // free area: 800 x 480 bounded to 800 x 448 changes and would fail.
            QVERIFY(!holds || placement.minimumSize.boundedTo(screen.available.size()) ==
                                  placement.minimumSize);
            inside = inside || holds;
        }
        // With no screens the flag starts out true, so the empty row passes without a loop turn.
        QVERIFY(inside);
    }

    // The minimum, with the window manager's frame around the window, fits the free area.
    void minimumFitsTheFreeArea_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("room to spare") << QSize(1280, 768) << QMargins() << kMinimum;
        QTest::newRow("exactly the minimum") << QSize(800, 480) << QMargins() << kMinimum;
        // The frame is taken off the free area before the minimum is compared with it: 480 - 19 =
        // 461.
        QTest::newRow("a title bar on 800x480")
            << QSize(800, 480) << QMargins(0, 19, 0, 0) << QSize(800, 461);
        // Both directions shrink: 640 - 1 - 1 = 638 and 368 - 19 - 1 = 348.
        QTest::newRow("scale 2 on 1280x800 under a panel and a frame")
            << QSize(640, 368) << QMargins(1, 19, 1, 1) << QSize(638, 348);
        QTest::newRow("a wide frame on a large screen")
            << QSize(1920, 1048) << QMargins(8, 30, 8, 8) << kMinimum;
        // 20 - 15 - 15 is -10, which must come out as 0, since a negative size is no usable
        // minimum.
        QTest::newRow("a frame larger than the screen")
            << QSize(20, 20) << QMargins(15, 15, 15, 15) << QSize(0, 0);
    }
    void minimumFitsTheFreeArea() {
        QFETCH(QSize, available);
        QFETCH(QMargins, frame);
        QFETCH(QSize, minimum);
        QCOMPARE(fitMinimumSize(kMinimum, available, frame), minimum);
    }

    void savedPlacementRoundTrip() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("preferences.ini"));
        {
            // The inner scope destroys this object, which writes its pending values to the file,
            // before a second one opens the same path.
            QSettings settings(path, QSettings::IniFormat);
            // A file with nothing saved gives an empty optional, not a default placement.
            QVERIFY(!readSavedPlacement(settings).has_value());
            QVERIFY(writeSavedPlacement(settings, {QRect(10, 20, 900, 600), true}));
        }
        QSettings settings(path, QSettings::IniFormat);
        const std::optional<SavedPlacement> read = readSavedPlacement(settings);
        QVERIFY(read.has_value());
        QCOMPARE(read->geometry, QRect(10, 20, 900, 600));
        QVERIFY(read->maximised);
        // Anything but a rectangle is no placement.
        settings.setValue(QStringLiteral("window/geometry"), QStringLiteral("wide"));
        // A valid rectangle was stored just before, so this passes only if the reader uses the key
        // overwritten above and rejects text that is no rectangle.
        QVERIFY(!readSavedPlacement(settings).has_value());
    }

    // The window opens inside the screen it is on, and keeps its place at close in the
    // preferences it was given, which the next start reads back.
    void windowKeepsItsPlaceInThePreferences() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("preferences.ini"));
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen != nullptr);
        {
            // The scope ends the window's life before the preferences file is opened again below.
            MyApp app;
            app.showPlaced(std::make_unique<QSettings>(path, QSettings::IniFormat));
            // The native window has to be on screen first: windowHandle() and the frame margins
            // used below depend on it.
            QVERIFY(QTest::qWaitForWindowExposed(&app));
            QVERIFY(screen->availableGeometry().contains(app.geometry()));
            // At its minimum the window, frame and all, still fits the screen (this platform's
            // screen is 800 wide and frames a window with 2 on each side).
            const QSize framedMinimum =
                app.minimumSize().grownBy(app.windowHandle()->frameMargins());
            QVERIFY(framedMinimum.boundedTo(screen->availableGeometry().size()) == framedMinimum);
            QCOMPARE(app.minimumHeight(), 480);
            // With 2 taken on each side, 800 leaves 796, so the minimum width has to drop below
            // its usual 800. The bound leaves some slack and does not pin the exact value.
            QVERIFY(app.minimumWidth() >= 780);
            app.close();
        }
        QSettings settings(path, QSettings::IniFormat);
        const std::optional<SavedPlacement> saved = readSavedPlacement(settings);
        QVERIFY(saved.has_value());
        QVERIFY(screen->availableGeometry().contains(saved->geometry));

        // A window shown the plain way keeps nothing.
        QFile::remove(path);
        {
            MyApp app;
            app.show();
            QVERIFY(QTest::qWaitForWindowExposed(&app));
            app.close();
        }
        // The file from the first window was removed above, so finding one here would mean the
        // second window had written it.
        QVERIFY(!QFile::exists(path));
    }

    void f11TogglesFullScreenAndEscLeavesItUnlessATotalIsKeyed() {
        MyApp app;
        app.show();
        // Key presses reach the window's shortcuts only while it is active, hence the wait that
        // follows.
        app.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app));
        auto* display = app.findChild<QLabel*>(QStringLiteral("entry_display"));
        QVERIFY(display != nullptr);

        QTest::keyClick(&app, Qt::Key_F11);
        // The windowing system may apply the change of state later, so the check is repeated until
        // it holds or times out.
        QTRY_VERIFY(app.isFullScreen());
        QTest::keyClick(&app, Qt::Key_F11);
        QTRY_VERIFY(!app.isFullScreen());

        QTest::keyClick(&app, Qt::Key_F11);
        QTRY_VERIFY(app.isFullScreen());
        QTest::keyClicks(&app, QStringLiteral("45"));
        QCOMPARE(display->text(), QStringLiteral("45"));
        // The first Esc clears the total and stays in full screen; the next leaves it.
        QTest::keyClick(&app, Qt::Key_Escape);
        // The prompt is back, so this key press was spent on the total and the next one finds
        // nothing keyed.
        QCOMPARE(display->text(), QStringLiteral("Enter Score"));
        QVERIFY(app.isFullScreen());
        QTest::keyClick(&app, Qt::Key_Escape);
        QTRY_VERIFY(!app.isFullScreen());
    }
};

// Builds a QApplication when Qt Widgets is linked in, which the MyApp windows need; an application
// without a GUI would not do.
QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
