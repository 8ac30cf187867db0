#include "widgets/player_card.h"

#include "models/checkout.h"
#include "models/match_statistics.h"
#include "widgets/device_pixels.h"
#include "widgets/name_field.h"
#include "widgets/theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QtMath>

namespace {

constexpr int kCardMarginX = 4;
constexpr int kPaddingX = 8;
constexpr int kPaddingY = 4;
constexpr int kHeaderHeight = 36;
constexpr int kRadius = 12;
constexpr int kCurrentOutline = 3;
constexpr int kRobotLift = 5;
constexpr qreal kRobotSize = 43.2;
constexpr int kScoreSize = 60;
constexpr qreal kScoreLineHeight = 1.1;
constexpr int kFooterGap = 16;
constexpr int kBadgePadding = 8;
constexpr qreal kBadgeTextSize = 8.25;
constexpr QRgb kWhite = 0xFFFFFFFF;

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

// The robot symbol in place of the name. It is larger than the header and drawn 5 units
// above its place, so the widget reaches from the card's top edge to the header's bottom.
class RobotSymbol : public QWidget {
public:
    using QWidget::QWidget;
    void setHeaderRect(const QRect& header) { _header = header; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(theme::iconFont(kRobotSize));
        painter.setPen(QColor::fromRgba(theme::kGreenAccent));
        const QRect header = _header.translated(-pos()).translated(0, -kRobotLift);
        const int side = qCeil(kRobotSize);
        const QRect box(header.center().x() - side / 2 + 1, header.center().y() - side / 2 + 1,
                        side, side);
        painter.drawText(box, Qt::AlignCenter, theme::iconText(theme::kIconRobot));
    }

private:
    QRect _header;
};

// The computer's level: its whole padded area answers a tap. From the keyboard it is
// reached with Tab and pressed with Space or Enter, like a button.
class LevelBadge : public QLabel {
public:
    explicit LevelBadge(QWidget* parent) : QLabel(parent) {
        setMargin(kBadgePadding);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    std::function<void()> onTap;

    void tap() {
        if (onTap) {
            onTap();
        }
    }

protected:
    bool event(QEvent* event) override {
        // The keys that press the badge are its own, before any shortcut of the window.
        if (event->type() == QEvent::ShortcutOverride &&
            pressesBadge(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return QLabel::event(event);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            tap();
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (pressesBadge(event)) {
            event->accept();
            tap();
            return;
        }
        QLabel::keyPressEvent(event);
    }
    static bool pressesBadge(const QKeyEvent* event) {
        const int key = event->key();
        return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
               (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor::fromRgba(theme::kAccent), 1));
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }
    }
};

// A screen reader finds the badge as a button that it can press.
class LevelBadgeAccessible : public QAccessibleWidget {
public:
    explicit LevelBadgeAccessible(LevelBadge* badge)
        : QAccessibleWidget(badge, QAccessible::Button), _badge(badge) {}

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            _badge->tap();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    LevelBadge* _badge;
};

// A screen reader announces the card as one group, named after its player.
QAccessibleInterface* cardAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("PlayerCard")) {
        if (auto* card = qobject_cast<QWidget*>(object)) {
            return new QAccessibleWidget(card, QAccessible::Grouping);
        }
    }
    // The badge has no meta-object of its own: it is asked for as a QLabel.
    if (className == QLatin1String("QLabel")) {
        if (auto* badge = dynamic_cast<LevelBadge*>(object)) {
            return new LevelBadgeAccessible(badge);
        }
    }
    return nullptr;
}

// What the card tells a screen reader besides the name: the points still needed, and
// whether it is this player's turn (which the card shows by its colour alone).
QString accessibleStatus(const PlayerCardParams& p) {
    QString status = QString::number(p.score) + QStringLiteral(" remaining");
    if (p.isCurrentPlayer) {
        status += QStringLiteral(", to throw");
    }
    return status;
}

} // namespace

struct PlayerCard::Widgets {
    NameField* nameField = nullptr;
    RobotSymbol* robot = nullptr;
    QLabel* score = nullptr;
    QLabel* checkout = nullptr;
    QLabel* average = nullptr;
    QLabel* lastThrow = nullptr;
    QLabel* setsLabel = nullptr;
    QLabel* sets = nullptr;
    QWidget* footerGap = nullptr;
    QLabel* legsLabel = nullptr;
    QLabel* legs = nullptr;
    LevelBadge* badge = nullptr;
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

PlayerCard::PlayerCard(int playerIndex, QWidget* parent) : QFrame(parent), _w(new Widgets) {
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
    header->setFixedHeight(kHeaderHeight);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    _w->nameField = new NameField(header);
    _w->nameField->setObjectName(QStringLiteral("player_name_field"));
    _w->nameField->setFrame(false);
    _w->nameField->setAlignment(Qt::AlignCenter);
    _w->nameField->setFont(theme::textFont(22, true));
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

    _w->robot = new RobotSymbol(this);
    _w->robot->setObjectName(QStringLiteral("player_bot_icon"));
    _w->robot->setAttribute(Qt::WA_TransparentForMouseEvents);
    _w->robot->setAccessibleName(QStringLiteral("Computer opponent"));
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
    auto* body = new QWidget;
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->setAlignment(Qt::AlignTop);

    _w->score =
        cardLabel(body, theme::textFont(kScoreSize, true), kWhite, QStringLiteral("player_score"));
    _w->score->setAlignment(Qt::AlignCenter);
    _w->score->setFixedHeight(qRound(kScoreSize * kScoreLineHeight));
    lines->addWidget(_w->score, 0, Qt::AlignHCenter);

    _w->checkout = cardLabel(body, theme::textFont(18, true), theme::kCheckoutYellow,
                             QStringLiteral("player_checkout"));
    _w->checkout->setAlignment(Qt::AlignCenter);
    _w->checkout->hide();
    lines->addWidget(_w->checkout, 0, Qt::AlignHCenter);

    const QFont labelFont = theme::textFont(16);
    QLabel* averageLabel =
        cardLabel(nullptr, labelFont, theme::kDimWhite, QStringLiteral("player_average_label"));
    averageLabel->setText(QStringLiteral("Avg: "));
    _w->average =
        cardLabel(nullptr, theme::textFont(16, true), kWhite, QStringLiteral("player_average"));
    lines->addWidget(makeRow(body, {averageLabel, _w->average}), 0, Qt::AlignHCenter);

    QLabel* lastLabel =
        cardLabel(nullptr, labelFont, theme::kDimWhite, QStringLiteral("player_last_throw_label"));
    lastLabel->setText(QStringLiteral("Last Throw: "));
    _w->lastThrow =
        cardLabel(nullptr, theme::textFont(18, true), kWhite, QStringLiteral("player_last_throw"));
    lines->addWidget(makeRow(body, {lastLabel, _w->lastThrow}), 0, Qt::AlignHCenter);

    const QFont valueFont = theme::textFont(16, true);
    _w->setsLabel =
        cardLabel(nullptr, labelFont, theme::kDimWhite, QStringLiteral("player_sets_label"));
    _w->setsLabel->setText(QStringLiteral("Sts: "));
    _w->sets = cardLabel(nullptr, valueFont, kWhite, QStringLiteral("player_sets"));
    _w->footerGap = new QWidget;
    _w->footerGap->setFixedWidth(kFooterGap);
    _w->legsLabel =
        cardLabel(nullptr, labelFont, theme::kDimWhite, QStringLiteral("player_legs_label"));
    _w->legs = cardLabel(nullptr, valueFont, kWhite, QStringLiteral("player_legs"));
    lines->addWidget(makeRow(body,
                             {_w->setsLabel, _w->sets, _w->footerGap, _w->legsLabel, _w->legs},
                             QStringLiteral("player_footer")),
                     0, Qt::AlignHCenter);

    scroll->setWidget(body);
    body->setAutoFillBackground(false); // which setWidget turned on
    column->addWidget(scroll, 1);

    _w->badge = new LevelBadge(this);
    _w->badge->setObjectName(QStringLiteral("player_level_badge"));
    _w->badge->setFont(theme::textFont(kBadgeTextSize, true));
    theme::setTextColour(_w->badge, kWhite);
    _w->badge->onTap = [this] { emit botModeBadgeTapped(); };
    _w->badge->hide();

    _apply(std::nullopt);
}

PlayerCard::~PlayerCard() {
    delete _w;
}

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

bool PlayerCard::reportsBadgeTaps() const {
    return isSignalConnected(QMetaMethod::fromSignal(&PlayerCard::botModeBadgeTapped));
}

bool PlayerCard::nameFieldHasFocus() const {
    return _w->nameField->hasFocus();
}

QString PlayerCard::_getCheckout(qint64 score) {
    return getCheckout(score);
}

void PlayerCard::setParams(const PlayerCardParams& params) {
    // Copied, not moved: params may be this card's own params().
    const PlayerCardParams previous = _params;
    _params = params;
    _apply(previous);
}

void PlayerCard::_apply(const std::optional<PlayerCardParams>& previous) {
    const PlayerCardParams& p = _params;
    const auto changed = [&previous, &p](auto member) {
        return !previous || (*previous).*member != p.*member;
    };

    // A name changed elsewhere is shown, and text typed but not submitted is dropped.
    if (_w->nameField->text() != p.playerName) {
        _w->nameField->setText(p.playerName);
    }
    if (changed(&PlayerCardParams::playerIndex)) {
        _w->nameField->setAccessibleName(
            QStringLiteral("Player %1 name").arg(p.playerIndex == 0 ? 1 : 2));
    }
    if (changed(&PlayerCardParams::playerName)) {
        setAccessibleName(p.playerName);
    }
    if (changed(&PlayerCardParams::score) || changed(&PlayerCardParams::isCurrentPlayer)) {
        setAccessibleDescription(accessibleStatus(p));
    }
    if (changed(&PlayerCardParams::isCurrentPlayer)) {
        update();
    }
    if (changed(&PlayerCardParams::score)) {
        _w->score->setText(QString::number(p.score));
        const QString route = _getCheckout(p.score);
        _w->checkout->setText(route);
        _w->checkout->setVisible(!route.isEmpty());
    }
    if (changed(&PlayerCardParams::average)) {
        _w->average->setText(formatAverage(p.average));
    }
    if (changed(&PlayerCardParams::lastScore)) {
        _w->lastThrow->setText(p.lastScore ? QString::number(*p.lastScore) : QStringLiteral("-"));
    }
    if (changed(&PlayerCardParams::showSets) || changed(&PlayerCardParams::showLegTarget) ||
        changed(&PlayerCardParams::setsWon) || changed(&PlayerCardParams::legsWon) ||
        changed(&PlayerCardParams::targetSets) || changed(&PlayerCardParams::targetLegs)) {
        _updateFooter();
    }
    if (changed(&PlayerCardParams::isBot)) {
        _w->nameField->setVisible(!p.isBot);
        _w->robot->setVisible(p.isBot);
    }
    const bool badgeShown = _badgeShown();
    if (badgeShown) {
        _w->badge->setText(botModeBadge(*p.botMode));
        const QString badgeName = QStringLiteral("BOT Skill Level: ") + botModeLabel(*p.botMode);
        if (_w->badge->accessibleName() != badgeName) {
            _w->badge->setAccessibleName(badgeName);
        }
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
        _w->legsLabel->setText(QStringLiteral("Lgs: "));
        _w->legs->setText(QStringLiteral("%1/%2").arg(p.legsWon).arg(p.targetLegs));
    } else if (p.showLegTarget) {
        _w->legsLabel->setText(QStringLiteral("Legs: "));
        _w->legs->setText(QStringLiteral("%1 / %2").arg(p.legsWon).arg(p.targetLegs));
    } else {
        _w->legsLabel->setText(QStringLiteral("Legs: "));
        _w->legs->setText(QString::number(p.legsWon));
    }
}

void PlayerCard::_placeOverlays() {
    const QRect header(kCardMarginX + kPaddingX, kPaddingY,
                       width() - 2 * (kCardMarginX + kPaddingX), kHeaderHeight);
    _w->robot->setGeometry(header.left(), 0, header.width(), header.bottom() + 1);
    _w->robot->setHeaderRect(header);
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
    _placeOverlays();
}

void PlayerCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame =
        device_pixels::snapped(this, QRectF(rect()).adjusted(kCardMarginX, 0, -kCardMarginX, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        QColor::fromRgba(_params.isCurrentPlayer ? theme::kBlueGrey800 : theme::kBlueGrey900));
    painter.drawRoundedRect(frame, kRadius, kRadius);
    if (_params.isCurrentPlayer) {
        // The line lies inside the frame's edge.
        const qreal line = device_pixels::lineWidth(this, kCurrentOutline);
        const qreal half = line / 2;
        painter.setPen(QPen(QColor::fromRgba(theme::kAccent), line));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(half, half, -half, -half), kRadius - half,
                                kRadius - half);
    }
}

#include "moc_player_card.cpp"
