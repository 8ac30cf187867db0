#include "screens/game_screen.h"

#include "models/preset_naming.h"
#include "screens/about_dialog.h"
#include "screens/bot_mode_dropdown.h"
#include "screens/customize_match_dialog.h"
#include "screens/end_match_dialog.h"
#include "screens/favorites_controller.h"
#include "screens/invalid_score_dialog.h"
#include "screens/match_over_dialog.h"
#include "screens/remove_turns_dialog.h"
#include "screens/statistics_screen.h"
#include "screens/top_bar.h"
#include "widgets/bust_dialog.h"
#include "widgets/entry_display.h"
#include "widgets/key_button.h"
#include "widgets/keypad.h"
#include "widgets/leg_winner_dialog.h"
#include "widgets/name_text.h"
#include "widgets/notice.h"
#include "widgets/page_stack.h"
#include "widgets/player_card.h"
#include "widgets/theme.h"
#include "widgets/turn_list.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr int kPlayerAreaInset = 8;
constexpr int kBottomPanelInset = 10;
constexpr int kSelectorInset = 14;
constexpr int kGap = 10;
constexpr int kTurnButtonInset = 4;
constexpr int kMaxEntryDigits = 3;
constexpr int kTurnButtonTextSize = 18;

// Space above and below the faces of the keys, the turn buttons and the entry, and between
// the bottom panel's parts, at the usual density and at the closer ones that shorter windows
// (down to 480 high) need so that the cards keep room for all their lines. The text sizes
// are the same in all.
constexpr int kCompactBelowHeight = 760;
constexpr int kTightBelowHeight = 560;
// Below this width the lists of turns start folded: the lines need the cards' width.
constexpr int kTurnListsBelowWidth = 1280;
struct Density {
    int keyPadding;
    int turnButtonPadding;
    int entryPadding;
    int gap; // between the bottom panel's parts, between the keypad's rows, and its inset
};
constexpr Density kDensities[] = {
    {20, 15, 10, kGap}, // usual
    {4, 6, 4, kGap},    // compact
    {1, 2, 1, 4},       // tight
};

int densityLevel(int height) {
    return height >= kCompactBelowHeight ? 0 : height >= kTightBelowHeight ? 1 : 2;
}

// The board is drawn for 1280 x 800; a larger window grows all of it, the remaining score most.
constexpr QSize kBoardSize(1280, 800);

enum EntryDisplayMode { kBotThrowing, kEntry, kPrompt, kCorrection };

// The widest a name may be in the line that names the turn being corrected, at 1280 x 800.
constexpr int kCorrectionNameWidth = 200;

struct EntryLook {
    QFont font;
    QRgb colour;
};

EntryLook entryLook(EntryDisplayMode mode, qreal growth) {
    switch (mode) {
    case kBotThrowing:
        return {theme::textFont(qRound(36 * growth), true), theme::kGreenAccent};
    case kEntry:
        return {theme::textFont(qRound(40 * growth), true), kWhite};
    case kCorrection:
        return {theme::textFont(qRound(28 * growth), true), theme::kAccent};
    case kPrompt:
        break;
    }
    return {theme::textFont(qRound(32 * growth), true, true), theme::kDimWhite};
}

int grown(int length, qreal growth) {
    return qRound(length * growth);
}

} // namespace

GameScreen::GameScreen(GameState& gameState, PageStack& stack, QWidget* parent)
    : QWidget(parent), _gameState(gameState), _stack(stack) {
    setObjectName(QStringLiteral("game_screen"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _favorites = new FavoritesController(_gameState, _stack, this);
    connect(_favorites, &FavoritesController::noticeRequested, this,
            [this](const QString& text) { _showNotice(text); });
    connect(_favorites, &FavoritesController::namedNoticeRequested, this,
            [this](const QString& before, const QString& name, const QString& after) {
                _showNotice(before, name, after);
            });
    connect(_favorites, &FavoritesController::presetChosen, this, &GameScreen::_applyPreset);

    _topBar = new TopBar(this);
    connect(_topBar, &TopBar::gameTypeSelected, this, &GameScreen::_onGameTypeSelected);
    connect(_topBar, &TopBar::matchFormatSelected, this, &GameScreen::_onMatchFormatSelected);
    connect(_topBar, &TopBar::throwRuleSelected, this, &GameScreen::_onThrowRuleSelected);
    connect(_topBar, &TopBar::botGameToggled, this, &GameScreen::_toggleBotGame);
    connect(_topBar, &TopBar::saveFavoriteChosen, _favorites, &FavoritesController::save);
    connect(_topBar, &TopBar::loadFavoriteChosen, _favorites, &FavoritesController::load);
    connect(_topBar, &TopBar::viewStatsChosen, this,
            [this] { _navigateToStatsScreen(_gameState); });
    connect(_topBar, &TopBar::endMatchChosen, this, &GameScreen::_stopGame);
    connect(_topBar, &TopBar::matchHistoryChosen, this, &GameScreen::matchHistoryRequested);
    connect(_topBar, &TopBar::aboutChosen, this, &GameScreen::_showAboutDialog);
    connect(_topBar, &TopBar::roomBoardToggled, this, &GameScreen::roomBoardToggled);
    column->addWidget(_topBar);

    auto* playerArea = new QWidget(this);
    playerArea->setObjectName(QStringLiteral("player_area"));
    auto* players = new QHBoxLayout(playerArea);
    players->setContentsMargins(kPlayerAreaInset, 0, kPlayerAreaInset, 0);
    players->setSpacing(0);
    for (int index = 0; index < 2; ++index) {
        auto* card = new PlayerCard(index, playerArea);
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        connect(card, &PlayerCard::nameSubmitted, this,
                [this, index](const QString& name) { _gameState.setPlayerName(index, name); });
        connect(card, &PlayerCard::turnListToggleTapped, this,
                [this] { setTurnListsShown(!_turnListsShown); });
        connect(card->turnList(), &TurnList::turnChosen, this, &GameScreen::turnChosen);
        players->addWidget(card, 1);
        _cards[static_cast<std::size_t>(index)] = card;
    }
    // Only player 2's card carries the computer's level badge.
    _cards[1]->setReportsBadgeTaps(true);
    connect(_cards[1], &PlayerCard::botModeBadgeTapped, this, &GameScreen::_onBotModeBadgeTapped);
    column->addWidget(playerArea, 1);
    column->addWidget(_buildBottomPanel());

    connect(&gameState, &GameState::changed, this, &GameScreen::refresh);
    // A line of a list of turns, tapped or picked, opens that turn's correction.
    connect(this, &GameScreen::turnChosen, this, &GameScreen::beginCorrection);
    // A new match leaves nothing to correct of the one before.
    connect(&gameState, &GameState::matchStarted, this, [this] { _correction.reset(); });
    _connections.append(connect(&gameState.gameWonEvent(), &GameWonEventSlot::changed, this,
                                &GameScreen::_onGameWon));
    _connections.append(
        connect(&_stack, &PageStack::layersChanged, this, &GameScreen::_updateShortcuts));
    _connections.append(
        connect(qApp, &QApplication::focusChanged, this, [this] { _updateShortcuts(); }));
    _notice = new Notice(this);
    _buildShortcuts();
    _retranslate();
    // A click on the background takes the focus back from a name field.
    setFocusPolicy(Qt::ClickFocus);
    _applyLayout(0, 1.0);
}

GameScreen::~GameScreen() {
    // The children die after this body, and the page stack may be part way through its own
    // destruction: no focus change, layer change or won match may reach this screen any more.
    for (const QMetaObject::Connection& connection : std::as_const(_connections)) {
        disconnect(connection);
    }
}

void GameScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
        refresh();
    }
    QWidget::changeEvent(event);
}

void GameScreen::_retranslate() {
    // Named apart from the "Enter Score" button; what it shows is its description.
    _entryDisplay->setAccessibleName(tr("Score entry"));
    _undoButton->setText(tr("Undo"));
    //: The button that books the keyed points of a turn.
    _enterScoreButton->setText(tr("Enter Score"));
}

// --- building -------------------------------------------------------------------------------

KeyButton* GameScreen::_buildTurnButton(const QString& objectName) {
    auto* button = new KeyButton();
    button->setObjectName(objectName);
    button->setFont(theme::textFont(kTurnButtonTextSize));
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
    _entryDisplay->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(_entryDisplay);
    column->addSpacing(kGap);

    _keypad = new Keypad(panel);
    _keypad->setObjectName(QStringLiteral("keypad"));
    connect(_keypad, &Keypad::keyPressed, this, &GameScreen::_onKeyPressed);
    column->addWidget(_keypad);
    column->addSpacing(kGap);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    _undoButton = _buildTurnButton(QStringLiteral("undo_button"));
    _enterScoreButton = _buildTurnButton(QStringLiteral("enter_score_button"));
    _undoButton->setAutoDefault(true);
    for (auto [button, stretch] : {std::pair{_undoButton, 1}, std::pair{_enterScoreButton, 2}}) {
        auto* cell = new QHBoxLayout();
        cell->setContentsMargins(kTurnButtonInset, 0, kTurnButtonInset, 0);
        cell->addWidget(button);
        buttons->addLayout(cell, stretch);
    }
    connect(_undoButton, &QPushButton::clicked, this, [this] { _gameState.undoLastThrow(); });
    connect(_enterScoreButton, &QPushButton::clicked, this, &GameScreen::_submitScore);
    column->addLayout(buttons);
    return panel;
}

// Built when first shown: built with the screen, the combo box adds about 1.1 MiB to the
// peak memory of the start, for a selector that most matches never show. It takes the
// place it would have had from the start: on top of the bottom panel and, in the Tab order,
// after the player cards and before "Undo" and "Enter Score".
void GameScreen::_buildSelectorRow() {
    // The selector and the gap below it come and go together.
    auto* row = new QWidget(_bottomColumn->parentWidget());
    row->setObjectName(QStringLiteral("bot_mode_selector_row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(grown(kSelectorInset, _growth), 0, grown(kSelectorInset, _growth),
                               grown(kDensities[qMax(0, _densityLevel)].gap, _growth));
    _botModeSelector = _buildBotModeDropdown(_gameState, row);
    _botModeSelector->setGrowth(_growth);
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
    for (int digit = 0; digit <= 9; ++digit) {
        const QString label = QString::number(digit);
        const auto press = [this, label] { _onKeyPressed(label); };
        _keypadShortcuts.append(add(QKeySequence(Qt::Key_0 + digit), press));
        _keypadShortcuts.append(add(QKeySequence(Qt::KeypadModifier | (Qt::Key_0 + digit)), press));
    }
    const auto backspace = [this] { _onKeyPressed(QStringLiteral("<-")); };
    const auto clear = [this] { _onKeyPressed(QStringLiteral("CLR")); };
    _keypadShortcuts.append(add(QKeySequence(Qt::Key_Backspace), backspace));
    // Esc leaves a correction, or clears a keyed total; with nothing keyed it leaves full screen.
    const auto escape = [this, clear] {
        QWidget* shell = window();
        if (_correction) {
            leaveCorrection();
        } else if (_enteredScore.isEmpty() && shell->isFullScreen()) {
            shell->setWindowState(shell->windowState() & ~Qt::WindowFullScreen);
        } else {
            clear();
        }
    };
    _keypadShortcuts.append(add(QKeySequence(Qt::Key_Escape), escape));
    _keypadShortcuts.append(add(QKeySequence(Qt::Key_Delete), clear));
    const auto submit = [this] { _submitScore(); };
    _enterShortcuts.append(add(QKeySequence(Qt::Key_Return), submit));
    _enterShortcuts.append(add(QKeySequence(Qt::Key_Enter), submit));
    _enterShortcuts.append(add(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), submit));
    _undoShortcut =
        add(QKeySequence(Qt::ControlModifier | Qt::Key_Z), [this] { _gameState.undoLastThrow(); });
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
    const bool free = _stack.layerCount() == 0 && !_nameFieldHasFocus();
    const bool keypad = free && _keypad->isEnabled();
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
    const GameState& game = _gameState;
    if (_correction && _correction->turn >= game.matchTurns(_correction->player).size()) {
        _correction.reset(); // the turn is gone (a new match)
    }
    const bool correcting = _correction.has_value();

    const bool botToThrow = game.isBotGame() && game.currentPlayerIndex() == 1;
    const bool levelChosen = game.botMode().has_value();
    const bool selectorShown = _showBotModeSelector || (game.isBotGame() && !levelChosen);
    const bool turnButtonsDisabled =
        !correcting && (game.isGameOver() || selectorShown || botToThrow);
    const bool keypadDisabled = !correcting && (selectorShown || botToThrow);
    _botWithLevelAtLastRefresh = game.isBotGame() && levelChosen;

    _topBar->setMarks(_selectedGameType, _selectedMatchFormat, _selectedThrowRule);
    _topBar->setBotGame(game.isBotGame());

    const qint64 leg = TurnListModel::legOnBoard(game);
    for (int index = 0; index < 2; ++index) {
        PlayerCardParams params = PlayerCardParams::fromMatch(game, index);
        params.isBot = index == 1 && game.isBotGame();
        params.botMode = index == 1 ? game.botMode() : std::nullopt;
        params.botModeChosen = index == 1 && levelChosen;
        PlayerCard* card = _cards[static_cast<std::size_t>(index)];
        card->setParams(params);
        card->turnList()->setLeg(game.matchTurns(index), game.player(index).startingScore, leg);
        card->turnList()->setMarkedTurn(
            _correction && _correction->player == index ? _correction->turn : -1);
    }

    if (selectorShown && _selectorRow == nullptr) {
        _buildSelectorRow();
    }
    if (_selectorRow != nullptr) {
        _selectorRow->setVisible(selectorShown);
    }
    if (selectorShown) {
        _botModeSelector->setShownLevel(game.botMode());
    }
    _refreshEntryDisplay(botToThrow && levelChosen);
    _keypad->setEnabled(!keypadDisabled);
    _undoButton->setEnabled(!turnButtonsDisabled && !correcting);
    _enterScoreButton->setEnabled(!turnButtonsDisabled);
    _updateShortcuts();
}

void GameScreen::_refreshEntryDisplay(bool botThrowing) {
    const QString& entry = _enteredScore;
    const int mode = _correction   ? kCorrection
                     : botThrowing ? kBotThrowing
                                   : (entry.isEmpty() ? kPrompt : kEntry);
    if (mode != _entryDisplayMode) {
        _entryDisplayMode = mode;
        const EntryLook look = entryLook(static_cast<EntryDisplayMode>(mode), _growth);
        _entryDisplay->setTextStyle(look.font, look.colour);
    }
    const QString text = mode == kCorrection    ? _correctionText()
                         : mode == kBotThrowing ? tr("Bot is throwing...")
                         : mode == kEntry       ? entry
                                                : tr("Enter Score");
    _entryDisplay->setText(text);
    if (_entryDisplay->accessibleDescription() != text) {
        _entryDisplay->setAccessibleDescription(text);
    }
}

void GameScreen::_applyLayout(int level, qreal growth) {
    _densityLevel = level;
    _growth = growth;
    const Density& density = kDensities[level];
    const int gap = grown(density.gap, growth);
    const int inset = grown(kBottomPanelInset, growth);
    _topBar->setGrowth(growth);
    _stack.setGrowth(growth); // the dialogs opened over the board
    _keypad->setGrowth(growth);
    _notice->setGrowth(growth);
    _keypad->setKeyPadding(grown(density.keyPadding, growth));
    _keypad->setRowGap(gap);
    _bottomColumn->setContentsMargins(inset, gap, inset, gap);
    for (int i = 0; i < _bottomColumn->count(); ++i) {
        if (QSpacerItem* spacer = _bottomColumn->itemAt(i)->spacerItem()) {
            spacer->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
        }
    }
    if (_selectorRow != nullptr) {
        const int selectorInset = grown(kSelectorInset, growth);
        _selectorRow->layout()->setContentsMargins(selectorInset, 0, selectorInset, gap);
        _botModeSelector->setGrowth(growth);
    }
    _bottomColumn->invalidate();
    // In a short window the cards give way first, down to their name line; the keys and
    // buttons keep room for their text.
    for (PlayerCard* card : _cards) {
        card->setMinimumHeight(level > 0 ? 1 : 0);
        card->setGrowth(growth);
    }
    const QFont turnFont = theme::textFont(grown(kTurnButtonTextSize, growth));
    const int buttonInset = grown(kTurnButtonInset, growth);
    QLayout* buttons = _bottomColumn->itemAt(_bottomColumn->count() - 1)->layout();
    for (int i = 0; i < buttons->count(); ++i) {
        buttons->itemAt(i)->layout()->setContentsMargins(buttonInset, 0, buttonInset, 0);
    }
    for (KeyButton* button : {_undoButton, _enterScoreButton}) {
        button->setFont(turnFont);
        button->setVerticalPadding(grown(density.turnButtonPadding, growth));
    }
    // One height for all three texts, the tallest with the space above and below it, so
    // that the first digit keyed or the computer's turn moves nothing around the display.
    // The three are faces of one family, whose faces share their line metrics: the largest
    // size has the tallest line, and only that font need be loaded to measure it.
    int largest = 0;
    EntryDisplayMode tallest = kEntry;
    for (EntryDisplayMode mode : {kBotThrowing, kEntry, kPrompt}) {
        if (const int size = entryLook(mode, growth).font.pixelSize(); size > largest) {
            largest = size;
            tallest = mode;
        }
    }
    _entryDisplay->setFixedHeight(QFontMetrics(entryLook(tallest, growth).font).height() +
                                  2 * grown(density.entryPadding, growth));
    _entryDisplayMode = -1; // its text style follows the growth at the refresh
    refresh();
}

void GameScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int level = densityLevel(height());
    const qreal growth =
        qMax(1.0, qMin(qreal(width()) / kBoardSize.width(), qreal(height()) / kBoardSize.height()));
    if (!_turnListsToggled) {
        _showTurnLists(width() >= kTurnListsBelowWidth && height() >= kCompactBelowHeight);
    }
    if (level != _densityLevel || growth != _growth) {
        _applyLayout(level, growth);
    }
    if (!_notice->isHidden()) {
        _notice->place();
    }
}

// Desktop windows have no system status or navigation bars to hide, so the request for the
// immersive full-screen mode has nothing to ask of the platform here.
void GameScreen::_requestImmersiveMode() {}

// --- the engine's view context ----------------------------------------------------------------

void GameScreen::showBustDialog(const QString& nextPlayerName, const QString& bustPlayerName) {
    ::showBustDialog(_stack, nextPlayerName, bustPlayerName);
}

void GameScreen::showLegWinnerDialog(const QString& nextStarterName, bool isSetWon,
                                     const QString& winnerName, std::function<void()> onClosed) {
    _openLegWinnerNotice(LegNotice{nextStarterName, isSetWon, winnerName, std::move(onClosed)});
}

void GameScreen::closeTopmostAboveRoot() {
    _stack.closeTopmost();
}

// --- notices ----------------------------------------------------------------------------------

void GameScreen::showNotice(const QString& text) {
    _showNotice(text, 2000);
}

void GameScreen::setRoomBoard(bool offered, bool open) {
    _topBar->setRoomBoard(offered, open);
}

void GameScreen::showRestoredMatch() {
    _enteredScore.clear();
    _showBotModeSelector = false;
    _selectedGameType = gameTypeForPresetScore(_gameState.startingScore());
    _selectedMatchFormat = matchFormatForTargets(_gameState.targetLegs(), _gameState.targetSets());
    _selectedThrowRule = _gameState.throwRule();
    refresh();
}

void GameScreen::setTurnListsShown(bool shown) {
    _turnListsToggled = true;
    _showTurnLists(shown);
}

void GameScreen::_showTurnLists(bool shown) {
    _turnListsShown = shown;
    for (PlayerCard* card : _cards) {
        card->setTurnListShown(shown);
    }
}

void GameScreen::setPresetStore(const PresetStore& store) {
    _favorites->setStore(store);
}

void GameScreen::_applyPreset(const GamePreset& preset) {
    _gameState.loadGameFromPreset(preset);
    _enteredScore.clear();
    _showBotModeSelector = false;
    _selectedGameType = gameTypeForPresetScore(preset.startingScore);
    _selectedMatchFormat = matchFormatForTargets(preset.targetLegs, preset.targetSets);
    refresh();
}

void GameScreen::_showNotice(const QString& text, int durationMs) {
    _notice->showMessage(text, durationMs);
}

void GameScreen::_showNotice(const QString& before, const QString& name, const QString& after,
                             int durationMs) {
    _notice->showMessage(before, name, after, durationMs);
}

// --- score entry ----------------------------------------------------------------------------

void GameScreen::_onKeyPressed(const QString& label) {
    if (label == QLatin1String("CLR")) {
        _enteredScore.clear();
    } else if (label == QLatin1String("<-")) {
        _enteredScore.chop(1);
    } else if (_enteredScore.size() < kMaxEntryDigits) {
        _enteredScore.append(label);
    }
    refresh();
}

void GameScreen::_submitScore() {
    qint64 total = 0;
    if (!_enteredScore.isEmpty()) {
        bool ok = false;
        total = _enteredScore.toLongLong(&ok, 10);
        if (!ok || total < 0 || total > GameState::kMaxTurnTotal) {
            _showInvalidScoreDialog();
            _enteredScore.clear();
            refresh();
            return;
        }
    }
    if (_correction) {
        _submitCorrection(total);
        return;
    }
    // Not awaited: a bust or a won leg keeps the turn open behind its notice, and the
    // entry is emptied at once.
    _gameState.recordThrow(this, total);
    _enteredScore.clear();
    refresh();
}

void GameScreen::_showInvalidScoreDialog() {
    _stack.openDialog(new InvalidScoreDialog(), true);
}

// --- correction of a past turn ------------------------------------------------------------------

bool GameScreen::beginCorrection(int playerIndex, int turnIndex) {
    if (playerIndex < 0 || playerIndex > 1 || turnIndex < 0 ||
        turnIndex >= _gameState.matchTurns(playerIndex).size()) {
        return false;
    }
    const qint64 total = _gameState.matchTurns(playerIndex)[turnIndex].total;
    if (!_gameState.previewCorrection(playerIndex, turnIndex, total).acceptable) {
        return false;
    }
    // Another turn chosen instead still brings back the notice the first was opened from.
    std::function<void()> onLeft = _correction ? std::move(_correction->onLeft) : nullptr;
    _correction = Correction{playerIndex, turnIndex, std::move(onLeft)};
    _enteredScore.clear();
    refresh();
    return true;
}

QString GameScreen::_correctionText() const {
    const QList<TurnRecord>& turns = _gameState.matchTurns(_correction->player);
    const TurnRecord& turn = turns[_correction->turn];
    // Counted within its leg, as the players count their turns.
    int number = 0;
    for (int i = 0; i <= _correction->turn; ++i) {
        number += turns[i].legNumber == turn.legNumber ? 1 : 0;
    }
    const QString name = name_text::fitted(_gameState.player(_correction->player).name,
                                           entryLook(kCorrection, _growth).font,
                                           grown(kCorrectionNameWidth, _growth));
    //: %1 counts the player's turns within the leg, %2 is the player's name, %3 the points
    //: as keyed then.
    QString text = tr("Correct turn %1 of %2: %3")
                       .arg(QString::number(number), name, QString::number(turn.total));
    if (!_enteredScore.isEmpty()) {
        text += QStringLiteral(" \u2192 ") + _enteredScore;
    }
    return text;
}

void GameScreen::_submitCorrection(qint64 total) {
    const CorrectionPreview preview =
        _gameState.previewCorrection(_correction->player, _correction->turn, total);
    if (!preview.acceptable) {
        // A bust waiting for its pause: the correction stays open until it is booked.
        refresh();
        return;
    }
    if (preview.droppedTurns == 0) {
        _bookCorrection(total);
        return;
    }
    auto* dialog = new RemoveTurnsDialog(preview.droppedTurns);
    connect(dialog, &DialogPanel::accepted, this, [this, total] {
        if (_correction) {
            _bookCorrection(total);
        }
    });
    _stack.openDialog(dialog, true);
}

void GameScreen::_bookCorrection(qint64 total) {
    const Correction correction = *std::exchange(_correction, std::nullopt);
    _enteredScore.clear();
    const bool booked = _gameState.correctTurn(this, correction.player, correction.turn, total);
    refresh();
    if (!booked && correction.onLeft) {
        correction.onLeft();
    }
}

void GameScreen::leaveCorrection() {
    if (!_correction) {
        return;
    }
    const Correction correction = *std::exchange(_correction, std::nullopt);
    _enteredScore.clear();
    refresh();
    if (correction.onLeft) {
        correction.onLeft();
    }
}

void GameScreen::_correctWinningTurn(std::function<void()> onLeft) {
    const int winner = _gameState.lastLegWinnerIndex();
    const int turn = int(_gameState.matchTurns(winner).size()) - 1;
    if (!beginCorrection(winner, turn)) {
        if (onLeft) {
            onLeft();
        }
        return;
    }
    _correction->onLeft = std::move(onLeft);
}

void GameScreen::_openLegWinnerNotice(const LegNotice& notice) {
    ::showLegWinnerDialog(
        _stack, notice.nextStarterName, notice.isSetWon, notice.winnerName, notice.onClosed,
        [this, notice] { _correctWinningTurn([this, notice] { _openLegWinnerNotice(notice); }); });
}

// --- match settings -------------------------------------------------------------------------

void GameScreen::_onGameTypeSelected(GameTypeOptions type) {
    _selectedGameType = type;
    _selectedMatchFormat = MatchFormatOptions::continuous;
    refresh();
    _gameState.startNewGameWithScore(startingScoreOf(type));
}

void GameScreen::_onMatchFormatSelected(MatchFormatOptions format) {
    if (format == MatchFormatOptions::customize) {
        // The mark stays on the format chosen before, whatever the dialog does.
        _showCustomizeDialog();
        refresh();
        return;
    }
    _selectedMatchFormat = format;
    refresh();
    const MatchTargets targets = targetsOf(format);
    _gameState.setStartingScore(_gameState.startingScore(), targets.targetLegs, targets.targetSets);
}

void GameScreen::_showCustomizeDialog() {
    auto* dialog = new CustomizeMatchDialog();
    connect(dialog, &CustomizeMatchDialog::matchChosen, this,
            [this](qint64 targetLegs, qint64 targetSets) {
                _gameState.startNewGame(targetLegs, targetSets);
            });
    _stack.openDialog(dialog, true);
}

void GameScreen::_onThrowRuleSelected(ThrowRule rule) {
    _selectedThrowRule = rule;
    refresh();
    _gameState.setThrowRule(rule);
}

void GameScreen::_toggleBotGame() {
    if (_gameState.isBotGame()) {
        _gameState.toggleBot(this, false);
        _showBotModeSelector = false;
    } else {
        // The opponent comes on only once a level has been chosen in the selector.
        _showBotModeSelector = true;
    }
    refresh();
}

BotModeDropdown* GameScreen::_buildBotModeDropdown(GameState& gameState, QWidget* parent) {
    auto* dropdown = new BotModeDropdown(parent);
    dropdown->setShownLevel(gameState.botMode());
    connect(dropdown, &BotModeDropdown::levelChosen, this, &GameScreen::_onBotModeChosen);
    return dropdown;
}

void GameScreen::_onBotModeChosen(std::optional<BotMode> mode) {
    if (!mode) {
        return;
    }
    _gameState.toggleBot(this, true, mode);
    _showBotModeSelector = false;
    refresh();
}

void GameScreen::_onBotModeBadgeTapped() {
    if (!_botWithLevelAtLastRefresh) {
        return;
    }
    _showBotModeSelector = true;
    refresh();
}

// --- end of match ---------------------------------------------------------------------------

void GameScreen::_onGameWon() {
    const std::optional<GameWonEvent> event = _gameState.gameWonEvent().value();
    if (event) {
        _showGameWonDialog(*event);
    }
}

void GameScreen::_showGameWonDialog(const GameWonEvent& event) {
    auto* dialog = new MatchOverDialog(event, _gameState.targetSets() > 0);
    connect(dialog, &MatchOverDialog::statisticsRequested, this,
            [this] { _navigateToStatsScreen(_gameState); });
    connect(dialog, &MatchOverDialog::rematchRequested, this, &GameScreen::_rematch);
    connect(dialog, &MatchOverDialog::newGameRequested, this, &GameScreen::_startNewGame);
    connect(dialog, &MatchOverDialog::correctRequested, this,
            [this, event] { _correctWinningTurn([this, event] { _showGameWonDialog(event); }); });
    const QPointer<ModalOverlay> overlay = _stack.openDialog(dialog, false);
    // Emptying the slot reaches _onGameWon, which opens nothing for an empty slot.
    connect(overlay, &ModalOverlay::closed, this,
            [this] { _gameState.gameWonEvent().setValue(std::nullopt); });
}

void GameScreen::_stopGame() {
    auto* dialog = new EndMatchDialog();
    // The match is neither reset nor ended: the statistics page can resume it as it is.
    connect(dialog, &DialogPanel::accepted, this, [this] { _navigateToStatsScreen(_gameState); });
    _stack.openDialog(dialog, true);
}

void GameScreen::_rematch() {
    _gameState.startNewGame(_gameState.targetLegs(), _gameState.targetSets());
}

// The new match keeps the starting score, the targets and the throwing rule in force
// (setupPlayersAndStartGame carries them over), so the menus keep marking them too.
void GameScreen::_startNewGame() {
    _gameState.setupPlayersAndStartGame();
    _showBotModeSelector = false;
    refresh();
}

void GameScreen::_navigateToStatsScreen(GameState& gameState) {
    auto* page = new StatisticsScreen(gameState);
    connect(page, &StatisticsScreen::rematchRequested, this, &GameScreen::_rematch);
    connect(page, &StatisticsScreen::newGameRequested, this, &GameScreen::_startNewGame);
    connect(page, &StatisticsScreen::stopGameRequested, this, &GameScreen::_stopGame);
    const QPointer<StatisticsScreen> pagePointer(page);
    PageStack* stack = &_stack;
    connect(page, &StatisticsScreen::closeRequested, stack, [stack, pagePointer] {
        if (pagePointer) {
            stack->closeLayer(pagePointer);
        }
    });
    _stack.pushPage(page);
}

void GameScreen::_showAboutDialog() {
    _stack.openDialog(new AboutDialog(devicePixelRatioF()), true);
}
