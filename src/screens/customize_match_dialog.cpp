/*
 * Asks for the length of a match in two free-text fields and turns them into a target of legs or
 * of sets. The work happens in the handler of the start button: it reads both fields, lets a
 * usable number of sets override the legs, and hands on the two targets by signal.
 */
#include "screens/customize_match_dialog.h"

#include "models/whole_number.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kFieldGap = 16;
constexpr int kFieldMinWidth = 260;

// A captioned single-line field. Any text is accepted; the platform is asked for a numeric
// keyboard where it has one.
QLineEdit* addField(QVBoxLayout* column, const QString& caption, const QString& objectName) {
    QLabel* label = theme::makeLabel(caption, theme::textFont(12), theme::kDimWhite, nullptr,
                                     Qt::AlignLeft | Qt::AlignVCenter);
    label->setObjectName(objectName + QStringLiteral("_label"));
    column->addWidget(label);
    // Created without a parent: adding it to the column, which is already installed on a widget,
    // gives it its owner.
    auto* field = new QLineEdit();
    field->setObjectName(objectName);
    field->setFont(theme::textFont(16));
    field->setInputMethodHints(Qt::ImhPreferNumbers);
    field->setMinimumWidth(kFieldMinWidth);
    label->setBuddy(field); // its caption names it for a screen reader
    field->setStyleSheet(theme::underlinedFieldStyle());
    column->addWidget(field);
    return field;
}

} // namespace

CustomizeMatchDialog::CustomizeMatchDialog(QWidget* parent)
    : DialogPanel(getDialogShape(), parent) {
    setObjectName(QStringLiteral("customize_match_dialog"));
    setTitle(tr("Customize Match"));

    auto* fields = new QWidget();
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _legsField = addField(column, tr("First to (Legs)"), QStringLiteral("customize_legs_field"));
    column->addSpacing(kFieldGap);
    _setsField = addField(column, tr("Best of (Sets)"), QStringLiteral("customize_sets_field"));
    addWidget(fields);

    addButton(tr("Cancel"), QStringLiteral("customize_cancel_button"), Rejected);
    QPushButton* start = addButton(tr("Start"), QStringLiteral("customize_start_button"));
    connect(start, &QPushButton::clicked, this, [this] {
        const qint64 legs = readWholeNumber(_legsField->text());
        const qint64 setsAsked = readWholeNumber(_setsField->text());
        // Half the sets asked for, rounded up: 5 gives 2 + 1 = 3, and 4 gives 2 + 0 = 2. Adding
        // the remainder after halving cannot overflow, as adding 1 first could. Zero or less means
        // a match without sets.
        const qint64 targetSets = setsAsked >= 1 ? setsAsked / 2 + setsAsked % 2 : 0;
        const qint64 targetLegs = targetSets >= 1 ? 0 : legs;
        // Finished before the signal goes out, so that receivers start the match with this dialog
        // already accepted.
        accept();
        emit matchChosen(targetLegs, targetSets);
    });
}

#include "moc_customize_match_dialog.cpp"
