/*
 * Shows a flat list of stored favourites and collects the texts of removed rows, so that the owner
 * can later delete exactly those from the store. The stored text is the working form throughout,
 * decoded anew for each request that needs a name.
 */
#include "models/preset_list_model.h"

#include <utility>

PresetListModel::PresetListModel(QByteArrayList entries, QObject* parent)
    : QAbstractListModel(parent), _entries(std::move(entries)) {}

// Rows have no children, so a valid parent reports none.
int PresetListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_entries.size());
}

QVariant PresetListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _entries.size()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole: {
        // A text that cannot be decoded keeps its row but shows no name.
        const std::optional<GamePreset> shown = preset(index.row());
        return shown ? QVariant(shown->presetName) : QVariant();
    }
    case EntryRole:
        return _entries.at(index.row());
    default:
        return {};
    }
}

bool PresetListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > _entries.size()) {
        return false;
    }
    beginRemoveRows(parent, row, row + count - 1);
    // The texts are copied before the removal, which would otherwise lose them.
    for (int index = row; index < row + count; ++index) {
        _deleted.append(_entries.at(index));
    }
    _entries.remove(row, count);
    endRemoveRows();
    return true;
}

std::optional<GamePreset> PresetListModel::preset(int row) const {
    if (row < 0 || row >= _entries.size()) {
        return std::nullopt;
    }
    return GamePreset::fromJsonText(_entries.at(row));
}
