/*
 * Builds the buttons and their menus once, then turns each triggered entry into a signal. Object
 * names are the keys of the whole bar: the text lookups use them when entries are made and again
 * after a language change. State comes back through the setters, which find an entry by its
 * position, so each action list must keep the order of the options it was built from. Setting a
 * mark from code does not fire a signal, so the owner can answer a choice by calling a setter
 * without starting a loop.
 */
#include "screens/top_bar.h"

#include "screens/menu_style.h"
#include "screens/top_bar_button.h"
#include "widgets/theme.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QMenu>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr int kIconSize = 24;
constexpr int kThrowRuleIconHeight = 28;
constexpr int kEndInset = 4;
constexpr int kMenuTextSize = 16;
// In percent. _buildCallerEntries adds one entry for each value in this order, and setCaller
// relies on the same positions.
constexpr int kCallerVolumes[] = {25, 50, 75, 100};

// Keeps the picture's proportions: 100 x 50 at a height of 28 becomes 56 x 28. An icon that failed
// to load has height 0 and gets a square instead of a division by zero.
QSize throwRuleIconSize(const QPixmap& icon, int height) {
    const int width = icon.height() > 0 ? icon.width() * height / icon.height() : height;
    return {width, height};
}

} // namespace

TopBar::TopBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("top_bar"));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    QPalette primary = palette();
    primary.setColor(QPalette::Window, QColor::fromRgba(theme::kBlueGrey500));
    setPalette(primary);

    // Made before the first menu, because _buildMenu installs it. A widget does not take ownership
    // of a style set on it, so the bar owns the one that all its menus share.
    _menuStyle = new MenuStyle();
    _menuStyle->setParent(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, kEndInset, 0);
    row->setSpacing(0);
    // The stretch comes before the buttons and pushes them to the trailing end.
    row->addStretch(1);

    TopBarButton* gameType = _buildButton(QStringLiteral("game_type_button"));
    gameType->setText(theme::iconText(theme::kIconTarget));
    QMenu* gameTypeMenu = _buildMenu(gameType, QStringLiteral("game_type_menu"));
    for (GameTypeOptions type : kAllGameTypes) {
        QAction* action =
            _addEntry(gameTypeMenu, QStringLiteral("game_type_") + valueName(type), true);
        // triggered comes from the user's choice and not from setChecked, so setMarks can move the
        // marks without reporting a selection.
        connect(action, &QAction::triggered, this, [this, type] { emit gameTypeSelected(type); });
        _gameTypeActions.append(action);
    }

    TopBarButton* matchFormat = _buildButton(QStringLiteral("match_format_button"));
    matchFormat->setText(theme::iconText(theme::kIconList));
    QMenu* formatMenu = _buildMenu(matchFormat, QStringLiteral("match_format_menu"));
    for (MatchFormatOptions format : kAllMatchFormats) {
        QAction* action =
            _addEntry(formatMenu, QStringLiteral("match_format_") + valueName(format), true);
        connect(action, &QAction::triggered, this,
                [this, format] { emit matchFormatSelected(format); });
        _matchFormatActions.append(action);
    }

    // Kept as a member because its face is a picture, which setGrowth has to resize separately;
    // the other buttons show a symbol from the icon font.
    _throwRuleButton = _buildButton(QStringLiteral("throw_rule_button"));
    TopBarButton* throwRule = _throwRuleButton;
    const QPixmap icon = theme::appIcon();
    throwRule->setIcon(QIcon(icon));
    throwRule->setIconSize(throwRuleIconSize(icon, kThrowRuleIconHeight));
    QMenu* throwRuleMenu = _buildMenu(throwRule, QStringLiteral("throw_rule_menu"));
    for (ThrowRule rule : kAllThrowRules) {
        QAction* action =
            _addEntry(throwRuleMenu, QStringLiteral("throw_rule_") + valueName(rule), true);
        connect(action, &QAction::triggered, this, [this, rule] { emit throwRuleSelected(rule); });
        _throwRuleActions.append(action);
    }

    _toggleBotButton = _buildButton(QStringLiteral("toggle_bot_button"));
    _toggleBotButton->setText(theme::iconText(theme::kIconRobot));
    connect(_toggleBotButton, &TopBarButton::clicked, this, &TopBar::botGameToggled);

    TopBarButton* favorites = _buildButton(QStringLiteral("favorites_button"));
    favorites->setText(theme::iconText(theme::kIconStar));
    // The two name parts are joined with an underscore: "favorites" and "save" give
    // favorites_save, which must be a key in _entryText or the entry has no text.
    _buildActionMenu(favorites, QStringLiteral("favorites"),
                     {{QStringLiteral("save"), &TopBar::saveFavoriteChosen},
                      {QStringLiteral("load"), &TopBar::loadFavoriteChosen}});

    TopBarButton* matchActions = _buildButton(QStringLiteral("match_actions_button"));
    matchActions->setText(theme::iconText(theme::kIconFlag));
    _buildActionMenu(matchActions, QStringLiteral("match_actions"),
                     {{QStringLiteral("stats"), &TopBar::viewStatsChosen},
                      {QStringLiteral("stop"), &TopBar::endMatchChosen}});

    TopBarButton* moreOptions = _buildButton(QStringLiteral("more_options_button"));
    moreOptions->setText(theme::iconText(theme::kIconMoreVert));
    _buildActionMenu(moreOptions, QStringLiteral("more_options"),
                     {{QStringLiteral("history"), &TopBar::matchHistoryChosen},
                      {QStringLiteral("about"), &TopBar::aboutChosen}});
    _buildCallerEntries(moreOptions->menu());
    _buildLanguageEntries(moreOptions->menu());
    // Listed before "About" while a second screen is connected. Taken out of the menu rather
    // than hidden, so that a screen reader does not list it either.
    _moreOptionsMenu = moreOptions->menu();
    // Only made here, not listed: setRoomBoard puts it into the menu. As a child of the menu it is
    // still found by _retranslate, so its text is right whenever it appears.
    _roomBoardAction = new QAction(_moreOptionsMenu);
    _roomBoardAction->setObjectName(QStringLiteral("more_options_room_board"));
    _roomBoardAction->setCheckable(true);
    connect(_roomBoardAction, &QAction::triggered, this, &TopBar::roomBoardToggled);

    // This order is the order on screen. A button missing from the list would get no place in the
    // row, no tooltip and no growth.
    _buttons = {gameType,  matchFormat,  throwRule,  _toggleBotButton,
                favorites, matchActions, moreOptions};
    for (TopBarButton* button : std::as_const(_buttons)) {
        row->addWidget(button);
    }
    // Has to come last: until now the buttons have no tooltip or accessible name, and the
    // second-screen entry has no text.
    _retranslate();
}

// Qt sends this event when a translator is installed or removed. The base class still gets every
// event afterwards.
void TopBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
    }
    QWidget::changeEvent(event);
}

// The table holds the untranslated source texts, only marked for the translation tools, and tr
// runs at each lookup. That is why a static table still follows a language change. An unknown name
// finds a null pointer and gives an empty string.
QString TopBar::_buttonText(const QString& objectName) {
    static const QHash<QString, const char*> texts = {
        {QStringLiteral("game_type_button"), QT_TRANSLATE_NOOP("TopBar", "Game Type")},
        {QStringLiteral("match_format_button"), QT_TRANSLATE_NOOP("TopBar", "Match Format")},
        {QStringLiteral("throw_rule_button"), QT_TRANSLATE_NOOP("TopBar", "Throwing Rule")},
        {QStringLiteral("toggle_bot_button"), QT_TRANSLATE_NOOP("TopBar", "Toggle Bot Game")},
        {QStringLiteral("favorites_button"), QT_TRANSLATE_NOOP("TopBar", "Favorites")},
        {QStringLiteral("match_actions_button"), QT_TRANSLATE_NOOP("TopBar", "Match Actions")},
        {QStringLiteral("more_options_button"), QT_TRANSLATE_NOOP("TopBar", "More Options")},
    };
    const char* text = texts.value(objectName);
    return text ? tr(text) : QString();
}

QString TopBar::_entryText(const QString& objectName) {
    static const QHash<QString, const char*> texts = {
        {QStringLiteral("favorites_save"), QT_TRANSLATE_NOOP("TopBar", "Save as Favorite")},
        {QStringLiteral("favorites_load"), QT_TRANSLATE_NOOP("TopBar", "Load Favorite")},
        {QStringLiteral("match_actions_stats"), QT_TRANSLATE_NOOP("TopBar", "View Stats")},
        {QStringLiteral("match_actions_stop"), QT_TRANSLATE_NOOP("TopBar", "End Match")},
        {QStringLiteral("more_options_history"), QT_TRANSLATE_NOOP("TopBar", "Match History")},
        {QStringLiteral("more_options_about"), QT_TRANSLATE_NOOP("TopBar", "About")},
        {QStringLiteral("more_options_room_board"),
         QT_TRANSLATE_NOOP("TopBar", "Board on Second Screen")},
        {QStringLiteral("more_options_caller"), QT_TRANSLATE_NOOP("TopBar", "Caller")},
        {QStringLiteral("more_options_caller_voice_menu"),
         QT_TRANSLATE_NOOP("TopBar", "Caller Voice")},
        {QStringLiteral("more_options_caller_volume_menu"),
         QT_TRANSLATE_NOOP("TopBar", "Caller Volume")},
        {QStringLiteral("more_options_language_menu"), QT_TRANSLATE_NOOP("TopBar", "Language")},
        {QStringLiteral("throw_rule_") + valueName(ThrowRule::alternate),
         QT_TRANSLATE_NOOP("TopBar", "Alternate Throw (Default)")},
        {QStringLiteral("throw_rule_") + valueName(ThrowRule::quorlen),
         QT_TRANSLATE_NOOP("TopBar", "Quorlen (Loser Throws First)")},
    };
    // Fixed texts are tried first. The entries for game types and match formats are not in the
    // table, as their texts are worked out from the option itself below.
    if (const char* text = texts.value(objectName)) {
        return tr(text);
    }
    for (GameTypeOptions type : kAllGameTypes) {
        if (objectName == QStringLiteral("game_type_") + valueName(type)) {
            // A value name of "game501" is cut to "501" and then shown as "501 (Default)"; the
            // other types show just what is left after the cut.
            const QString points = valueName(type).remove(QStringLiteral("game"));
            //: The starting points of a leg, marked as the usual choice.
            return type == GameTypeOptions::game501 ? tr("%1 (Default)").arg(points) : points;
        }
    }
    for (MatchFormatOptions format : kAllMatchFormats) {
        if (objectName == QStringLiteral("match_format_") + valueName(format)) {
            return matchFormatLabel(format);
        }
    }
    // Empty means that the name is not known here, and _retranslate then leaves the text as it is.
    return {};
}

// Every text of the bar is set again from its object name, so that entries added to the
// menus by others keep their own texts and are left for their owners to translate.
void TopBar::_retranslate() {
    for (TopBarButton* button : std::as_const(_buttons)) {
        const QString text = _buttonText(button->objectName());
        button->setToolTip(text);
        // Its face is a symbol; a screen reader says the tooltip instead.
        button->setAccessibleName(text);
    }
    // The search goes through all levels and so covers the submenus too. Voices, volumes and
    // languages have names that _entryText does not know, so they keep the labels they were made
    // with.
    const QList<QAction*> actions = findChildren<QAction*>();
    for (QAction* action : actions) {
        const QString text = _entryText(action->objectName());
        if (!text.isEmpty()) {
            action->setText(text);
        }
    }
    // Only the submenus have a title to set, which is also the text of their entry in the parent
    // menu. The menus that hang on buttons find no text and are skipped.
    const QList<QMenu*> menus = findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        const QString text = _entryText(menu->objectName());
        if (!text.isEmpty()) {
            menu->setTitle(text);
        }
    }
}

// Each size is worked out from its base constant and not from the present size, so repeated calls
// do not pile up rounding. At 1.5 the bar is 84 high, its end inset 6, the symbols 36, the throw
// rule picture 42 and the menu text 24.
void TopBar::setGrowth(qreal growth) {
    // The starting value of 1.0 matches the sizes the constructor used, so a first call with 1.0
    // has nothing to do.
    if (_growth == growth) {
        return;
    }
    _growth = growth;
    setFixedHeight(qRound(kHeight * growth));
    layout()->setContentsMargins(0, 0, qRound(kEndInset * growth), 0);
    const QFont symbols = theme::iconFont(qRound(kIconSize * growth));
    for (TopBarButton* button : std::as_const(_buttons)) {
        button->setSide(qRound(TopBarButton::kSize * growth));
        button->setFont(symbols);
    }
    _throwRuleButton->setIconSize(
        throwRuleIconSize(theme::appIcon(), qRound(kThrowRuleIconHeight * growth)));
    // Every menu of the bar, the submenus among them, measures its entries again with the
    // style's grown sizes and its grown font.
    _menuStyle->setGrowth(growth);
    const QFont menuFont = theme::textFont(qRound(kMenuTextSize * growth));
    const QList<QMenu*> menus = findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        menu->setFont(menuFont);
        // The style object stays the same and only its sizes change, which Qt cannot notice, so
        // each menu is told by hand. sendEvent delivers at once and does not take the event over,
        // so it can live on the stack.
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(menu, &styleChange);
    }
}

TopBarButton* TopBar::_buildButton(const QString& objectName) {
    auto* button = new TopBarButton(this);
    button->setObjectName(objectName);
    button->setFont(theme::iconFont(kIconSize));
    // Reached with Tab, never taken by a tap, which must not pull the focus out of a name.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The menu is a child of the button, because setMenu does not take ownership. This also puts it
// within reach of the bar's searches for all its menus.
QMenu* TopBar::_buildMenu(TopBarButton* button, const QString& objectName) {
    auto* menu = new QMenu(button);
    menu->setObjectName(objectName);
    menu->setStyle(_menuStyle);
    menu->setFont(theme::textFont(qRound(kMenuTextSize * _growth)));
    menu->setAttribute(Qt::WA_TranslucentBackground);
    // A translucent window needs to be frameless on some platforms, and the system's shadow would
    // follow the window's rectangle rather than what is painted in it.
    menu->setWindowFlag(Qt::FramelessWindowHint);
    menu->setWindowFlag(Qt::NoDropShadowWindowHint);
    button->setMenu(menu);
    // A press opens the menu straight away, so these buttons need no click handler of their own.
    button->setPopupMode(QToolButton::InstantPopup);
    // The menu took the pointer's moves while it was open, and whatever dialog its entry
    // opens takes them next: the button must not stay lit behind them.
    connect(menu, &QMenu::aboutToHide, button, &TopBarButton::clearHover);
    return menu;
}

// An empty label means that the text is looked up by object name. A label passed in stays through
// language changes, as long as _entryText does not know the name.
QAction* TopBar::_addEntry(QMenu* menu, const QString& objectName, bool checkable,
                           const QString& label) {
    QAction* action = menu->addAction(label.isEmpty() ? _entryText(objectName) : label);
    action->setObjectName(objectName);
    action->setCheckable(checkable);
    return action;
}

void TopBar::_buildActionMenu(TopBarButton* button, const QString& name,
                              const QList<ActionEntry>& entries) {
    QMenu* menu = _buildMenu(button, name + QStringLiteral("_menu"));
    for (const ActionEntry& entry : entries) {
        QAction* action = _addEntry(menu, name + QLatin1Char('_') + entry.value, false);
        // The signals in the entries take no argument, so the checked state that triggered carries
        // is dropped.
        connect(action, &QAction::triggered, this, entry.signal);
    }
}

// The lists were filled by looping over the same arrays, so position i means the same option in
// both. These entries are in no exclusive group: a click changes only its own mark, and the marks
// agree with the match again once this is called.
void TopBar::setMarks(GameTypeOptions gameType, MatchFormatOptions matchFormat,
                      ThrowRule throwRule) {
    for (std::size_t i = 0; i < std::size(kAllGameTypes); ++i) {
        _gameTypeActions[static_cast<int>(i)]->setChecked(kAllGameTypes[i] == gameType);
    }
    for (std::size_t i = 0; i < std::size(kAllMatchFormats); ++i) {
        _matchFormatActions[static_cast<int>(i)]->setChecked(kAllMatchFormats[i] == matchFormat);
    }
    for (std::size_t i = 0; i < std::size(kAllThrowRules); ++i) {
        _throwRuleActions[static_cast<int>(i)]->setChecked(kAllThrowRules[i] == throwRule);
    }
}

void TopBar::setRoomBoard(bool offered, bool open) {
    const QList<QAction*> entries = _moreOptionsMenu->actions();
    const bool listed = entries.contains(_roomBoardAction);
    if (offered && !listed) {
        // Inserting before the last entry relies on "About" being last, which the two build
        // helpers ensure, and on the menu not being empty.
        _moreOptionsMenu->insertAction(entries.constLast(), _roomBoardAction);
    } else if (!offered && listed) {
        // Removing does not delete the action. The menu still owns it as a child, so it can be put
        // back later.
        _moreOptionsMenu->removeAction(_roomBoardAction);
    }
    // Set even while the entry is not listed, so that the mark is already right when it comes
    // back.
    _roomBoardAction->setChecked(open);
}

void TopBar::setBotGame(bool isBotGame) {
    _toggleBotButton->setGlyphColour(isBotGame ? theme::kGreenAccent : kWhite);
}

// Looks like a menu from _buildMenu but hangs on an entry of its parent instead of a button. The
// font is copied from the parent once; later growth reaches it through setGrowth.
QMenu* TopBar::_buildSubmenu(QMenu* parent, const QString& objectName) {
    auto* menu = new QMenu(_entryText(objectName), parent);
    menu->setObjectName(objectName);
    menu->setStyle(_menuStyle);
    menu->setFont(parent->font());
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setWindowFlag(Qt::FramelessWindowHint);
    menu->setWindowFlag(Qt::NoDropShadowWindowHint);
    parent->addMenu(menu);
    return menu;
}

void TopBar::_buildCallerEntries(QMenu* overflow) {
    _callerAction = _addEntry(overflow, QStringLiteral("more_options_caller"), true);
    connect(_callerAction, &QAction::triggered, this, &TopBar::callerSwitched);

    _callerVoiceMenu = _buildSubmenu(overflow, QStringLiteral("more_options_caller_voice_menu"));
    // Stays disabled until setCaller reports that the caller is on.
    _callerVoiceMenu->menuAction()->setEnabled(false);
    // This fires before the menu is shown, so a receiver that calls setCallerVoices directly fills
    // the list in time for this very opening.
    connect(_callerVoiceMenu, &QMenu::aboutToShow, this, &TopBar::callerVoiceMenuOpening);

    QMenu* volume = _buildSubmenu(overflow, QStringLiteral("more_options_caller_volume_menu"));
    for (int percent : kCallerVolumes) {
        // 25 becomes the name caller_volume_25 and the text "25 %".
        QAction* action = _addEntry(volume, QStringLiteral("caller_volume_%1").arg(percent), true,
                                    QStringLiteral("%1 %").arg(percent));
        connect(action, &QAction::triggered, this,
                [this, percent] { emit callerVolumeChosen(percent); });
        _callerVolumeActions.append(action);
    }
    // "About" stays the last entry.
    if (QAction* about = overflow->findChild<QAction*>(QStringLiteral("more_options_about"))) {
        // Taking the action out and adding it again moves it to the end; it is not deleted in
        // between, as the menu remains its parent.
        overflow->removeAction(about);
        overflow->addAction(about);
    }
}

// A volume that is not one of the fixed steps, such as 60, leaves all the volume entries unmarked.
void TopBar::setCaller(bool on, int volume) {
    _callerAction->setChecked(on);
    _callerVoiceMenu->menuAction()->setEnabled(on);
    for (std::size_t i = 0; i < std::size(kCallerVolumes); ++i) {
        _callerVolumeActions[static_cast<int>(i)]->setChecked(kCallerVolumes[i] == volume);
    }
}

void TopBar::setCallerVoices(const QStringList& voices, const QString& voice) {
    // The entries are rebuilt only when the list differs; otherwise just the mark moves. clear
    // deletes the old voice actions, so no pointer to them may be kept elsewhere.
    if (voices != _callerVoices) {
        _callerVoices = voices;
        _callerVoiceMenu->clear();
        for (const QString& name : voices) {
            QAction* action =
                _addEntry(_callerVoiceMenu, QStringLiteral("caller_voice_") + name, true, name);
            // The mark is compared with this stored name and not with the entry's text, in which a
            // menu reads "&" as a shortcut sign.
            action->setData(name);
            connect(action, &QAction::triggered, this,
                    [this, name] { emit callerVoiceChosen(name); });
        }
    }
    const QList<QAction*> voiceActions = _callerVoiceMenu->actions();
    for (QAction* action : voiceActions) {
        // A voice that is not in the list leaves every entry unmarked; a name listed twice is
        // marked twice.
        action->setChecked(action->data().toString() == voice);
    }
}

void TopBar::_buildLanguageEntries(QMenu* overflow) {
    QMenu* menu = _buildSubmenu(overflow, QStringLiteral("more_options_language_menu"));
    auto* group = new QActionGroup(menu);
    // Exactly one language is in use, so the group clears the old mark when another is chosen, and
    // choosing the marked one again does not clear it.
    group->setExclusive(true);
    for (app_language::Language language : app_language::all()) {
        QAction* action =
            _addEntry(menu, QStringLiteral("language_") + app_language::code(language), true,
                      app_language::nativeName(language));
        group->addAction(action);
        action->setChecked(language == app_language::current());
        connect(action, &QAction::triggered, this,
                [this, language] { emit languageChosen(language); });
        // setLanguage finds entries by position, so app_language::all() has to give the same
        // languages in the same order on each call.
        _languageActions.append(action);
    }
    // "About" stays the last entry.
    if (QAction* about = overflow->findChild<QAction*>(QStringLiteral("more_options_about"))) {
        // Needed a second time, because the language menu was added behind "About". The menu now
        // reads history, caller, voice, volume, language, about.
        overflow->removeAction(about);
        overflow->addAction(about);
    }
}

// Moves the mark without sending languageChosen, which is tied to triggered alone.
void TopBar::setLanguage(app_language::Language language) {
    const QList<app_language::Language> languages = app_language::all();
    for (qsizetype i = 0; i < languages.size(); ++i) {
        _languageActions[i]->setChecked(languages[i] == language);
    }
}
