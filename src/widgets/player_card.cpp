#include "widgets/player_card.h"

#include "models/checkout.h"
#include "models/match_statistics.h"
#include "widgets/card_fit.h"
#include "widgets/device_pixels.h"
#include "widgets/level_badge.h"
#include "widgets/name_field.h"
#include "widgets/robot_symbol.h"
#include "widgets/theme.h"
#include "widgets/turn_list.h"
#include "widgets/turn_list_toggle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QtMath>
#include <algorithm>
#include <array>

namespace {

using card_fit::CardFit;
using card_fit::CardMetrics;
using card_fit::CardRoom;
using card_fit::kHeaderHeight;
using card_fit::kScoreSize;
using card_fit::kSideGap;
using card_fit::kSmallestScale;
using card_fit::scoreLine;

constexpr int kCardMarginX = 4;
constexpr int kPaddingX = 8;
constexpr int kPaddingY = 4;
constexpr int kRadius = 12;
constexpr int kCurrentOutline = 3;
constexpr int kFooterGap = 16;
constexpr int kNameSize = 22;
constexpr int kRouteSize = 18;
constexpr int kFigureSize = 16;
constexpr int kLastThrowSize = 18;
constexpr qreal kBadgeTextSize = 8.25;
constexpr QRgb kWhite = 0xFFFFFFFF;
// Between the lines and the list of turns beside them.
constexpr int kTurnListGap = 12;

QLabel* cardLabel(QWidget* parent, const QFont& font, QRgb colour, const QString& name = {}) {
    QLabel* label =
        theme::makeLabel(QString(), font, colour, parent, Qt::AlignLeft | Qt::AlignVCenter);
    label->setObjectName(name);
    return label;
}

// A row of labels centred as a group.
QWidget* makeRow(QWidget* parent, const QList<QWidget*>& parts, const QString& name = {}) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* part : parts) {
        part->setParent(row);
        layout->addWidget(part);
    }
    return row;
}

// A screen reader announces the card as one group, named after its player.
QAccessibleInterface* cardAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("PlayerCard")) {
        if (auto* card = qobject_cast<QWidget*>(object)) {
            return new QAccessibleWidget(card, QAccessible::Grouping);
        }
    }
    return nullptr;
}

// What the card tells a screen reader besides the name: the points still needed, and
// whether it is this player's turn (which the card shows by its colour alone).
QString accessibleStatus(const PlayerCardParams& p) {
    return p.isCurrentPlayer ? PlayerCard::tr("%1 remaining, to throw").arg(p.score)
                             : PlayerCard::tr("%1 remaining").arg(p.score);
}

// The labels of the figures, in the language now installed.
QString averageText() {
    //: Before the player's three-dart average on the card.
    return PlayerCard::tr("Avg: ");
}
QString lastThrowText() {
    //: Before the points of the player's last turn.
    return PlayerCard::tr("Last Throw: ");
}
QString setsText() {
    return PlayerCard::tr("Sts: ", "sets won, short, before \"1/2\"");
}
QString legsShortText() {
    return PlayerCard::tr("Lgs: ", "legs won in the set, short, before \"1/3\"");
}
QString legsText() {
    return PlayerCard::tr("Legs: ", "legs won, before \"2 / 5\" or \"2\"");
}

// Names and descriptions are set only when they differ, so that a screen reader is told of
// no change that is none.
void setAccessibleText(QWidget* widget, const QString& text, bool description = false) {
    if (description) {
        if (widget->accessibleDescription() != text) {
            widget->setAccessibleDescription(text);
        }
    } else if (widget->accessibleName() != text) {
        widget->setAccessibleName(text);
    }
}

int textHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

int textWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

// Measured once per language: the texts and fonts are the same for every card, and a longer
// label in another language needs room of its own.
const CardMetrics& baseMetrics() {
    static QString measuredFor;
    static CardMetrics metrics;
    const QString labels = averageText() + lastThrowText() + setsText() + legsShortText();
    if (labels == measuredFor) {
        return metrics;
    }
    measuredFor = labels;
    metrics = [] {
        CardMetrics m;
        const QFont label = theme::textFont(kFigureSize);
        const QFont value = theme::textFont(kFigureSize, true);
        const QFont lastValue = theme::textFont(kLastThrowSize, true);
        const QFont route = theme::textFont(kRouteSize, true);
        m.route = textHeight(route);
        m.routeWidth = textWidth(route, QStringLiteral("T20-T20-D20"));
        const int row = qMax(textHeight(label), textHeight(value));
        m.figures = row + qMax(textHeight(label), textHeight(lastValue)) + row;
        m.figuresWidth = std::max(
            {textWidth(label, averageText()) + textWidth(value, QStringLiteral("100.00")),
             textWidth(label, lastThrowText()) + textWidth(lastValue, QStringLiteral("180")),
             textWidth(label, setsText()) + textWidth(value, QStringLiteral("3/3")) + kFooterGap +
                 textWidth(label, legsShortText()) + textWidth(value, QStringLiteral("3/3"))});
        const QFont score = theme::textFont(kScoreSize, true);
        m.scoreWidth = qreal(textWidth(score, QStringLiteral("0000"))) / kScoreSize;
        m.lineHeight = qreal(textHeight(label)) / kFigureSize;
        return m;
    }();
    return metrics;
}

enum class DrawnPart { Fill, Outline };

// The card's rounded panel, or the line that marks the player to throw, antialiased.
void drawPanel(QPainter* painter, const QRectF& frame, bool current, qreal line, DrawnPart part) {
    if (part == DrawnPart::Fill) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor::fromRgba(current ? theme::kBlueGrey800 : theme::kBlueGrey900));
        painter->drawRoundedRect(frame, kRadius, kRadius);
    } else if (current) {
        // The line lies inside the frame's edge.
        const qreal half = line / 2;
        painter->setPen(QPen(QColor::fromRgba(theme::kAccent), line));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(frame.adjusted(half, half, -half, -half), kRadius - half,
                                 kRadius - half);
    }
}

// The rows of the panel's rounded corners, top and bottom, drawn once for a size, a pixel
// ratio and a colour and copied at each repaint. The card changes colour at every turn, and
// filling and outlining the whole rounded shape with antialiasing cost as much as painting
// all its lines. The fill and the outline are kept apart, so that each is laid over what lies
// below it exactly as drawing the shape there lays it.
// Only the corners are kept: between them the rows are plain colour and a straight line on
// whole device pixels, filled as rectangles like the rest of the panel.
struct CornerPair {
    QPixmap left;
    QPixmap right;
};

struct PanelRows {
    QSizeF frame;
    qreal top = 0;    // the height of the top rows
    qreal bottom = 0; // and of the bottom rows
    qreal ratio = 0;
    qreal corner = 0;                  // the width of a corner piece
    std::array<CornerPair, 2> fill;    // top, bottom
    std::array<CornerPair, 2> outline; // top, bottom

    bool fits(const QSizeF& size, qreal topRows, qreal bottomRows, qreal pixelRatio) const {
        return frame == size && top == topRows && bottom == bottomRows && ratio == pixelRatio;
    }
};

// The width of a corner piece in device pixels: the arc and a pixel to spare.
int cornerPixels(qreal ratio) {
    return qCeil(kRadius * ratio) + 1;
}

CornerPair panelPart(const QSizeF& frame, qreal from, qreal height, qreal ratio, bool current,
                     qreal line, DrawnPart part) {
    QPixmap rows(QSize(qRound(frame.width() * ratio), qRound(height * ratio)));
    rows.setDevicePixelRatio(ratio);
    rows.fill(Qt::transparent);
    {
        QPainter painter(&rows);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0, -from);
        drawPanel(&painter, QRectF(QPointF(0, 0), frame), current, line, part);
    }
    const int corner = qMin(cornerPixels(ratio), rows.width() / 2);
    CornerPair pair{rows.copy(0, 0, corner, rows.height()),
                    rows.copy(rows.width() - corner, 0, corner, rows.height())};
    pair.left.setDevicePixelRatio(ratio);
    pair.right.setDevicePixelRatio(ratio);
    return pair;
}

} // namespace

struct PlayerCard::Widgets {
    QWidget* header = nullptr;
    NameField* nameField = nullptr;
    RobotSymbol* robot = nullptr;
    QWidget* body = nullptr;
    QBoxLayout* arrangement = nullptr; // the score's block and the figures' block
    QWidget* scoreBlock = nullptr;
    QWidget* figuresBlock = nullptr;
    QLabel* score = nullptr;
    QLabel* checkout = nullptr;
    QLabel* averageLabel = nullptr;
    QLabel* average = nullptr;
    QLabel* lastThrowLabel = nullptr;
    QLabel* lastThrow = nullptr;
    QLabel* setsLabel = nullptr;
    QLabel* sets = nullptr;
    QWidget* footerGap = nullptr;
    QLabel* legsLabel = nullptr;
    QLabel* legs = nullptr;
    LevelBadge* badge = nullptr;
    TurnListToggle* toggle = nullptr;
    TurnList* turns = nullptr;
    QBoxLayout* row = nullptr; // the lines and the list of turns
    CardFit fit;
    qreal growth = 1.0;
    bool sized = false;              // the card has had a size of its own to fit
    std::array<PanelRows, 2> panels; // waiting, to throw

    const PanelRows& panelRows(const QRectF& frame, const QRectF& middle, qreal ratio, bool current,
                               qreal line) {
        PanelRows& rows = panels[current ? 1 : 0];
        const qreal top = middle.top() - frame.top();
        const qreal bottom = frame.bottom() - middle.bottom();
        if (!rows.fits(frame.size(), top, bottom, ratio)) {
            rows = PanelRows();
            rows.frame = frame.size();
            rows.top = top;
            rows.bottom = bottom;
            rows.ratio = ratio;
            for (DrawnPart part : {DrawnPart::Fill, DrawnPart::Outline}) {
                if (part == DrawnPart::Outline && !current) {
                    continue;
                }
                auto& parts = part == DrawnPart::Fill ? rows.fill : rows.outline;
                parts[0] = panelPart(frame.size(), 0, top, ratio, current, line, part);
                parts[1] = panelPart(frame.size(), middle.bottom() - frame.top(), bottom, ratio,
                                     current, line, part);
            }
        }
        return rows;
    }
};

PlayerCardParams PlayerCardParams::fromMatch(const GameState& state, int index) {
    const Player& player = state.player(index);
    PlayerCardParams p;
    p.playerIndex = index;
    p.playerName = player.name;
    p.isCurrentPlayer = state.currentPlayerIndex() == index;
    p.score = player.score;
    p.average = state.getPlayerAverage(index);
    p.legsWon = player.legsWon;
    p.setsWon = player.setsWon;
    p.showSets = state.targetSets() > 0;
    p.showLegTarget = state.targetLegs() > 0;
    p.lastScore = player.lastScore;
    p.targetSets = state.targetSets();
    p.targetLegs = state.targetLegs();
    return p;
}

PlayerCard::PlayerCard(int playerIndex, QWidget* parent)
    : QFrame(parent), _w(std::make_unique<Widgets>()) {
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&cardAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    _params.playerIndex = playerIndex;
    setObjectName(playerIndex == 0 ? QStringLiteral("player_card_1")
                                   : QStringLiteral("player_card_2"));
    setFrameShape(QFrame::NoFrame);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kCardMarginX + kPaddingX, kPaddingY, kCardMarginX + kPaddingX,
                               kPaddingY);
    column->setSpacing(0);

    // Header: the name field, or the robot symbol drawn over it.
    auto* header = new QWidget(this);
    _w->header = header;
    header->setFixedHeight(kHeaderHeight);
    auto* headerLayout = new QHBoxLayout(header);
    // Room on both sides for the toggle in the corner, so that the name stays in the middle.
    headerLayout->setContentsMargins(kHeaderHeight, 0, kHeaderHeight, 0);
    _w->nameField = new NameField(header);
    _w->nameField->setObjectName(QStringLiteral("player_name_field"));
    _w->nameField->setFrame(false);
    _w->nameField->setAlignment(Qt::AlignCenter);
    _w->nameField->setFont(theme::textFont(kNameSize, true));
    _w->nameField->setTextMargins(0, 0, 0, 0);
    // Colours by palette, not by style sheet, which costs a restyle of its own at start.
    QPalette namePalette = _w->nameField->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        namePalette.setColor(group, QPalette::Base, Qt::transparent);
        namePalette.setColor(group, QPalette::Text, QColor::fromRgba(kWhite));
        namePalette.setColor(group, QPalette::Highlight, QColor::fromRgba(0x6681D4FA));
        namePalette.setColor(group, QPalette::HighlightedText, QColor::fromRgba(kWhite));
    }
    _w->nameField->setPalette(namePalette);
    _w->nameField->setContextMenuPolicy(Qt::NoContextMenu);
    headerLayout->addWidget(_w->nameField);
    column->addWidget(header);
    connect(_w->nameField, &QLineEdit::returnPressed, this, [this] { _submitName(); });
    // Built before the list, so that Tab reaches the toggle first.
    _w->toggle = new TurnListToggle(this);
    _w->toggle->setObjectName(QStringLiteral("turn_list_toggle"));
    connect(_w->toggle, &QAbstractButton::clicked, this, &PlayerCard::turnListToggleTapped);

    _w->robot = new RobotSymbol(this);
    _w->robot->setObjectName(QStringLiteral("player_bot_icon"));
    _w->robot->setAttribute(Qt::WA_TransparentForMouseEvents);
    _w->robot->hide();

    // Body: the lines one below the other from the top, scrolling when too tall.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a stop of its own for Tab: it has nothing to press and would show no focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Transparent, so that the card's panel shows through. Only the thin scroll bar has a
    // style sheet: one on the area would restyle every line of the card. The sheet is given
    // when the body first outgrows the card, as most cards never scroll and a sheet costs a
    // restyle of its own.
    scroll->viewport()->setAutoFillBackground(false);
    QScrollBar* bar = scroll->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [bar](int, int maximum) {
        if (maximum > 0 && bar->styleSheet().isEmpty()) {
            theme::styleScrollBar(bar);
        }
    });
    // The score with its route, and the figures: one block below the other, or side by
    // side where that keeps the score larger (_fitContents).
    auto* body = new QWidget;
    _w->body = body;
    _w->arrangement = new QBoxLayout(QBoxLayout::TopToBottom, body);
    _w->arrangement->setContentsMargins(0, 0, 0, 0);
    _w->arrangement->setSpacing(0);
    _w->arrangement->setAlignment(Qt::AlignTop);
    const auto makeBlock = [body] {
        auto* block = new QWidget(body);
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        return std::pair{block, lines};
    };
    auto [scoreBlock, scoreLines] = makeBlock();
    auto [figuresBlock, lines] = makeBlock();
    _w->scoreBlock = scoreBlock;
    _w->figuresBlock = figuresBlock;
    _w->arrangement->addWidget(scoreBlock);
    _w->arrangement->addWidget(figuresBlock);

    _w->score = cardLabel(scoreBlock, theme::textFont(kScoreSize, true), kWhite,
                          QStringLiteral("player_score"));
    _w->score->setAlignment(Qt::AlignCenter);
    _w->score->setFixedHeight(scoreLine(kScoreSize));
    scoreLines->addWidget(_w->score, 0, Qt::AlignHCenter);

    _w->checkout = cardLabel(scoreBlock, theme::textFont(kRouteSize, true), theme::kCheckoutYellow,
                             QStringLiteral("player_checkout"));
    _w->checkout->setAlignment(Qt::AlignCenter);
    _w->checkout->hide();
    scoreLines->addWidget(_w->checkout, 0, Qt::AlignHCenter);

    const QFont labelFont = theme::textFont(kFigureSize);
    _w->averageLabel =
        cardLabel(nullptr, labelFont, theme::kDimWhite, QStringLiteral("player_average_label"));
    _w->average = cardLabel(nullptr, theme::textFont(kFigureSize, true), kWhite,
                            QStringLiteral("player_average"));
    lines->addWidget(makeRow(figuresBlock, {_w->averageLabel, _w->average}), 0, Qt::AlignHCenter);

    _w->lastThrowLabel =
        cardLabel(nullptr, labelFont, theme::kDimWhite, QStringLiteral("player_last_throw_label"));
    _w->lastThrow = cardLabel(nullptr, theme::textFont(kLastThrowSize, true), kWhite,
                              QStringLiteral("player_last_throw"));
    lines->addWidget(makeRow(figuresBlock, {_w->lastThrowLabel, _w->lastThrow}), 0,
                     Qt::AlignHCenter);

    const QFont valueFont = theme::textFont(kFigureSize, true);
    _w->setsLabel =
        cardLabel(nullptr, labelFont, theme::kDimWhite, QStringLiteral("player_sets_label"));
    _w->sets = cardLabel(nullptr, valueFont, kWhite, QStringLiteral("player_sets"));
    _w->footerGap = new QWidget;
    _w->footerGap->setFixedWidth(kFooterGap);
    _w->legsLabel =
        cardLabel(nullptr, labelFont, theme::kDimWhite, QStringLiteral("player_legs_label"));
    _w->legs = cardLabel(nullptr, valueFont, kWhite, QStringLiteral("player_legs"));
    lines->addWidget(makeRow(figuresBlock,
                             {_w->setsLabel, _w->sets, _w->footerGap, _w->legsLabel, _w->legs},
                             QStringLiteral("player_footer")),
                     0, Qt::AlignHCenter);

    scroll->setWidget(body);
    body->setAutoFillBackground(false); // which setWidget turned on
    _w->row = new QHBoxLayout();
    _w->row->setContentsMargins(0, 0, 0, 0);
    _w->row->setSpacing(kTurnListGap);
    _w->row->addWidget(scroll, 1);
    _w->turns = new TurnList(playerIndex, this);
    _w->turns->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    _w->turns->hide();
    _w->row->addWidget(_w->turns);
    column->addLayout(_w->row, 1);

    _w->badge = new LevelBadge(this);
    _w->badge->setObjectName(QStringLiteral("player_level_badge"));
    _w->badge->setFont(theme::textFont(kBadgeTextSize, true));
    theme::setTextColour(_w->badge, kWhite);
    connect(_w->badge, &LevelBadge::tapped, this, &PlayerCard::botModeBadgeTapped);
    _w->badge->hide();
    // The header's controls come before the list for Tab.
    setTabOrder(_w->badge, _w->turns);

    _setLabelTexts();
    _apply();
}

void PlayerCard::_setLabelTexts() {
    _w->nameField->setAccessibleName(tr("Player %1 name").arg(_params.playerIndex + 1));
    _w->robot->setAccessibleName(tr("Computer opponent"));
    _w->averageLabel->setText(averageText());
    _w->lastThrowLabel->setText(lastThrowText());
    _w->setsLabel->setText(setsText());
}

void PlayerCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        _setLabelTexts();
        _apply();
        // The labels' new widths are measured again, so that the lines still fit.
        _w->fit.scale = 0; // an impossible fit: the sizes are set again whatever comes out
        _fitContents();
    }
    QFrame::changeEvent(event);
}

PlayerCard::~PlayerCard() = default;

void PlayerCard::_submitName() {
    const QString name = _w->nameField->text().trimmed();
    if (name.isEmpty()) {
        _w->nameField->setText(_params.playerName);
    } else {
        if (_w->nameField->text() != name) {
            _w->nameField->setText(name);
        }
        emit nameSubmitted(name);
    }
    // Hand the focus to the page that holds the card, so that keys typed next reach the page
    // and not whatever control the window picks when it is activated again.
    QWidget* page = parentWidget();
    while (page && page->focusPolicy() == Qt::NoFocus) {
        page = page->parentWidget();
    }
    if (page) {
        page->setFocus(Qt::OtherFocusReason);
    } else {
        _w->nameField->clearFocus();
    }
    QGuiApplication::inputMethod()->hide();
}

bool PlayerCard::_badgeShown() const {
    return _params.isBot && _params.botModeChosen && _params.botMode.has_value();
}

void PlayerCard::setReportsBadgeTaps(bool reports) {
    _reportsBadgeTaps = reports;
}

TurnList* PlayerCard::turnList() const {
    return _w->turns;
}

bool PlayerCard::turnListShown() const {
    return !_w->turns->isHidden();
}

void PlayerCard::setTurnListShown(bool shown) {
    _w->toggle->setChecked(shown);
    if (shown != turnListShown()) {
        _w->turns->setVisible(shown);
        _fitContents();
    }
}

bool PlayerCard::nameFieldHasFocus() const {
    return _w->nameField->hasFocus();
}

QString PlayerCard::_getCheckout(qint64 score) {
    return getCheckout(score);
}

void PlayerCard::setParams(const PlayerCardParams& params) {
    // The card's own painting changes only with the turn; every child repaints itself when
    // its text or visibility changes, and ignores a value it already has.
    const bool turnChanged = params.isCurrentPlayer != _params.isCurrentPlayer;
    _params = params;
    _apply();
    if (turnChanged) {
        // The list of turns is opaque: the panel's new colour need not repaint its lines.
        QRegion panel(rect());
        if (!_w->turns->isHidden()) {
            panel -= _w->turns->geometry();
        }
        update(panel);
    }
}

void PlayerCard::_apply() {
    const PlayerCardParams& p = _params;

    // A name changed elsewhere is shown, and text typed but not submitted is dropped.
    if (_w->nameField->text() != p.playerName) {
        _w->nameField->setText(p.playerName);
        if (!_w->nameField->hasFocus()) {
            _w->nameField->setCursorPosition(0);
        }
    }
    setAccessibleText(this, p.playerName);
    setAccessibleText(this, accessibleStatus(p), true);

    _w->score->setText(QString::number(p.score));
    const QString route = _getCheckout(p.score);
    if (route != _w->checkout->text()) {
        _w->checkout->setText(route);
        _w->checkout->setVisible(!route.isEmpty());
        _fitContents();
    }
    _w->average->setText(formatAverage(p.average));
    _w->lastThrow->setText(p.lastScore ? QString::number(*p.lastScore) : QStringLiteral("-"));
    _updateFooter();
    _w->nameField->setVisible(!p.isBot);
    _w->robot->setVisible(p.isBot);

    const bool badgeShown = _badgeShown();
    if (badgeShown) {
        _w->badge->setText(botModeBadgeText(*p.botMode));
        setAccessibleText(_w->badge, tr("BOT Skill Level: %1").arg(botModeLabel(*p.botMode)));
        _w->badge->adjustSize();
        _placeOverlays();
    }
    if (_w->badge->isVisibleTo(this) != badgeShown) {
        _w->badge->setVisible(badgeShown);
        _w->badge->raise();
    }
}

void PlayerCard::_updateFooter() {
    const PlayerCardParams& p = _params;
    _w->setsLabel->setVisible(p.showSets);
    _w->sets->setVisible(p.showSets);
    _w->footerGap->setVisible(p.showSets);
    if (p.showSets) {
        _w->sets->setText(QStringLiteral("%1/%2").arg(p.setsWon).arg(p.targetSets));
        _w->legsLabel->setText(legsShortText());
        _w->legs->setText(QStringLiteral("%1/%2").arg(p.legsWon).arg(p.targetLegs));
    } else if (p.showLegTarget) {
        _w->legsLabel->setText(legsText());
        _w->legs->setText(QStringLiteral("%1 / %2").arg(p.legsWon).arg(p.targetLegs));
    } else {
        _w->legsLabel->setText(legsText());
        _w->legs->setText(QString::number(p.legsWon));
    }
}

void PlayerCard::setGrowth(qreal growth) {
    if (_w->growth != growth) {
        _w->growth = growth;
        _w->turns->setScale(growth);
        _w->row->setSpacing(qRound(kTurnListGap * growth));
        _w->badge->setFont(theme::textFont(kBadgeTextSize * growth, true));
        _w->badge->setGrowth(growth);
        _w->badge->adjustSize();
        _fitContents();
        _placeOverlays();
    }
}

QSize PlayerCard::_room() const {
    const int list = _w->turns->isHidden() ? 0 : _w->turns->minimumWidth() + _w->row->spacing();
    return {width() - 2 * (kCardMarginX + kPaddingX) - list, height() - 2 * kPaddingY};
}

void PlayerCard::_fitContents() {
    if (!_w->sized) {
        return;
    }
    // Room is kept for a route whether one is shown or not, so that the lines keep their
    // sizes and places through a leg and both cards are set alike.
    const QString& route = _w->checkout->text();
    const CardRoom room{
        _room(), _w->growth, true,
        route.isEmpty()
            ? baseMetrics().routeWidth
            : qMax(baseMetrics().routeWidth, textWidth(theme::textFont(kRouteSize, true), route))};
    CardFit fit = card_fit::fitCard(room, baseMetrics());
    _applyFit(fit.sideBySide, fit.scale, fit.scoreSize);
    // The sizes above are reckoned from the lines' usual sizes; where the rounding of a
    // smaller font still leaves the lines too tall, they give a little more.
    for (int step = 0; step < 8 && fit.scale > kSmallestScale && _overflows(room.size); ++step) {
        fit.scale = qMax(kSmallestScale, fit.scale - 0.02);
        fit.scoreSize = qMin(fit.scoreSize, int(kScoreSize * fit.scale));
        _applyFit(fit.sideBySide, fit.scale, fit.scoreSize);
    }
}

// Whether the lines, at the sizes their fonts now give them, are taller or wider than the
// room. Read from the lines themselves: the blocks learn of a new font only at the next
// turn of the event loop.
bool PlayerCard::_overflows(QSize room) const {
    const auto rowSize = [](const QList<QLabel*>& parts, int gap) {
        QSize size(gap, 0);
        for (QLabel* part : parts) {
            if (!part->isHidden()) {
                const QSize hint = part->sizeHint();
                size = QSize(size.width() + hint.width(), qMax(size.height(), hint.height()));
            }
        }
        return size;
    };
    const QSize average = rowSize({_w->averageLabel, _w->average}, 0);
    const QSize last = rowSize({_w->lastThrowLabel, _w->lastThrow}, 0);
    const QSize footer = rowSize({_w->setsLabel, _w->sets, _w->legsLabel, _w->legs},
                                 _w->sets->isHidden() ? 0 : _w->footerGap->width());
    const QSize figures(std::max({average.width(), last.width(), footer.width()}),
                        average.height() + last.height() + footer.height());
    const QSize route = _w->checkout->isHidden() ? QSize() : _w->checkout->sizeHint();
    const QSize score(qMax(_w->score->sizeHint().width(), route.width()),
                      _w->score->height() + route.height());
    const QSize body =
        _w->fit.sideBySide
            ? QSize(score.width() + _w->arrangement->spacing() + figures.width(),
                    qMax(score.height(), figures.height()))
            : QSize(qMax(score.width(), figures.width()), score.height() + figures.height());
    return _w->header->height() + body.height() > room.height() || body.width() > room.width();
}

void PlayerCard::_applyFit(bool sideBySide, qreal scale, int scoreSize) {
    const CardFit fit{sideBySide, scale, scoreSize};
    if (fit == _w->fit) {
        return;
    }
    _w->fit = fit;
    _w->header->setFixedHeight(qRound(kHeaderHeight * scale));
    _w->header->layout()->setContentsMargins(_w->header->height(), 0, _w->header->height(), 0);
    _w->toggle->setScale(scale);
    _w->nameField->setFont(theme::textFont(kNameSize * scale, true));
    _w->robot->setScale(scale);
    _w->score->setFont(theme::textFont(fit.scoreSize, true));
    _w->score->setFixedHeight(scoreLine(fit.scoreSize));
    _w->checkout->setFont(theme::textFont(kRouteSize * scale, true));
    const QFont label = theme::textFont(kFigureSize * scale);
    const QFont value = theme::textFont(kFigureSize * scale, true);
    for (QLabel* text : {_w->averageLabel, _w->lastThrowLabel, _w->setsLabel, _w->legsLabel}) {
        text->setFont(label);
    }
    for (QLabel* text : {_w->average, _w->sets, _w->legs}) {
        text->setFont(value);
    }
    _w->lastThrow->setFont(theme::textFont(kLastThrowSize * scale, true));
    _w->footerGap->setFixedWidth(qRound(kFooterGap * scale));

    // Side by side, the two blocks meet in the card's middle, each at its own size.
    _w->arrangement->setDirection(fit.sideBySide ? QBoxLayout::LeftToRight
                                                 : QBoxLayout::TopToBottom);
    _w->arrangement->setSpacing(fit.sideBySide ? qRound(kSideGap * scale) : 0);
    _w->arrangement->setAlignment(_w->scoreBlock, fit.sideBySide ? Qt::AlignRight | Qt::AlignVCenter
                                                                 : Qt::Alignment());
    _w->arrangement->setAlignment(
        _w->figuresBlock, fit.sideBySide ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment());
    _w->body->layout()->activate();
    _placeOverlays();
}

void PlayerCard::_placeOverlays() {
    const QRect header(kCardMarginX + kPaddingX, kPaddingY,
                       width() - 2 * (kCardMarginX + kPaddingX), _w->header->height());
    _w->robot->setGeometry(header.left(), 0, header.width(), header.bottom() + 1);
    _w->robot->setHeaderRect(header);
    _w->toggle->setGeometry(QRect(header.topLeft(), _w->toggle->sizeHint()));
    _w->toggle->raise();
    // Measured only when it is to be seen, which spares a font of its own at start.
    if (!_badgeShown()) {
        return;
    }
    const QSize badge = _w->badge->sizeHint();
    _w->badge->setGeometry(width() - kCardMarginX - badge.width(), 0, badge.width(),
                           badge.height());
}

void PlayerCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    _w->sized = true;
    _fitContents();
    _placeOverlays();
}

void PlayerCard::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF frame =
        device_pixels::snapped(this, QRectF(rect()).adjusted(kCardMarginX, 0, -kCardMarginX, 0));
    const bool current = _params.isCurrentPlayer;
    const qreal line = current ? device_pixels::lineWidth(this, kCurrentOutline) : 0;
    // Between the corners' rows the panel is plain rectangles on whole device pixels, like the
    // frame.
    const QRectF middle =
        device_pixels::snapped(this, QRectF(QPointF(frame.left(), frame.top() + kRadius),
                                            QPointF(frame.right(), frame.bottom() - kRadius)));
    if (middle.height() <= 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        drawPanel(&painter, frame, current, line, DrawnPart::Fill);
        drawPanel(&painter, frame, current, line, DrawnPart::Outline);
        return;
    }
    const PanelRows& rows = _w->panelRows(frame, middle, devicePixelRatioF(), current, line);
    const QColor panel = QColor::fromRgba(current ? theme::kBlueGrey800 : theme::kBlueGrey900);
    const QColor accent = QColor::fromRgba(theme::kAccent);
    // With the list of turns shown, the region to paint has a hole where the opaque list
    // lies. Painting it rectangle by rectangle clips each fill to a plain rectangle, which
    // costs far less than clipping it to a region line by line.
    // The corner pieces, and between them the rows' plain part: the panel's colour over the
    // rows' whole height, the line only as high as it is.
    const qreal ratio = devicePixelRatioF();
    const qreal corner =
        qMin<qreal>(cornerPixels(ratio), qRound(frame.width() * ratio) / 2) / ratio;
    const auto drawRows = [&](const std::array<CornerPair, 2>& pieces, const QColor& colour,
                              qreal plainHeight) {
        const qreal tops[2] = {frame.top(), middle.bottom()};
        const qreal heights[2] = {middle.top() - frame.top(), frame.bottom() - middle.bottom()};
        for (int at = 0; at < 2; ++at) {
            painter.drawPixmap(QPointF(frame.left(), tops[at]), pieces[at].left);
            painter.drawPixmap(QPointF(frame.right() - corner, tops[at]), pieces[at].right);
            const qreal height = qMin(plainHeight, heights[at]);
            // The line lies along the panel's outer edge: the top of the top rows, the foot of
            // the bottom ones.
            const qreal y = at == 0 ? tops[at] : tops[at] + heights[at] - height;
            painter.fillRect(QRectF(frame.left() + corner, y, frame.width() - 2 * corner, height),
                             colour);
        }
    };
    const QRegion region = event->region();
    for (const QRect& part : region) {
        if (region.rectCount() > 1) {
            painter.setClipRect(part);
        }
        painter.fillRect(middle.adjusted(line, 0, -line, 0), panel);
        if (line > 0) {
            painter.fillRect(QRectF(middle.left(), middle.top(), line, middle.height()), accent);
            painter.fillRect(QRectF(middle.right() - line, middle.top(), line, middle.height()),
                             accent);
        }
        drawRows(rows.fill, panel, frame.height());
        if (line > 0) {
            drawRows(rows.outline, accent, line);
        }
    }
}

#include "moc_player_card.cpp"
