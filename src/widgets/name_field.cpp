/*
 * A line edit that selects its whole text on a left press and shows a shortened text while it
 * lacks the focus. The press sets _tapping, and while it is set moves and the left release are
 * swallowed, so the base class cannot undo the selection. Painting is left to the base class
 * unless shownText() differs from text().
 */
#include "widgets/name_field.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace {

// The space a line edit keeps on each side of its text inside its contents.
constexpr int kInnerMargin = 2;

} // namespace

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
    // Comes after setFocus(), so that nothing done on gaining the focus changes the selection.
    selectAll();
    event->accept();
}

void NameField::mouseMoveEvent(QMouseEvent* event) {
    if (_tapping) {
        event->accept();
        // The base class would start selecting by drag here, and a slight slip of the finger would
        // lose the full selection.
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
    // A double click arrives in place of the second press, and the base class would select a
    // single word; here it counts as another tap.
    mousePressEvent(event);
}

void NameField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Drops the selection and brings the start of the name back into view.
    setCursorPosition(0);
}

QRect NameField::textArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // Contents 200 wide without text margins leave 196 for the text. shownText() measures against
    // this area and paintEvent() draws in it, so both must use the same one.
    return contents.marginsRemoved(textMargins()).adjusted(kInnerMargin, 0, -kInnerMargin, 0);
}

QString NameField::shownText() const {
    const QString& name = text();
    // Text being edited stays whole. In another echo mode the unchanged text sends the painting to
    // the base class, which honours the mode, where drawing it here would reveal it.
    if (hasFocus() || echoMode() != QLineEdit::Normal) {
        return name;
    }
    const int room = textArea().width();
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(name) <= room) {
        return name;
    }
    return metrics.elidedText(name, Qt::ElideRight, room);
}

void NameField::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The line edit would draw the name scrolled to its start and cut at the far edge; the
    // panel is drawn as it draws it, the text shortened.
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    // The direction comes from the whole name. visualAlignment() then turns a leading alignment
    // into a real left or right for it.
    const Qt::LayoutDirection direction =
        text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    painter.setLayoutDirection(direction);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textArea(),
                     int(QStyle::visualAlignment(direction, alignment())) | Qt::TextSingleLine,
                     shown);
}

#include "moc_name_field.cpp"
