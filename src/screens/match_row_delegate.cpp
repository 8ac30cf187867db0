/*
 * Paints a history row from its model roles and turns a press and a release on it into an open or
 * a delete request. The geometry is worked out afresh from the row's rectangle at every call:
 * binRect serves both paint, which measures its three columns back from the bin, and editorEvent,
 * which tests the mouse against it, so the drawn bin and the tapped bin stay the same place. The
 * only state kept between events is where the last left press landed, which the release is
 * compared with.
 */
#include "screens/match_row_delegate.h"

#include "screens/history_screen.h"
#include "screens/page_chrome.h"
#include "storage/match_log.h"
#include "widgets/theme.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

namespace {

constexpr int kMargin = 16;
constexpr int kBinSize = 44;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Between the two names; the same text the history's rows give a screen reader.
QString separator() {
    return QCoreApplication::translate("HistoryScreen", " vs ");
}

// A column narrower than its gaps gives a negative width, which counts as zero here.
QString elided(const QFontMetrics& metrics, const QString& text, int width) {
    return metrics.elidedText(text, Qt::ElideRight, qMax(0, width));
}

// One line of text in rect, left to right or right to left as the text itself runs, but
// always from the rect's aligned edge.
void drawLine(QPainter* painter, const QRect& rect, const QString& text, const QFont& font,
              QRgb colour, Qt::Alignment align) {
    painter->setFont(font);
    painter->setPen(QColor::fromRgba(colour));
    // AlignAbsolute stops Qt from swapping left and right for text that runs right to left, so a
    // right-to-left name still starts at its column's left edge.
    QTextOption option(align | Qt::AlignAbsolute | Qt::AlignVCenter);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // Text a pixel wider than its rectangle would otherwise break at a space and lose its place on
    // the line.
    option.setWrapMode(QTextOption::NoWrap);
    painter->drawText(rect, text, option);
}

void drawElided(QPainter* painter, const QRect& rect, const QString& text, const QFont& font,
                QRgb colour, Qt::Alignment align) {
    drawLine(painter, rect, elided(QFontMetrics(font), text, rect.width()), font, colour, align);
}

} // namespace

// For a row 800 wide and 76 high at the origin, right() is 799, so the bin covers x 747 to 790 and
// y 15 to 58.
QRect MatchRowDelegate::binRect(const QRect& rowRect) {
    return {rowRect.right() - kMargin - kBinSize + 8, rowRect.center().y() - kBinSize / 2, kBinSize,
            kBinSize};
}

std::pair<QString, QString> MatchRowDelegate::fittedNames(const QString& first,
                                                          const QString& second, const QFont& font,
                                                          int width) {
    const QFontMetrics metrics(font);
    const int room = width - metrics.horizontalAdvance(separator());
    const int firstWidth = metrics.horizontalAdvance(first);
    const int secondWidth = metrics.horizontalAdvance(second);
    if (firstWidth + secondWidth <= room) {
        return {first, second};
    }
    // With a room of 200, widths of 60 and 300 keep the first name whole and give the second 140;
    // widths of 150 and 300 get 100 each. An odd room gives its spare pixel to the second name.
    const int half = room / 2;
    if (firstWidth <= half) {
        return {first, elided(metrics, second, room - firstWidth)};
    }
    if (secondWidth <= half) {
        return {elided(metrics, first, room - secondWidth), second};
    }
    return {elided(metrics, first, half), elided(metrics, second, room - half)};
}

QSize MatchRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight};
}

void MatchRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect row = option.rect;
    painter->save();
    page_chrome::paintRowGround(painter, row, option.state & QStyle::State_MouseOver);

    const QRect bin = binRect(row);
    // The bin's place is set aside even on a row without one, so that the columns line up down the
    // list.
    const int content = bin.left() - row.left() - 2 * kMargin;
    const int left = row.left() + kMargin;
    const int dateWidth = content * 30 / 100;
    const int namesWidth = content * 45 / 100;
    // The result takes what the rounded percentages leave: a content of 715 splits into 214, 321
    // and 180, which add up to 715 again.
    const int resultWidth = content - dateWidth - namesWidth;
    const int top = row.top() + 12;
    const int second = row.top() + 42;
    const QFont bold = theme::textFont(16, true);
    const QFont small = theme::textFont(14);
    const auto text = [&index](int role) { return index.data(role).toString(); };

    drawElided(painter, {left, top, dateWidth - 8, 24}, text(MatchListModel::DateRole), bold,
               kWhite, Qt::AlignLeft);
    drawElided(painter, {left, second, dateWidth - 8, 22}, text(MatchListModel::GameRole), small,
               theme::kDimWhite, Qt::AlignLeft);

    const int names = left + dateWidth;
    const auto [first, other] = fittedNames(
        text(MatchListModel::Player1Role), text(MatchListModel::Player2Role), bold, namesWidth - 8);
    const QFontMetrics metrics(bold);
    int x = names;
    for (const QString& part : {first, separator(), other}) {
        // The parts are placed by their advances in the same bold font that fittedNames measured
        // with, so the three together stay within the width it was given.
        const int width = metrics.horizontalAdvance(part);
        drawLine(painter, {x, top, width, 24}, part, bold, kWhite, Qt::AlignLeft);
        x += width;
    }
    drawElided(painter, {names, second, namesWidth - 8, 22}, text(MatchListModel::AveragesRole),
               small, theme::kDimWhite, Qt::AlignLeft);

    const int result = names + namesWidth;
    const bool finished =
        index.data(MatchListModel::StatusRole).toInt() == int(MatchLog::Status::finished);
    drawElided(painter, {result, top, resultWidth, 24}, text(MatchListModel::ResultRole),
               finished ? bold : theme::textFont(16, false, true),
               finished ? theme::kAccent : theme::kDimWhite, Qt::AlignRight);
    drawElided(painter, {result, second, resultWidth, 22}, text(MatchListModel::WinnerRole), small,
               theme::kGreenAccent, Qt::AlignRight);

    if (index.data(MatchListModel::DeletableRole).toBool()) {
        painter->setFont(theme::iconFont(24));
        painter->setPen(QColor::fromRgba(theme::kBlueGrey300));
        painter->drawText(bin, Qt::AlignCenter, theme::iconText(theme::kIconDelete));
    }
    painter->restore();
}

bool MatchRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    // The match in play has no bin: its place is part of the row like any other.
    const bool onBin = index.data(MatchListModel::DeletableRole).toBool() &&
                       binRect(option.rect).contains(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress) {
        // A persistent index follows its row when others are added or removed before the release,
        // and turns invalid if the row itself goes, so the release then matches nothing.
        _pressed = index;
        _pressedOnBin = onBin;
        return false;
    }
    // A tap is a press and a release on the same part of the same row.
    const bool tap = _pressed == index && _pressedOnBin == onBin;
    // Cleared before either signal goes out, as its receiver may change the model. The second
    // release of a double click finds no press here and so asks for nothing more.
    _pressed = QPersistentModelIndex();
    if (!tap) {
        return false;
    }
    if (onBin) {
        emit deleteRequested(index);
    } else {
        emit openRequested(index);
    }
    return true;
}
