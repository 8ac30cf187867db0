#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class ModalOverlay;
class PageStack;

// Opens the leg-winner notice; only its buttons close it. "Continue" runs onClosed. With
// onCorrect, a "Correct" button closes it to put the winning turn right: onCorrect runs
// instead, and the leg is not continued.
// Object names: leg_winner_dialog (panel), leg_winner_dialog_title, leg_winner_dialog_message,
// leg_winner_correct_button, leg_winner_continue_button.
QPointer<ModalOverlay> showLegWinnerDialog(PageStack& stack, const QString& nextStarterName,
                                           bool isSetWon, const QString& winnerName,
                                           std::function<void()> onClosed,
                                           std::function<void()> onCorrect = {});
