#pragma once

#include <QFrame>
#include <QList>
#include <QRgb>
#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The look of a dialog's panel: background and rounded outline.
struct DialogShape {
    QRgb background;
    QRgb outline;
    int radius;
    int outlineWidth;
};

// The game screen's common dialog look: blue-grey 900, radius 12, a 2-unit light-blue line.
DialogShape getDialogShape();

// A dialog panel: title, message lines, any content, and one row of text buttons, in a
// rounded, outlined frame. Texts use the game screen's dialog styles unless told otherwise.
// For a screen reader the panel is a dialog named by its title and described by its
// messages, one per line.
class DialogPanel : public QFrame {
    Q_OBJECT
public:
    explicit DialogPanel(DialogShape shape = getDialogShape(), QWidget* parent = nullptr);

    // White, 22, bold, centred, unless a font and colour are given.
    QLabel* setTitle(const QString& text);
    QLabel* setTitle(const QString& text, const QFont& font, QRgb colour);
    // White, 16, centred; "\n" breaks lines.
    QLabel* addMessage(const QString& text);
    QLabel* addMessage(const QString& text, const QFont& font, QRgb colour);
    // Lines lineHeight times the font's pixel size apart; text() stays the plain text.
    QLabel* addMessage(const QString& text, const QFont& font, QRgb colour, qreal lineHeight);
    void addWidget(QWidget* widget, int stretch = 0);
    void addSpacing(int size);
    // A text button (light blue, 16, bold) in the button row; the row is centred, or spread
    // evenly when setButtonsSpread(true).
    QPushButton* addButton(const QString& text, const QString& objectName,
                           std::function<void()> onPressed);
    void setButtonsSpread(bool spread);
    QVBoxLayout* contentLayout() const { return _content; }
    QLabel* title() const { return _title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _arrangeButtons();
    void _describe(const QString& message);

    DialogShape _shape;
    QLabel* _title = nullptr;
    QVBoxLayout* _content;
    QBoxLayout* _buttons;
    QList<QPushButton*> _buttonList;
    bool _spread = false;
};
