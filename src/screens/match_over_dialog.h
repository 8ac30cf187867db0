#pragma once

#include "widgets/dialog_panel.h"

struct GameWonEvent;

// "Match Over!": the winner, the final score in sets (when the match had sets) or legs, and
// its ways on, and "Correct" to put the winning turn right. Only its buttons close it; each
// closes it first and then asks for its way on with a signal.
// Object names: match_over_dialog, match_over_winner, match_over_final_score,
// match_over_name (match_over_name_1, match_over_name_2), match_over_score
// (match_over_score_1, match_over_score_2), match_over_statistics_button,
// match_over_rematch_button, match_over_new_game_button, match_over_correct_button.
class MatchOverDialog : public DialogPanel {
    Q_OBJECT
public:
    enum Choice { Statistics = 2, Rematch = 3, NewGame = 4, Correct = 5 };

    MatchOverDialog(const GameWonEvent& event, bool inSets, QWidget* parent = nullptr);

signals:
    void statisticsRequested();
    void rematchRequested();
    void newGameRequested();
    void correctRequested();

private:
    void _addChoice(const QString& text, const QString& objectName, Choice choice,
                    void (MatchOverDialog::*request)());
};
