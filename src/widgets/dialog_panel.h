#pragma once

#include <QFrame>
#include <QList>
#include <QRgb>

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
//
// A panel finishes once, with a result: done() emits finished(result), on which the page
// stack closes the overlay holding it, and then accepted() or rejected() for those two
// results. Whoever opened the dialog acts on accepted(), rejected() or a signal of its own
// after the overlay has been closed.
class DialogPanel : public QFrame {
    Q_OBJECT
public:
    enum Result { Rejected = 0, Accepted = 1 };

    explicit DialogPanel(DialogShape shape = getDialogShape(), QWidget* parent = nullptr);

    // White, 22, bold, centred, unless a font and colour are given.
    QLabel* setTitle(const QString& text);
    QLabel* setTitle(const QString& text, const QFont& font, QRgb colour);
    // White, 16, centred; "\n" breaks lines.
    QLabel* addMessage(const QString& text);
    QLabel* addMessage(const QString& text, const QFont& font, QRgb colour);
    // Lines lineHeight times the font's pixel size apart; text() stays the plain text.
    QLabel* addMessage(const QString& text, const QFont& font, QRgb colour, qreal lineHeight);
    // Keeps a short message on one line: a wrapping label otherwise settles for the panel's
    // narrowest width. Long texts still wrap beyond a width of 460.
    static QLabel* keepOnOneLine(QLabel* label);
    void addWidget(QWidget* widget, int stretch = 0);
    void addSpacing(int size);
    // A text button (light blue, 16, bold) in the button row; the row is centred, or spread
    // evenly when setButtonsSpread(true). The first form does nothing by itself (connect to
    // its clicked()); the second finishes the panel with result when pressed.
    QPushButton* addButton(const QString& text, const QString& objectName);
    QPushButton* addButton(const QString& text, const QString& objectName, int result);
    void setButtonsSpread(bool spread);
    QVBoxLayout* contentLayout() const { return _content; }
    QLabel* title() const { return _title; }

    // Finishes the panel with result; a panel that has finished does not finish again.
    void done(int result);
    void accept() { done(Accepted); }
    void reject() { done(Rejected); }
    bool isFinished() const { return _finished; }
    int result() const { return _result; }

    // How much larger than 1280 x 800 the window is (at least 1): the panel and all it
    // holds grow to that many times the size they were built at. A dialog that paints at
    // sizes of its own grows those too.
    virtual void setGrowth(qreal growth);
    qreal growth() const { return _growth; }

signals:
    void finished(int result);
    void accepted();
    void rejected();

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
    bool _finished = false;
    int _result = Rejected;
    qreal _growth = 1.0;
};
