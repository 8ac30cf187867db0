#pragma once

#include <QStyledItemDelegate>
#include <utility>

// Paints one match of the history list from the roles of MatchListModel: the date and format,
// the two names and their averages, the result and, for a match that may be deleted, a bin at
// the row's end. No widgets per row, so ten thousand rows cost the list nothing until they
// scroll into view. A tap on the bin asks for the match's deletion; a tap anywhere else on the
// row (the place of the bin included, on the match in play) opens it.
class MatchRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 76;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the bin of a row drawn in rowRect lies.
    static QRect binRect(const QRect& rowRect);
    // The two names as they are painted into width at font, around " vs ": each shortened on
    // its own, a short name kept whole and a long one given the rest, two long ones half each,
    // so that neither name ever hides the other.
    static std::pair<QString, QString> fittedNames(const QString& first, const QString& second,
                                                   const QFont& font, int width);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

signals:
    void openRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QPersistentModelIndex _pressed; // the row a press began on
    bool _pressedOnBin = false;
};
