#pragma once

#include "widgets/dialog_panel.h"

class QLineEdit;

// "Save Favorite": the name field, holding the suggested name, then "Cancel" and "Save".
// "Save" with a name that is empty once trimmed does nothing; the Enter key in the field
// submits nothing either.
//
// Object names: save_favorite_dialog with favorite_name_label, favorite_name_field,
// save_favorite_cancel_button, save_favorite_button.
class SaveFavoriteDialog : public DialogPanel {
    Q_OBJECT
public:
    explicit SaveFavoriteDialog(const QString& suggestedName, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return _field; }

signals:
    // After the dialog has finished: the trimmed name, never empty.
    void saveRequested(const QString& name);

private:
    QLineEdit* _field;
};
