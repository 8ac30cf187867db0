// The screen kept awake during a match: the screen saver's inhibition asked for and given
// back over a bus of the suite's own, with a screen saver of the suite's own on it.

#include "models/game_state.h"
#include "screens/screen_awake.h"
#include "support/screen_harness.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kServiceName = QStringLiteral("org.freedesktop.ScreenSaver");

// A bus with no activatable services: a screen saver installed on the machine never answers.
const char kBusConfig[] = "<busconfig>\n"
                          "  <type>session</type>\n"
                          "  <listen>unix:dir=%1</listen>\n"
                          "  <policy context='default'>\n"
                          "    <allow send_destination='*' eavesdrop='true'/>\n"
                          "    <allow eavesdrop='true'/>\n"
                          "    <allow own='*'/>\n"
                          "  </policy>\n"
                          "</busconfig>\n";

} // namespace

// Records what it is asked, as the desktop's screen saver would hold it.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;
    QList<uint> held;
    QString lastApplication;

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        Q_UNUSED(reason)
        const uint cookie = ++_lastCookie;
        lastApplication = application;
        calls.append(QStringLiteral("Inhibit"));
        held.append(cookie);
        return cookie;
    }
    void UnInhibit(uint cookie) {
        calls.append(QStringLiteral("UnInhibit"));
        held.removeOne(cookie);
    }

private:
    uint _lastCookie = 41;
};

class TestScreenAwake : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _folder;
    QProcess _daemon;
    QString _address;
    std::unique_ptr<QDBusConnection> _serviceBus;
    std::unique_ptr<FakeScreenSaver> _saver;
    std::unique_ptr<GameState> _game;
    std::unique_ptr<QWidget> _window;
    std::unique_ptr<ScreenAwake> _awake;
    int _connections = 0;

    QDBusConnection clientBus() {
        return QDBusConnection::connectToBus(_address,
                                             QStringLiteral("client%1").arg(++_connections));
    }
    // A match to two legs of 101 on a window that is shown, watched over the suite's bus.
    void startMatch(const QDBusConnection& bus) {
        _game = std::make_unique<GameState>();
        _window = std::make_unique<QWidget>();
        _window->resize(320, 200);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        _awake = std::make_unique<ScreenAwake>(*_game, *_window, bus);
        _game->setStartingScore(101, 2, 0);
    }
    void turn(qint64 total) { _game->recordThrow(nullptr, total); }

private slots:
    void initTestCase() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            QSKIP("dbus-daemon is not installed (Debian package dbus); no bus to test against");
        }
        QVERIFY(_folder.isValid());
        const QString config = _folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString::fromLatin1(kBusConfig).arg(_folder.path()).toUtf8());
        file.close();
        _daemon.start(daemon, {QStringLiteral("--config-file=") + config,
                               QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        QVERIFY2(_daemon.waitForStarted(), qPrintable(_daemon.errorString()));
        while (!_daemon.canReadLine()) {
            QVERIFY2(_daemon.waitForReadyRead(10000), "the bus gave no address");
        }
        _address = QString::fromUtf8(_daemon.readLine()).trimmed();
        // The application window's session bus, connected at its first turn, is this one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", _address.toUtf8());
        _serviceBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(_address, QStringLiteral("screen_saver")));
        QVERIFY(_serviceBus->isConnected());
    }

    void init() {
        _saver = std::make_unique<FakeScreenSaver>();
        QVERIFY(_serviceBus->registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                            _saver.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(_serviceBus->registerService(kServiceName));
    }

    void cleanup() {
        _awake.reset();
        _window.reset();
        _game.reset();
        _serviceBus->unregisterService(kServiceName);
        _serviceBus->unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        _saver.reset();
        for (int i = 1; i <= _connections; ++i) {
            QDBusConnection::disconnectFromBus(QStringLiteral("client%1").arg(i));
        }
    }

    void cleanupTestCase() {
        if (_serviceBus) {
            _serviceBus.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("screen_saver"));
        }
        if (_daemon.state() != QProcess::NotRunning) {
            _daemon.terminate();
            _daemon.waitForFinished(10000);
        }
    }

    void asksAtTheFirstTurnAndReleasesAtTheMatchEnd() {
        startMatch(clientBus());
        // A new match in a shown window asks for nothing until a dart is thrown.
        QCoreApplication::processEvents();
        QCOMPARE(_awake->status(), ScreenAwake::Status::released);
        turn(60);
        QTRY_COMPARE(_saver->held.size(), 1);
        QCOMPARE(_awake->status(), ScreenAwake::Status::held);
        QCOMPARE(_saver->lastApplication, QStringLiteral("Quorlen Darts Scorer"));

        // Later turns and the legs before the last keep the one inhibition.
        turn(45);
        turn(41); // player 1 takes the first leg
        turn(60);
        turn(60);
        turn(41); // player 2 takes the second
        turn(60);
        turn(60);
        QCoreApplication::processEvents();
        QCOMPARE(_saver->calls, QStringList{QStringLiteral("Inhibit")});
        QCOMPARE(_saver->held.size(), 1);

        turn(41); // player 1 wins the match
        QVERIFY(_game->isGameOver());
        QTRY_COMPARE(_saver->held.size(), 0);
        QCOMPARE(_saver->calls,
                 (QStringList{QStringLiteral("Inhibit"), QStringLiteral("UnInhibit")}));
        QCOMPARE(_awake->status(), ScreenAwake::Status::released);

        // The next match asks again at its first turn, not before.
        _game->setStartingScore(101, 1, 0);
        QCoreApplication::processEvents();
        QCOMPARE(_saver->calls.size(), 2);
        turn(60);
        QTRY_COMPARE(_saver->held.size(), 1);
        QCOMPARE(_saver->calls.size(), 3);
    }

    // The application window keeps the screen awake from a turn keyed in on its keypad.
    void theApplicationWindowAsksAtTheFirstTurn() {
        screen_harness::Harness h;
        QVERIFY(h.exposed);
        QCoreApplication::processEvents();
        QVERIFY(_saver->calls.isEmpty());
        h.enterScore(QStringLiteral("60"));
        QTRY_COMPARE(_saver->held.size(), 1);
        h.app->showMinimized();
        QTRY_COMPARE(_saver->held.size(), 0);
    }

    // A match won with its first booked turn asks for nothing: the turn and the end come in
    // one pass of the event loop.
    void aWinAtTheFirstTurnAsksNothing() {
        startMatch(clientBus());
        _game->setStartingScore(101, 1, 0);
        turn(101);
        QVERIFY(_game->isGameOver());
        QCoreApplication::processEvents();
        QCOMPARE(_awake->status(), ScreenAwake::Status::released);
        QVERIFY(_saver->calls.isEmpty());
    }

    void releasesWhileTheWindowIsNotShown_data() {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("minimised") << true;
        QTest::newRow("hidden") << false;
    }
    void releasesWhileTheWindowIsNotShown() {
        QFETCH(bool, minimise);
        startMatch(clientBus());
        turn(60);
        QTRY_COMPARE(_saver->held.size(), 1);

        if (minimise) {
            _window->showMinimized();
        } else {
            _window->hide();
        }
        QTRY_COMPARE(_saver->held.size(), 0);
        // Turns keyed in meanwhile ask for nothing.
        turn(45);
        QCoreApplication::processEvents();
        QCOMPARE(_saver->calls.size(), 2);

        _window->showNormal();
        QTRY_COMPARE(_saver->held.size(), 1);
        QCOMPARE(_saver->calls, (QStringList{QStringLiteral("Inhibit"), QStringLiteral("UnInhibit"),
                                             QStringLiteral("Inhibit")}));
    }

    void releasesAfterTheIdleTimeAndAsksAgainAtTheNextTurn() {
        startMatch(clientBus());
        _awake->setIdleTimeout(150ms);
        turn(60);
        QTRY_COMPARE(_saver->calls.size(), 2);
        QCOMPARE(_saver->calls,
                 (QStringList{QStringLiteral("Inhibit"), QStringLiteral("UnInhibit")}));
        QVERIFY(_saver->held.isEmpty());
        QCOMPARE(_awake->status(), ScreenAwake::Status::released);

        // Showing the window again is no turn: the board stays idle.
        _window->hide();
        _window->show();
        QCoreApplication::processEvents();
        QCOMPARE(_saver->calls.size(), 2);

        _awake->setIdleTimeout(ScreenAwake::kDefaultIdleTimeout);
        turn(45);
        QTRY_COMPARE(_saver->held.size(), 1);
        QCOMPARE(_saver->calls.size(), 3);
    }

    // Without a screen saver on the bus, or without a bus, the match plays on: nothing is
    // printed (the log is silent by default), nothing crashes, and a failed service is not
    // asked again at every turn.
    void playsOnWithoutAScreenSaver_data() {
        QTest::addColumn<bool>("withBus");
        QTest::newRow("no service on the bus") << true;
        QTest::newRow("no bus") << false;
    }
    void playsOnWithoutAScreenSaver() {
        QFETCH(bool, withBus);
        _serviceBus->unregisterService(kServiceName);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const QDBusConnection bus =
            withBus ? clientBus()
                    : QDBusConnection::connectToBus(_folder.filePath(QStringLiteral("no-bus")),
                                                    QStringLiteral("nowhere"));
        QCOMPARE(bus.isConnected(), withBus);
        startMatch(bus);
        turn(60);
        QTRY_COMPARE(_awake->status(), ScreenAwake::Status::unavailable);
        turn(45);
        _window->showMinimized();
        _window->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(_awake->status(), ScreenAwake::Status::unavailable);
        QCOMPARE(_game->player(0).score, 41);
        QCOMPARE(_game->player(1).score, 56);

        // A service that has come meanwhile is asked at the next match.
        QVERIFY(_serviceBus->registerService(kServiceName));
        _game->setStartingScore(101, 1, 0);
        turn(60);
        if (withBus) {
            QTRY_COMPARE(_saver->held.size(), 1);
        } else {
            QTRY_COMPARE(_awake->status(), ScreenAwake::Status::unavailable);
            QVERIFY(_saver->calls.isEmpty());
        }
        if (!withBus) {
            QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
        }
    }

    // The failure is in the log under its own category when that is switched on.
    void logsAFailureUnderItsCategory() {
        _serviceBus->unregisterService(kServiceName);
        QLoggingCategory::setFilterRules(QStringLiteral("quorlen.awake.warning=true"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("ServiceUnknown|not provided")));
        startMatch(clientBus());
        turn(60);
        QTRY_COMPARE(_awake->status(), ScreenAwake::Status::unavailable);
        QLoggingCategory::setFilterRules(QString());
    }
};

QTEST_MAIN(TestScreenAwake)
#include "test_screen_awake.moc"
