/*
 * Builds a dialog that asks for a favourite's name, and reports the name by signal once the user
 * saves one that is not blank.
 */
#include "screens/save_favorite_dialog.h"

#include "widgets/name_field.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SaveFavoriteDialog::SaveFavoriteDialog(const QString& suggestedName, QWidget* parent)
    : DialogPanel(getDialogShape(), parent), _field(new NameField(suggestedName)) {
    setObjectName(QStringLiteral("save_favorite_dialog"));
    setTitle(tr("Save Favorite"));

    QLabel* caption = theme::makeLabel(tr("Favorite Name"), theme::textFont(12), theme::kDimWhite,
                                       nullptr, Qt::AlignLeft | Qt::AlignVCenter);
    caption->setObjectName(QStringLiteral("favorite_name_label"));
    addWidget(caption);
    _field->setObjectName(QStringLiteral("favorite_name_field"));
    _field->setFont(theme::textFont(16));
    _field->setMinimumWidth(320);
    caption->setBuddy(_field); // its caption names it for a screen reader
    _field->setStyleSheet(theme::underlinedFieldStyle());
    addWidget(_field);

    addButton(tr("Cancel"), QStringLiteral("save_favorite_cancel_button"), Rejected);
    // Unlike "Cancel", this button is given no result, so the handler below decides whether the
    // dialog closes.
    QPushButton* save = addButton(tr("Save"), QStringLiteral("save_favorite_button"));
    connect(save, &QPushButton::clicked, this, [this] {
        // Spaces alone trim to nothing and leave the dialog open; " Friday " is reported as
        // "Friday".
        const QString name = _field->text().trimmed();
        if (!name.isEmpty()) {
            // Accepting comes before the signal, so that a receiver finds the dialog already
            // finished.
            accept();
            emit saveRequested(name);
        }
    });
}
