#pragma once

#include "widgets/dialog_panel.h"

// "Invalid Score": a total above 180 was entered. "OK" closes it.
// Object names: invalid_score_dialog, invalid_score_ok_button.
class InvalidScoreDialog : public DialogPanel {
    Q_OBJECT
public:
    explicit InvalidScoreDialog(QWidget* parent = nullptr);
};
