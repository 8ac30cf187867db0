#include "widgets/turn_list.h"

#include "widgets/theme.h"

#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr qreal kTextSize = 18;
constexpr qreal kPaddingX = 8;
constexpr qreal kPaddingY = 2;
constexpr qreal kColumnGap = 12;
constexpr QRgb kWhite = 0xFFFFFFFF;
// Opaque, whichever player is to throw: the card's change of colour at each turn leaves the
// list alone, and a new line scrolls the others up by copying them.
constexpr QRgb kChalkboard = 0xFF1D262A;
constexpr QRgb kChalkLine = 0x40FFFFFF;

// The columns of a line at a scale, from its left edge.
struct Columns {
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

    int width() const { return 2 * padding + symbolWidth + scoredWidth + 2 * gap + leftWidth; }
};

// Paints a line: the robot symbol of a computer turn, the total, a chalk stroke, the score
// left. A bust's total is struck through in red; a finish's 0 is in the checkout yellow.
// Each line is drawn once into a picture on the board's colour and copied from then on: a
// new line makes the list repaint all its shown lines, and text costs most of that.
class TurnLineDelegate : public QStyledItemDelegate {
public:
    explicit TurnLineDelegate(const TurnList* list) : QStyledItemDelegate(nullptr), _list(list) {}

    void setColumns(const Columns& columns) {
        _columns = columns;
        _pictures.clear();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {_columns.width(), _columns.lineHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect line = option.rect;
        painter->drawPixmap(line.topLeft(), picture(index, painter->device()->devicePixelRatioF()));
        if (option.state & QStyle::State_HasFocus && _list->hasFocus()) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(QColor::fromRgba(theme::kAccent), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(line).adjusted(1, 1, -1, -1), 4, 4);
            painter->restore();
        }
    }

private:
    // Enough for the lines of any real leg; past it the pictures are drawn afresh.
    static constexpr qsizetype kMostPictures = 512;

    const QPixmap& picture(const QModelIndex& index, qreal ratio) const {
        const TurnListModel::Line& turn = _list->turns().lines().at(index.row());
        if (ratio != _ratio) {
            _ratio = ratio;
            _pictures.clear();
        }
        const quint64 key = (quint64(turn.left) << 16) | (quint64(turn.total) << 2) |
                            (turn.bust ? 2u : 0u) | (turn.byComputer ? 1u : 0u);
        auto found = _pictures.constFind(key);
        if (found != _pictures.cend()) {
            return *found;
        }
        if (_pictures.size() >= kMostPictures) {
            _pictures.clear();
        }
        const QSize size(_columns.width(), _columns.lineHeight);
        QPixmap picture(size * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(QColor::fromRgba(kChalkboard));
        QPainter painter(&picture);
        draw(&painter, QRect(QPoint(0, 0), size), turn);
        return *_pictures.insert(key, picture);
    }

    void draw(QPainter* painter, const QRect& line, const TurnListModel::Line& turn) const {
        const Columns& c = _columns;
        int x = line.left() + c.padding;
        if (turn.byComputer) {
            painter->setFont(c.symbol);
            painter->setPen(QColor::fromRgba(theme::kGreenAccent));
            painter->drawText(QRect(x, line.top(), c.symbolWidth, line.height()), Qt::AlignCenter,
                              theme::iconText(theme::kIconRobot));
        }
        x += c.symbolWidth;
        painter->setFont(c.text);
        const QRect scored(x, line.top(), c.scoredWidth, line.height());
        painter->setPen(QColor::fromRgba(turn.bust ? theme::kRed400 : kWhite));
        const QString total = QString::number(turn.total);
        painter->drawText(scored, Qt::AlignRight | Qt::AlignVCenter, total);
        if (turn.bust) {
            const int width = painter->fontMetrics().horizontalAdvance(total);
            const int y = line.center().y() + 1;
            painter->setPen(QPen(QColor::fromRgba(theme::kRed400), qMax(2, c.gap / 6)));
            painter->drawLine(scored.right() - width - 2, y, scored.right() + 2, y);
        }
        x += c.scoredWidth + c.gap;
        painter->setPen(QColor::fromRgba(kChalkLine));
        painter->drawLine(x, line.top(), x, line.bottom());
        x += c.gap;
        painter->setPen(QColor::fromRgba(turn.left == 0 && !turn.bust ? theme::kCheckoutYellow
                                         : turn.bust                  ? theme::kDimWhite
                                                                      : kWhite));
        painter->drawText(QRect(x, line.top(), c.leftWidth, line.height()),
                          Qt::AlignRight | Qt::AlignVCenter, QString::number(turn.left));
    }

    const TurnList* _list;
    Columns _columns{1.0};
    mutable QHash<quint64, QPixmap> _pictures;
    mutable qreal _ratio = 0;
};

bool picksLine(const QKeyEvent* event) {
    const int key = event->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TurnList::TurnList(int playerIndex, QWidget* parent)
    : QListView(parent), _playerIndex(playerIndex) {
    setObjectName(playerIndex == 0 ? QStringLiteral("turn_list_1") : QStringLiteral("turn_list_2"));
    setAccessibleName(QStringLiteral("Turns"));
    setModel(&_model);
    auto* delegate = new TurnLineDelegate(this);
    delegate->setParent(this);
    setItemDelegate(delegate);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // By whole lines, so that the newest line at the bottom leaves no line cut at the top.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameShape(QFrame::NoFrame);
    // A tap picks a line without taking the keys from the keypad; Tab reaches the list.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    QPalette board = palette();
    board.setColor(QPalette::Base, QColor::fromRgba(kChalkboard));
    setPalette(board);
    setAttribute(Qt::WA_OpaquePaintEvent);
    theme::styleScrollBar(verticalScrollBar());
    connect(this, &QAbstractItemView::clicked, this, &TurnList::_choose);
    setScale(1.0);
}

void TurnList::setScale(qreal scale) {
    if (_scale == scale) {
        return;
    }
    _scale = scale;
    const Columns columns(scale);
    static_cast<TurnLineDelegate*>(itemDelegate())->setColumns(columns);
    // The lines' font, for whoever measures the list.
    setFont(columns.text);
    setFixedWidth(columns.width() + verticalScrollBar()->sizeHint().width());
    verticalScrollBar()->setSingleStep(columns.lineHeight);
    scheduleDelayedItemsLayout();
}

int TurnList::lineHeight() const {
    return itemDelegate()->sizeHint(QStyleOptionViewItem(), QModelIndex()).height();
}

void TurnList::setLeg(const QList<TurnRecord>& matchTurns, qint64 startingScore, qint64 leg) {
    // A folded list lays out no lines; it turns to the newest when shown.
    if (_model.setLeg(matchTurns, startingScore, leg) && isVisible()) {
        scrollToBottom();
    }
}

void TurnList::_choose(const QModelIndex& index) {
    if (index.isValid()) {
        emit turnChosen(_playerIndex, index.data(TurnListModel::TurnIndexRole).toInt());
    }
}

bool TurnList::event(QEvent* event) {
    // Enter on a line picks it, before the window's shortcut that enters a score.
    if (event->type() == QEvent::ShortcutOverride && currentIndex().isValid() &&
        picksLine(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QListView::event(event);
}

void TurnList::keyPressEvent(QKeyEvent* event) {
    if (picksLine(event)) {
        event->accept();
        _choose(currentIndex());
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
    QListView::keyPressEvent(event);
}

void TurnList::focusInEvent(QFocusEvent* event) {
    // Reached from the keyboard, the list starts at its newest line.
    if (!currentIndex().isValid() && _model.rowCount() > 0) {
        setCurrentIndex(_model.index(_model.rowCount() - 1));
    }
    QListView::focusInEvent(event);
}

void TurnList::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    scrollToBottom();
}

void TurnList::resizeEvent(QResizeEvent* event) {
    // Where the newest line was shown, it stays shown, whole.
    const QScrollBar* bar = verticalScrollBar();
    const bool atNewest = bar->value() == bar->maximum();
    QListView::resizeEvent(event);
    if (atNewest) {
        scrollToBottom();
    }
}

#include "moc_turn_list.cpp"
