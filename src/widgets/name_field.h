#pragma once

#include <QLineEdit>

// A name typed by a player. A tap focuses it and selects the whole name, so that typing
// replaces it; the tap never places the cursor and a drag does not narrow the selection.
// Whenever it is not being edited, a name too long for it shows its beginning.
class NameField : public QLineEdit {
    Q_OBJECT
public:
    explicit NameField(QWidget* parent = nullptr);
    explicit NameField(const QString& text, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool _tapping = false;
};
