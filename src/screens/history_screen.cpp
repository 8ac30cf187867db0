#include "screens/history_screen.h"

#include "models/game_state.h"
#include "models/match_statistics.h"
#include "screens/export_progress.h"
#include "screens/page_chrome.h"
#include "screens/players_screen.h"
#include "screens/statistics_screen.h"
#include "storage/match_database.h"
#include "widgets/dialog_panel.h"
#include "widgets/notice.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 76;
constexpr int kMargin = 16;
constexpr int kBinSize = 44;

QString dateText(const QDateTime& startedAt) {
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(startedAt.toLocalTime(), QStringLiteral("MMM d, yyyy  h:mm AP"));
}

QString averagesText(const MatchSummary& match) {
    return QStringLiteral("Avg %1 \u00B7 %2")
        .arg(formatAverage(match.player1Average), formatAverage(match.player2Average));
}

QString namesText(const MatchSummary& match) {
    return match.player1 + QStringLiteral(" vs ") + match.player2;
}

QRect binRect(const QRect& row) {
    return {row.right() - kMargin - kBinSize + 8, row.center().y() - kBinSize / 2, kBinSize,
            kBinSize};
}

// Paints a match row from its summary: no widgets per row, so ten thousand rows cost the
// list nothing until they scroll into view.
class MatchRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* model = static_cast<const MatchListModel*>(index.model());
        const MatchSummary& match = model->match(index.row());
        const QRect row = option.rect;
        painter->save();
        page_chrome::paintRowGround(painter, row, option.state & QStyle::State_MouseOver);

        const QRect bin = binRect(row);
        const int content = bin.left() - row.left() - 2 * kMargin;
        const int left = row.left() + kMargin;
        const int dateWidth = content * 30 / 100;
        const int namesWidth = content * 45 / 100;
        const int resultWidth = content - dateWidth - namesWidth;
        const int top = row.top() + 12;
        const int second = row.top() + 42;
        auto text = [painter](const QRect& rect, const QString& value, const QFont& font,
                              QRgb colour, Qt::Alignment align) {
            painter->setFont(font);
            painter->setPen(QColor::fromRgba(colour));
            const QString shown =
                QFontMetrics(font).elidedText(value, Qt::ElideRight, rect.width());
            painter->drawText(rect, int(align | Qt::AlignVCenter), shown);
        };
        const QFont bold = theme::textFont(16, true);
        const QFont small = theme::textFont(14);
        text({left, top, dateWidth - 8, 24}, dateText(match.startedAt), bold, 0xFFFFFFFF,
             Qt::AlignLeft);
        text({left, second, dateWidth - 8, 22},
             match_history::gameText(match.startingScore, match.targetLegs, match.targetSets),
             small, theme::kDimWhite, Qt::AlignLeft);
        const int names = left + dateWidth;
        text({names, top, namesWidth - 8, 24}, namesText(match), bold, 0xFFFFFFFF, Qt::AlignLeft);
        text({names, second, namesWidth - 8, 22}, averagesText(match), small, theme::kDimWhite,
             Qt::AlignLeft);
        const int result = names + namesWidth;
        const bool finished = match.status == MatchLog::Status::finished;
        text({result, top, resultWidth, 24}, match_history::resultText(match),
             finished ? theme::textFont(16, true) : theme::textFont(16, false, true),
             finished ? theme::kAccent : theme::kDimWhite, Qt::AlignRight);
        if (finished && match.winner) {
            text({result, second, resultWidth, 22},
                 *match.winner == 0 ? match.player1 : match.player2, small, theme::kGreenAccent,
                 Qt::AlignRight);
        }
        painter->setFont(theme::iconFont(24));
        painter->setPen(QColor::fromRgba(theme::kBlueGrey300));
        painter->drawText(bin, Qt::AlignCenter, theme::iconText(theme::kIconDelete));
        painter->restore();
    }
};

} // namespace

// --- MatchListModel ---

MatchListModel::MatchListModel(const QSqlDatabase& db, QObject* parent)
    : QAbstractListModel(parent), _db(db) {}

void MatchListModel::reload() {
    beginResetModel();
    _pages.clear();
    _count = int(match_history::countMatches(_db));
    endResetModel();
}

const MatchSummary& MatchListModel::match(int row) const {
    const int page = row / kPageSize;
    auto found = _pages.find(page);
    if (found == _pages.end()) {
        found = _pages.insert(page,
                              match_history::listMatches(_db, qint64(page) * kPageSize, kPageSize));
    }
    const int at = row % kPageSize;
    return at < found->size() ? found->at(at) : _missing;
}

int MatchListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : _count;
}

QVariant MatchListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _count || role != Qt::DisplayRole) {
        return {};
    }
    const MatchSummary& match = this->match(index.row());
    return QStringList{
        dateText(match.startedAt), namesText(match),
        match_history::gameText(match.startingScore, match.targetLegs, match.targetSets),
        match_history::resultText(match), averagesText(match)}
        .join(QStringLiteral(", "));
}

void MatchListModel::removeRow(int row) {
    beginRemoveRows({}, row, row);
    --_count;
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

    QPushButton* back = nullptr;
    QHBoxLayout* bar = nullptr;
    page->addWidget(page_chrome::buildTopBar(QStringLiteral("Match History"),
                                             QStringLiteral("history"), &back, &bar));
    connect(back, &QPushButton::clicked, this, [this] { emit closeRequested(); });
    QPushButton* players = page_chrome::topBarTextButton(QStringLiteral("Players"),
                                                         QStringLiteral("history_players_button"));
    QPushButton* exportButton = page_chrome::topBarTextButton(
        QStringLiteral("Export CSV\u2026"), QStringLiteral("history_export_button"));
    bar->addWidget(players);
    bar->addWidget(exportButton);
    connect(players, &QPushButton::clicked, this, [this] {
        auto* page = new PlayersScreen(_database);
        const QPointer<PlayersScreen> pointer(page);
        connect(page, &PlayersScreen::closeRequested, _stack,
                [stack = _stack, pointer] { stack->closeLayer(pointer); });
        _stack->pushPage(page);
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        auto* dialog = new QFileDialog(this, QStringLiteral("Export CSV"), QString(),
                                       QStringLiteral("CSV files (*.csv)"));
        dialog->setObjectName(QStringLiteral("history_export_dialog"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(QStringLiteral("csv"));
        dialog->selectFile(QStringLiteral("matches.csv"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QFileDialog::fileSelected, this,
                [this](const QString& path) { exportTo(path); });
        dialog->open();
    });

    _list = new QListView;
    _list->setObjectName(QStringLiteral("history_list"));
    _list->setModel(_model);
    _list->setItemDelegate(new MatchRowDelegate(_list));
    page_chrome::setUpRowList(_list);
    _list->setMouseTracking(true);
    // A tap on a row's bin deletes, anywhere else on the row opens the match.
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (binRect(_list->visualRect(index)).contains(_lastRelease)) {
            askToDelete(index.row());
        } else {
            openMatch(_model->match(index.row()).id);
        }
    });
    _list->viewport()->installEventFilter(this);
    page->addWidget(_list, 1);

    _empty = page_chrome::buildEmptyListLabel(QStringLiteral("No matches yet."),
                                              QStringLiteral("history_empty"));
    page->addWidget(_empty, 1);
    _reload();
}

bool HistoryScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        _lastRelease = static_cast<QMouseEvent*>(event)->position().toPoint();
    }
    return QWidget::eventFilter(watched, event);
}

QRect HistoryScreen::deleteButtonRect(int row) const {
    return binRect(_list->visualRect(_model->index(row)));
}

void HistoryScreen::_reload() {
    _model->reload();
    _list->setVisible(_model->rowCount() > 0);
    _empty->setVisible(_model->rowCount() == 0);
}

void HistoryScreen::askToDelete(int row) {
    const MatchSummary match = _model->match(row);
    const qint64 matchId = match.id;
    auto* panel = new DialogPanel;
    panel->setObjectName(QStringLiteral("delete_match_dialog"));
    panel->setTitle(QStringLiteral("Delete Match?"));
    panel->addMessage(namesText(match) + QLatin1Char('\n') + dateText(match.startedAt));
    panel->addMessage(QStringLiteral("It cannot be brought back."));
    panel->addButton(QStringLiteral("Cancel"), QStringLiteral("delete_match_cancel_button"),
                     DialogPanel::Rejected);
    panel->addButton(QStringLiteral("Delete"), QStringLiteral("delete_match_confirm_button"),
                     DialogPanel::Accepted);
    connect(panel, &DialogPanel::accepted, this, [this, matchId, row] {
        if (match_history::deleteMatch(_database.database(), matchId)) {
            _model->removeRow(row);
            _list->setVisible(_model->rowCount() > 0);
            _empty->setVisible(_model->rowCount() == 0);
        } else {
            _showNotice(QStringLiteral("Match could not be deleted."));
        }
    });
    _stack->openDialog(panel, true);
}

void HistoryScreen::openMatch(qint64 matchId) {
    const std::optional<MatchLog> log = MatchLog::load(_database.database(), matchId);
    if (!log) {
        _showNotice(QStringLiteral("Match could not be read."));
        return;
    }
    // The page reads the match once, from a replay that it owns.
    auto* match = new GameState;
    log->replay(*match);
    auto* page = new StatisticsScreen(*match);
    match->setParent(page);
    page->hideMatchActions();
    const QPointer<StatisticsScreen> pointer(page);
    connect(page, &StatisticsScreen::closeRequested, _stack,
            [stack = _stack, pointer] { stack->closeLayer(pointer); });
    _stack->pushPage(page);
}

ExportProgress* HistoryScreen::exportTo(const QString& path) {
    auto* progress = new ExportProgress(_database.database(), path);
    connect(progress, &ExportProgress::exportFinished, this, [this](CsvExport::Outcome outcome) {
        if (outcome == CsvExport::Outcome::exported) {
            _showNotice(QStringLiteral("Matches exported."));
        } else if (outcome == CsvExport::Outcome::failed) {
            _showNotice(QStringLiteral("Matches could not be exported."));
        }
    });
    _stack->openDialog(progress, false);
    progress->start();
    return progress;
}

void HistoryScreen::_showNotice(const QString& text) {
    if (!_notice) {
        _notice = new Notice(this);
        _notice->setObjectName(QStringLiteral("history_notice"));
    }
    _notice->showMessage(text, 2000);
}
