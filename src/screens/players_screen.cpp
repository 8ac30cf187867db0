/*
 * Shows the players of the match history as a scrolling list under the shared top bar. The
 * constructor reads the players from the database once and hands them to the model, which turns
 * each summary into texts and plot values by role. The delegate fetches those roles whenever it
 * paints a row, texts on the left and the plot on the right, so no widgets exist per row. The page
 * itself only reports that it wants to close; whoever shows it acts on the signal.
 */
#include "screens/players_screen.h"

#include "models/match_statistics.h"
#include "screens/page_chrome.h"
#include "storage/match_database.h"
#include "widgets/average_plot.h"
#include "widgets/theme.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kRowHeight = 128;
constexpr int kMargin = 16;

// Draws a row straight from the model's roles. Its fixed height is what lets the list treat all
// rows as equal in size.
class PlayerRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect row = option.rect;
        painter->save();
        // Hover is passed as false, so these rows don't light up under the pointer.
        page_chrome::paintRowGround(painter, row, false);
        // The plot takes 40 percent of the row up to 360 pixels: a row 800 wide gives 320, while
        // 1000 would give 400 and is held to 360.
        const int plotWidth = std::min(360, row.width() * 40 / 100);
        const QRect plot(row.right() - kMargin - plotWidth, row.top() + 10, plotWidth,
                         row.height() - 20);
        // Leaves one margin before the text and one between text and plot. For a row 800 wide
        // starting at 0, the plot begins at 799 - 16 - 320 = 463 and the text gets 463 - 32 = 431.
        const int textWidth = plot.left() - row.left() - 2 * kMargin;
        // Elides with the metrics of the font being drawn, so a long name ends in an ellipsis
        // instead of running into the plot.
        auto text = [painter](const QRect& rect, const QString& value, const QFont& font,
                              QRgb colour) {
            painter->setFont(font);
            painter->setPen(QColor::fromRgba(colour));
            painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetrics(font).elidedText(value, Qt::ElideRight, rect.width()));
        };
        const int left = row.left() + kMargin;
        // 82 is the height of the three lines together, the last starting at 58 and being 24 high.
        // Centred in 128 this leaves 23 above; changing a line's offset or height means changing
        // 82 too.
        const int top = row.top() + (kRowHeight - 82) / 2;
        const auto role = [&index](int role) { return index.data(role).toString(); };
        text({left, top, textWidth, 28}, role(PlayerListModel::NameRole), theme::textFont(18, true),
             0xFFFFFFFF);
        text({left, top + 32, textWidth, 24}, role(PlayerListModel::FiguresRole),
             theme::textFont(15), theme::kAccent);
        text({left, top + 58, textWidth, 24}, role(PlayerListModel::RecordsRole),
             theme::textFont(14), theme::kDimWhite);
        AveragePlot::layOut(plot,
                            index.data(PlayerListModel::RecentAveragesRole).value<QList<double>>())
            .paint(*painter, plot);
        painter->restore();
    }
};

} // namespace

QString playerFiguresText(const PlayerSummary& player) {
    return QCoreApplication::translate("PlayersScreen", "%1 played · %2 won · Avg %3")
        .arg(player.matchesPlayed)
        .arg(player.matchesWon)
        .arg(formatAverage(player.average));
}

QString playerRecordsText(const PlayerSummary& player) {
    // The best leg may be absent, and then the text says so instead of giving a number.
    const QString best =
        player.bestLegDarts
            ? QCoreApplication::translate("PlayersScreen", "%1 darts").arg(*player.bestLegDarts)
            : QCoreApplication::translate("PlayersScreen", "N/A");
    return QCoreApplication::translate("PlayersScreen",
                                       "Best leg %1 · Highest finish %2 · 180s: %3")
        .arg(best, formatScoreOrNotAvailable(player.highestFinish))
        .arg(player.count180);
}

// The reset makes attached views drop their indexes and read everything anew, so the list must be
// swapped between the two calls.
void PlayerListModel::setPlayers(QList<PlayerSummary> players) {
    beginResetModel();
    _players = std::move(players);
    endResetModel();
}

int PlayerListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(_players.size());
}

QVariant PlayerListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _players.size()) {
        return {};
    }
    const PlayerSummary& player = _players.at(index.row());
    switch (role) {
    // The delegate's paint doesn't read this role; it serves whatever asks the model for plain
    // text.
    case Qt::DisplayRole:
        return player.name + QStringLiteral(", ") + playerFiguresText(player) +
               QStringLiteral(", ") + playerRecordsText(player);
    case NameRole:
        return player.name;
    case FiguresRole:
        return playerFiguresText(player);
    case RecordsRole:
        return playerRecordsText(player);
    case RecentAveragesRole:
        // The delegate unpacks exactly QList<double>; another type stored here would leave it with
        // an empty list.
        return QVariant::fromValue(player.recentAverages);
    default:
        return {};
    }
}

PlayersScreen::PlayersScreen(MatchDatabase& database, QWidget* parent)
    : QWidget(parent), _model(new PlayerListModel(this)) {
    setObjectName(QStringLiteral("players_screen"));
    page_chrome::paintBackground(this, page_chrome::kPageBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QPushButton* back = nullptr;
    QHBoxLayout* bar = nullptr;
    page->addWidget(
        page_chrome::buildTopBar(tr("Players"), QStringLiteral("players"), &back, &bar));
    connect(back, &QPushButton::clicked, this, [this] { emit closeRequested(); });

    _model->setPlayers(match_history::listPlayers(database.database()));
    _list = new QListView;
    _list->setObjectName(QStringLiteral("players_list"));
    _list->setModel(_model);
    // A view doesn't take ownership of its delegate, so the list is made its parent.
    _list->setItemDelegate(new PlayerRowDelegate(_list));
    page_chrome::setUpRowList(_list);
    page->addWidget(_list, 1);
    QLabel* empty =
        page_chrome::buildEmptyListLabel(tr("No players yet."), QStringLiteral("players_empty"));
    page->addWidget(empty, 1);
    // Exactly one of the two is visible and fills the space under the bar. This is decided here
    // once, so a later setPlayers on the model doesn't switch them.
    _list->setVisible(_model->rowCount() > 0);
    empty->setVisible(_model->rowCount() == 0);
}
