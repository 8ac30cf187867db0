#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class ModalOverlay;
class PageStack;

// Opens the leg-winner notice; only its "Continue" button closes it, and onClosed runs then.
// Object names: leg_winner_dialog (panel), leg_winner_dialog_title, leg_winner_dialog_message,
// leg_winner_continue_button.
QPointer<ModalOverlay> showLegWinnerDialog(PageStack& stack, const QString& nextStarterName,
                                           bool isSetWon, const QString& winnerName,
                                           std::function<void()> onClosed);
