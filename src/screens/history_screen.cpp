/*
 * Lists the stored matches and lets the user open, delete or export them. The list model answers
 * the view role by role from a cache of pages, which it fills from the database when a row is
 * first asked for and drops whenever row positions change. The screen passes delegate clicks on as
 * a match id, because ids stay valid while rows move. Deleting goes to the database first and to
 * the model second, since the model reads its rows back from there. Sub-pages and dialogs are
 * handed to the page stack, and outcomes come back as notices.
 */
#include "screens/history_screen.h"

#include "models/display_locale.h"
#include "models/game_state.h"
#include "models/match_statistics.h"
#include "screens/export_progress.h"
#include "screens/match_row_delegate.h"
#include "screens/page_chrome.h"
#include "screens/players_screen.h"
#include "screens/statistics_screen.h"
#include "storage/match_database.h"
#include "widgets/dialog_panel.h"
#include "widgets/name_text.h"
#include "widgets/notice.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString dateText(const QDateTime& startedAt) {
    // The month's name and the order of the parts follow the language chosen.
    return display_locale::get().toString(
        startedAt.toLocalTime(),
        QCoreApplication::translate("HistoryScreen", "MMM d, yyyy  h:mm AP"));
}

QString averagesText(const MatchSummary& match) {
    // Both averages go in with one arg() call, so the text put in for %1 is not searched again for
    // %2.
    return QCoreApplication::translate("HistoryScreen", "Avg %1 · %2")
        .arg(formatAverage(match.player1Average), formatAverage(match.player2Average));
}

QString namesText(const QString& player1, const QString& player2) {
    // The names are joined rather than put in with arg(), so a name that itself contains "%1" is
    // shown as typed.
    return player1 + QCoreApplication::translate("HistoryScreen", " vs ") + player2;
}

QString winnerText(const MatchSummary& match) {
    // A finished status without a winner also gives an empty text, so the dereference below is
    // reached only with a value.
    if (match.status != MatchLog::Status::finished || !match.winner) {
        return {};
    }
    return *match.winner == 0 ? match.player1 : match.player2;
}

} // namespace

// --- MatchListModel ---

MatchListModel::MatchListModel(const QSqlDatabase& db, QObject* parent)
    : QAbstractListModel(parent), _db(db) {}

// Only the count is read here. The pages are dropped inside the reset, so the view cannot ask for
// a row while old pages and the new count are mixed; the rows themselves are read again on demand
// through _match().
void MatchListModel::reload() {
    beginResetModel();
    _pages.clear();
    _count = int(match_history::countMatches(_db));
    endResetModel();
}

// Finds a row through its page: row 250 is on page 2, which is read from offset 200, and is entry
// 50 there. The returned reference may point into the cache, so it must not be kept across
// reload() or removeMatch(), which clear it.
const MatchSummary& MatchListModel::_match(int row) const {
    const int page = row / kPageSize;
    auto found = _pages.find(page);
    if (found == _pages.end()) {
        found = _pages.insert(page,
                              match_history::listMatches(_db, qint64(page) * kPageSize, kPageSize));
    }
    const int at = row % kPageSize;
    // A page can hold fewer rows than the count promised, for instance when rows went away after
    // the count was taken. Such a row gets the placeholder instead of an index out of range, and
    // the short page stays cached until the next clear.
    return at < found->size() ? found->at(at) : _missing;
}

int MatchListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : _count;
}

QVariant MatchListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _count) {
        return {};
    }
    // Asking for any role may run a query when the row's page is not cached yet; further roles and
    // neighbouring rows then come from memory.
    const MatchSummary& match = _match(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QStringList{
            dateText(match.startedAt), namesText(match.player1, match.player2),
            match_history::gameText(match.startingScore, match.targetLegs, match.targetSets),
            match_history::resultText(match), averagesText(match)}
            .join(QStringLiteral(", "));
    case MatchIdRole:
        return match.id;
    case StatusRole:
        return int(match.status);
    case Player1Role:
        return match.player1;
    case Player2Role:
        return match.player2;
    case DateRole:
        return dateText(match.startedAt);
    case GameRole:
        return match_history::gameText(match.startingScore, match.targetLegs, match.targetSets);
    case ResultRole:
        return match_history::resultText(match);
    case AveragesRole:
        return averagesText(match);
    case WinnerRole:
        return winnerText(match);
    case DeletableRole:
        // A row that could not be read is no match to delete either.
        return match.id != 0 && match.status != MatchLog::Status::inPlay &&
               match.status != MatchLog::Status::setUp;
    default:
        return {};
    }
}

QHash<int, QByteArray> MatchListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({{MatchIdRole, "matchId"},
                  {StatusRole, "status"},
                  {Player1Role, "player1"},
                  {Player2Role, "player2"},
                  {DateRole, "date"},
                  {GameRole, "game"},
                  {ResultRole, "result"},
                  {AveragesRole, "averages"},
                  {WinnerRole, "winner"},
                  {DeletableRole, "deletable"}});
    return names;
}

// Looks only through cached pages and never queries, so -1 means "not read yet" as well as "not
// there". The hash has no useful order, but the key gives the position: entry 50 of page 2 is row
// 250.
int MatchListModel::rowOf(qint64 matchId) const {
    for (auto page = _pages.cbegin(); page != _pages.cend(); ++page) {
        for (qsizetype at = 0; at < page->size(); ++at) {
            if (page->at(at).id == matchId) {
                return page.key() * kPageSize + int(at);
            }
        }
    }
    return -1;
}

// Expects the match to be gone from the database already. A cached row is taken out singly, which
// spares the view a full reset; without a known row only a reload can bring the list back in step.
void MatchListModel::removeMatch(qint64 matchId) {
    const int row = rowOf(matchId);
    if (row < 0) {
        reload();
        return;
    }
    beginRemoveRows({}, row, row);
    --_count;
    // Rows behind the removed one move up by one, also across page borders: after row 99 goes, the
    // old row 100 belongs to page 0. Cached pages would therefore show wrong matches and are read
    // afresh.
    _pages.clear();
    endRemoveRows();
}

// --- HistoryScreen ---

HistoryScreen::HistoryScreen(MatchDatabase& database, PageStack* stack, QWidget* parent)
    : QWidget(parent), _database(database), _stack(stack),
      _model(new MatchListModel(database.database(), this)) {
    setObjectName(QStringLiteral("history_screen"));
    page_chrome::paintBackground(this, page_chrome::kPageBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // Both pointers are filled in by buildTopBar(), so the lines that use them must come after
    // that call.
    QPushButton* back = nullptr;
    QHBoxLayout* bar = nullptr;
    page->addWidget(
        page_chrome::buildTopBar(tr("Match History"), QStringLiteral("history"), &back, &bar));
    connect(back, &QPushButton::clicked, this, [this] { emit closeRequested(); });
    QPushButton* players =
        page_chrome::topBarTextButton(tr("Players"), QStringLiteral("history_players_button"));
    QPushButton* exportButton =
        page_chrome::topBarTextButton(tr("Export CSV…"), QStringLiteral("history_export_button"));
    bar->addWidget(players);
    bar->addWidget(exportButton);
    connect(players, &QPushButton::clicked, this, [this] {
        auto* page = new PlayersScreen(_database);
        // The guarded pointer turns null if the page is deleted first, so the handler never holds
        // a dangling one. It captures the stack itself, not this screen.
        const QPointer<PlayersScreen> pointer(page);
        connect(page, &PlayersScreen::closeRequested, _stack,
                [stack = _stack, pointer] { stack->closeLayer(pointer); });
        _stack->pushPage(page);
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        auto* dialog = new QFileDialog(this, tr("Export CSV"), QString(), tr("CSV files (*.csv)"));
        dialog->setObjectName(QStringLiteral("history_export_dialog"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(QStringLiteral("csv"));
        dialog->selectFile(QStringLiteral("matches.csv"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QFileDialog::fileSelected, this,
                [this](const QString& path) { exportTo(path); });
        // open() returns at once, so the export starts from fileSelected; cancelling emits no such
        // signal and the dialog just deletes itself.
        dialog->open();
    });

    _list = new QListView;
    _list->setObjectName(QStringLiteral("history_list"));
    _list->setModel(_model);
    auto* delegate = new MatchRowDelegate(_list);
    _list->setItemDelegate(delegate);
    page_chrome::setUpRowList(_list);
    _list->setMouseTracking(true);
    connect(delegate, &MatchRowDelegate::openRequested, this, [this](const QModelIndex& index) {
        openMatch(index.data(MatchListModel::MatchIdRole).toLongLong());
    });
    connect(delegate, &MatchRowDelegate::deleteRequested, this, &HistoryScreen::askToDelete);
    page->addWidget(_list, 1);

    _empty =
        page_chrome::buildEmptyListLabel(tr("No matches yet."), QStringLiteral("history_empty"));
    // Shares the list's stretch of 1: only one of the two is visible at a time, and that one fills
    // the space below the bar.
    page->addWidget(_empty, 1);
    // Has to come last, as it switches the visibility of both the list and the empty label.
    _reload();
}

QRect HistoryScreen::deleteButtonRect(int row) const {
    // visualRect() answers in viewport coordinates, and the bin is worked out from that, so the
    // result follows scrolling.
    return MatchRowDelegate::binRect(_list->visualRect(_model->index(row)));
}

void HistoryScreen::_reload() {
    _model->reload();
    _list->setVisible(_model->rowCount() > 0);
    _empty->setVisible(_model->rowCount() == 0);
}

void HistoryScreen::askToDelete(const QModelIndex& index) {
    if (!index.data(MatchListModel::DeletableRole).toBool()) {
        return;
    }
    // Only the id outlives the question: the row may have moved by the time it is answered.
    const qint64 matchId = index.data(MatchListModel::MatchIdRole).toLongLong();
    auto* panel = new DialogPanel;
    panel->setObjectName(QStringLiteral("delete_match_dialog"));
    panel->setTitle(tr("Delete Match?"));
    // Captures the index by reference, which is fine only because the texts are built before this
    // method returns; the answer handler below must not use it.
    const auto name = [&index](int role) {
        return name_text::fitted(index.data(role).toString(), theme::textFont(16),
                                 name_text::kDialogNameWidth);
    };
    panel->addMessage(
        namesText(name(MatchListModel::Player1Role), name(MatchListModel::Player2Role)) +
        QLatin1Char('\n') + index.data(MatchListModel::DateRole).toString());
    panel->addMessage(tr("It cannot be brought back."));
    panel->addButton(tr("Cancel"), QStringLiteral("delete_match_cancel_button"),
                     DialogPanel::Rejected);
    panel->addButton(tr("Delete"), QStringLiteral("delete_match_confirm_button"),
                     DialogPanel::Accepted);
    // Runs when the question is answered, possibly long after this method has returned. With this
    // screen as the context, an answer after its deletion does nothing.
    connect(panel, &DialogPanel::accepted, this, [this, matchId] {
        if (match_history::deleteMatch(_database.database(), matchId)) {
            // Only after the database has agreed: the model refills its cache from there, so
            // removing the row earlier could bring the match back into view.
            _model->removeMatch(matchId);
            _list->setVisible(_model->rowCount() > 0);
            _empty->setVisible(_model->rowCount() == 0);
        } else {
            _showNotice(tr("Match could not be deleted."));
        }
    });
    _stack->openDialog(panel, true);
}

void HistoryScreen::openMatch(qint64 matchId) {
    const std::optional<MatchLog> log = MatchLog::load(_database.database(), matchId);
    if (!log) {
        _showNotice(tr("Match could not be read."));
        return;
    }
    // The page reads the match once, from a replay that it owns.
    auto* match = new GameState;
    // Replayed before the page is built, so that the page finds the complete match when it reads
    // it.
    log->replay(*match);
    auto* page = new StatisticsScreen(*match);
    // Ties the replay's lifetime to the page. Children are deleted after the page's own destructor
    // has run, so the reference it was given holds until then.
    match->setParent(page);
    page->hideMatchActions();
    const QPointer<StatisticsScreen> pointer(page);
    connect(page, &StatisticsScreen::closeRequested, _stack,
            [stack = _stack, pointer] { stack->closeLayer(pointer); });
    _stack->pushPage(page);
}

ExportProgress* HistoryScreen::exportTo(const QString& path) {
    auto* progress = new ExportProgress(_database.database(), path);
    // Connected before start(), so that even an export that ends at once is reported. An outcome
    // other than these two, neither exported nor failed, shows no notice.
    connect(progress, &ExportProgress::exportFinished, this, [this](CsvExport::Outcome outcome) {
        if (outcome == CsvExport::Outcome::exported) {
            _showNotice(tr("Matches exported."));
        } else if (outcome == CsvExport::Outcome::failed) {
            _showNotice(tr("Matches could not be exported."));
        }
    });
    _stack->openDialog(progress, false);
    progress->start();
    return progress;
}

void HistoryScreen::_showNotice(const QString& text) {
    // Created on first use and then reused, so a later message goes to the same notice rather than
    // to a second one on top.
    if (!_notice) {
        _notice = new Notice(this);
        _notice->setObjectName(QStringLiteral("history_notice"));
    }
    _notice->showMessage(text, 2000);
}
