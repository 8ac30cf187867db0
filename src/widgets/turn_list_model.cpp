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

    // Of the leg's turns, the latest kMostLines are shown: the score left before them is
    // counted first.
    const qsizetype start = std::max(first, end - kMostLines);
    qint64 left = startingScore;
    for (qsizetype i = first; i < start; ++i) {
        if (!matchTurns.at(i).bust) {
            left -= matchTurns.at(i).total;
        }
    }
    // Rows of turns that fell off the top go first; of the others, the ones up to the first
    // that differs stay, and the rest go and the new ones come.
    qsizetype dropped = 0;
    while (dropped < _lines.size() && _lines.at(dropped).turnIndex < start) {
        ++dropped;
    }
    if (dropped > 0) {
        beginRemoveRows(QModelIndex(), 0, int(dropped - 1));
        _lines.remove(0, dropped);
        endRemoveRows();
    }
    qsizetype kept = 0;
    QList<Line> tail;
    for (qsizetype i = start; i < end; ++i) {
        const TurnRecord& turn = matchTurns.at(i);
        if (!turn.bust) {
            left -= turn.total;
        }
        const Line line{turn.total, left, turn.bust, turn.byComputer, int(i)};
        if (tail.isEmpty() && kept < _lines.size() && _lines.at(kept) == line) {
            ++kept;
        } else {
            tail.append(line);
        }
    }
    if (tail.isEmpty() && kept == _lines.size()) {
        return dropped > 0;
    }
    if (kept < _lines.size()) {
        beginRemoveRows(QModelIndex(), int(kept), int(_lines.size() - 1));
        _lines.resize(kept);
        endRemoveRows();
    }
    if (!tail.isEmpty()) {
        beginInsertRows(QModelIndex(), int(kept), int(kept + tail.size() - 1));
        _lines.append(tail);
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
    //: Said before a turn the computer threw, as in "Computer: 60 scored, 441 left".
    const QString who = line.byComputer ? tr("Computer: ") : QString();
    if (line.bust) {
        //: A turn that went bust: %1 is the total keyed, which did not count.
        return who + tr("Bust, %1 keyed").arg(line.total);
    }
    //: A turn: the points it scored and the points the player still needs.
    return who + tr("%1 scored, %2 left").arg(line.total).arg(line.left);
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
