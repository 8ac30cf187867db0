#pragma once

#include <QLineEdit>

// A name typed by a player. A tap focuses it and selects the whole name, so that typing
// replaces it; the tap never places the cursor and a drag does not narrow the selection.
// Whenever it is not being edited, a name too long for it shows its beginning, ending in
// "…" rather than cut at the field's edge.
class NameField : public QLineEdit {
    Q_OBJECT
public:
    explicit NameField(QWidget* parent = nullptr);
    explicit NameField(const QString& text, QWidget* parent = nullptr);

    // What the field shows: the whole name while it is edited or when it fits, else as much
    // of it as fits followed by "…".
    QString shownText() const;
    // The room the text is drawn in.
    QRect textArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool _tapping = false;
};
