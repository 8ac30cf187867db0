/*
 * Builds a fixed message with one accepting button; it checks no score itself, so the caller
 * decides when it appears.
 */
#include "screens/invalid_score_dialog.h"

InvalidScoreDialog::InvalidScoreDialog(QWidget* parent) : DialogPanel(getDialogShape(), parent) {
    setObjectName(QStringLiteral("invalid_score_dialog"));
    setTitle(tr("Invalid Score"));
    addMessage(tr("Maximum Score is 180\nPlease Re-Enter Score"));
    addButton(tr("OK"), QStringLiteral("invalid_score_ok_button"), Accepted);
}

#include "moc_invalid_score_dialog.cpp"
