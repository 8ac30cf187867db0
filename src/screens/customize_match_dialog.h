#pragma once

#include "widgets/dialog_panel.h"

class QLineEdit;

// "Customize Match": the legs of a "first to" match, or the sets of a "best of" match.
// "Cancel" closes it; "Start" closes it and then asks for the match with matchChosen.
// Object names: customize_match_dialog, customize_legs_field (captioned
// customize_legs_field_label), customize_sets_field (customize_sets_field_label),
// customize_cancel_button, customize_start_button.
class CustomizeMatchDialog : public DialogPanel {
    Q_OBJECT
public:
    explicit CustomizeMatchDialog(QWidget* parent = nullptr);

signals:
    // "Best of N sets" is won with the majority of N, rounded up; with sets, every leg won is
    // also a set won, so targetLegs is 0. A field that is not a whole number counts as 0.
    void matchChosen(qint64 targetLegs, qint64 targetSets);

private:
    QLineEdit* _legsField = nullptr;
    QLineEdit* _setsField = nullptr;
};
