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

// The rows of the match list: one MatchSummary each, painted by the page's delegate. Rows
// are read from the database a page at a time as they come into view, so that a history of
// thousands of matches opens as fast as a short one.
class MatchListModel : public QAbstractListModel {
    Q_OBJECT
public:
    MatchListModel(const QSqlDatabase& db, QObject* parent = nullptr);
    void reload();
    const MatchSummary& match(int row) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the row as one line of text (names, game, result), for screen readers.
    QVariant data(const QModelIndex& index, int role) const override;
    // After the row's match was deleted from the database.
    void removeRow(int row);

private:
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
    // Where a row's bin is drawn, in the list's viewport.
    QRect deleteButtonRect(int row) const;

    // Asks, then deletes the row's match; the list follows.
    void askToDelete(int row);
    // Pushes the statistics page of a stored match.
    void openMatch(qint64 matchId);
    // Starts the CSV export to path under its progress dialog; says in a notice how it went.
    ExportProgress* exportTo(const QString& path);

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _reload();
    void _showNotice(const QString& text);

    MatchDatabase& _database;
    PageStack* _stack;
    MatchListModel* _model;
    QListView* _list;
    QLabel* _empty;
    Notice* _notice = nullptr;
    QPoint _lastRelease; // where the last tap on the list ended, in its viewport
};
