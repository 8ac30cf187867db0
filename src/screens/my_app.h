#pragma once

#include <QMainWindow>
#include <memory>

class GameScreen;
class GameState;
class MatchDatabase;
class MatchJournal;
class PageStack;
class QSettings;

// The application window: its fixed settings (title, icon, blue-grey palette, locale,
// pixel-sized fonts, size) and a page stack with the game screen as its root page.
// It owns the one GameState of the run and disposes of it when the window is torn down.
class MyApp : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 800;
    static constexpr int kMinimumWidth = 800;
    static constexpr int kMinimumHeight = 480;

    // What the application sets up once its QApplication exists and before its window is
    // made: its names and the font configuration.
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
    MatchJournal* matchJournal() const { return _matchJournal.get(); }
    MatchDatabase* matchDatabase() const { return _matchDatabase.get(); }

    GameState* gameState() const { return _gameState.get(); }
    PageStack* pageStack() const { return _pageStack; }
    GameScreen* gameScreen() const { return _gameScreen; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QSettings> _preferences; // set by showPlaced
    // Once placed, the window with its frame is never made larger than its screen's free area.
    void _fitMinimumToScreen();
    void _offerResume(qint64 matchId);
    void _openHistoryPage();

    std::unique_ptr<GameState> _gameState;
    std::unique_ptr<MatchDatabase> _matchDatabase;
    std::unique_ptr<MatchJournal> _matchJournal;
    PageStack* _pageStack = nullptr;
    GameScreen* _gameScreen = nullptr;
};
