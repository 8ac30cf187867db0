#pragma once

#include <QStyledItemDelegate>

// Draws one favourite of the "Load Favorite" list: its name, cut short with "…" when the
// row is too narrow, and at the row's end a red bin. A tap on the bin asks for the row's
// deletion; a tap anywhere else chooses the favourite.
class FavoriteDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;

    explicit FavoriteDelegate(QObject* parent = nullptr);

    // Where the bin of a row drawn in rowRect lies.
    static QRect binRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void chosen(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QPersistentModelIndex _pressed; // the row a press began on
    bool _pressedOnBin = false;
};
