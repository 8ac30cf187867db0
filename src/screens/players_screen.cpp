#include "screens/players_screen.h"

#include "models/match_statistics.h"
#include "screens/page_chrome.h"
#include "storage/match_database.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kRowHeight = 104;
constexpr int kMargin = 16;

// A dartboard's colours: black, cream, red and green.
constexpr QRgb kBoardBlack = 0xFF111111;
constexpr QRgb kBoardCream = 0xFFF2E6C9;
constexpr QRgb kBoardRed = 0xFFE53935;
constexpr QRgb kBoardGreen = 0xFF2E9E4F;

class PlayerRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* model = static_cast<const PlayerListModel*>(index.model());
        const PlayerSummary& player = model->player(index.row());
        const QRect row = option.rect;
        painter->save();
        page_chrome::paintRowGround(painter, row, false);
        const int plotWidth = std::min(360, row.width() * 40 / 100);
        const QRect plot(row.right() - kMargin - plotWidth, row.top() + 10, plotWidth,
                         row.height() - 20);
        const int textWidth = plot.left() - row.left() - 2 * kMargin;
        auto text = [painter](const QRect& rect, const QString& value, const QFont& font,
                              QRgb colour) {
            painter->setFont(font);
            painter->setPen(QColor::fromRgba(colour));
            painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetrics(font).elidedText(value, Qt::ElideRight, rect.width()));
        };
        const int left = row.left() + kMargin;
        text({left, row.top() + 10, textWidth, 28}, player.name, theme::textFont(18, true),
             0xFFFFFFFF);
        text({left, row.top() + 42, textWidth, 24}, playerFiguresText(player), theme::textFont(15),
             theme::kAccent);
        text({left, row.top() + 68, textWidth, 24}, playerRecordsText(player), theme::textFont(14),
             theme::kDimWhite);
        paintAveragePlot(*painter, plot, player.recentAverages);
        painter->restore();
    }
};

} // namespace

QString playerFiguresText(const PlayerSummary& player) {
    return QStringLiteral("%1 played \u00B7 %2 won \u00B7 Avg %3")
        .arg(player.matchesPlayed)
        .arg(player.matchesWon)
        .arg(formatAverage(player.average));
}

QString playerRecordsText(const PlayerSummary& player) {
    const QString best = player.bestLegDarts ? QStringLiteral("%1 darts").arg(*player.bestLegDarts)
                                             : QStringLiteral("N/A");
    return QStringLiteral("Best leg %1 \u00B7 Highest finish %2 \u00B7 180s: %3")
        .arg(best, formatScoreOrNotAvailable(player.highestFinish))
        .arg(player.count180);
}

void paintAveragePlot(QPainter& painter, const QRectF& rect, const QList<double>& averages) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(kBoardCream), 1));
    painter.setBrush(QColor::fromRgba(kBoardBlack));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const QRectF area = rect.adjusted(10, 10, -10, -10);
    if (averages.isEmpty()) {
        painter.restore();
        return;
    }
    // The scale runs from 0 to the next multiple of 20 above the best match.
    const double top = std::max(
        20.0, std::ceil(*std::max_element(averages.cbegin(), averages.cend()) / 20.0) * 20.0);
    painter.setPen(QPen(QColor::fromRgba(kBoardCream).darker(300), 1, Qt::DotLine));
    for (double line = 20; line < top; line += 20) {
        const double y = area.bottom() - line / top * area.height();
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    const qsizetype count = averages.size();
    auto point = [&](qsizetype i) {
        const double x = count == 1 ? area.center().x()
                                    : area.left() + area.width() * double(i) / double(count - 1);
        return QPointF(x, area.bottom() - averages[i] / top * area.height());
    };
    QPainterPath line(point(0));
    for (qsizetype i = 1; i < count; ++i) {
        line.lineTo(point(i));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(kBoardGreen), 2));
    painter.drawPath(line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kBoardRed));
    painter.drawEllipse(point(count - 1), 3.5, 3.5);
    painter.restore();
}

void PlayerListModel::setPlayers(QList<PlayerSummary> players) {
    beginResetModel();
    _players = std::move(players);
    endResetModel();
}

int PlayerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_players.size());
}

QVariant PlayerListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _players.size() || role != Qt::DisplayRole) {
        return {};
    }
    const PlayerSummary& player = _players.at(index.row());
    return player.name + QStringLiteral(", ") + playerFiguresText(player) + QStringLiteral(", ") +
           playerRecordsText(player);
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
    page->addWidget(page_chrome::buildTopBar(QStringLiteral("Players"), QStringLiteral("players"),
                                             &back, &bar));
    connect(back, &QPushButton::clicked, this, [this] { emit closeRequested(); });

    _model->setPlayers(match_history::listPlayers(database.database()));
    _list = new QListView;
    _list->setObjectName(QStringLiteral("players_list"));
    _list->setModel(_model);
    _list->setItemDelegate(new PlayerRowDelegate(_list));
    page_chrome::setUpRowList(_list);
    page->addWidget(_list, 1);
    QLabel* empty = page_chrome::buildEmptyListLabel(QStringLiteral("No players yet."),
                                                     QStringLiteral("players_empty"));
    page->addWidget(empty, 1);
    _list->setVisible(_model->rowCount() > 0);
    empty->setVisible(_model->rowCount() == 0);
}
