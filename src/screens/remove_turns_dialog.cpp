/*
 * Fills a dialog panel with a question, the number of turns at stake and two buttons whose results
 * tell the caller the answer; it removes nothing itself.
 */
#include "screens/remove_turns_dialog.h"

#include <QLabel>

RemoveTurnsDialog::RemoveTurnsDialog(qint64 turns, QWidget* parent)
    : DialogPanel(getDialogShape(), parent) {
    setObjectName(QStringLiteral("remove_turns_dialog"));
    setTitle(tr("Remove Turns?"));
    // Only exactly 1 takes the singular text.
    const QString message = turns == 1 ? tr("1 turn after it will be removed.")
                                       : tr("%1 turns after it will be removed.").arg(turns);
    addMessage(message)->setObjectName(QStringLiteral("remove_turns_message"));
    addButton(tr("Go Back"), QStringLiteral("remove_turns_back_button"), Rejected);
    addButton(tr("Remove"), QStringLiteral("remove_turns_confirm_button"), Accepted);
}

#include "moc_remove_turns_dialog.cpp"
