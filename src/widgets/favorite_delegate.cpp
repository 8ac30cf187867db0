/*
 * Paints each row of a list as a name and a bin, and turns left clicks on a row into signals.
 * binRect() is the one source of the bin's place: the drawing, the hover circle and the hit test
 * take it from the row's rectangle and _growth, so what is seen and what answers stay in step. A
 * click spans two calls of editorEvent(), press and release, which share _pressed and
 * _pressedOnBin; the signal goes out on the release.
 */
#include "widgets/favorite_delegate.h"

#include "widgets/theme.h"
#include "widgets/widget_growth.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

namespace {

constexpr int kInsetLeft = 16;
constexpr int kInsetRight = 4;
constexpr int kBinSize = 48;
constexpr int kBinIconSize = 24;
constexpr int kGap = 8;
constexpr int kNameSize = 16;

using widget_growth::grown;

// The style option tells only whether the row is hovered, so hovering over a part of it is found
// from the cursor itself, mapped into the viewport, whose coordinates the row rectangles use.
bool underPointer(const QStyleOptionViewItem& option, const QRect& area) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (view == nullptr || !view->viewport()->underMouse()) {
        return false;
    }
    return area.contains(view->viewport()->mapFromGlobal(QCursor::pos()));
}

} // namespace

FavoriteDelegate::FavoriteDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect FavoriteDelegate::binRect(const QRect& rowRect, qreal growth) {
    const int size = grown(kBinSize, growth);
    // QRect::right() is left + width - 1, hence the + 1. With ungrown sizes, a row 300 wide from x
    // = 0 has right() = 299, so the bin starts at 299 - 4 - 48 + 1 = 248 and covers 248 to 295,
    // with 4 pixels free after it.
    return {rowRect.right() - grown(kInsetRight, growth) - size + 1,
            rowRect.top() + (rowRect.height() - size) / 2, size, size};
}

int FavoriteDelegate::rowHeight() const {
    return grown(kRowHeight, _growth);
}

QSize FavoriteDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {grown(kInsetLeft + kBinSize + kInsetRight, _growth), rowHeight()};
}

void FavoriteDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    painter->save();
    const QRect row = option.rect;
    const QRect bin = binRect(row, _growth);
    const bool hovered = (option.state & QStyle::State_MouseOver) != 0;
    const bool focused = (option.state & QStyle::State_HasFocus) != 0;
    if (hovered || focused) {
        painter->fillRect(row, QColor(255, 255, 255, 20));
    }
    if (underPointer(option, bin)) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 20));
        painter->drawEllipse(bin);
    }

    // The name in its own direction, but always from the row's left edge.
    const QString name = index.data(Qt::DisplayRole).toString();
    const QFont font = theme::textFont(grown(kNameSize, _growth));
    painter->setFont(font);
    painter->setPen(Qt::white);
    const int insetLeft = grown(kInsetLeft, _growth);
    const QRect nameRect(row.left() + insetLeft, row.top(),
                         bin.left() - grown(kGap, _growth) - row.left() - insetLeft, row.height());
    // In a very narrow row the name's width comes out negative; qMax turns that into no room.
    const QString shown =
        QFontMetrics(font).elidedText(name, Qt::ElideRight, qMax(0, nameRect.width()));
    // Without AlignAbsolute, AlignLeft would mean the leading edge and move a right-to-left name
    // to the right.
    QTextOption text(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    text.setTextDirection(name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    text.setWrapMode(QTextOption::NoWrap);
    painter->drawText(nameRect, shown, text);

    painter->setFont(theme::iconFont(grown(kBinIconSize, _growth)));
    painter->setPen(QColor::fromRgba(theme::kRedAccent));
    painter->drawText(bin, Qt::AlignCenter, theme::iconText(theme::kIconDelete));
    painter->restore();
}

bool FavoriteDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    const bool onBin = binRect(option.rect, _growth).contains(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress) {
        // A persistent index follows its row if the model changes before the release, and becomes
        // invalid if the row is removed, so the release then matches nothing.
        _pressed = index;
        _pressedOnBin = onBin;
        return false; // the view still makes the row current
    }
    // A tap is a press and a release on the same part of the same row.
    const bool tap = _pressed == index && _pressedOnBin == onBin;
    // Forgotten on each left release, tap or not, and before the signals go out, so a slot that
    // changes the model finds no press pending.
    _pressed = QPersistentModelIndex();
    if (!tap) {
        return false;
    }
    if (onBin) {
        emit deleteRequested(index);
    } else {
        emit chosen(index);
    }
    return true;
}
