#include "screens/game_screen.h"

#include "models/game_state.h"
#include "models/preset_naming.h"
#include "screens/bot_mode_dropdown.h"
#include "screens/game_screen_state.h"
#include "screens/menu_style.h"
#include "screens/top_bar_button.h"
#include "widgets/bust_dialog.h"
#include "widgets/entry_display.h"
#include "widgets/key_button.h"
#include "widgets/keypad.h"
#include "widgets/leg_winner_dialog.h"
#include "widgets/page_stack.h"
#include "widgets/player_card.h"
#include "widgets/theme.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr int kTopBarHeight = 56;
constexpr int kTopBarIconSize = 24;
constexpr int kThrowRuleIconHeight = 28;
constexpr int kPlayerAreaInset = 8;
constexpr int kBottomPanelInset = 10;
constexpr int kSelectorInset = 14;
constexpr int kGap = 10;
constexpr int kTurnButtonInset = 4;

// Space above and below the faces of the keys, the turn buttons and the entry, at the usual
// density and at the compact one that a short window (down to 480 high) needs so that the
// cards keep some room. The text sizes are the same in both.
constexpr int kCompactBelowHeight = 720;
struct Density {
    int keyPadding;
    int turnButtonPadding;
    int entryPadding;
};
constexpr Density kUsualDensity{20, 15, 10};
constexpr Density kCompactDensity{4, 6, 4};

enum EntryDisplayMode { kBotThrowing, kEntry, kPrompt };

struct EntryLook {
    QFont font;
    QRgb colour;
};

EntryLook entryLook(EntryDisplayMode mode) {
    switch (mode) {
    case kBotThrowing:
        return {theme::textFont(36, true), theme::kGreenAccent};
    case kEntry:
        return {theme::textFont(40, true), kWhite};
    case kPrompt:
        break;
    }
    return {theme::textFont(32, true, true), theme::kDimWhite};
}

void setEnabledIfChanged(QWidget* widget, bool enabled) {
    if (widget->isEnabled() != enabled) {
        widget->setEnabled(enabled);
    }
}

} // namespace

GameScreen::GameScreen(GameState* gameState, PageStack* stack, QWidget* parent)
    : QWidget(parent), _gameState(gameState), _stack(stack) {
    setObjectName(QStringLiteral("game_screen"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    _menuStyle = new MenuStyle();
    _menuStyle->setParent(this);
    _state = std::make_unique<GameScreenState>(*this, gameState, stack);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("top_bar"));
    _buildTopBar(topBar);
    column->addWidget(topBar);

    auto* playerArea = new QWidget(this);
    playerArea->setObjectName(QStringLiteral("player_area"));
    auto* players = new QHBoxLayout(playerArea);
    players->setContentsMargins(kPlayerAreaInset, 0, kPlayerAreaInset, 0);
    players->setSpacing(0);
    for (int index = 0; index < 2; ++index) {
        auto* card = new PlayerCard(gameState, index, playerArea);
        card->setObjectName(QStringLiteral("player_card_%1").arg(index + 1));
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        players->addWidget(card, 1);
        _cards[static_cast<std::size_t>(index)] = card;
    }
    column->addWidget(playerArea, 1);
    column->addWidget(_buildBottomPanel());

    connect(gameState, &GameState::changed, this, &GameScreen::refresh);
    if (_stack) {
        _connections.append(
            connect(_stack, &PageStack::layersChanged, this, &GameScreen::_updateShortcuts));
    }
    _connections.append(
        connect(qApp, &QApplication::focusChanged, this, [this] { _updateShortcuts(); }));
    _buildShortcuts();
    // A click on the background takes the focus back from a name field.
    setFocusPolicy(Qt::ClickFocus);
    _applyDensity(false);
}

GameScreen::~GameScreen() {
    // The children die after this body, and the page stack may be part way through its own
    // destruction: no focus change or layer change may reach this screen any more.
    for (const QMetaObject::Connection& connection : std::as_const(_connections)) {
        disconnect(connection);
    }
}

// --- building -------------------------------------------------------------------------------

TopBarButton* GameScreen::_buildTopBarButton(QWidget* bar, const QString& objectName,
                                             const QString& toolTip) {
    auto* button = new TopBarButton(bar);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    // Its face is a symbol; a screen reader says the tooltip instead.
    button->setAccessibleName(toolTip);
    button->setFont(theme::iconFont(kTopBarIconSize));
    // Reached with Tab, never taken by a tap, which must not pull the focus out of a name.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QMenu* GameScreen::_buildMenu(QToolButton* button, const QString& objectName) {
    auto* menu = new QMenu(button);
    menu->setObjectName(objectName);
    menu->setStyle(_menuStyle);
    menu->setFont(theme::textFont(16));
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setWindowFlag(Qt::FramelessWindowHint);
    menu->setWindowFlag(Qt::NoDropShadowWindowHint);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return menu;
}

QAction* GameScreen::_addMenuEntry(QMenu* menu, const QString& label, const QString& objectName,
                                   bool checkable) {
    QAction* action = menu->addAction(label);
    action->setObjectName(objectName);
    action->setCheckable(checkable);
    return action;
}

void GameScreen::_buildTopBar(QWidget* bar) {
    bar->setFixedHeight(kTopBarHeight);
    bar->setAutoFillBackground(true);
    QPalette primary = bar->palette();
    primary.setColor(QPalette::Window, QColor::fromRgba(theme::kBlueGrey500));
    bar->setPalette(primary);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(0);
    row->addStretch(1);

    GameScreenState* state = _state.get();

    _gameTypeButton =
        _buildTopBarButton(bar, QStringLiteral("game_type_button"), QStringLiteral("Game Type"));
    _gameTypeButton->setText(theme::iconText(theme::kIconTarget));
    QMenu* gameTypeMenu = _buildMenu(_gameTypeButton, QStringLiteral("game_type_menu"));
    for (GameTypeOptions type : kAllGameTypes) {
        QString label = valueName(type).remove(QStringLiteral("game"));
        if (type == GameTypeOptions::game501) {
            label += QStringLiteral(" (Default)");
        }
        QAction* action = _addMenuEntry(gameTypeMenu, label,
                                        QStringLiteral("game_type_") + valueName(type), true);
        connect(action, &QAction::triggered, this,
                [state, type] { state->_onGameTypeSelected(type); });
        _gameTypeActions.append(action);
    }

    static const QString formatLabels[] = {
        QStringLiteral("Continuous Play"),
        QStringLiteral("Best of 1 Set (3 Legs/Set)"),
        QStringLiteral("Best of 3 Sets (3 Legs/Set)"),
        QStringLiteral("Best of 5 Sets (3 Legs/Set)"),
        QStringLiteral("First to 5 Legs"),
        QStringLiteral("First to 7 Legs"),
        QStringLiteral("Customize..."),
    };
    _matchFormatButton = _buildTopBarButton(bar, QStringLiteral("match_format_button"),
                                            QStringLiteral("Match Format"));
    _matchFormatButton->setText(theme::iconText(theme::kIconList));
    QMenu* formatMenu = _buildMenu(_matchFormatButton, QStringLiteral("match_format_menu"));
    for (std::size_t i = 0; i < std::size(kAllMatchFormats); ++i) {
        const MatchFormatOptions format = kAllMatchFormats[i];
        QAction* action = _addMenuEntry(formatMenu, formatLabels[i],
                                        QStringLiteral("match_format_") + valueName(format), true);
        connect(action, &QAction::triggered, this,
                [state, format] { state->_onMatchFormatSelected(format); });
        _matchFormatActions.append(action);
    }

    _throwRuleButton = _buildTopBarButton(bar, QStringLiteral("throw_rule_button"),
                                          QStringLiteral("Throwing Rule"));
    const QPixmap icon = theme::appIcon();
    _throwRuleButton->setIcon(QIcon(icon));
    const int iconWidth = icon.height() > 0 ? icon.width() * kThrowRuleIconHeight / icon.height()
                                            : kThrowRuleIconHeight;
    _throwRuleButton->setIconSize(QSize(iconWidth, kThrowRuleIconHeight));
    QMenu* throwRuleMenu = _buildMenu(_throwRuleButton, QStringLiteral("throw_rule_menu"));
    for (ThrowRule rule : kAllThrowRules) {
        const QString label = rule == ThrowRule::alternate
                                  ? QStringLiteral("Alternate Throw (Default)")
                                  : QStringLiteral("Quorlen (Loser Throws First)");
        QAction* action = _addMenuEntry(throwRuleMenu, label,
                                        QStringLiteral("throw_rule_") + valueName(rule), true);
        connect(action, &QAction::triggered, this,
                [state, rule] { state->_onThrowRuleSelected(rule); });
        _throwRuleActions.append(action);
    }

    _toggleBotButton = _buildTopBarButton(bar, QStringLiteral("toggle_bot_button"),
                                          QStringLiteral("Toggle Bot Game"));
    _toggleBotButton->setText(theme::iconText(theme::kIconRobot));
    connect(_toggleBotButton, &QToolButton::clicked, this, [state] { state->_toggleBotGame(); });

    struct ValueEntry {
        const char* label;
        const char* value;
    };
    const auto buildValueMenu = [this](QToolButton* button, const QString& name,
                                       std::initializer_list<ValueEntry> entries,
                                       std::function<void(const QString&)> dispatch) {
        QMenu* menu = _buildMenu(button, name + QStringLiteral("_menu"));
        for (const ValueEntry& entry : entries) {
            const QString value = QString::fromLatin1(entry.value);
            QAction* action = _addMenuEntry(menu, QString::fromLatin1(entry.label),
                                            name + QLatin1Char('_') + value, false);
            connect(action, &QAction::triggered, this, [dispatch, value] { dispatch(value); });
        }
    };

    _favoritesButton =
        _buildTopBarButton(bar, QStringLiteral("favorites_button"), QStringLiteral("Favorites"));
    _favoritesButton->setText(theme::iconText(theme::kIconStar));
    buildValueMenu(_favoritesButton, QStringLiteral("favorites"),
                   {{"Save as Favorite", "save"}, {"Load Favorite", "load"}},
                   [state](const QString& value) { state->_onFavoritesMenu(value); });

    _matchActionsButton = _buildTopBarButton(bar, QStringLiteral("match_actions_button"),
                                             QStringLiteral("Match Actions"));
    _matchActionsButton->setText(theme::iconText(theme::kIconFlag));
    buildValueMenu(_matchActionsButton, QStringLiteral("match_actions"),
                   {{"View Stats", "stats"}, {"End Match", "stop"}},
                   [state](const QString& value) { state->_onMatchActionsMenu(value); });

    _moreOptionsButton = _buildTopBarButton(bar, QStringLiteral("more_options_button"),
                                            QStringLiteral("More Options"));
    _moreOptionsButton->setText(theme::iconText(theme::kIconMoreVert));
    buildValueMenu(_moreOptionsButton, QStringLiteral("more_options"),
                   {{"Match History", "history"}, {"About", "about"}},
                   [state](const QString& value) { state->_onMoreOptionsMenu(value); });

    for (TopBarButton* button :
         {_gameTypeButton, _matchFormatButton, _throwRuleButton, _toggleBotButton, _favoritesButton,
          _matchActionsButton, _moreOptionsButton}) {
        row->addWidget(button);
    }
}

KeyButton* GameScreen::_buildTurnButton(const QString& label, const QString& objectName) {
    auto* button = new KeyButton(label);
    button->setObjectName(objectName);
    button->setFont(theme::textFont(18));
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return button;
}

QWidget* GameScreen::_buildBottomPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("bottom_panel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(kBottomPanelInset, kBottomPanelInset, kBottomPanelInset,
                               kBottomPanelInset);
    column->setSpacing(0);

    // The skill-level selector goes on top when it is first shown (_buildSelectorRow).
    _bottomColumn = column;

    _entryDisplay = new EntryDisplay(panel);
    _entryDisplay->setObjectName(QStringLiteral("entry_display"));
    // Named apart from the "Enter Score" button; what it shows is its description.
    _entryDisplay->setAccessibleName(QStringLiteral("Score entry"));
    _entryDisplay->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(_entryDisplay);
    column->addSpacing(kGap);

    _keypad = new Keypad(panel);
    _keypad->setObjectName(QStringLiteral("keypad"));
    GameScreenState* state = _state.get();
    _keypad->setOnKeyPressed([state](const QString& label) { state->_onKeyPressed(label); });
    column->addWidget(_keypad);
    column->addSpacing(kGap);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    _undoButton = _buildTurnButton(QStringLiteral("Undo"), QStringLiteral("undo_button"));
    _enterScoreButton =
        _buildTurnButton(QStringLiteral("Enter Score"), QStringLiteral("enter_score_button"));
    _undoButton->setAutoDefault(true);
    for (auto [button, stretch] : {std::pair{_undoButton, 1}, std::pair{_enterScoreButton, 2}}) {
        auto* cell = new QHBoxLayout();
        cell->setContentsMargins(kTurnButtonInset, 0, kTurnButtonInset, 0);
        cell->addWidget(button);
        buttons->addLayout(cell, stretch);
    }
    connect(_undoButton, &QPushButton::clicked, this, [this] { _gameState->undoLastThrow(); });
    connect(_enterScoreButton, &QPushButton::clicked, this, [state] { state->_submitScore(); });
    column->addLayout(buttons);
    return panel;
}

// Built when first shown, since most matches never show it. It takes the place it would
// have had from the start: on top of the bottom panel and, in the Tab order, after the
// player cards and before "Undo" and "Enter Score".
void GameScreen::_buildSelectorRow() {
    // The selector and the gap below it come and go together.
    auto* row = new QWidget(_bottomColumn->parentWidget());
    row->setObjectName(QStringLiteral("bot_mode_selector_row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(kSelectorInset, 0, kSelectorInset, kGap);
    _botModeSelector = _state->_buildBotModeDropdown(_gameState, row);
    layout->addWidget(_botModeSelector);
    row->hide();
    _bottomColumn->insertWidget(0, row);
    QWidget::setTabOrder(_botModeSelector, _undoButton);
    QWidget::setTabOrder(_undoButton, _enterScoreButton);
    _selectorRow = row;
}

void GameScreen::_buildShortcuts() {
    const auto add = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
        return shortcut;
    };
    GameScreenState* state = _state.get();
    for (int digit = 0; digit <= 9; ++digit) {
        const QString label = QString::number(digit);
        const auto press = [state, label] { state->_onKeyPressed(label); };
        _keypadShortcuts.append(add(QKeySequence(Qt::Key_0 + digit), press));
        _keypadShortcuts.append(add(QKeySequence(Qt::KeypadModifier | (Qt::Key_0 + digit)), press));
    }
    const auto backspace = [state] { state->_onKeyPressed(QStringLiteral("<-")); };
    const auto clear = [state] { state->_onKeyPressed(QStringLiteral("CLR")); };
    _keypadShortcuts.append(add(QKeySequence(Qt::Key_Backspace), backspace));
    _keypadShortcuts.append(add(QKeySequence(Qt::Key_Escape), clear));
    _keypadShortcuts.append(add(QKeySequence(Qt::Key_Delete), clear));
    const auto submit = [state] { state->_submitScore(); };
    _enterShortcuts.append(add(QKeySequence(Qt::Key_Return), submit));
    _enterShortcuts.append(add(QKeySequence(Qt::Key_Enter), submit));
    _enterShortcuts.append(add(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), submit));
    _undoShortcut =
        add(QKeySequence(Qt::ControlModifier | Qt::Key_Z), [this] { _gameState->undoLastThrow(); });
}

bool GameScreen::_nameFieldHasFocus() const {
    for (PlayerCard* card : _cards) {
        if (card->nameFieldHasFocus()) {
            return true;
        }
    }
    return false;
}

// The keys follow their on-screen controls, and stand aside while a name is typed or while
// a dialog or a page lies above the screen, so that those get their keys.
void GameScreen::_updateShortcuts() {
    const bool free = (!_stack || _stack->layerCount() == 0) && !_nameFieldHasFocus();
    const bool keypad = free && !_keypad->keysDisabled();
    for (QShortcut* shortcut : _keypadShortcuts) {
        shortcut->setEnabled(keypad);
    }
    // Enter on a focused "Undo" presses it, as in a dialog; elsewhere it enters the score.
    for (QShortcut* shortcut : _enterShortcuts) {
        shortcut->setEnabled(free && _enterScoreButton->isEnabled() && !_undoButton->hasFocus());
    }
    _undoShortcut->setEnabled(free && _undoButton->isEnabled());
}

// --- drawing --------------------------------------------------------------------------------

void GameScreen::refresh() {
    _requestImmersiveMode();
    const GameState& game = *_gameState;
    const GameScreenState& state = *_state;

    const bool botToThrow = game.isBotGame() && game.currentPlayerIndex() == 1;
    const bool levelChosen = game.botMode().has_value();
    const bool selectorShown = state._showBotModeSelector || (game.isBotGame() && !levelChosen);
    const bool turnButtonsDisabled = game.isGameOver() || selectorShown || botToThrow;
    const bool keypadDisabled = selectorShown || botToThrow;
    _botWithLevelAtLastRefresh = game.isBotGame() && levelChosen;

    _refreshMenus();
    _refreshBotButton(game.isBotGame());

    for (int index = 0; index < 2; ++index) {
        PlayerCardParams params = PlayerCardParams::fromMatch(game, index);
        params.isBot = index == 1 && game.isBotGame();
        params.botMode = index == 1 ? game.botMode() : std::nullopt;
        params.botModeChosen = index == 1 && levelChosen;
        if (index == 1) {
            GameScreenState* handlers = _state.get();
            params.onBotModeTap = [handlers] { handlers->_onBotModeBadgeTapped(); };
        }
        _cards[static_cast<std::size_t>(index)]->setParams(params);
    }

    if (selectorShown && _selectorRow == nullptr) {
        _buildSelectorRow();
    }
    if (_selectorRow != nullptr && _selectorRow->isHidden() == selectorShown) {
        _selectorRow->setVisible(selectorShown);
    }
    if (selectorShown) {
        _botModeSelector->setShownLevel(game.botMode());
    }
    _refreshEntryDisplay(botToThrow && levelChosen);
    if (_keypad->keysDisabled() != keypadDisabled) {
        _keypad->setDisabledKeys(keypadDisabled);
    }
    setEnabledIfChanged(_undoButton, !turnButtonsDisabled);
    setEnabledIfChanged(_enterScoreButton, !turnButtonsDisabled);
    _updateShortcuts();
}

void GameScreen::_refreshEntryDisplay(bool botThrowing) {
    const QString& entry = _state->_enteredScore;
    const int mode = botThrowing ? kBotThrowing : (entry.isEmpty() ? kPrompt : kEntry);
    if (mode != _entryDisplayMode) {
        _entryDisplayMode = mode;
        const EntryLook look = entryLook(static_cast<EntryDisplayMode>(mode));
        _entryDisplay->setTextStyle(look.font, look.colour);
    }
    const QString text = mode == kBotThrowing ? QStringLiteral("Bot is throwing...")
                         : mode == kEntry     ? entry
                                              : QStringLiteral("Enter Score");
    _entryDisplay->setText(text);
    if (_entryDisplay->accessibleDescription() != text) {
        _entryDisplay->setAccessibleDescription(text);
    }
}

void GameScreen::_refreshMenus() {
    const GameScreenState& state = *_state;
    for (std::size_t i = 0; i < std::size(kAllGameTypes); ++i) {
        _gameTypeActions[static_cast<int>(i)]->setChecked(kAllGameTypes[i] ==
                                                          state._selectedGameType);
    }
    for (std::size_t i = 0; i < std::size(kAllMatchFormats); ++i) {
        _matchFormatActions[static_cast<int>(i)]->setChecked(kAllMatchFormats[i] ==
                                                             state._selectedMatchFormat);
    }
    for (std::size_t i = 0; i < std::size(kAllThrowRules); ++i) {
        _throwRuleActions[static_cast<int>(i)]->setChecked(kAllThrowRules[i] ==
                                                           state._selectedThrowRule);
    }
}

void GameScreen::_refreshBotButton(bool isBotGame) {
    _toggleBotButton->setGlyphColour(isBotGame ? theme::kGreenAccent : kWhite);
}

void GameScreen::showNotice(const QString& text) {
    _showNotice(text, 2000);
}

void GameScreen::showRestoredMatch() {
    _state->_enteredScore.clear();
    _state->_showBotModeSelector = false;
    _state->_selectedGameType = gameTypeForPresetScore(_gameState->startingScore());
    _state->_selectedMatchFormat =
        matchFormatForTargets(_gameState->targetLegs(), _gameState->targetSets());
    _state->_selectedThrowRule = _gameState->throwRule();
    refresh();
}

void GameScreen::_showNotice(const QString& text, int durationMs) {
    // Made at the first notice: a match may well end without one.
    if (_notice == nullptr) {
        _notice = new QLabel(this);
        _notice->setObjectName(QStringLiteral("notice"));
        _notice->setFont(theme::textFont(14));
        _notice->setTextFormat(Qt::PlainText); // favourite names are shown as typed
        _notice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        _notice->setStyleSheet(
            QStringLiteral("QLabel { color: white; background: rgba(50, 50, 50, 255);"
                           "  border-radius: 4px; padding: 14px 16px; }"));
        _noticeTimer = new QTimer(this);
        _noticeTimer->setSingleShot(true);
        connect(_noticeTimer, &QTimer::timeout, _notice, &QLabel::hide);
    }
    _notice->setText(text);
    _placeNotice();
    _notice->show();
    _notice->raise();
    _noticeTimer->start(durationMs);
}

void GameScreen::_placeNotice() {
    constexpr int kMargin = 16;
    const int maxWidth = qMax(0, width() - 2 * kMargin);
    const QSize hint = _notice->sizeHint();
    const int noticeWidth = qMin(maxWidth, hint.width());
    _notice->setGeometry((width() - noticeWidth) / 2, height() - hint.height() - kMargin,
                         noticeWidth, hint.height());
}

void GameScreen::_applyDensity(bool compact) {
    _compact = compact;
    const Density& density = compact ? kCompactDensity : kUsualDensity;
    _keypad->setKeyPadding(density.keyPadding);
    // In a short window the cards give way first, down to their name line; the keys and
    // buttons keep room for their text.
    for (PlayerCard* card : _cards) {
        card->setMinimumHeight(compact ? 1 : 0);
    }
    _undoButton->setVerticalPadding(density.turnButtonPadding);
    _enterScoreButton->setVerticalPadding(density.turnButtonPadding);
    // One height for all three texts, the tallest with the space above and below it, so
    // that the first digit keyed or the computer's turn moves nothing around the display.
    // The three are faces of one family, whose faces share their line metrics: the largest
    // size has the tallest line, and only that font need be loaded to measure it.
    int largest = 0;
    EntryDisplayMode tallest = kEntry;
    for (EntryDisplayMode mode : {kBotThrowing, kEntry, kPrompt}) {
        if (const int size = entryLook(mode).font.pixelSize(); size > largest) {
            largest = size;
            tallest = mode;
        }
    }
    _entryDisplay->setFixedHeight(QFontMetrics(entryLook(tallest).font).height() +
                                  2 * density.entryPadding);
    refresh();
}

void GameScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool compact = height() < kCompactBelowHeight;
    if (compact != _compact) {
        _applyDensity(compact);
    }
    if (_notice != nullptr && !_notice->isHidden()) {
        _placeNotice();
    }
}

// Desktop windows have no system status or navigation bars to hide, so the request for the
// immersive full-screen mode has nothing to ask of the platform here.
void GameScreen::_requestImmersiveMode() {}

// --- the engine's view context ----------------------------------------------------------------

void GameScreen::showBustDialog(const QString& nextPlayerName, const QString& bustPlayerName) {
    if (_stack) {
        ::showBustDialog(*_stack, nextPlayerName, bustPlayerName);
    }
}

void GameScreen::showLegWinnerDialog(const QString& nextStarterName, bool isSetWon,
                                     const QString& winnerName, std::function<void()> onClosed) {
    if (_stack) {
        ::showLegWinnerDialog(*_stack, nextStarterName, isSetWon, winnerName, std::move(onClosed));
    }
}

void GameScreen::closeTopmostAboveRoot() {
    if (_stack) {
        _stack->closeTopmost();
    }
}
