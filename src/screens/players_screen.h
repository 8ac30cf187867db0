#pragma once

#include "storage/match_history.h"

#include <QAbstractListModel>
#include <QWidget>

class MatchDatabase;
class QListView;

// The rows of the players' view: one PlayerSummary each.
class PlayerListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        FiguresRole,        // playerFiguresText
        RecordsRole,        // playerRecordsText
        RecentAveragesRole, // QList<double>, oldest first
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;
    void setPlayers(QList<PlayerSummary> players);
    const PlayerSummary& player(int row) const { return _players.at(row); }
    int rowCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the row's figures as one line of text.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<PlayerSummary> _players;
};

// "Players": for every name seen in the history, matches played and won, the lifetime
// three-dart average, the best leg, the highest finish, the 180s and a plot of the match
// average over the last 50 matches. The computer counts under its level's name ("Bot (Pro)").
// Object names: players_back_button, players_list, players_empty.
class PlayersScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlayersScreen(MatchDatabase& database, QWidget* parent = nullptr);
    QListView* list() const { return _list; }
    PlayerListModel* model() const { return _model; }

signals:
    void closeRequested();

private:
    PlayerListModel* _model;
    QListView* _list;
};

// The figures of a row: "12 played · 7 won · Avg 54.20", "Best leg 15 darts · Highest finish
// 121 · 180s: 3".
QString playerFiguresText(const PlayerSummary& player);
QString playerRecordsText(const PlayerSummary& player);
