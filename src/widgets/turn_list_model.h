#pragma once

#include "models/game_state.h"

#include <QAbstractListModel>
#include <QList>

// One player's turns of one leg, as a chalkboard lists them: the total scored and the score
// left after it, the newest last. A bust keeps the total that was keyed and leaves the score
// as it was. Rows are compared with the ones shown at every update, so that only the rows
// that differ are replaced and an unchanged leg signals nothing. A leg of more turns than
// any real one keeps its latest kMostLines.
class TurnListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // A beginner's leg of 1001 takes some 60 turns; every added line costs the list a pass
    // over all of its lines.
    static constexpr qsizetype kMostLines = 100;

    enum Role {
        LeftRole = Qt::UserRole + 1, // qint64: the score left after the turn
        BustRole,                    // bool
        ComputerRole,                // bool: thrown by the computer opponent
        TurnIndexRole,               // int: the turn's index among all the player's turns
    };

    struct Line {
        qint64 total = 0;
        qint64 left = 0;
        bool bust = false;
        bool byComputer = false;
        int turnIndex = 0;

        bool operator==(const Line&) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    // Shows the turns of leg `leg` among a player's turns of the match, counted down from
    // the leg's starting score. Returns whether any row changed.
    bool setLeg(const QList<TurnRecord>& matchTurns, qint64 startingScore, qint64 leg);

    // The leg both players' lists show: the one of the latest turn on the board, so that a
    // won leg stays listed until the next leg's first throw. -1 before the first turn.
    static qint64 legOnBoard(const GameState& state);

    // "60 scored, 441 left", "Bust, 60 keyed", "Computer: 45 scored, 456 left".
    static QString sentence(const Line& line);

    const QList<Line>& lines() const { return _lines; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<Line> _lines;
};
