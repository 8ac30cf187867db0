#include "screens/room_board.h"

#include "app_info.h"
#include "models/checkout.h"
#include "models/game_state.h"
#include "models/match_statistics.h"
#include "screens/room_panel.h"

#include <QResizeEvent>
#include <optional>

namespace {

constexpr qreal kGapShare = 0.01;

// The leg whose turns the room sees: the last one with a turn. As on the game screen's lists,
// a won leg stays on the board until the next leg's first throw.
std::optional<qint64> legOnShow(const GameState& state) {
    std::optional<qint64> last;
    for (int index = 0; index < 2; ++index) {
        const QList<TurnRecord>& turns = state.matchTurns(index);
        if (!turns.isEmpty() && (!last || turns.last().legNumber > *last)) {
            last = turns.last().legNumber;
        }
    }
    return last;
}

QList<RoomTurn> legTurns(const GameState& state, int index, std::optional<qint64> leg) {
    QList<RoomTurn> shown;
    if (!leg) {
        return shown;
    }
    const QList<TurnRecord>& turns = state.matchTurns(index);
    qsizetype first = turns.size();
    while (first > 0 && turns[first - 1].legNumber == *leg) {
        --first;
    }
    qint64 left = state.player(index).startingScore;
    for (qsizetype i = first; i < turns.size(); ++i) {
        const TurnRecord& turn = turns[i];
        if (!turn.bust) {
            left -= turn.total;
        }
        shown.append({turn.total, turn.bust, left, turn.byComputer});
    }
    return shown;
}

QString legsLine(const GameState& state, const Player& player) {
    if (state.targetSets() > 0) {
        //: The room board's line of sets and legs won, short as on the player's card.
        return RoomBoard::tr("Sts: %1/%2   Lgs: %3/%4")
            .arg(player.setsWon)
            .arg(state.targetSets())
            .arg(player.legsWon)
            .arg(state.targetLegs());
    }
    if (state.targetLegs() > 0) {
        return RoomBoard::tr("Legs: %1 / %2").arg(player.legsWon).arg(state.targetLegs());
    }
    return RoomBoard::tr("Legs: %1").arg(player.legsWon);
}

int digits(qint64 score) {
    return int(QString::number(score).size());
}

} // namespace

RoomBoard::RoomBoard(const GameState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), _state(state) {
    setObjectName(QStringLiteral("room_board"));
    setWindowTitle(app_info::applicationName());
    // Read-only: it never takes the focus from the game screen, and the application ends
    // with the main window whether or not the board is open.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    for (int index = 0; index < 2; ++index) {
        _panels[static_cast<std::size_t>(index)] = new RoomPanel(index, this);
    }
    connect(&_state, &GameState::changed, this, &RoomBoard::refresh);
    // A finishing turn is on the game screen as soon as it is entered, while its own
    // notification waits for the leg-winner notice to close. The refresh is posted, so that
    // it reads the leg already counted, and comes before the windows' paints, which wait in
    // the queue behind it.
    connect(&_state, &GameState::turnBooked, this,
            [this] { QMetaObject::invokeMethod(this, &RoomBoard::refresh, Qt::QueuedConnection); });
    refresh();
}

void RoomBoard::refresh() {
    const std::optional<qint64> leg = legOnShow(_state);
    const int scoreDigits = std::max(
        {3, digits(_state.player1().startingScore), digits(_state.player2().startingScore)});
    for (int index = 0; index < 2; ++index) {
        const Player& player = _state.player(index);
        RoomPanelView view;
        view.name = player.name;
        view.isBot = index == 1 && _state.isBotGame();
        view.isCurrent = _state.currentPlayerIndex() == index && !_state.isGameOver();
        view.score = player.score;
        view.route = getCheckout(player.score);
        view.legs = legsLine(_state, player);
        //: Before the player's three-dart average.
        view.average = tr("Avg: %1").arg(formatAverage(_state.getPlayerAverage(index)));
        view.turns = legTurns(_state, index, leg);
        RoomPanel* panel = _panels[static_cast<std::size_t>(index)];
        panel->setScoreDigits(scoreDigits);
        panel->setView(view);
    }
}

void RoomBoard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        refresh();
    }
    QWidget::changeEvent(event);
}

void RoomBoard::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closedByDesktop();
}

void RoomBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    const int gap = std::max(4, qRound(size.height() * kGapShare));
    const int panelWidth = (size.width() - 3 * gap) / 2;
    const int panelHeight = size.height() - 2 * gap;
    _panels[0]->setGeometry(gap, gap, panelWidth, panelHeight);
    _panels[1]->setGeometry(2 * gap + panelWidth, gap, panelWidth, panelHeight);
}
