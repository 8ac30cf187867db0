#pragma once

#include "screens/app_language.h"

#include <QMainWindow>
#include <memory>

class Caller;
class GameScreen;
class GameState;
class MatchDatabase;
class MatchHistoryKeeper;
class MatchJournal;
class PageStack;
class QSettings;
class RoomBoardKeeper;
class ScreenAwake;

// The application window: its fixed settings (title, icon, blue-grey palette, locale,
// pixel-sized fonts, size) and a page stack with the game screen as its root page.
// It owns the one GameState of the run and disposes of it when the window is torn down; the
// match history has an owner of its own, a MatchHistoryKeeper.
class MyApp : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 800;
    static constexpr int kMinimumWidth = 800;
    static constexpr int kMinimumHeight = 480;

    // What the application sets up once its QApplication exists and before its window is
    // made: its names, the font configuration and the language kept in its preferences.
    static void setUpApplication();

    explicit MyApp(QWidget* parent = nullptr);
    ~MyApp() override;

    // Shows the window on the screens connected now, where chooseWindowPlacement puts it
    // after the placement kept in the application's preferences, or in the preferences
    // given. The placement at close is kept there for the next start. A window shown
    // otherwise keeps nothing.
    void showPlaced();
    void showPlaced(std::unique_ptr<QSettings> preferences);
    // F11: full screen and back to the state before it.
    void toggleFullScreen();
    // The match history: opened once the window's first frame is on the screen, so that the
    // start does not wait for the disk. The application calls this; tests open their own file.
    void openMatchHistoryAfterFirstFrame();
    // Opens the history at path, keeps the match in it from now on and, when the last match
    // was left in play, asks whether to resume it. False, with a notice, when the history
    // is not available; the match is then played without it.
    bool openMatchHistory(const QString& path);
    MatchJournal* matchJournal() const;
    MatchDatabase* matchDatabase() const;

    GameState* gameState() const { return _gameState.get(); }
    PageStack* pageStack() const { return _pageStack.get(); }
    GameScreen* gameScreen() const { return _gameScreen; }
    Caller* caller() const { return _caller.get(); }
    // The scoreboard for the room on a second screen.
    RoomBoardKeeper* roomBoard() const { return _roomBoard.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QSettings> _preferences; // set by showPlaced
    // Once placed, the window with its frame is never made larger than its screen's free area.
    void _fitMinimumToScreen();
    void _connectCaller();
    // The caller's choices after one is made: kept for the next run and marked in the menu.
    void _callerChanged();
    void _markCallerMenu();
    void _listCallerVoices();
    // A language chosen in the menu: applied at once, kept for the next run.
    void _chooseLanguage(app_language::Language language);

    // A computer turn still waiting is dropped before the match state goes.
    struct DisposeAndDelete {
        void operator()(GameState* state) const;
    };

    // Members die in the reverse of this order: the views first, which use the history and
    // the match; then the history and the screen's keeper, which listen to the match; the
    // match last.
    std::unique_ptr<GameState, DisposeAndDelete> _gameState;
    std::unique_ptr<MatchHistoryKeeper> _history;
    std::unique_ptr<ScreenAwake> _screenAwake;
    std::unique_ptr<Caller> _caller;
    std::unique_ptr<RoomBoardKeeper> _roomBoard;
    std::unique_ptr<PageStack> _pageStack; // the central widget
    GameScreen* _gameScreen = nullptr;     // the page stack's root
};
