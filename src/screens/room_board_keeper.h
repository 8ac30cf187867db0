#pragma once

#include <QObject>
#include <QPointer>
#include <QScreen>
#include <memory>

class GameState;
class QSettings;
class QWidget;
class RoomBoard;

// Owns the room board: offers it while a second screen is connected, opens it full screen
// on the screen the main window is not on, closes it when that screen is unplugged, and
// keeps in the preferences whether it is on and on which screen, so that the next start
// opens it there again when that screen is connected. Nothing of the board exists until it
// is asked for.
class RoomBoardKeeper : public QObject {
    Q_OBJECT
public:
    RoomBoardKeeper(const GameState& state, QWidget& mainWindow, QObject* parent = nullptr);
    ~RoomBoardKeeper() override;

    // Where the choice is kept; without preferences nothing is kept.
    void setPreferences(QSettings* preferences);
    // Opens the board when it was on at the last run and its screen is connected.
    void restore();

    bool isOffered() const;
    bool isOpen() const { return _board != nullptr; }
    RoomBoard* board() const { return _board.get(); }
    QScreen* boardScreen() const { return _boardScreen; }

    // The menu's choice: opens or closes the board, and keeps the choice.
    void setOpen(bool open);
    // Closes the board at the application's end; the choice is kept for the next start.
    void closeForExit();

signals:
    // Whether the board is offered, and whether it is open, after any change of either.
    void stateChanged(bool offered, bool open);

private:
    QScreen* _screenForBoard(const QString& preferred) const;
    void _open(QScreen* screen);
    void _close();
    void _onScreenRemoved(QScreen* screen);
    // Tells the menu, when something changed or always: a choice it could not follow is
    // taken back from its check mark.
    void _announce(bool always = false);

    const GameState& _state;
    QWidget& _mainWindow;
    QSettings* _preferences = nullptr;
    std::unique_ptr<RoomBoard> _board;
    QPointer<QScreen> _boardScreen;
    bool _offered = false;
    bool _announcedOpen = false;
};
