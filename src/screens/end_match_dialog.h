#pragma once

#include "widgets/dialog_panel.h"

// "End Match?": "Cancel" finishes it rejected, "End Match" accepted.
// Object names: end_match_dialog, end_match_cancel_button, end_match_confirm_button.
class EndMatchDialog : public DialogPanel {
    Q_OBJECT
public:
    explicit EndMatchDialog(QWidget* parent = nullptr);
};
