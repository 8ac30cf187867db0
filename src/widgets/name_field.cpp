#include "widgets/name_field.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>

NameField::NameField(QWidget* parent) : QLineEdit(parent) {}

NameField::NameField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

void NameField::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    _tapping = true;
    setFocus(Qt::MouseFocusReason);
    QGuiApplication::inputMethod()->show();
    selectAll();
    event->accept();
}

void NameField::mouseMoveEvent(QMouseEvent* event) {
    if (_tapping) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void NameField::mouseReleaseEvent(QMouseEvent* event) {
    if (_tapping && event->button() == Qt::LeftButton) {
        _tapping = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NameField::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void NameField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    setCursorPosition(0);
}

#include "moc_name_field.cpp"
