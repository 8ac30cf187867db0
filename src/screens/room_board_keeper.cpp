#include "screens/room_board_keeper.h"

#include "screens/room_board.h"
#include "screens/stored_flag.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace {

const QString kOpenKey = QStringLiteral("roomBoard/open");
const QString kScreenKey = QStringLiteral("roomBoard/screen");

struct RoomBoardChoice {
    bool open = false;
    QString screen;
};

// Whether the board was on, and the screen it was last opened on (kept when switched off).
RoomBoardChoice readChoice(const QSettings& settings) {
    RoomBoardChoice choice;
    choice.open = storedFlag(settings.value(kOpenKey)).value_or(false);
    const QVariant screen = settings.value(kScreenKey);
    if (screen.typeId() == QMetaType::QString) {
        choice.screen = screen.toString();
    }
    return choice;
}

void writeChoice(QSettings& settings, const RoomBoardChoice& choice) {
    settings.setValue(kOpenKey, choice.open);
    if (!choice.screen.isEmpty()) {
        settings.setValue(kScreenKey, choice.screen);
    }
    // Like the window's placement: a store that refuses costs only the board at the next start.
    settings.sync();
}

} // namespace

RoomBoardKeeper::RoomBoardKeeper(const GameState& state, QWidget& mainWindow, QObject* parent)
    : QObject(parent), _state(state), _mainWindow(mainWindow) {
    _offered = isOffered();
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { _announce(); });
    connect(qApp, &QGuiApplication::screenRemoved, this, &RoomBoardKeeper::_onScreenRemoved);
}

RoomBoardKeeper::~RoomBoardKeeper() = default;

void RoomBoardKeeper::setPreferences(QSettings* preferences) {
    _preferences = preferences;
}

bool RoomBoardKeeper::isOffered() const {
    return QGuiApplication::screens().size() > 1;
}

void RoomBoardKeeper::restore() {
    if (_preferences == nullptr || _board) {
        return;
    }
    const RoomBoardChoice choice = readChoice(*_preferences);
    if (!choice.open || choice.screen.isEmpty()) {
        return;
    }
    QScreen* screen = _screenForBoard(choice.screen);
    if (screen != nullptr && screen->name() == choice.screen) {
        _open(screen);
    }
}

QScreen* RoomBoardKeeper::_screenForBoard(const QString& preferred) const {
    const QScreen* main = _mainWindow.screen();
    QScreen* other = nullptr;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen == main) {
            continue;
        }
        if (screen->name() == preferred) {
            return screen;
        }
        if (other == nullptr) {
            other = screen;
        }
    }
    return other;
}

void RoomBoardKeeper::setOpen(bool open) {
    if (open == isOpen()) {
        _announce(true);
        return;
    }
    if (!open) {
        _close();
        if (_preferences != nullptr) {
            writeChoice(*_preferences, {false, {}});
        }
        return;
    }
    const QString preferred =
        _preferences != nullptr ? readChoice(*_preferences).screen : QString();
    QScreen* screen = _screenForBoard(preferred);
    if (screen == nullptr) {
        _announce(true);
        return;
    }
    _open(screen);
    if (_preferences != nullptr) {
        writeChoice(*_preferences, {true, screen->name()});
    }
}

void RoomBoardKeeper::closeForExit() {
    _close();
}

void RoomBoardKeeper::_open(QScreen* screen) {
    _board = std::make_unique<RoomBoard>(_state);
    connect(_board.get(), &RoomBoard::closedByDesktop, this, [this] {
        // Closed from outside, it is switched off as from the menu; it goes once its close
        // event is over.
        _board.release()->deleteLater();
        _boardScreen = nullptr;
        if (_preferences != nullptr) {
            writeChoice(*_preferences, {false, {}});
        }
        _announce();
    });
    _boardScreen = screen;
    _board->setScreen(screen);
    _board->setGeometry(screen->geometry());
    // Not showFullScreen(), which would also take the keyboard from the main window.
    _board->setWindowState(Qt::WindowFullScreen);
    _board->show();
    _announce();
}

void RoomBoardKeeper::_close() {
    _board.reset();
    _boardScreen = nullptr;
    _announce();
}

void RoomBoardKeeper::_onScreenRemoved(QScreen* screen) {
    // Called before the toolkit moves the screen's windows elsewhere: the board goes with
    // its screen instead of landing on the main window's. It goes too when the main window's
    // screen goes and the main window would land under it. The choice stays kept.
    if (_board && (screen == _boardScreen || !isOffered())) {
        _close();
    } else {
        _announce();
    }
}

void RoomBoardKeeper::_announce(bool always) {
    const bool offered = isOffered();
    const bool open = isOpen();
    if (always || offered != _offered || open != _announcedOpen) {
        _offered = offered;
        _announcedOpen = open;
        emit stateChanged(offered, open);
    }
}
