#pragma once

#include "models/game_state.h"
#include "screens/app_language.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class MenuStyle;
class QAction;
class QMenu;
class TopBarButton;

// The game screen's bar of match controls, at its trailing end in this order: "Game Type",
// "Match Format", "Throwing Rule", "Toggle Bot Game", "Favorites", "Match Actions", "More
// Options". It reports each choice with a signal and changes nothing itself; the screen
// tells it which entries to mark and whether the computer plays.
//
// Object names: top_bar; game_type_button, match_format_button, throw_rule_button,
// toggle_bot_button, favorites_button, match_actions_button, more_options_button;
// game_type_menu, match_format_menu, throw_rule_menu, favorites_menu, match_actions_menu,
// more_options_menu, with actions game_type_<value>, match_format_<value>,
// throw_rule_<value>, favorites_save, favorites_load, match_actions_stats,
// match_actions_stop, more_options_room_board, more_options_about; the caller's entries
// more_options_caller (on or off), more_options_caller_voice_menu with caller_voice_<name>,
// and more_options_caller_volume_menu with caller_volume_<percent>; the language menu
// more_options_language_menu with language_<code> (language_en, language_de, language_nl).
class TopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    explicit TopBar(QWidget* parent = nullptr);

    // The check marks of the three menus that mark a selection.
    void setMarks(GameTypeOptions gameType, MatchFormatOptions matchFormat, ThrowRule throwRule);
    // The robot symbol is green while the computer plays, white otherwise.
    void setBotGame(bool isBotGame);
    // How much larger than 1280 x 800 the window is (at least 1): the bar, its buttons,
    // their symbols and the menus they open grow with it.
    void setGrowth(qreal growth);
    // The caller's entries: whether it is on (its voice menu is offered only then) and the
    // volume in percent to mark; the voices to choose from and the one to mark.
    void setCaller(bool on, int volume);
    void setCallerVoices(const QStringList& voices, const QString& voice);
    // "Board on Second Screen" is listed only while offered, checked while the board is open.
    void setRoomBoard(bool offered, bool open);
    // The language to mark in the language menu.
    void setLanguage(app_language::Language language);

signals:
    void gameTypeSelected(GameTypeOptions type);
    void matchFormatSelected(MatchFormatOptions format);
    void throwRuleSelected(ThrowRule rule);
    void botGameToggled();
    // The entries of the last three menus.
    void saveFavoriteChosen();
    void loadFavoriteChosen();
    void viewStatsChosen();
    void endMatchChosen();
    void matchHistoryChosen();
    void aboutChosen();
    void callerSwitched(bool on);
    void callerVoiceChosen(const QString& voice);
    void callerVolumeChosen(int percent);
    // The voice menu is about to open: its voices are wanted now (setCaller).
    void callerVoiceMenuOpening();
    void roomBoardToggled(bool open);
    void languageChosen(app_language::Language language);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The bar's own texts, found by the object name of their button, entry or submenu; empty
    // for a name that is not the bar's (an entry another part of the window adds).
    static QString _buttonText(const QString& objectName);
    static QString _entryText(const QString& objectName);
    // Sets every text the bar owns again, in the language now installed.
    void _retranslate();

    TopBarButton* _buildButton(const QString& objectName);
    QMenu* _buildMenu(TopBarButton* button, const QString& objectName);
    // An entry with its text from _entryText, or with label where the text is no word (a
    // voice's name, a volume).
    QAction* _addEntry(QMenu* menu, const QString& objectName, bool checkable,
                       const QString& label = {});
    // A menu of plain entries, each with the last part of its object name and the signal it
    // fires.
    struct ActionEntry {
        QString value;
        void (TopBar::*signal)();
    };
    void _buildActionMenu(TopBarButton* button, const QString& name,
                          const QList<ActionEntry>& entries);

    void _buildCallerEntries(QMenu* overflow);
    QMenu* _buildSubmenu(QMenu* parent, const QString& objectName);
    // Each language under its own name, whatever the language is now.
    void _buildLanguageEntries(QMenu* overflow);

    MenuStyle* _menuStyle = nullptr;
    qreal _growth = 1.0;
    QList<TopBarButton*> _buttons;
    TopBarButton* _toggleBotButton = nullptr;
    TopBarButton* _throwRuleButton = nullptr;
    QMenu* _moreOptionsMenu = nullptr;
    QAction* _roomBoardAction = nullptr;
    QList<QAction*> _gameTypeActions;
    QList<QAction*> _matchFormatActions;
    QList<QAction*> _throwRuleActions;
    QAction* _callerAction = nullptr;
    QMenu* _callerVoiceMenu = nullptr;
    QStringList _callerVoices;
    QList<QAction*> _callerVolumeActions;
    QList<QAction*> _languageActions;
};
