/*
 * Turns key presses, menu choices and button clicks of the game screen into calls on GameState,
 * and opens the dialogs and the statistics page on the PageStack. A handler that changes one of
 * the screen's own fields then calls _redraw, because the fields announce nothing themselves. The
 * end of a match comes the other way: a change of the game's gameWonEvent slot reaches _onGameWon,
 * which opens the result dialog, and the callback given with that dialog empties the slot again.
 * Dialogs are built before they are opened, so their buttons share a handle that is filled in only
 * when openDialog returns.
 */
#include "screens/game_screen_state.h"

#include "screens/bot_mode_dropdown.h"
#include "screens/statistics_screen.h"
#include "widgets/dialog_panel.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
// Caps what the keys can build up; the real upper limit of a turn is tested later, in
// _submitScore, so 999 can be typed but not recorded.
constexpr int kMaxEntryDigits = 3;
constexpr int kCustomizeFieldGap = 16;
// In logical pixels; _showAboutDialog multiplies it by the screen's pixel ratio for the bitmap
// itself.
constexpr int kAboutIconHeight = 48;

// The overlay of a dialog, known once it is open; the dialog's buttons use it to close
// their own dialog.
using OverlayHandle = std::shared_ptr<QPointer<ModalOverlay>>;

// Does nothing while the handle is still empty or once the overlay has been destroyed, since the
// QPointer inside is null in both cases. A button may therefore call it without checking anything
// first.
void closeDialog(PageStack* stack, const OverlayHandle& handle) {
    if (stack != nullptr && *handle) {
        stack->closeLayer(handle->data());
    }
}

// A decimal whole number, or 0 when the text is not one (empty, "x", too large for 64 bits).
qint64 readWholeNumber(const QString& text) {
    bool ok = false;
    // "12" gives 12 and "007" gives 7, because base 10 is fixed and leading zeros do not switch to
    // octal. The caller can't tell a typed 0 from unreadable text; both mean that no target was
    // given.
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

// The label has no parent yet: it belongs to the caller until a layout or a panel takes it over.
QLabel* makeLabel(const QString& text, const QFont& font, QRgb colour,
                  Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setAlignment(alignment);
    // The style sheet names only colour and background, so the font set above stays in force.
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(theme::css(colour)));
    return label;
}

// Keeps a short message on one line: a wrapping label otherwise settles for the panel's
// narrowest width. Long texts still wrap beyond kOneLineMaxWidth.
constexpr int kOneLineMaxWidth = 460;
// Needs the final text and font to be set already, as the width is measured once and does not
// follow later changes. Returns the same label so that calls can be chained.
QLabel* keepOnOneLine(QLabel* label) {
    // Two pixels are added to the measured text: an advance of 300 gives a minimum width of 302,
    // while one of 600 is held at 460 and the text wraps.
    const int width = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    label->setMinimumWidth(qMin(width, kOneLineMaxWidth));
    return label;
}

// A row with one text centred in the left half and one in the right half.
QWidget* makeTwoHalvesRow(const QString& left, const QString& right, const QFont& font,
                          const QString& objectName) {
    auto* row = new QWidget();
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QLabel* leftLabel = makeLabel(left, font, kWhite);
    // The suffixes keep the halves apart for a lookup by name: "match_over_name" gives
    // "match_over_name_1" on the left and "match_over_name_2" on the right.
    leftLabel->setObjectName(objectName + QStringLiteral("_1"));
    QLabel* rightLabel = makeLabel(right, font, kWhite);
    rightLabel->setObjectName(objectName + QStringLiteral("_2"));
    for (QLabel* label : {leftLabel, rightLabel}) {
        // With Ignored the width of the text plays no part, so the equal stretch factors split the
        // row in exact halves. With the default policy a long player name would push the middle
        // aside, and the names would no longer stand above their scores.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(label, 1);
    }
    return row;
}

// A labelled single-line field of the "Customize Match" dialog. Any text is accepted; the
// platform is asked for a numeric keyboard where it has one.
QLineEdit* addCustomizeField(QVBoxLayout* column, const QString& label, const QString& objectName) {
    QLabel* caption =
        makeLabel(label, theme::textFont(12), theme::kDimWhite, Qt::AlignLeft | Qt::AlignVCenter);
    caption->setObjectName(objectName + QStringLiteral("_label"));
    column->addWidget(caption);
    auto* field = new QLineEdit();
    field->setObjectName(objectName);
    field->setFont(theme::textFont(16));
    field->setInputMethodHints(Qt::ImhPreferNumbers);
    field->setMinimumWidth(260);
    caption->setBuddy(field); // its caption names it for a screen reader
    field->setStyleSheet(theme::underlinedFieldStyle());
    column->addWidget(field);
    return field;
}

} // namespace

GameScreen::GameScreenState::GameScreenState(GameScreen& screen, GameState* gameState,
                                             PageStack* stack)
    : _screen(screen), _gameState(gameState), _stack(stack) {
    // The slot reports its being emptied as well as a new win, so _onGameWon has to look at the
    // value. The connection is kept because the lambda holds this state while the context object
    // is the screen.
    _gameWonConnection = QObject::connect(&gameState->gameWonEvent(), &GameWonEventSlot::changed,
                                          &screen, [this] { _onGameWon(); });
}

GameScreen::GameScreenState::~GameScreenState() {
    // Qt would drop the connection by itself only when the screen, its context object, is
    // destroyed. The lambda uses this state, so the link must be cut as soon as the state goes.
    QObject::disconnect(_gameWonConnection);
}

void GameScreen::GameScreenState::_redraw() {
    _screen.refresh();
}

void GameScreen::GameScreenState::_showNotice(const QString& text, int durationMs) {
    _screen._showNotice(text, durationMs);
}

// --- score entry ----------------------------------------------------------------------------

void GameScreen::GameScreenState::_onKeyPressed(const QString& label) {
    if (label == QLatin1String("CLR")) {
        _enteredScore.clear();
    } else if (label == QLatin1String("<-")) {
        // Chopping an empty string leaves it empty, so the key needs no check of its own.
        _enteredScore.chop(1);
    } else if (_enteredScore.size() < kMaxEntryDigits) {
        // A digit beyond the third is ignored without a message: after "180" a further "5" leaves
        // "180".
        _enteredScore.append(label);
    }
    _redraw();
}

void GameScreen::GameScreenState::_submitScore() {
    GameState* game = _gameState;
    // An empty entry keeps this 0 and is recorded as a turn without points, so a missed turn needs
    // no typing.
    qint64 total = 0;
    if (!_enteredScore.isEmpty()) {
        bool ok = false;
        total = _enteredScore.toLongLong(&ok, 10);
        // The limit itself is accepted. A refused entry never reaches recordThrow, so the same
        // player's turn is still to be entered after the dialog.
        if (!ok || total < 0 || total > GameState::kMaxTurnTotal) {
            _showInvalidScoreDialog();
            _enteredScore.clear();
            _redraw();
            return;
        }
    }
    // Not awaited: a bust or a won leg keeps the turn open behind its notice, and the
    // entry is emptied at once.
    game->recordThrow(&_screen, total);
    _enteredScore.clear();
    _redraw();
}

// Only informs; the caller clears the entry and redraws without waiting for the OK button.
void GameScreen::GameScreenState::_showInvalidScoreDialog() {
    auto* panel = new DialogPanel();
    panel->setObjectName(QStringLiteral("invalid_score_dialog"));
    panel->setTitle(QStringLiteral("Invalid Score"));
    // The 180 is written out in the text and not taken from GameState::kMaxTurnTotal, so a change
    // of that limit has to be repeated here.
    panel->addMessage(QStringLiteral("Maximum Score is 180\nPlease Re-Enter Score"));
    // The button below is made before the overlay exists. Its lambda copies the shared pointer,
    // not the overlay, and so sees the value that is assigned after openDialog.
    auto handle = std::make_shared<QPointer<ModalOverlay>>();
    PageStack* stack = _stack;
    panel->addButton(QStringLiteral("OK"), QStringLiteral("invalid_score_ok_button"),
                     [stack, handle] { closeDialog(stack, handle); });
    *handle = _stack->openDialog(panel, true);
}

// --- match settings -------------------------------------------------------------------------

void GameScreen::GameScreenState::_onGameTypeSelected(GameTypeOptions type) {
    _selectedGameType = type;
    // A new game type drops the format chosen before, so the menu mark goes back to continuous
    // along with it.
    _selectedMatchFormat = MatchFormatOptions::continuous;
    _redraw();
    _gameState->startNewGameWithScore(startingScoreOf(type));
}

void GameScreen::GameScreenState::_onMatchFormatSelected(MatchFormatOptions format) {
    GameState* game = _gameState;
    if (format == MatchFormatOptions::customize) {
        // The mark stays on the format chosen before, whatever the dialog does.
        _showCustomizeDialog();
        _redraw();
        return;
    }
    _selectedMatchFormat = format;
    _redraw();
    const MatchTargets targets = targetsOf(format);
    // The starting score is passed back unchanged; only the two targets are new in this call.
    game->setStartingScore(game->startingScore(), targets.targetLegs, targets.targetSets);
}

// Builds the dialog and returns at once; the match is touched only by the Start button, so Cancel
// leaves the targets as they are.
void GameScreen::GameScreenState::_showCustomizeDialog() {
    GameState* game = _gameState;
    auto* panel = new DialogPanel();
    panel->setObjectName(QStringLiteral("customize_match_dialog"));
    panel->setTitle(QStringLiteral("Customize Match"));

    auto* fields = new QWidget();
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLineEdit* legsField = addCustomizeField(column, QStringLiteral("First to (Legs)"),
                                             QStringLiteral("customize_legs_field"));
    column->addSpacing(kCustomizeFieldGap);
    QLineEdit* setsField = addCustomizeField(column, QStringLiteral("Best of (Sets)"),
                                             QStringLiteral("customize_sets_field"));
    panel->addWidget(fields);

    auto handle = std::make_shared<QPointer<ModalOverlay>>();
    PageStack* stack = _stack;
    panel->addButton(QStringLiteral("Cancel"), QStringLiteral("customize_cancel_button"),
                     [stack, handle] { closeDialog(stack, handle); });
    panel->addButton(QStringLiteral("Start"), QStringLiteral("customize_start_button"),
                     [stack, handle, game, legsField, setsField] {
                         // The fields belong to the panel, so both are read before the dialog is
                         // closed. Their raw pointers are good here because the button running
                         // this lambda sits in the same panel.
                         const qint64 legs = readWholeNumber(legsField->text());
                         // An entry of 5 gives 5 / 2 + 5 % 2 = 3 sets to win and sets the legs to
                         // 0. With this field empty and 4 legs typed, the call becomes
                         // startNewGame(4, 0). Halving first, instead of adding 1 before the
                         // division, cannot overflow even for the largest 64-bit number.
                         const qint64 setsAsked = readWholeNumber(setsField->text());
                         // "Best of N sets" is won with the majority of N, rounded up.
                         const qint64 targetSets =
                             setsAsked >= 1 ? setsAsked / 2 + setsAsked % 2 : 0;
                         // Within sets every leg won is also a set won.
                         const qint64 targetLegs = targetSets >= 1 ? 0 : legs;
                         game->startNewGame(targetLegs, targetSets);
                         closeDialog(stack, handle);
                     });
    *handle = _stack->openDialog(panel, true);
}

void GameScreen::GameScreenState::_onThrowRuleSelected(ThrowRule rule) {
    // Kept beside the game's own rule because the menu mark is drawn from this field; both have to
    // be set together.
    _selectedThrowRule = rule;
    _redraw();
    _gameState->setThrowRule(rule);
}

void GameScreen::GameScreenState::_toggleBotGame() {
    GameState* game = _gameState;
    // The two directions differ: switching off acts on the game at once, while switching on merely
    // shows the selector and leaves the game to _onBotModeChosen.
    if (game->isBotGame()) {
        game->toggleBot(&_screen, false);
        _showBotModeSelector = false;
    } else {
        // The opponent comes on only once a level has been chosen in the selector.
        _showBotModeSelector = true;
    }
    _redraw();
}

BotModeDropdown* GameScreen::GameScreenState::_buildBotModeDropdown(GameState* gameState,
                                                                    QWidget* parent) {
    auto* dropdown = new BotModeDropdown(parent);
    // Set before the signal is connected, so showing the current level cannot be taken for a
    // choice of the user.
    dropdown->setShownLevel(gameState->botMode());
    QObject::connect(dropdown, &BotModeDropdown::levelChosen, &_screen,
                     [this](std::optional<BotMode> mode) { _onBotModeChosen(mode); });
    return dropdown;
}

void GameScreen::GameScreenState::_onBotModeChosen(std::optional<BotMode> mode) {
    // Without a level the handler changes nothing: the opponent stays as it was and the selector
    // stays open.
    if (!mode) {
        return;
    }
    _gameState->toggleBot(&_screen, true, mode);
    _showBotModeSelector = false;
    _redraw();
}

void GameScreen::GameScreenState::_onBotModeBadgeTapped() {
    // Goes by what the screen noted at its last refresh, not by asking the game again, so a tap is
    // judged by the state that was drawn.
    if (!_screen._botWithLevelAtLastRefresh) {
        return;
    }
    _showBotModeSelector = true;
    _redraw();
}

// --- menus with string values ---------------------------------------------------------------

void GameScreen::GameScreenState::_onFavoritesMenu(const QString& value) {
    if (value == QLatin1String("save")) {
        _savePreset();
    } else if (value == QLatin1String("load")) {
        _loadPresets();
    }
}

void GameScreen::GameScreenState::_onMatchActionsMenu(const QString& value) {
    if (value == QLatin1String("stats")) {
        _navigateToStatsScreen(_gameState);
    } else if (value == QLatin1String("stop")) {
        _stopGame();
    }
}

void GameScreen::GameScreenState::_onMoreOptionsMenu(const QString& value) {
    if (value == QLatin1String("about")) {
        _showAboutDialog();
    } else if (value == QLatin1String("history")) {
        // The screen only announces the wish; opening the history is left to whoever is connected
        // to the signal.
        emit _screen.matchHistoryRequested();
    }
}

// --- end of match ---------------------------------------------------------------------------

void GameScreen::GameScreenState::_onGameWon() {
    // Taken as a copy, so the dialog is built from its own event whatever happens to the slot
    // meanwhile.
    const std::optional<GameWonEvent> event = _gameState->gameWonEvent().value();
    if (event) {
        _showGameWonDialog(*event);
    }
}

void GameScreen::GameScreenState::_showGameWonDialog(const GameWonEvent& event) {
    GameState* game = _gameState;
    // Decides the unit for both players. With a target of 3 sets, a player with 2 sets and 1 leg
    // is shown as "2 Sets"; with a sets target of 0 the same player is shown as "1 Legs".
    const bool inSets = game->targetSets() > 0;
    const auto scoreText = [inSets](qint64 sets, qint64 legs) {
        return inSets ? QString::number(sets) + QStringLiteral(" Sets")
                      : QString::number(legs) + QStringLiteral(" Legs");
    };

    auto* panel = new DialogPanel();
    panel->setObjectName(QStringLiteral("match_over_dialog"));
    panel->setTitle(QStringLiteral("Match Over!"));
    keepOnOneLine(panel->addMessage(event.winnerName + QStringLiteral(" wins the match!"),
                                    theme::textFont(18, true), kWhite))
        ->setObjectName(QStringLiteral("match_over_winner"));
    panel->addSpacing(16);
    QFont underlined = theme::textFont(16);
    underlined.setUnderline(true);
    panel->addMessage(QStringLiteral("Final Score"), underlined, kWhite)
        ->setObjectName(QStringLiteral("match_over_final_score"));
    panel->addSpacing(8);
    panel->addWidget(makeTwoHalvesRow(event.player1Name, event.player2Name,
                                      theme::textFont(16, true),
                                      QStringLiteral("match_over_name")));
    panel->addSpacing(4);
    panel->addWidget(makeTwoHalvesRow(scoreText(event.player1Sets, event.player1Legs),
                                      scoreText(event.player2Sets, event.player2Legs),
                                      theme::textFont(20), QStringLiteral("match_over_score")));
    panel->setButtonsSpread(true);

    auto handle = std::make_shared<QPointer<ModalOverlay>>();
    PageStack* stack = _stack;
    QPointer<GameScreen> screen(&_screen);
    // Wraps an action for a button: the dialog is closed first, then the action runs on the state
    // of the screen, if that still exists. The state is looked up through the guarded screen
    // pointer at the click, so no pointer to it is stored in the button.
    const auto then = [stack, handle, screen](std::function<void(GameScreenState&)> action) {
        return [stack, handle, screen, action] {
            closeDialog(stack, handle);
            if (screen) {
                action(*screen->_state);
            }
        };
    };
    panel->addButton(
        QStringLiteral("Statistics"), QStringLiteral("match_over_statistics_button"),
        then([](GameScreenState& state) { state._navigateToStatsScreen(state._gameState); }));
    panel->addButton(QStringLiteral("Re-Match"), QStringLiteral("match_over_rematch_button"),
                     then([](GameScreenState& state) { state._rematch(); }));
    panel->addButton(QStringLiteral("New Game"), QStringLiteral("match_over_new_game_button"),
                     then([](GameScreenState& state) { state._startNewGame(); }));

    *handle = _stack->openDialog(panel, false, [screen, game] {
        // Emptying the slot reaches _onGameWon, which opens nothing for an empty slot.
        if (screen) {
            game->gameWonEvent().setValue(std::nullopt);
        }
    });
}

// Asks before leaving the match. It also serves as a callback of the statistics page, so the
// question can appear above that page.
void GameScreen::GameScreenState::_stopGame() {
    GameState* game = _gameState;
    auto* panel = new DialogPanel();
    panel->setObjectName(QStringLiteral("end_match_dialog"));
    panel->setTitle(QStringLiteral("End Match?"));
    keepOnOneLine(panel->addMessage(QStringLiteral("Are you sure you want to end the match?")));
    auto handle = std::make_shared<QPointer<ModalOverlay>>();
    PageStack* stack = _stack;
    QPointer<GameScreen> screen(&_screen);
    panel->addButton(QStringLiteral("Cancel"), QStringLiteral("end_match_cancel_button"),
                     [stack, handle] { closeDialog(stack, handle); });
    panel->addButton(QStringLiteral("End Match"), QStringLiteral("end_match_confirm_button"),
                     [stack, handle, screen, game] {
                         closeDialog(stack, handle);
                         // The match is neither reset nor ended: the statistics page can
                         // resume it as it is.
                         if (screen) {
                             // Reached through the guarded screen and not through a captured this,
                             // since the dialog lives on the stack and not in this state.
                             screen->_state->_navigateToStatsScreen(game);
                         }
                     });
    *handle = _stack->openDialog(panel, true);
}

void GameScreen::GameScreenState::_rematch() {
    GameState* game = _gameState;
    // Targets are read from the game and not from the menu mark, because a customized match has
    // targets that no mark records.
    game->startNewGame(game->targetLegs(), game->targetSets());
}

// The new match keeps the starting score, the targets and the throwing rule in force
// (setupPlayersAndStartGame carries them over), so the menus keep marking them too.
void GameScreen::GameScreenState::_startNewGame() {
    _gameState->setupPlayersAndStartGame();
    _showBotModeSelector = false;
    _redraw();
}

// Reached from the menu, the result dialog and the confirmed end of a match. The page gets its
// actions as callbacks and needs to know nothing of this class.
void GameScreen::GameScreenState::_navigateToStatsScreen(GameState* gameState) {
    PageStack* stack = _stack;
    QPointer<GameScreen> screen(&_screen);
    // Turns a member function into a callback that looks up the screen at each call and does
    // nothing once it has been destroyed; the page belongs to the stack and could outlast the
    // screen.
    const auto forward = [screen](void (GameScreenState::*handler)()) {
        return [screen, handler] {
            if (screen) {
                (screen->_state.get()->*handler)();
            }
        };
    };
    auto* page = new StatisticsScreen(gameState, forward(&GameScreenState::_rematch),
                                      forward(&GameScreenState::_startNewGame),
                                      forward(&GameScreenState::_stopGame));
    // A name the page has given itself wins; this one only fills a gap.
    if (page->objectName().isEmpty()) {
        page->setObjectName(QStringLiteral("statistics_screen"));
    }
    QPointer<StatisticsScreen> pagePointer(page);
    // Connected before the page is pushed, so a close request cannot be missed. The stack is the
    // context object, so closing still works without the screen.
    QObject::connect(page, &StatisticsScreen::closeRequested, stack, [stack, pagePointer] {
        if (pagePointer) {
            stack->closeLayer(pagePointer);
        }
    });
    stack->pushPage(page);
}

void GameScreen::GameScreenState::_showAboutDialog() {
    auto* panel = new DialogPanel();
    panel->setObjectName(QStringLiteral("about_dialog"));
    panel->setTitle(QStringLiteral("About Quorlen"));

    auto* icon = new QLabel();
    icon->setObjectName(QStringLiteral("about_icon"));
    icon->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap = theme::appIcon();
    // Without an icon the label stays empty but keeps its fixed height, so the texts below stand
    // in the same place.
    if (!pixmap.isNull()) {
        // At a ratio of 2 the icon is scaled to 96 device pixels, and marking the bitmap with the
        // same ratio makes it appear 48 logical pixels high. Leaving out the second step would
        // show it at double size, cut off by the fixed height.
        const qreal ratio = _screen.devicePixelRatioF();
        QPixmap scaled =
            pixmap.scaledToHeight(qRound(kAboutIconHeight * ratio), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        icon->setPixmap(scaled);
    }
    icon->setFixedHeight(kAboutIconHeight);
    panel->addWidget(icon);
    panel->addSpacing(8);
    panel->addMessage(QStringLiteral("Quorlen"), theme::textFont(16, true), kWhite)
        ->setObjectName(QStringLiteral("about_name"));
    panel->addSpacing(4);
    panel->addMessage(QStringLiteral("Version 1.0.0"), theme::textFont(16), theme::kDimWhite)
        ->setObjectName(QStringLiteral("about_version"));
    panel->addSpacing(20);
    keepOnOneLine(panel->addMessage(QStringLiteral("\u00A9 2026 Quorlen Darts Scorer developers")))
        ->setObjectName(QStringLiteral("about_owner"));

    auto handle = std::make_shared<QPointer<ModalOverlay>>();
    PageStack* stack = _stack;
    panel->addButton(QStringLiteral("Close"), QStringLiteral("about_close_button"),
                     [stack, handle] { closeDialog(stack, handle); });
    *handle = _stack->openDialog(panel, true);
}
