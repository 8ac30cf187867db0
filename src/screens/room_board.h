#pragma once

#include <QWidget>
#include <array>

class GameState;
class RoomPanel;

// The scoreboard for the room, shown full screen on a second screen: both players' names,
// remaining scores as large as the screen allows, legs and sets, who throws, the checkout
// route and the turns of the leg in play. It reads the one GameState and is drawn from it at
// each change, in the same pass as the game screen; it takes no input.
//
// Object names: room_board; room_panel_1 and room_panel_2 (RoomPanel) with their parts.
class RoomBoard : public QWidget {
    Q_OBJECT
public:
    explicit RoomBoard(const GameState& state, QWidget* parent = nullptr);

    void refresh();
    RoomPanel* panel(int index) const { return _panels[index == 0 ? 0 : 1]; }

signals:
    // The desktop closed the window (its close button, a key of the window manager).
    void closedByDesktop();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const GameState& _state;
    std::array<RoomPanel*, 2> _panels{};
};
