/*
 * Lays out and paints one player's side of the board without a Qt layout. A resize or a new digit
 * count runs _layOut, which derives fonts and positions from the panel's height and width and
 * works out how many turn rows fit; _showTurns then fills that many from the stored turns. setView
 * passes new values to the child labels and, when the marking changes, asks for a repaint of the
 * frame alone. The painting follows the same division: plain fills for the inside and the sides,
 * pictures for the corners.
 */
#include "screens/room_panel.h"

#include "screens/room_label.h"
#include "widgets/theme.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
// Both panels keep one background, so that a turn repaints only the lines it changes and
// the outline; the player to throw is marked by the outline and the arrow before the name.
constexpr QRgb kPanelBackground = theme::kBlueGrey900;

// Shares of the panel's inner height, top to bottom; the turns take what is left.
constexpr qreal kHeaderShare = 0.09;
constexpr qreal kScoreShare = 0.34;
constexpr qreal kRouteShare = 0.08;
constexpr qreal kFigureShare = 0.06;
constexpr qreal kGapShare = 0.02;
constexpr qreal kRowShare = 0.055;
// A text fills this share of its line.
constexpr qreal kTextShare = 0.72;
constexpr qreal kPaddingShare = 0.025;
constexpr qreal kRadiusShare = 0.012;
constexpr qreal kOutlineShare = 0.007;

// The label paints the panel's own background colour behind its text, so its opaque rectangle does
// not show against the panel. The parent owns it.
QLabel* panelLabel(QWidget* parent, const QString& name, QRgb colour,
                   Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new RoomLabel(kPanelBackground, alignment, parent);
    label->setObjectName(name);
    theme::setTextColour(label, colour);
    return label;
}

int textSize(int line) {
    return std::max(1, qRound(line * kTextShare));
}

} // namespace

// Creates every child once, the full kMaxTurnRows rows included; later calls only fill, move, show
// or hide them. The marker and the robot start hidden to agree with _current and _isBot being
// false, since setView touches them only on a difference.
RoomPanel::RoomPanel(int playerIndex, QWidget* parent) : QWidget(parent) {
    const QString n = QString::number(playerIndex + 1);
    setObjectName(QStringLiteral("room_panel_") + n);
    setAttribute(Qt::WA_OpaquePaintEvent);
    _marker = panelLabel(this, QStringLiteral("room_marker_") + n, theme::kAccent);
    _marker->setText(theme::iconText(theme::kIconPlayArrow));
    _marker->hide();
    _robot = panelLabel(this, QStringLiteral("room_robot_") + n, theme::kGreenAccent);
    _robot->setText(theme::iconText(theme::kIconRobot));
    _robot->hide();
    _name = panelLabel(this, QStringLiteral("room_name_") + n, kWhite);
    _score = panelLabel(this, QStringLiteral("room_score_") + n, kWhite);
    _route = panelLabel(this, QStringLiteral("room_route_") + n, theme::kCheckoutYellow);
    _legs = panelLabel(this, QStringLiteral("room_legs_") + n, kWhite);
    _average = panelLabel(this, QStringLiteral("room_average_") + n, theme::kDimWhite);
    for (int i = 0; i < kMaxTurnRows; ++i) {
        // Player index 0 and the third row give "1_3", as in room_turn_total_1_3.
        const QString row = n + QLatin1Char('_') + QString::number(i + 1);
        TurnRow& turn = _rows[static_cast<std::size_t>(i)];
        turn.robot = panelLabel(this, QStringLiteral("room_turn_robot_") + row, theme::kGreenAccent,
                                Qt::AlignRight | Qt::AlignVCenter);
        turn.robot->setText(theme::iconText(theme::kIconRobot));
        turn.total = panelLabel(this, QStringLiteral("room_turn_total_") + row, kWhite,
                                Qt::AlignRight | Qt::AlignVCenter);
        turn.left = panelLabel(this, QStringLiteral("room_turn_left_") + row, theme::kDimWhite,
                               Qt::AlignRight | Qt::AlignVCenter);
        turn.robot->hide();
        turn.total->hide();
        turn.left->hide();
    }
}

// The digit count limits the score's text size by width, so a change needs the whole layout again,
// while an equal count costs nothing.
void RoomPanel::setScoreDigits(int digits) {
    if (digits != _scoreDigits) {
        _scoreDigits = digits;
        _layOut();
    }
}

void RoomPanel::setView(const RoomPanelView& view) {
    if (view.isCurrent != _current) {
        _current = view.isCurrent;
        _marker->setVisible(_current);
        // Only the outline changes: the frame's edge, as wide as its rounded corners.
        const int edge = _frameEdge();
        // The region is a ring: the full rectangle less its inside. With an edge of 12 on a panel
        // of 800 by 1000, the inner 776 by 976 stays out of the repaint.
        update(QRegion(rect()) - QRegion(rect().adjusted(edge, edge, -edge, -edge)));
    }
    if (view.isBot != _isBot) {
        _isBot = view.isBot;
        _robot->setVisible(_isBot);
    }
    _name->setText(view.name);
    _score->setText(QString::number(view.score));
    _route->setText(view.route);
    _legs->setText(view.legs);
    _average->setText(view.average);
    // The lists are compared turn by turn, so a view that brings the same turns leaves the rows
    // alone. The copy is kept because a new layout or a language change has to fill the rows again
    // without a new view.
    if (view.turns != _turns) {
        _turns = view.turns;
        _showTurns(_turns);
    }
}

void RoomPanel::changeEvent(QEvent* event) {
    // The word for a bust is translated here and must be looked up again; the other texts arrive
    // finished in the view.
    if (event->type() == QEvent::LanguageChange) {
        _showTurns(_turns);
    }
    QWidget::changeEvent(event);
}

// Shows the newest turns that fit, oldest of them at the top, and hides the remaining rows. Before
// the first layout _rowCount is 0, so no row is shown.
void RoomPanel::_showTurns(const QList<RoomTurn>& turns) {
    int shown = 0;
    // With 8 turns and room for 5 rows this is 3, so turns 3 to 7 are shown. As _rowCount is at
    // most kMaxTurnRows, the row index below stays within the array.
    const qsizetype first = std::max<qsizetype>(0, turns.size() - _rowCount);
    for (qsizetype i = first; i < turns.size(); ++i, ++shown) {
        const RoomTurn& turn = turns[i];
        TurnRow& row = _rows[static_cast<std::size_t>(shown)];
        row.total->setText(
            turn.bust ? QCoreApplication::translate("RoomPanel", "Bust",
                                                    "a turn that went bust, in the list of turns")
                      : QString::number(turn.total));
        // Rows are reused for different turns, so each remembers which colour its total has; the
        // initial false matches the white set in the constructor.
        if (row.bust != turn.bust) {
            row.bust = turn.bust;
            theme::setTextColour(row.total, turn.bust ? theme::kRedAccent : kWhite);
        }
        row.left->setText(QString::number(turn.left));
        row.robot->setVisible(turn.byComputer);
        row.total->setVisible(true);
        row.left->setVisible(true);
    }
    for (int i = shown; i < kMaxTurnRows; ++i) {
        TurnRow& row = _rows[static_cast<std::size_t>(i)];
        row.robot->setVisible(false);
        row.total->setVisible(false);
        row.left->setVisible(false);
    }
}

void RoomPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _layOut();
}

// Places the bands from top to bottom, with y as the top of the next one. Each band's height is a
// share of the panel's height, so the order of the steps is the order on screen.
void RoomPanel::_layOut() {
    const int h = height();
    const int w = width();
    if (h <= 0 || w <= 0) {
        return;
    }
    const int padding = qRound(h * kPaddingShare);
    const int innerW = w - 2 * padding;
    int y = padding;
    // At least 1 pixel, which also keeps the division by _rowHeight further down from dividing by
    // zero.
    const auto band = [h](qreal share) { return std::max(1, qRound(h * share)); };

    // Header: the marker of the player to throw, the robot of the computer and the name.
    const int header = band(kHeaderShare);
    const QFont headerFont = theme::textFont(textSize(header), true);
    const QFont headerSymbols = theme::iconFont(textSize(header));
    _marker->setFont(headerSymbols);
    _robot->setFont(headerSymbols);
    _name->setFont(headerFont);
    _marker->setGeometry(padding, y, header, header);
    _robot->setGeometry(padding + header, y, header, header);
    // Two header widths are left free on the right as on the left, so the name is centred in the
    // panel whether or not the marker and the robot show.
    _name->setGeometry(padding + 2 * header, y, innerW - 4 * header, header);
    y += header;

    // The score as large as its band and the panel's width allow, for the widest score of
    // the match, so that it does not change size as it counts down.
    const int scoreBand = band(kScoreShare);
    // Measures at size 100 and scales in proportion, instead of trying sizes until one fits.
    const QFont probe = theme::textFont(100, true);
    const QFontMetricsF metrics(probe);
    const qreal widthPerSize =
        metrics.horizontalAdvance(QString(_scoreDigits, QLatin1Char('0'))) / 100.0;
    const qreal heightPerSize = metrics.height() / 100.0;
    // The smaller limit wins. Suppose three digits measure 180 wide and 120 high at size 100: a
    // band of 340 allows 283, an inner width of 500 allows 263, so the size is 263. The cast
    // rounds down so that the text does not outgrow its limit.
    _scoreSize = std::max(
        1, static_cast<int>(std::min(scoreBand / heightPerSize, innerW * 0.95 / widthPerSize)));
    _score->setFont(theme::textFont(_scoreSize, true));
    _score->setGeometry(padding, y, innerW, scoreBand);
    y += scoreBand;

    const int route = band(kRouteShare);
    _route->setFont(theme::textFont(textSize(route), true));
    _route->setGeometry(padding, y, innerW, route);
    y += route;

    const int figure = band(kFigureShare);
    _legs->setFont(theme::textFont(textSize(figure), true));
    _legs->setGeometry(padding, y, innerW, figure);
    y += figure;
    _average->setFont(theme::textFont(textSize(figure)));
    _average->setGeometry(padding, y, innerW, figure);
    y += figure + band(kGapShare);

    // The turns in two columns, scored and left, centred in the panel.
    _rowHeight = band(kRowShare);
    // On a panel 1000 high the padding is 25, y has reached 675 and a row is 55, so 300 pixels
    // hold 5 rows. The clamp also turns a negative remainder into no rows.
    const int rows = std::clamp((h - padding - y) / _rowHeight, 0, int(kMaxTurnRows));
    const int column = innerW / 4;
    // The two columns together take half the inner width: with 800 inside, each is 200 wide and
    // the first starts 200 in from the padding.
    const int left = padding + innerW / 2 - column;
    const QFont rowFont = theme::textFont(textSize(_rowHeight), true);
    const QFont rowSymbols = theme::iconFont(textSize(_rowHeight));
    // Rows past the fitting count are placed too; _showTurns keeps them hidden.
    for (int i = 0; i < kMaxTurnRows; ++i) {
        TurnRow& row = _rows[static_cast<std::size_t>(i)];
        const int top = y + i * _rowHeight;
        row.robot->setFont(rowSymbols);
        row.total->setFont(rowFont);
        row.left->setFont(rowFont);
        row.robot->setGeometry(left - _rowHeight * 2, top, _rowHeight, _rowHeight);
        row.total->setGeometry(left, top, column, _rowHeight);
        row.left->setGeometry(left + column, top, column, _rowHeight);
    }
    // Must be set before _showTurns, which reads it to choose the turns to show.
    _rowCount = rows;
    _showTurns(_turns);
    update();
}

// Heights of 300 and 1000 give 3 and 7 pixels; the floor keeps the outline visible on a small
// panel.
int RoomPanel::_outline() const {
    return std::max(3, qRound(height() * kOutlineShare));
}

int RoomPanel::_radius() const {
    return std::max(12, qRound(height() * kRadiusShare));
}

// The corner pictures must hold both the rounding and the outline, so the larger of the two
// decides.
int RoomPanel::_frameEdge() const {
    return std::max(_outline(), _radius());
}

void RoomPanel::_makeCorners() {
    // A whole frame twice the edge wide: its four quarters are the panel's four corners.
    const int edge = _frameEdge();
    const qreal ratio = devicePixelRatioF();
    const QRectF whole(0, 0, 2 * edge, 2 * edge);
    const qreal outline = _outline();
    const qreal radius = _radius();
    for (int current = 0; current < 2; ++current) {
        QImage image(QSize(2 * edge, 2 * edge) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        // The format has no transparency, so what lies outside the rounding stays black.
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kPanelBackground));
        painter.drawRoundedRect(whole, radius, radius);
        if (current == 1) {
            // A pen is centred on its path, so the path moves in by half the outline: for a width
            // of 7 it runs 3.5 inside, and the stroke covers 0 to 7 from the edge.
            const qreal half = outline / 2;
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor::fromRgba(theme::kAccent), outline));
            painter.drawRoundedRect(whole.adjusted(half, half, -half, -half), radius - half,
                                    radius - half);
        }
        _corners[static_cast<std::size_t>(current)] = std::move(image);
    }
    _cornersFor = QSize(edge, qRound(ratio * 100));
}

void RoomPanel::paintEvent(QPaintEvent* event) {
    // Drawn in pieces, so that a change of the marking repaints the edge alone: plain fills
    // inside and along the straight edges, and the rounded corners copied from pictures.
    QPainter painter(this);
    const int edge = _frameEdge();
    if (_cornersFor != QSize(edge, qRound(devicePixelRatioF() * 100))) {
        _makeCorners();
    }
    // The rectangles are taken one by one because the bounding rectangle of a ring is the whole
    // panel, and filling that would undo the saving.
    for (const QRect& dirty : event->region()) {
        _paintPart(painter, dirty);
    }
}

// Paints the part of the panel within one dirty rectangle: the inside first, then the four side
// strips, then the corners. Together these cover the panel without gaps, which the opaque paint
// attribute requires.
void RoomPanel::_paintPart(QPainter& painter, const QRect& dirty) {
    const QColor background = QColor::fromRgba(kPanelBackground);
    const int edge = _frameEdge();
    const int w = width();
    const int h = height();
    const QRect inside = rect().adjusted(edge, edge, -edge, -edge);
    painter.fillRect(inside.intersected(dirty), background);
    if (inside.contains(dirty)) {
        return;
    }
    // Zero for an unmarked panel, which leaves the sides in the plain background and so wipes an
    // earlier outline.
    const int outline = _current ? _outline() : 0;
    const QColor accent = QColor::fromRgba(theme::kAccent);
    struct Side {
        QRect strip; // between the corners
        QRect band;  // the outline in it
    };
    const Side sides[] = {
        {{edge, 0, w - 2 * edge, edge}, {edge, 0, w - 2 * edge, outline}},
        {{edge, h - edge, w - 2 * edge, edge}, {edge, h - outline, w - 2 * edge, outline}},
        {{0, edge, edge, h - 2 * edge}, {0, edge, outline, h - 2 * edge}},
        {{w - edge, edge, edge, h - 2 * edge}, {w - outline, edge, outline, h - 2 * edge}},
    };
    for (const Side& side : sides) {
        if (side.strip.intersects(dirty)) {
            // The background goes first, over the full strip, because the outline may be narrower
            // than the edge.
            painter.fillRect(side.strip.intersected(dirty), background);
            if (outline > 0) {
                painter.fillRect(side.band.intersected(dirty), accent);
            }
        }
    }
    const QImage& corners = _corners[_current ? 1 : 0];
    const qreal ratio = corners.devicePixelRatio();
    const QPoint at[] = {{0, 0}, {w - edge, 0}, {0, h - edge}, {w - edge, h - edge}};
    // Where each corner's quarter begins in the picture, in the same order as the places in the
    // panel above.
    const QPoint from[] = {{0, 0}, {edge, 0}, {0, edge}, {edge, edge}};
    for (int i = 0; i < 4; ++i) {
        const QRect corner = QRect(at[i], QSize(edge, edge)).intersected(dirty);
        if (!corner.isEmpty()) {
            // On a panel 800 wide with an edge of 12, the right corner starts at 788. A dirty part
            // starting at 795 is 7 into it, so it reads from 12 + 7 = 19, which is pixel 38 at a
            // ratio of 2.
            const QPoint offset = from[i] + (corner.topLeft() - at[i]);
            painter.drawImage(corner, corners,
                              QRectF(QPointF(offset) * ratio, QSizeF(corner.size()) * ratio));
        }
    }
}
