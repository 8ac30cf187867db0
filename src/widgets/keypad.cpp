/*
 * Builds four rows of three keys from one list of labels and reports clicks by label. The label,
 * stored on each key as a property, is the key's identity: lookup, font choice and retranslation
 * go by it and not by the visible face, which may be translated or a symbol. _buildButton() fills
 * _keys, which the setters and _retranslate() walk, so the keys must exist before _retranslate()
 * first runs.
 */
#include "widgets/keypad.h"

#include "widgets/key_button.h"
#include "widgets/theme.h"

#include <QBoxLayout>
#include <QEvent>

namespace {

constexpr int kRowGap = 10;
constexpr int kKeyInset = 4;
constexpr int kFacePadding = 20;
constexpr int kLabelSize = 24;
constexpr int kSymbolSize = 32;

const char* const kLabelProperty = "keypadLabel";

const QStringList& keyLabels() {
    static const QStringList labels = {
        QStringLiteral("1"), QStringLiteral("2"),   QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("6"),   QStringLiteral("7"), QStringLiteral("8"),
        QStringLiteral("9"), QStringLiteral("CLR"), QStringLiteral("0"), QStringLiteral("<-")};
    return labels;
}

QString objectNameFor(const QString& label) {
    if (label == QLatin1String("CLR")) {
        return QStringLiteral("keypad_key_clr");
    }
    if (label == QLatin1String("<-")) {
        return QStringLiteral("keypad_key_backspace");
    }
    return QStringLiteral("keypad_key_") + label;
}

// What a screen reader says for a key: its faces "CLR" and the backspace symbol read badly.
QString accessibleNameFor(const QString& label) {
    if (label == QLatin1String("CLR")) {
        return Keypad::tr("Clear", "keypad key that clears the keyed score");
    }
    if (label == QLatin1String("<-")) {
        return Keypad::tr("Backspace", "keypad key that takes back the last digit");
    }
    return Keypad::tr("Key %1", "keypad key with a digit").arg(label);
}

} // namespace

Keypad::Keypad(QWidget* parent) : QWidget(parent) {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowGap);
    const QStringList& labels = keyLabels();
    for (int row = 0; row < 4; ++row) {
        // Margins and spacing together inset every key by 4 on each side.
        auto* line = new QHBoxLayout;
        line->setContentsMargins(kKeyInset, 0, kKeyInset, 0);
        line->setSpacing(2 * kKeyInset);
        for (int column = 0; column < 3; ++column) {
            // The labels are taken row by row: row 3, column 0 is index 9, "CLR". The list
            // therefore has to hold twelve entries. The equal stretch of 1 shares the width evenly
            // among the three keys.
            line->addWidget(_buildButton(labels.at(row * 3 + column)), 1, Qt::AlignVCenter);
        }
        rows->addLayout(line);
    }
    // The digits and "CLR" get their faces only here; _buildButton() sets the text of the
    // backspace key alone.
    _retranslate();
}

void Keypad::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
    }
    QWidget::changeEvent(event);
}

void Keypad::_retranslate() {
    // as_const keeps the loop from detaching, and so copying, a shared list.
    for (KeyButton* key : std::as_const(_keys)) {
        const QString label = key->property(kLabelProperty).toString();
        key->setAccessibleName(accessibleNameFor(label));
        // The backspace key is left out of both branches: its face is a symbol of the icon font,
        // and its label in that place would overwrite it.
        if (label == QLatin1String("CLR")) {
            key->setText(tr("CLR", "face of the keypad key that clears the keyed score"));
        } else if (label != QLatin1String("<-")) {
            key->setText(label);
        }
    }
}

KeyButton* Keypad::_buildButton(const QString& label) {
    auto* button = new KeyButton(this);
    button->setObjectName(objectNameFor(label));
    button->setProperty(kLabelProperty, label);
    // Without auto-repeat a key held down gives one click, on release. Without auto-default, Enter
    // in a dialog does not fall to a key.
    button->setAutoRepeat(false);
    button->setAutoDefault(false);
    // A key never takes the keyboard focus: a tap on it must not pull focus out of a name
    // field, and the keypad is worked by touch or mouse.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (label == QLatin1String("<-")) {
        button->setText(theme::iconText(theme::kIconBackspace));
        button->setFont(theme::iconFont(kSymbolSize));
    } else {
        button->setFont(theme::textFont(kLabelSize, true));
    }
    button->setVerticalPadding(kFacePadding);
    // The label is captured by value because the parameter is gone by the time of a click. It is
    // sent untranslated, so receivers can compare it with "CLR" in whatever language is shown.
    connect(button, &QPushButton::clicked, this, [this, label] { emit keyPressed(label); });
    _keys.append(button);
    return button;
}

void Keypad::setKeyPadding(int verticalPadding) {
    for (KeyButton* key : std::as_const(_keys)) {
        key->setVerticalPadding(verticalPadding);
    }
}

void Keypad::setRowGap(int gap) {
    // The cast rests on the constructor's QVBoxLayout and would no longer hold with a top layout
    // that is not a QBoxLayout.
    static_cast<QBoxLayout*>(layout())->setSpacing(gap);
}

// Scales the fonts and the side insets. Key padding and row gap stay as last set, since they have
// setters of their own.
void Keypad::setGrowth(qreal growth) {
    if (_growth == growth) {
        return;
    }
    _growth = growth;
    // Sizes are worked out from the base constants and not from the current ones, so repeated
    // changes gather no rounding error. A growth of 1.5 gives labels of 36, symbols of 48, insets
    // of 6 and 12 between keys.
    const QFont labels = theme::textFont(qRound(kLabelSize * growth), true);
    const QFont symbols = theme::iconFont(qRound(kSymbolSize * growth));
    for (KeyButton* key : std::as_const(_keys)) {
        key->setFont(key->property(kLabelProperty).toString() == QLatin1String("<-") ? symbols
                                                                                     : labels);
    }
    const int inset = qRound(kKeyInset * growth);
    QLayout* rows = layout();
    for (int row = 0; row < rows->count(); ++row) {
        if (QLayout* line = rows->itemAt(row)->layout()) {
            line->setContentsMargins(inset, 0, inset, 0);
            line->setSpacing(2 * inset);
        }
    }
}

QPushButton* Keypad::key(const QString& label) const {
    for (KeyButton* key : _keys) {
        if (key->property(kLabelProperty).toString() == label) {
            return key;
        }
    }
    return nullptr;
}

#include "moc_keypad.cpp"
