#include "screens/my_app.h"

#include "app_info.h"
#include "models/game_state.h"
#include "screens/caller.h"
#include "screens/caller_settings.h"
#include "screens/game_screen.h"
#include "screens/language_setting.h"
#include "screens/match_history_keeper.h"
#include "screens/qt_speaker.h"
#include "screens/room_board_keeper.h"
#include "screens/screen_awake.h"
#include "screens/top_bar.h"
#include "screens/window_placement.h"
#include "storage/match_database.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLocale>
#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace {

// The toolkit's defaults, with the blue-grey family as the primary colour.
QPalette blueGreyPalette(QPalette palette) {
    const QColor primary = QColor::fromRgba(theme::kBlueGrey500);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, primary);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, QColor::fromRgba(theme::kBlueGrey700));
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight,
                     QColor::fromRgba(theme::kBlueGrey200));
    return palette;
}

// Runs an action once, right after the first frame of a window is on the screen. A window
// paints all its widgets in one pass, so a zero timer started at the first paint event of
// any of them fires after that frame.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget* window, std::function<void()> action)
        : QObject(window), _window(window), _action(std::move(action)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == _window) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, _window, std::move(_action));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* _window;
    std::function<void()> _action;
};

} // namespace

void MyApp::setUpApplication() {
    QApplication::setApplicationName(app_info::applicationName());
    QApplication::setOrganizationName(app_info::organisationName());
    QApplication::setApplicationVersion(app_info::version());
    QApplication::setDesktopFileName(app_info::desktopFileName());
    theme::loadFonts();
    // Before any window: every widget is made with its texts in the language.
    const QSettings preferences(QApplication::organizationName(), QApplication::applicationName());
    app_language::apply(readLanguage(preferences));
}

MyApp::MyApp(QWidget* parent) : QMainWindow(parent) {
    const QLocale locale = app_language::locale(app_language::current());
    QLocale::setDefault(locale);
    setLocale(locale);
    setObjectName(QStringLiteral("main_window"));
    setWindowTitle(app_info::applicationName());
    setWindowIcon(QIcon(theme::appIcon()));
    setPalette(blueGreyPalette(palette()));
    // The window's text font is also the application's default: a name field lays out its
    // empty text in the default font before it takes the window's, and would load the
    // system's font for that alone. Tooltips keep the font they had.
    const QFont tipFont = QApplication::font("QTipLabel");
    QApplication::setFont(theme::textFont(14));
    QApplication::setFont(tipFont, "QTipLabel");
    setFont(theme::textFont(14));

    _pageStack = std::make_unique<PageStack>(this);
    _pageStack->setObjectName(QStringLiteral("page_stack"));
    setCentralWidget(_pageStack.get());

    // The match state comes into being as the game screen is set up and lives for the run.
    _gameState.reset(new GameState);
    // Built inside the window, so that its widgets take the window's font and palette as
    // they are made instead of being measured once more after a move.
    _gameScreen = new GameScreen(*_gameState, *_pageStack, _pageStack.get());
    _pageStack->setRoot(_gameScreen);
    // The window starts with the focus on the screen itself, not in the first name field,
    // so that typed digits go to the score entry.
    _gameScreen->setFocus(Qt::OtherFocusReason);

    _history = std::make_unique<MatchHistoryKeeper>(*_gameState, *_pageStack, *_gameScreen);
    connect(_gameScreen, &GameScreen::matchHistoryRequested, _history.get(),
            &MatchHistoryKeeper::openHistoryPage);
    _screenAwake = std::make_unique<ScreenAwake>(*_gameState, *this);
    _connectCaller();
    connect(&_gameScreen->topBar(), &TopBar::languageChosen, this, &MyApp::_chooseLanguage);
    _gameScreen->topBar().setLanguage(app_language::current());
    _roomBoard = std::make_unique<RoomBoardKeeper>(*_gameState, *this);
    connect(_roomBoard.get(), &RoomBoardKeeper::stateChanged, _gameScreen,
            &GameScreen::setRoomBoard);
    connect(_gameScreen, &GameScreen::roomBoardToggled, _roomBoard.get(),
            &RoomBoardKeeper::setOpen);
    _gameScreen->setRoomBoard(_roomBoard->isOffered(), false);

    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kDefaultWidth, kDefaultHeight);

    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    fullScreen->setContext(Qt::WindowShortcut);
    fullScreen->setAutoRepeat(false);
    connect(fullScreen, &QShortcut::activated, this, &MyApp::toggleFullScreen);
}

void MyApp::showPlaced() {
    showPlaced(std::make_unique<QSettings>(QApplication::organizationName(),
                                           QApplication::applicationName()));
}

void MyApp::showPlaced(std::unique_ptr<QSettings> preferences) {
    _preferences = std::move(preferences);
    const CallerSettings caller = readCallerSettings(*_preferences);
    _caller->setVoice(caller.voice);
    _caller->setVolume(caller.volume);
    _caller->setOn(caller.on);
    _markCallerMenu();
    QList<ScreenArea> screens;
    int primary = 0;
    const QList<QScreen*> connected = QGuiApplication::screens();
    for (QScreen* screen : connected) {
        if (screen == QGuiApplication::primaryScreen()) {
            primary = int(screens.size());
        }
        screens.append({screen->geometry(), screen->availableGeometry()});
    }
    const WindowPlacement placement = chooseWindowPlacement(
        screens, primary, readSavedPlacement(*_preferences), QSize(kDefaultWidth, kDefaultHeight),
        QSize(kMinimumWidth, kMinimumHeight));
    setMinimumSize(placement.minimumSize);
    setGeometry(placement.geometry);
    if (placement.maximised) {
        showMaximized();
    } else {
        show();
    }
    _roomBoard->setPreferences(_preferences.get());
    _roomBoard->restore();
}

void MyApp::_fitMinimumToScreen() {
    // The frame is known only once the window manager has put the window on the screen, and
    // the screen changes when the window is moved to another one.
    const QScreen* current = screen();
    if (!_preferences || current == nullptr || windowHandle() == nullptr) {
        return;
    }
    const QSize fitted =
        fitMinimumSize(QSize(kMinimumWidth, kMinimumHeight), current->availableGeometry().size(),
                       windowHandle()->frameMargins());
    if (fitted != minimumSize()) {
        setMinimumSize(fitted);
    }
}

void MyApp::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    _fitMinimumToScreen();
}

void MyApp::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    _fitMinimumToScreen();
}

void MyApp::toggleFullScreen() {
    // The maximised flag stays through full screen, so that leaving it restores it.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void MyApp::closeEvent(QCloseEvent* event) {
    if (_preferences) {
        // Nothing to tell at close when the store refuses: the next start opens centred.
        writeSavedPlacement(*_preferences, {normalGeometry(), isMaximized()});
    }
    _roomBoard->closeForExit();
    QMainWindow::closeEvent(event);
}

void MyApp::_connectCaller() {
    // The speaker loads nothing until the caller first speaks.
    _caller = std::make_unique<Caller>(*_gameState, std::make_unique<QtSpeaker>());
    _caller->setLanguage(app_language::locale(app_language::current()));
    connect(_caller.get(), &Caller::noticeRequested, _gameScreen, &GameScreen::showNotice);
    TopBar& bar = _gameScreen->topBar();
    connect(&bar, &TopBar::callerSwitched, this, [this](bool on) {
        _caller->setOn(on);
        _callerChanged();
    });
    connect(&bar, &TopBar::callerVoiceChosen, this, [this](const QString& voice) {
        _caller->setVoice(voice);
        _callerChanged();
    });
    connect(&bar, &TopBar::callerVolumeChosen, this, [this](int percent) {
        _caller->setVolume(percent);
        _callerChanged();
    });
    connect(&bar, &TopBar::callerVoiceMenuOpening, this, &MyApp::_listCallerVoices);
    _markCallerMenu();
}

void MyApp::_callerChanged() {
    if (_preferences) {
        const CallerSettings kept{_caller->isOn(), _caller->voice(), _caller->volume()};
        if (!writeCallerSettings(*_preferences, kept)) {
            _gameScreen->showNotice(tr("The caller's settings could not be saved."));
        }
    }
    _markCallerMenu();
}

void MyApp::_markCallerMenu() {
    _gameScreen->topBar().setCaller(_caller->isOn(), _caller->volume());
}

void MyApp::_listCallerVoices() {
    // Listing the voices loads the speech engine: only as the voice menu opens.
    const QString chosen = _caller->voice();
    _gameScreen->topBar().setCallerVoices(_caller->voices(),
                                          chosen.isEmpty() ? _caller->speaker().voice() : chosen);
}

void MyApp::_chooseLanguage(app_language::Language language) {
    if (language != app_language::current()) {
        if (!app_language::apply(language)) {
            _gameScreen->topBar().setLanguage(app_language::current());
            _gameScreen->showNotice(tr("The language could not be loaded."));
            return;
        }
        _caller->setLanguage(app_language::locale(language));
    }
    _gameScreen->topBar().setLanguage(language);
    if (_preferences && !writeLanguage(*_preferences, language)) {
        _gameScreen->showNotice(tr("The language could not be saved."));
    }
}

void MyApp::openMatchHistoryAfterFirstFrame() {
    new AfterFirstFrame(this, [this] { openMatchHistory(MatchDatabase::defaultPath()); });
}

bool MyApp::openMatchHistory(const QString& path) {
    return _history->open(path);
}

MatchJournal* MyApp::matchJournal() const {
    return _history->journal();
}

MatchDatabase* MyApp::matchDatabase() const {
    return _history->database();
}

void MyApp::DisposeAndDelete::operator()(GameState* state) const {
    state->dispose();
    delete state;
}

MyApp::~MyApp() = default;
