/*
 * Shows one line of text at the foot of a page and hides it again when a timer runs out. The
 * sentence is kept as three pieces, so that it can be rebuilt from the full name whenever the
 * page's size or the growth changes. Showing, resizing and growing all end in the same layout
 * step, which shortens the name as needed and then sets the geometry.
 */
#include "widgets/notice.h"

#include "widgets/name_text.h"
#include "widgets/theme.h"
#include "widgets/widget_growth.h"

#include <QTimer>

namespace {
constexpr int kMargin = 16;
} // namespace

Notice::Notice(QWidget* page) : QLabel(page) {
    setObjectName(QStringLiteral("notice"));
    setFont(theme::textFont(14));
    setTextFormat(Qt::PlainText); // favourite names are shown as typed
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStyleSheet(theme::noticeStyle());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    _timer = new QTimer(this);
    _timer->setSingleShot(true);
    connect(_timer, &QTimer::timeout, this, &QLabel::hide);
}

void Notice::showMessage(const QString& text, int durationMs) {
    showMessage(text, QString(), QString(), durationMs);
}

void Notice::showMessage(const QString& before, const QString& name, const QString& after,
                         int durationMs) {
    _before = before;
    _name = name;
    _after = after;
    place();
    show();
    raise();
    // Starting a running timer restarts it, so an earlier notice's remaining time cannot hide this
    // one early.
    _timer->start(durationMs);
}

void Notice::setGrowth(qreal growth) {
    if (growth == _growth) {
        return;
    }
    _growth = growth;
    widget_growth::grow(this, growth);
    // A hidden notice needs no layout now: showMessage() places it before it is shown.
    if (!isHidden()) {
        place();
    }
}

void Notice::place() {
    QWidget* page = parentWidget();
    if (page == nullptr) {
        return;
    }
    const int margin = widget_growth::grown(kMargin, _growth);
    const int maxWidth = qMax(0, page->width() - 2 * margin);
    // The name is set apart from the sentence, so that one written right to left keeps the
    // sentence in its order.
    setText(_name.isEmpty() ? _before + _after : _before + name_text::isolated(_name) + _after);
    // Only the name gives way, a little more each time, until the sentence fits.
    const QFontMetrics metrics(font());
    int nameWidth = metrics.horizontalAdvance(_name);
    while (!_name.isEmpty() && sizeHint().width() > maxWidth && nameWidth > 0) {
        // The excess is measured on the whole label, padding included, and taken off the name:
        // with 300 allowed, a hint of 340 and a name of 120, the next try gives it 80. The width
        // falls on each pass, so the loop ends at 0 at the latest.
        nameWidth = qMax(0, nameWidth - (sizeHint().width() - maxWidth));
        setText(_before + name_text::fitted(_name, font(), nameWidth) + _after);
    }
    const QSize hint = sizeHint();
    // Where the rest of the sentence is too wide even with the name at its shortest, the label
    // itself is held to the page's margins.
    const int noticeWidth = qMin(maxWidth, hint.width());
    setGeometry((page->width() - noticeWidth) / 2, page->height() - hint.height() - margin,
                noticeWidth, hint.height());
}

#include "moc_notice.cpp"
