/*
 * Asks the desktop's screen saver over D-Bus to hold off while a match needs the screen, and gives
 * that back afterwards. Signals from the game, events of the window and the idle timer change a
 * few flags or ask for a new look; _update then compares what _wanted says with the status and
 * sends a request or a release. The status moves from released through asking to held, or to
 * unavailable after a failure, and the cookie from the reply is what a release has to name.
 */
#include "screens/screen_awake.h"

#include "app_info.h"
#include "models/game_state.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QWidget>

// The threshold is critical, so the warnings below appear only when a logging rule turns them on.
Q_LOGGING_CATEGORY(lcAwake, "quorlen.awake", QtCriticalMsg)

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace

ScreenAwake::ScreenAwake(GameState& state, QWidget& window, QObject* parent)
    : QObject(parent), _state(state), _window(&window) {
    _connectState();
}

ScreenAwake::ScreenAwake(GameState& state, QWidget& window, const QDBusConnection& bus,
                         QObject* parent)
    : QObject(parent), _state(state), _window(&window), _connection(bus) {
    _connectState();
}

ScreenAwake::~ScreenAwake() {
    // The service also drops an inhibition when its owner leaves the bus; this is the polite
    // way when the window goes before the application does.
    if (_cookie) {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                              QStringLiteral("UnInhibit"));
        message << *_cookie;
        // Sent without a watcher, since this object will not be there to receive an answer.
        _bus().send(message);
    }
}

void ScreenAwake::_connectState() {
    _idleTimer.setSingleShot(true);
    _idleTimer.setInterval(kDefaultIdleTimeout);
    connect(&_idleTimer, &QTimer::timeout, this, [this] {
        _idle = true;
        _update();
    });
    connect(&_state, &GameState::matchStarted, this, [this] {
        // Until the first turn of the new match is booked nothing is wanted, so an inhibition
        // still held is given back.
        _turnInMatch = false;
        _idle = false;
        _idleTimer.stop();
        // A bus or service missing in the last match is worth one more try in this one.
        if (_status == Status::unavailable) {
            _status = Status::released;
        }
        _queueUpdate();
    });
    connect(&_state, &GameState::turnBooked, this, [this] {
        _turnInMatch = true;
        _idle = false;
        // Starting a running timer begins its count again, so the timeout is measured from the
        // latest turn.
        _idleTimer.start();
        _queueUpdate();
    });
    connect(&_state.gameWonEvent(), &GameWonEventSlot::changed, this, &ScreenAwake::_queueUpdate);
    _window->installEventFilter(this);
}

void ScreenAwake::setIdleTimeout(std::chrono::milliseconds timeout) {
    _idleTimer.setInterval(timeout);
}

bool ScreenAwake::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        _queueUpdate();
        break;
    default:
        break;
    }
    // The events are only observed: the base class returns false, and the window goes on to handle
    // them.
    return QObject::eventFilter(watched, event);
}

// The window pointer is tested before it is used, as it turns null when the window is destroyed
// first.
bool ScreenAwake::_wanted() const {
    return _turnInMatch && !_idle && !_state.isGameOver() && _window && _window->isVisible() &&
           !_window->isMinimized();
}

void ScreenAwake::_queueUpdate() {
    // The turn is booked and painted first; a winning turn, booked before the match is over,
    // then asks for nothing.
    if (_updateQueued) {
        return;
    }
    // Several changes in one pass of the event loop share a single update, which reads the flags
    // as they stand by then.
    _updateQueued = true;
    QTimer::singleShot(0, this, [this] {
        _updateQueued = false;
        _update();
    });
}

// Acts only from released or held. From unavailable it does nothing, so a failure is not repeated
// at every turn.
void ScreenAwake::_update() {
    const bool wanted = _wanted();
    if (wanted && _status == Status::released) {
        _inhibit();
    } else if (!wanted && _status == Status::held) {
        _release();
    }
    // While asking, the reply decides.
}

QDBusConnection& ScreenAwake::_bus() {
    if (!_connection) {
        _connection = QDBusConnection::sessionBus();
    }
    return *_connection;
}

void ScreenAwake::_inhibit() {
    QDBusConnection& bus = _bus();
    if (!bus.isConnected()) {
        qCWarning(lcAwake) << "The screen may blank during the match: no session bus:"
                           << bus.lastError().message();
        _status = Status::unavailable;
        return;
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    message << app_info::applicationName() << QStringLiteral("A darts match is in play");
    // Set before the reply comes, so that further updates do not send a second request whose
    // cookie would replace the first.
    _status = Status::asking;
    // As a child of this object the watcher goes with it, so the handler cannot run on a destroyed
    // keeper.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<uint> reply = *call;
                if (reply.isError()) {
                    qCWarning(lcAwake)
                        << "The screen may blank during the match:" << reply.error().name()
                        << reply.error().message();
                    _status = Status::unavailable;
                    return;
                }
                _cookie = reply.value();
                _status = Status::held;
                // The match may have ended or the window been hidden while the request was under
                // way; the inhibition is then released at once.
                _update();
            });
}

// Called only while held, which is when the cookie is set. The status changes without waiting for
// the answer, so a turn booked meanwhile can ask again.
void ScreenAwake::_release() {
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    message << *_cookie;
    _cookie.reset();
    _status = Status::released;
    auto* watcher = new QDBusPendingCallWatcher(_bus().asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (call->isError()) {
            qCWarning(lcAwake) << "The screen saver kept its inhibition:" << call->error().name()
                               << call->error().message();
        }
    });
}
