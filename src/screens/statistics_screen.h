#pragma once

#include <QWidget>

class GameState;
class QPushButton;

// The full page that compares both players and offers the ways on from a stopped or
// finished match. It reads the match once, when it is built.
// Object names: stats_back_button, stats_player1_name, stats_player2_name, stats_row_<n>
// (n = 0 … in row order) with children stats_value_1, stats_label, stats_value_2;
// stats_resume_button, stats_new_game_button, stats_rematch_button, stats_exit_button.
//
// "New Game" and "Re-Match" ask for their restart, then to be closed; "Exit Quorlen" asks to be
// closed, then for the end-match question, which the game screen beneath asks.
class StatisticsScreen : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsScreen(const GameState& gameState, QWidget* parent = nullptr);

    // For a match from the history: no "Re-Match" and no "New Game".
    void hideMatchActions();

signals:
    // The page wants to be closed; whoever pushed it pops it (PageStack::closeLayer), which
    // deletes it later, not inside this signal.
    void closeRequested();
    void rematchRequested();
    void newGameRequested();
    void stopGameRequested();

private:
    // Player 1's value, the label and player 2's value in widths of 2, 3 and 2 parts.
    QWidget* _buildStatRow(const QString& label, const QString& value1, const QString& value2);
    // Disabled, the button is drawn dimmed.
    QPushButton* _buildActionButton(const QString& text, bool enabled);
};
