#pragma once

#include "models/game_preset.h"

#include <QAbstractListModel>
#include <QByteArrayList>
#include <optional>

// The favourites of the "Load Favorite" list: a working copy of the stored texts, from which
// deletions take rows away. Nothing is decoded until a row is shown, so a long list opens
// in the time its few visible rows take.
class PresetListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The favourite's stored text (a QByteArray), as the store names it in a deletion.
    static constexpr int EntryRole = Qt::UserRole + 1;

    explicit PresetListModel(QByteArrayList entries, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // Display, tool tip and accessible text: the favourite's name.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    std::optional<GamePreset> preset(int row) const;
    // The stored texts of the rows removed so far, in the order they were removed.
    const QByteArrayList& deletedEntries() const { return _deleted; }

private:
    QByteArrayList _entries;
    QByteArrayList _deleted;
};
