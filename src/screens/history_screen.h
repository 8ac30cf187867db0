#pragma once

#include "storage/match_history.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSqlDatabase>
#include <QWidget>

class ExportProgress;
class MatchDatabase;
class PageStack;
class QListView;
class Notice;
class QLabel;

// The rows of the match list, one match each, as roles for the page's delegate. Rows are
// read from the database a page at a time as they come into view, so that a history of
// thousands of matches opens as fast as a short one.
class MatchListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        MatchIdRole = Qt::UserRole + 1, // qint64
        StatusRole,                     // MatchLog::Status as int
        Player1Role,                    // the names as counted: the computer as "Bot (Pro)"
        Player2Role,
        DateRole,      // "Mar 1, 2026  6:30 PM", local time
        GameRole,      // "501 · Best of 3 Sets"
        ResultRole,    // "2–1 Sets" or "unfinished"
        AveragesRole,  // "Avg 54.20 · 48.10"
        WinnerRole,    // the winner's name, empty while the match is not won
        DeletableRole, // false for the match in play, whose changes are still being written
    };
    Q_ENUM(Role)

    MatchListModel(const QSqlDatabase& db, QObject* parent = nullptr);
    void reload();
    int rowCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the row as one line of text (names, game, result), for screen readers.
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The row of a match among the rows read so far; -1 when it is not among them.
    int rowOf(qint64 matchId) const;
    // After the match was deleted from the database.
    void removeMatch(qint64 matchId);

private:
    const MatchSummary& _match(int row) const;

    static constexpr int kPageSize = 100;
    QSqlDatabase _db;
    int _count = 0;
    mutable QHash<int, QList<MatchSummary>> _pages;
    MatchSummary _missing;
};

// "Match History": every stored match, newest first, in the statistics page's look. A row
// opens that match's statistics page; its bin asks before deleting it. The top bar leads to
// the players' view and to "Export CSV…".
// Object names: history_back_button, history_players_button, history_export_button,
// history_list (a QListView), history_empty; the dialogs delete_match_dialog (buttons
// delete_match_cancel_button, delete_match_confirm_button) and history_export_dialog.
class HistoryScreen : public QWidget {
    Q_OBJECT
public:
    // database must stay open while the page lives; pages and dialogs open on stack.
    HistoryScreen(MatchDatabase& database, PageStack* stack, QWidget* parent = nullptr);

    QListView* list() const { return _list; }
    MatchListModel* model() const { return _model; }
    // Where a row's bin is drawn, in the list's viewport (a match in play shows none there).
    QRect deleteButtonRect(int row) const;

    // Asks, then deletes the match of the row at index; the list follows.
    void askToDelete(const QModelIndex& index);
    // Pushes the statistics page of a stored match.
    void openMatch(qint64 matchId);
    // Starts the CSV export to path under its progress dialog; says in a notice how it went.
    ExportProgress* exportTo(const QString& path);

signals:
    void closeRequested();

private:
    void _reload();
    void _showNotice(const QString& text);

    MatchDatabase& _database;
    PageStack* _stack;
    MatchListModel* _model;
    QListView* _list;
    QLabel* _empty;
    Notice* _notice = nullptr;
};
