#pragma once

#include <QMainWindow>
#include <memory>

class GameScreen;
class GameState;
class PageStack;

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

    GameState* gameState() const { return _gameState.get(); }
    PageStack* pageStack() const { return _pageStack; }
    GameScreen* gameScreen() const { return _gameScreen; }

private:
    std::unique_ptr<GameState> _gameState;
    PageStack* _pageStack = nullptr;
    GameScreen* _gameScreen = nullptr;
};
