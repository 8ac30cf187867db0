#include "widgets/turn_list_model.h"

#include <algorithm>

bool TurnListModel::setLeg(const QList<TurnRecord>& matchTurns, qint64 startingScore, qint64 leg) {
    // The leg's turns are the last ones of the match: earlier legs lie before them.
    qsizetype first = matchTurns.size();
    while (first > 0 && matchTurns.at(first - 1).legNumber >= leg) {
        --first;
    }
    qsizetype end = first;
    while (end < matchTurns.size() && matchTurns.at(end).legNumber == leg) {
        ++end;
    }

    // The first row that differs from the one shown; the rows after it go and come again.
    qsizetype changed = 0;
    qint64 left = startingScore;
    QList<Line> fresh;
    fresh.reserve(end - first);
    for (qsizetype i = first; i < end; ++i) {
        const TurnRecord& turn = matchTurns.at(i);
        if (!turn.bust) {
            left -= turn.total;
        }
        fresh.append(Line{turn.total, left, turn.bust, turn.byComputer, int(i)});
        if (changed == fresh.size() - 1 && changed < _lines.size() &&
            _lines.at(changed) == fresh.last()) {
            ++changed;
        }
    }
    if (changed == _lines.size() && changed == fresh.size()) {
        return false;
    }
    if (changed < _lines.size()) {
        beginRemoveRows(QModelIndex(), int(changed), int(_lines.size() - 1));
        _lines.remove(changed, _lines.size() - changed);
        endRemoveRows();
    }
    if (changed < fresh.size()) {
        beginInsertRows(QModelIndex(), int(changed), int(fresh.size() - 1));
        _lines = std::move(fresh);
        endInsertRows();
    }
    return true;
}

qint64 TurnListModel::legOnBoard(const GameState& state) {
    qint64 leg = -1;
    for (int index : {0, 1}) {
        const QList<TurnRecord>& turns = state.matchTurns(index);
        if (!turns.isEmpty()) {
            leg = std::max(leg, turns.last().legNumber);
        }
    }
    return leg;
}

QString TurnListModel::sentence(const Line& line) {
    const QString who = line.byComputer ? QStringLiteral("Computer: ") : QString();
    if (line.bust) {
        return who + QStringLiteral("Bust, %1 keyed").arg(line.total);
    }
    return who + QStringLiteral("%1 scored, %2 left").arg(line.total).arg(line.left);
}

int TurnListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_lines.size());
}

QVariant TurnListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Line& line = _lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(line.total);
    case Qt::AccessibleTextRole:
        return sentence(line);
    case LeftRole:
        return line.left;
    case BustRole:
        return line.bust;
    case ComputerRole:
        return line.byComputer;
    case TurnIndexRole:
        return line.turnIndex;
    default:
        return {};
    }
}
