#pragma once

#include <QPointer>
#include <QString>

class ModalOverlay;
class PageStack;

// Opens the bust notice on the stack and returns at once. No button or tap closes it:
// the engine closes it after its pause (PageStack::closeTopmost).
// Object names: bust_dialog (panel), bust_dialog_title, bust_dialog_message.
QPointer<ModalOverlay> showBustDialog(PageStack& stack, const QString& nextPlayerName,
                                      const QString& bustPlayerName);
