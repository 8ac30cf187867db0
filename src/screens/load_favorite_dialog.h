#pragma once

#include "widgets/dialog_panel.h"

class FavoriteDelegate;
class PresetListModel;
class QListView;
class QPushButton;

// "Load Favorite": the favourites of a working copy, oldest first, each with a red bin, and
// "Cancel". A bin (or the Delete key on the current row) takes its favourite out of the copy
// at once; nothing is written from here. A tap on a row (or Enter on the current one)
// chooses it.
//
// Object names: load_favorite_dialog with favorite_list (the list view) and
// load_favorite_cancel_button.
class LoadFavoriteDialog : public DialogPanel {
    Q_OBJECT
public:
    // The model stays the caller's: it outlives the dialog, which closes before the choice
    // is acted on.
    explicit LoadFavoriteDialog(PresetListModel* model, QWidget* parent = nullptr);

    QListView* list() const { return _list; }
    QPushButton* cancelButton() const { return _cancel; }

    void setGrowth(qreal growth) override;

signals:
    void favoriteChosen(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListView* _list;
    FavoriteDelegate* _delegate;
    QPushButton* _cancel;
};
