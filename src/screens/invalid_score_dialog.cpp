#include "screens/invalid_score_dialog.h"

InvalidScoreDialog::InvalidScoreDialog(QWidget* parent) : DialogPanel(getDialogShape(), parent) {
    setObjectName(QStringLiteral("invalid_score_dialog"));
    setTitle(QStringLiteral("Invalid Score"));
    addMessage(QStringLiteral("Maximum Score is 180\nPlease Re-Enter Score"));
    addButton(QStringLiteral("OK"), QStringLiteral("invalid_score_ok_button"), Accepted);
}

#include "moc_invalid_score_dialog.cpp"
