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

    // Where the bin of a row drawn in rowRect lies, with the row grown by growth.
    static QRect binRect(const QRect& rowRect, qreal growth = 1.0);

    // How much larger than 1280 x 800 the window is (at least 1): rows, texts and the bin
    // grow by it.
    void setGrowth(qreal growth) { _growth = growth; }
    qreal growth() const { return _growth; }
    int rowHeight() const;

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
    qreal _growth = 1.0;
};
