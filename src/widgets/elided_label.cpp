/*
 * Keeps the whole name in _fullText and derives the visible text from it at each resize, so a
 * label that grows wider regains what was cut.
 */
#include "widgets/elided_label.h"

#include "widgets/name_text.h"

ElidedLabel::ElidedLabel(const QString& fullText, QWidget* parent)
    : QLabel(parent), _fullText(fullText) {
    setTextFormat(Qt::PlainText);
    setText(fullText);
    // Ignored lets a layout make the label narrower than its text; the zero width in
    // minimumSizeHint() serves the same end.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& fullText) {
    if (_fullText != fullText) {
        _fullText = fullText;
        setText(fullText);
        if (width() > 0) {
            _elide();
        }
    }
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    _elide();
}

void ElidedLabel::_elide() {
    setText(name_text::fitted(_fullText, font(), contentsRect().width()));
}

#include "moc_elided_label.cpp"
