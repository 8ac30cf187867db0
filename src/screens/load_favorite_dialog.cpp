#include "screens/load_favorite_dialog.h"

#include "models/preset_list_model.h"
#include "widgets/favorite_delegate.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

namespace {

// More than any dialog is given: the list asks for the whole width its dialog may take.
constexpr int kListWidthHint = 10000;

// The list as tall as its rows, so that a short list gives a short dialog; a long one is
// held to the window by the dialog and scrolls.
class FavoriteListView : public QListView {
public:
    using QListView::QListView;

    QSize sizeHint() const override {
        const qint64 rows = model() != nullptr ? model()->rowCount() : 0;
        return {kListWidthHint, static_cast<int>(qMin<qint64>(rows * rowHeight(), 1 << 24))};
    }
    QSize minimumSizeHint() const override {
        const bool empty = model() == nullptr || model()->rowCount() == 0;
        return {0, empty ? 0 : rowHeight()};
    }

private:
    int rowHeight() const {
        const auto* delegate = qobject_cast<const FavoriteDelegate*>(itemDelegate());
        return delegate != nullptr ? delegate->rowHeight() : FavoriteDelegate::kRowHeight;
    }
};

} // namespace

LoadFavoriteDialog::LoadFavoriteDialog(PresetListModel* model, QWidget* parent)
    : DialogPanel(getDialogShape(), parent), _list(new FavoriteListView()),
      _delegate(new FavoriteDelegate(_list)) {
    setObjectName(QStringLiteral("load_favorite_dialog"));
    setTitle(tr("Load Favorite"));

    _list->setObjectName(QStringLiteral("favorite_list"));
    _list->setAccessibleName(tr("Favorites"));
    _list->setModel(model);
    _list->setItemDelegate(_delegate);
    // Every row is as tall as the next: the view places them without measuring each one.
    _list->setUniformItemSizes(true);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setFocusPolicy(Qt::TabFocus);
    _list->setMouseTracking(true);
    _list->viewport()->setAttribute(Qt::WA_Hover);
    _list->setCursor(Qt::PointingHandCursor);
    _list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Transparent, so that the dialog's panel shows through.
    _list->setAutoFillBackground(false);
    _list->viewport()->setAutoFillBackground(false);
    theme::styleScrollBar(_list->verticalScrollBar());
    _list->installEventFilter(this);
    addWidget(_list, 1);

    _cancel = addButton(tr("Cancel"), QStringLiteral("load_favorite_cancel_button"), Rejected);

    connect(_delegate, &FavoriteDelegate::chosen, this,
            [this](const QModelIndex& index) { emit favoriteChosen(index.row()); });
    connect(_delegate, &FavoriteDelegate::deleteRequested, this,
            [model](const QModelIndex& index) { model->removeRow(index.row()); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this, model](const QModelIndex&, int first) {
                _list->updateGeometry();
                // The row that moved into the deleted one's place becomes the current one.
                if (model->rowCount() > 0) {
                    _list->setCurrentIndex(model->index(qMin(first, model->rowCount() - 1), 0));
                }
                // Keyboard use goes on at "Cancel" once nothing is left to choose.
                if (model->rowCount() == 0 && _list->hasFocus()) {
                    _cancel->setFocus(Qt::OtherFocusReason);
                }
            });
}

void LoadFavoriteDialog::setGrowth(qreal growth) {
    if (growth == this->growth()) {
        return;
    }
    DialogPanel::setGrowth(growth);
    _delegate->setGrowth(growth);
    _list->doItemsLayout(); // the rows' heights are the delegate's
    _list->updateGeometry();
}

bool LoadFavoriteDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = _list->currentIndex();
        if (current.isValid() && key->modifiers() == Qt::NoModifier) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                emit favoriteChosen(current.row());
                return true;
            }
            if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
                _list->model()->removeRow(current.row());
                return true;
            }
        }
    }
    return DialogPanel::eventFilter(watched, event);
}
