#pragma once

#include <QDBusConnection>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <optional>

class GameState;
class QWidget;

Q_DECLARE_LOGGING_CATEGORY(lcAwake)

// Keeps the desktop from blanking the screen while a match is in play in a window that is
// shown, through the freedesktop screen saver's inhibition on the session bus. A match is in
// play from its first booked turn until it is won. The inhibition is given back when the
// match is over, the window is minimised or hidden, or no turn has come for the idle
// timeout; it is asked for again at the next turn, or when the window is shown again.
// Every call is asynchronous. Without a bus or a screen saver service nothing is asked again
// until the next match, and nothing is shown: the failure goes to the log only.
class ScreenAwake : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultIdleTimeout = std::chrono::minutes(30);

    enum class Status { released, asking, held, unavailable };
    Q_ENUM(Status)

    // On the session bus, connected at the first need so that the start never waits for it.
    ScreenAwake(GameState& state, QWidget& window, QObject* parent = nullptr);
    ScreenAwake(GameState& state, QWidget& window, const QDBusConnection& bus,
                QObject* parent = nullptr);
    ~ScreenAwake() override;

    void setIdleTimeout(std::chrono::milliseconds timeout);
    Status status() const { return _status; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _connectState();
    bool _wanted() const;
    void _queueUpdate();
    void _update();
    void _inhibit();
    void _release();
    QDBusConnection& _bus();

    GameState& _state;
    QPointer<QWidget> _window;
    std::optional<QDBusConnection> _connection;
    QTimer _idleTimer;
    Status _status = Status::released;
    std::optional<uint> _cookie;
    bool _turnInMatch = false;
    bool _idle = false;
    bool _updateQueued = false;
};
