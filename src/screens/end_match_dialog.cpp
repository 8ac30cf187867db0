/*
 * Asks for confirmation before a match is left; it changes nothing itself, so whoever opened it
 * must act on the result.
 */
#include "screens/end_match_dialog.h"

EndMatchDialog::EndMatchDialog(QWidget* parent) : DialogPanel(getDialogShape(), parent) {
    setObjectName(QStringLiteral("end_match_dialog"));
    setTitle(tr("End Match?"));
    keepOnOneLine(addMessage(tr("Are you sure you want to end the match?")));
    addButton(tr("Cancel"), QStringLiteral("end_match_cancel_button"), Rejected);
    addButton(tr("End Match"), QStringLiteral("end_match_confirm_button"), Accepted);
}

#include "moc_end_match_dialog.cpp"
