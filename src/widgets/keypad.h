#pragma once

#include <QWidget>

class KeyButton;
class QPushButton;

// The twelve-key keypad: 1-9, then "CLR", "0" and "<-" (drawn as a backspace symbol), each
// a KeyButton.
// Reports each press of a key with keyPressed(label); it interprets nothing. Disabled
// (setEnabled(false)), every key is disabled and reports nothing.
// Object names: keypad_key_0 … keypad_key_9, keypad_key_clr, keypad_key_backspace;
// accessible names "Key 0" … "Key 9", "Clear", "Backspace".
class Keypad : public QWidget {
    Q_OBJECT
public:
    explicit Keypad(QWidget* parent = nullptr);

    // The key with this label ("0"…"9", "CLR", "<-"), or nullptr.
    QPushButton* key(const QString& label) const;

    // The space above and below every key's face (20 unless set).
    void setKeyPadding(int verticalPadding);
    // The space between the rows of keys (10 unless set).
    void setRowGap(int gap);
    // How much larger than 1280 x 800 the window is (at least 1): the keys' faces and the
    // space around them grow with it.
    void setGrowth(qreal growth);

signals:
    void keyPressed(const QString& label);

protected:
    void changeEvent(QEvent* event) override;

private:
    KeyButton* _buildButton(const QString& label);
    // The keys' faces and what a screen reader says for them, in the language now installed.
    void _retranslate();

    QList<KeyButton*> _keys;
    qreal _growth = 1.0;
};
