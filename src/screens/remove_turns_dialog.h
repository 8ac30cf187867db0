#pragma once

#include "widgets/dialog_panel.h"

#include <QtGlobal>

// Asked before a correction removes the turns keyed after its leg's new end: "Go Back"
// finishes it rejected (the correction stays open), "Remove" accepted.
// Object names: remove_turns_dialog, remove_turns_message, remove_turns_back_button,
// remove_turns_confirm_button.
class RemoveTurnsDialog : public DialogPanel {
    Q_OBJECT
public:
    explicit RemoveTurnsDialog(qint64 turns, QWidget* parent = nullptr);
};
