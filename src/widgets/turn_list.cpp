/*
 * Shows one player's turns as a scrolling column of fixed-height lines, with mouse, keyboard and
 * screen-reader access. setLeg hands the match to the model, and when the lines changed it scrolls
 * to the newest and repaints as little as it can. Painting copies cached pictures of lines and
 * lays the mark and the keyboard frame over them. The first shown line, _top, is the scroll
 * position that painting, hit testing and the accessible lines work from; _setTop pushes it to the
 * scroll bar, and scrollContentsBy takes it back when the bar is moved. A pick by tap or Enter
 * ends in _choose, which emits turnChosen.
 */
#include "widgets/turn_list.h"

#include "widgets/theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace {

constexpr qreal kTextSize = 18;
constexpr qreal kPaddingX = 8;
constexpr qreal kPaddingY = 2;
constexpr qreal kColumnGap = 12;
constexpr QRgb kWhite = 0xFFFFFFFF;
// Opaque, whichever player is to throw: the card's change of colour at each turn leaves the
// list alone, and a new line moves the others up by copying them.
constexpr QRgb kChalkboard = 0xFF1D262A;
constexpr QRgb kChalkLine = 0x40FFFFFF;
constexpr QRgb kMarkTint = 0x4081D4FA; // the accent, faint

using Line = TurnListModel::Line;

// The columns of a line at a scale, from its left edge.
struct Columns {
    // Members are initialised in the order they are declared, and the column widths and lineHeight
    // are measured with text, so text has to stay ahead of them.
    QFont text;
    QFont symbol;
    int padding;
    int symbolWidth;
    int scoredWidth;
    int gap;
    int leftWidth;
    int lineHeight;

    explicit Columns(qreal scale)
        : text(theme::textFont(kTextSize * scale, true)),
          symbol(theme::iconFont(kTextSize * scale)), padding(qRound(kPaddingX * scale)),
          symbolWidth(qCeil(kTextSize * scale)),
          scoredWidth(QFontMetrics(text).horizontalAdvance(QStringLiteral("180"))),
          gap(qRound(kColumnGap * scale)),
          leftWidth(QFontMetrics(text).horizontalAdvance(QStringLiteral("1001"))),
          lineHeight(QFontMetrics(text).height() + 2 * qRound(kPaddingY * scale)) {}

    // At scale 1 the padding is 8, the symbol column 18 and the gap 12, which makes 58 pixels plus
    // the measured widths of "180" and "1001".
    int width() const { return 2 * padding + symbolWidth + scoredWidth + 2 * gap + leftWidth; }
};

// The robot symbol of a computer turn, the total, a chalk stroke, the score left. A bust's
// total is struck through in red; a finish's 0 is in the checkout yellow.
void drawLine(QPainter* painter, const Columns& c, const QRect& line, const Line& turn) {
    int x = line.left() + c.padding;
    if (turn.byComputer) {
        painter->setFont(c.symbol);
        painter->setPen(QColor::fromRgba(theme::kGreenAccent));
        painter->drawText(QRect(x, line.top(), c.symbolWidth, line.height()), Qt::AlignCenter,
                          theme::iconText(theme::kIconRobot));
    }
    // The symbol's column is kept free on a line without a robot too, so the totals line up down
    // the list.
    x += c.symbolWidth;
    painter->setFont(c.text);
    const QRect scored(x, line.top(), c.scoredWidth, line.height());
    painter->setPen(QColor::fromRgba(turn.bust ? theme::kRed400 : kWhite));
    const QString total = QString::number(turn.total);
    painter->drawText(scored, Qt::AlignRight | Qt::AlignVCenter, total);
    if (turn.bust) {
        // The strike is as long as the total's own digits plus 2 pixels at either end, measured
        // back from the right edge because the total is right-aligned. Its thickness follows the
        // scale: a gap of 12 gives 2 pixels, a gap of 24 gives 4.
        const int width = painter->fontMetrics().horizontalAdvance(total);
        const int y = line.center().y() + 1;
        painter->setPen(QPen(QColor::fromRgba(theme::kRed400), qMax(2, c.gap / 6)));
        painter->drawLine(scored.right() - width - 2, y, scored.right() + 2, y);
    }
    x += c.scoredWidth + c.gap;
    // Setting the pen from a colour also returns it to one pixel, so the thick pen of a strike
    // does not carry over. The stroke runs the full height of the line and joins those above and
    // below into one rule.
    painter->setPen(QColor::fromRgba(kChalkLine));
    painter->drawLine(x, line.top(), x, line.bottom());
    x += c.gap;
    painter->setPen(QColor::fromRgba(turn.left == 0 && !turn.bust ? theme::kCheckoutYellow
                                     : turn.bust                  ? theme::kDimWhite
                                                                  : kWhite));
    painter->drawText(QRect(x, line.top(), c.leftWidth, line.height()),
                      Qt::AlignRight | Qt::AlignVCenter, QString::number(turn.left));
}

// Enter on the number pad arrives with KeypadModifier, which is masked out. With Shift, Ctrl or
// Alt held the key does not count as a pick.
bool picksLine(const QKeyEvent* event) {
    const int key = event->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// One line as a screen reader reads it.
class TurnLineAccessible : public QAccessibleInterface {
public:
    // Holds a position in the list, not a turn: after the leg changes, the same object describes
    // whatever turn now stands at that position. The guarded pointer turns null when the list is
    // destroyed, and isValid then fails, as it does for a position past the end.
    TurnLineAccessible(TurnList* list, int line) : _list(list), _line(line) {}

    bool isValid() const override { return _list && _line < _list->turns().lines().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _list ? _list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(_list.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid()
                   ? TurnListModel::sentence(_list->turns().lines().at(_line))
                   : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Computed for a line scrolled out of view as well, in which case the rectangle lies outside
    // the viewport and state() reports the line as offscreen.
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QWidget* viewport = _list->viewport();
        const QRect line = _list->lineRect(_line);
        return {viewport->mapToGlobal(line.topLeft()), line.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.focused = _list->hasFocus() && _list->currentLine() == _line;
        state.selectable = true;
        // Selected means the marked turn, which is independent of the keyboard's line reported as
        // focused above.
        state.selected = _list->turns().lines().at(_line).turnIndex == _list->markedTurn();
        state.invisible = !_list->isVisible();
        state.offscreen = !_list->viewport()->rect().contains(_list->lineRect(_line));
        return state;
    }

private:
    QPointer<TurnList> _list;
    int _line;
};

// The list with one child per line; the lines' interfaces live as long as the list's.
class TurnListAccessible : public QAccessibleWidget {
public:
    explicit TurnListAccessible(TurnList* list) : QAccessibleWidget(list, QAccessible::List) {}
    // The lines were registered by child(), so they are removed from the registry here; deleting
    // an interface by its id also frees the object.
    ~TurnListAccessible() override {
        for (QAccessible::Id id : std::as_const(_lines)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return int(list()->turns().lines().size()); }
    // A line's interface is made the first time it is asked for and found again by its id later,
    // so a screen reader keeps meeting the same object for the same position. An id of 0 stands
    // for a line not yet asked for.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        if (_lines.size() <= index) {
            _lines.resize(index + 1, 0);
        }
        if (_lines.at(index) == 0) {
            _lines[index] =
                QAccessible::registerAccessibleInterface(new TurnLineAccessible(list(), index));
        }
        return QAccessible::accessibleInterface(_lines.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const qsizetype index =
            _lines.indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child)));
        // The ids are kept when the list gets shorter, so one found past the present end counts as
        // no child. An unknown child gives -1 from indexOf and passes through as -1.
        return index < childCount() ? int(index) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QWidget* viewport = list()->viewport();
        // lineAt gives -1 where no line is shown, and child() turns that into null.
        return child(list()->lineAt(viewport->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override {
        return list()->hasFocus() ? child(list()->currentLine()) : nullptr;
    }

private:
    TurnList* list() const { return static_cast<TurnList*>(widget()); }

    mutable QList<QAccessible::Id> _lines;
};

// Qt asks the installed factories class by class; null for other classes leaves them to the
// remaining factories.
QAccessibleInterface* turnListAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TurnList")) {
        if (auto* list = qobject_cast<TurnList*>(object)) {
            return new TurnListAccessible(list);
        }
    }
    return nullptr;
}

} // namespace

// Each line drawn once into a picture on the board's colour and copied from then on.
struct TurnList::Pictures {
    // Enough for the lines of any real leg; past it the pictures are drawn afresh.
    static constexpr qsizetype kMost = 512;

    // The cache key holds no scale, so whoever replaces the columns must clear the cache as well,
    // as setScale does.
    Columns columns{1.0};
    qreal ratio = 0;
    QHash<quint64, QPixmap> cache;

    // The reference points into the hash and holds until the next call, which may insert or clear;
    // paintEvent draws from it at once.
    const QPixmap& of(const Line& turn, qreal devicePixelRatio) {
        // A window moved to a screen of another pixel density needs its pictures drawn anew at
        // that density.
        if (devicePixelRatio != ratio) {
            ratio = devicePixelRatio;
            cache.clear();
        }
        // Packs everything drawLine looks at into one number: bit 0 for the computer, bit 1 for a
        // bust, the total from bit 2, the score left from bit 16. A player's 60 with 441 left
        // gives 441 * 65536 + 60 * 4 = 28901616. Turns that look alike share a picture, and
        // anything new that drawLine shows must go into the key.
        const quint64 key = (quint64(turn.left) << 16) | (quint64(turn.total) << 2) |
                            (turn.bust ? 2u : 0u) | (turn.byComputer ? 1u : 0u);
        auto found = cache.constFind(key);
        if (found != cache.cend()) {
            return *found;
        }
        if (cache.size() >= kMost) {
            cache.clear();
        }
        const QSize size(columns.width(), columns.lineHeight);
        QPixmap picture(size * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(QColor::fromRgba(kChalkboard));
        QPainter painter(&picture);
        drawLine(&painter, columns, QRect(QPoint(0, 0), size), turn);
        return *cache.insert(key, picture);
    }
};

TurnList::TurnList(int playerIndex, QWidget* parent)
    : QAbstractScrollArea(parent), _playerIndex(playerIndex),
      _pictures(std::make_unique<Pictures>()) {
    // A static local runs its initialiser once, so the factory is installed a single time however
    // many lists are made.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&turnListAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(playerIndex == 0 ? QStringLiteral("turn_list_1") : QStringLiteral("turn_list_2"));
    setAccessibleName(tr("Turns", "the list of a player's turns in the leg"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // A tap picks a line without taking the keys from the keypad; Tab reaches the list.
    setFocusPolicy(Qt::TabFocus);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    // Opaque painting means Qt erases nothing beforehand, so paintEvent has to fill the whole area
    // it is given.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_OpaquePaintEvent);
    theme::styleScrollBar(verticalScrollBar());
    // _scale starts at 0, so this call passes the equality test in setScale and sets the line
    // height, font and width.
    setScale(1.0);
}

TurnList::~TurnList() = default;

void TurnList::setScale(qreal scale) {
    if (_scale == scale) {
        return;
    }
    _scale = scale;
    _pictures->columns = Columns(scale);
    _pictures->cache.clear();
    _lineHeight = _pictures->columns.lineHeight;
    // The lines' font, for whoever measures the list.
    setFont(_pictures->columns.text);
    // Room for the scroll bar is kept whether or not it is shown, so the width does not jump when
    // the lines outgrow the height.
    setFixedWidth(_pictures->columns.width() + verticalScrollBar()->sizeHint().width());
    _setTop(_newestTop());
    viewport()->update();
}

QRect TurnList::lineRect(int line) const {
    return {0, (line - _top) * _lineHeight, viewport()->width(), _lineHeight};
}

int TurnList::lineAt(const QPoint& point) const {
    if (point.y() < 0 || !viewport()->rect().contains(point)) {
        return -1;
    }
    // A strip at the bottom too low for a whole line belongs to none. With lines of 25 in a
    // viewport of 210, eight are whole; y = 205 gives row 8 and so -1.
    const int row = point.y() / _lineHeight;
    const int line = _top + row;
    return row < _wholeLines() && line < _lineCount() ? line : -1;
}

int TurnList::_wholeLines() const {
    // At least 1, so that paging and scrolling still move when the viewport is lower than a line.
    return qMax(1, viewport()->height() / _lineHeight);
}

int TurnList::_newestTop() const {
    // With 11 lines and room for 8 this is 3; a list that fits starts at 0.
    return qMax(0, _lineCount() - _wholeLines());
}

void TurnList::_syncScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    // setRange may clamp the bar's old value before setValue runs. Without the flag,
    // scrollContentsBy would take that value for a user's scroll and overwrite _top.
    _syncing = true;
    bar->setRange(0, _newestTop());
    bar->setPageStep(_wholeLines());
    bar->setSingleStep(1);
    bar->setValue(_top);
    _syncing = false;
}

// Moves the lines without asking for a repaint; callers do that themselves, which lets setLeg copy
// pixels instead.
void TurnList::_setTop(int top) {
    _top = qBound(0, top, _newestTop());
    _syncScrollBar();
}

void TurnList::setMarkedTurn(int turnIndex) {
    if (turnIndex == _marked) {
        return;
    }
    _marked = turnIndex;
    // Marks come and go with a correction, not with every turn: the whole list is painted.
    viewport()->update();
    const QList<Line>& lines = _model.lines();
    for (int line = 0; line < lines.size(); ++line) {
        if (lines.at(line).turnIndex == turnIndex) {
            if (line < _top) {
                _setTop(line);
            } else if (line >= _top + _wholeLines()) {
                _setTop(qMax(0, line - _wholeLines() + 1));
            }
        }
    }
}

void TurnList::setLeg(const QList<TurnRecord>& matchTurns, qint64 startingScore, qint64 leg) {
    // The old lines are kept for the comparison below, and the keyboard's turn is looked up in
    // them, both before the model replaces them.
    const QList<Line> before = _model.lines();
    const int oldTop = _top;
    const int currentTurn = _current >= 0 ? before.at(_current).turnIndex : -1;
    if (!_model.setLeg(matchTurns, startingScore, leg)) {
        return;
    }
    const QList<Line>& after = _model.lines();

    // The keyboard's line follows its turn, or goes when its turn went.
    _current = -1;
    for (int line = 0; line < after.size() && currentTurn >= 0; ++line) {
        if (after.at(line).turnIndex == currentTurn) {
            _current = line;
        }
    }
    _setTop(_newestTop());
    if (!isVisible() || hasFocus()) {
        // A folded list paints nothing; a focused one shows its line's frame.
        viewport()->update();
        return;
    }

    // Line i of the lines shown now was line i + shift of those shown before: the same turn,
    // when the leg kept its turns and dropped its oldest or added newer ones.
    const int shift = before.isEmpty() || after.isEmpty()
                          ? 0
                          : after.first().turnIndex - before.first().turnIndex;
    const int rise = shift + _top - oldTop; // how many lines the shown ones move up
    const int whole = _wholeLines();
    // Nothing shown before is still in view, so there is nothing to copy.
    if (qAbs(rise) >= whole) {
        viewport()->update();
        return;
    }
    // With room for 6, going from 10 lines to 11 moves the top from 4 to 5: shift is 0, rise is 1,
    // and the pixels move up one line. The copied area ends at the last whole line, leaving the
    // strip below alone.
    if (rise != 0) {
        viewport()->scroll(0, -rise * _lineHeight,
                           QRect(0, 0, viewport()->width(), whole * _lineHeight));
    }
    // The copied lines that now show another turn, and the ones that came into view, which
    // scroll() has already asked for.
    for (int row = 0; row < whole; ++row) {
        // The row these pixels stood in before the copy; outside the whole lines, they were newly
        // exposed.
        const int from = row + rise;
        if (from < 0 || from >= whole) {
            continue;
        }
        const int line = _top + row;
        const int was = line + shift;
        const bool hadLine = was >= 0 && was < before.size();
        const bool hasLine = line < after.size();
        // Catches a corrected turn and also a line added or removed without scrolling. When 3
        // lines become 4 and all fit, row 3 had no line and now has one, so it alone is repainted.
        if (hadLine != hasLine || (hasLine && before.at(was) != after.at(line))) {
            viewport()->update(lineRect(line));
        }
    }
}

void TurnList::_setCurrent(int line) {
    // Also turns away the positions that the keys work out for an empty list, 0 or -1.
    if (line < 0 || line >= _lineCount()) {
        return;
    }
    if (line != _current) {
        // Both lines are repainted so that the frame leaves the old one and appears on the new.
        if (_current >= 0) {
            viewport()->update(lineRect(_current));
        }
        _current = line;
        viewport()->update(lineRect(line));
    }
    if (line < _top) {
        _setTop(line);
        viewport()->update();
    } else if (line >= _top + _wholeLines()) {
        _setTop(line - _wholeLines() + 1);
        viewport()->update();
    }
    // The list as a whole holds the focus in Qt, so a move between lines has to be announced to
    // screen readers as focus on a child.
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(line);
        QAccessible::updateAccessibility(&focus);
    }
}

void TurnList::_choose(int line) {
    // Enter may come while _current is -1, which this check lets pass without a signal.
    if (line >= 0 && line < _lineCount()) {
        emit turnChosen(_playerIndex, _model.lines().at(line).turnIndex);
    }
}

void TurnList::scrollContentsBy(int, int) {
    if (_syncing) {
        return;
    }
    // Moved by its scroll bar or the wheel: the lines still shown are copied.
    const int rise = verticalScrollBar()->value() - _top;
    _top = verticalScrollBar()->value();
    const int whole = _wholeLines();
    if (qAbs(rise) >= whole) {
        viewport()->update();
    } else {
        viewport()->scroll(0, -rise * _lineHeight,
                           QRect(0, 0, viewport()->width(), whole * _lineHeight));
    }
}

void TurnList::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, QColor::fromRgba(kChalkboard));
    const int first = _top + qMax(0, area.top() / _lineHeight);
    const int last =
        std::min({_lineCount() - 1, _top + area.bottom() / _lineHeight, _top + _wholeLines() - 1});
    const qreal ratio = viewport()->devicePixelRatioF();
    for (int line = first; line <= last; ++line) {
        const QRect rect = lineRect(line);
        painter.drawPixmap(rect.topLeft(), _pictures->of(_model.lines().at(line), ratio));
        // Mark and frame are painted over the copied picture, not into it, so the cached picture
        // serves a line in either state.
        if (_model.lines().at(line).turnIndex == _marked) {
            // The turn being put right: tinted, with a bar at its start.
            painter.fillRect(rect, QColor::fromRgba(kMarkTint));
            painter.fillRect(
                QRect(rect.topLeft(), QSize(qMax(2, qRound(4 * _scale)), rect.height())),
                QColor::fromRgba(theme::kAccent));
        }
        if (line == _current && hasFocus()) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor::fromRgba(theme::kAccent), 2));
            painter.setBrush(Qt::NoBrush);
            // Inset by 1, the 2-pixel pen stays inside the line's rectangle, so repainting that
            // rectangle removes the frame completely.
            painter.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 4, 4);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
}

void TurnList::mousePressEvent(QMouseEvent* event) {
    _pressed = event->button() == Qt::LeftButton ? lineAt(event->position().toPoint()) : -1;
    event->accept();
}

void TurnList::mouseReleaseEvent(QMouseEvent* event) {
    // The press is forgotten whatever happens next; sliding to another line before letting go
    // picks nothing.
    const int pressed = std::exchange(_pressed, -1);
    if (event->button() == Qt::LeftButton && pressed >= 0 &&
        lineAt(event->position().toPoint()) == pressed) {
        _choose(pressed);
    }
    event->accept();
}

bool TurnList::event(QEvent* event) {
    // Enter on a line picks it, before the window's shortcut that enters a score.
    if (event->type() == QEvent::ShortcutOverride && _current >= 0 &&
        picksLine(static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key to keyPressEvent instead of triggering
        // the shortcut. With no keyboard line, the shortcut keeps the key.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(tr("Turns", "the list of a player's turns in the leg"));
    }
    return QAbstractScrollArea::event(event);
}

void TurnList::keyPressEvent(QKeyEvent* event) {
    if (picksLine(event)) {
        event->accept();
        // The signal goes out before the focus moves, so directly connected slots run while the
        // list still has the keys.
        _choose(_current);
        // The total is keyed next: the keys go back to the page that holds the list.
        QWidget* page = parentWidget();
        while (page && page->focusPolicy() == Qt::NoFocus) {
            page = page->parentWidget();
        }
        if (page) {
            page->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int newest = _lineCount() - 1;
    switch (event->key()) {
    case Qt::Key_Up:
        _setCurrent(qMax(0, _current - 1));
        break;
    case Qt::Key_Down:
        _setCurrent(qMin(newest, _current + 1));
        break;
    case Qt::Key_PageUp:
        _setCurrent(qMax(0, _current - _wholeLines()));
        break;
    case Qt::Key_PageDown:
        _setCurrent(qMin(newest, _current + _wholeLines()));
        break;
    case Qt::Key_Home:
        _setCurrent(0);
        break;
    case Qt::Key_End:
        _setCurrent(newest);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TurnList::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Reached from the keyboard, the list starts at its newest line.
    _setCurrent(_current >= 0 ? _current : _lineCount() - 1);
    // Needed even when the line stays the same, since _setCurrent repaints nothing then and the
    // frame depends on the focus.
    viewport()->update();
}

void TurnList::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (_current >= 0) {
        viewport()->update(lineRect(_current));
    }
}

void TurnList::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Showing the list again returns it to the newest line, wherever it was scrolled before.
    _setTop(_newestTop());
}

void TurnList::resizeEvent(QResizeEvent* event) {
    // Where the newest line was shown, it stays shown, whole.
    const bool atNewest = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    QAbstractScrollArea::resizeEvent(event);
    _setTop(atNewest ? _newestTop() : _top);
}

#include "moc_turn_list.cpp"
