/*
 * Turns a list of averages into a line chart in two passes: layOut works out the scale, the plot
 * area, the points and the last label, and paint draws them from those stored results. Both passes
 * use the same fonts and spacings, so a changed gap has to suit the two. Positions are in the
 * coordinates of the rectangle given to layOut, so paint needs that same rectangle and a resize
 * needs a new layout.
 */
#include "widgets/average_plot.h"

#include "models/match_statistics.h"
#include "widgets/theme.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPadding = 6;
constexpr double kGap = 4;
constexpr int kMostSteps = 4;
constexpr double kLabelSize = 11;

QFont labelFont() {
    return theme::textFont(kLabelSize);
}

QFont lastFont() {
    return theme::textFont(kLabelSize, true);
}

QString tickText(double value) {
    return QString::number(qRound(value));
}

// The smallest round step (5, 10, 20, 25, 50 times a power of ten) that covers highest in at
// most kMostSteps steps.
double stepFor(double highest) {
    // For a highest of 63.4, steps of 5 and 10 reach only 20 and 40, while 20 reaches 80, so the
    // step is 20. Zero gives 5.
    for (double scale = 1;; scale *= 10) {
        for (double base : {5.0, 10.0, 20.0, 25.0, 50.0}) {
            const double step = base * scale;
            if (highest <= step * kMostSteps) {
                return step;
            }
        }
    }
}

} // namespace

AveragePlot AveragePlot::layOut(const QRectF& rect, const QList<double>& averages) {
    AveragePlot plot;
    const double highest =
        averages.isEmpty() ? 0.0 : *std::max_element(averages.cbegin(), averages.cend());
    plot.step = stepFor(std::max(highest, 0.0));
    // The axis ends on a whole step: 63.4 at a step of 20 gives 80. With no averages, or only
    // zeros, the rounding gives 0 and the step itself becomes the top, so that dividing by top
    // stays valid.
    plot.top = std::max(plot.step, std::ceil(highest / plot.step) * plot.step);

    const QFontMetricsF labels(labelFont());
    const double lineHeight = labels.height();
    const double tickWidth = labels.horizontalAdvance(tickText(plot.top));
    if (!averages.isEmpty()) {
        plot.lastText = formatAverage(averages.last());
    }
    const double lastWidth = QFontMetricsF(lastFont()).horizontalAdvance(plot.lastText);
    // Left: the axis title on its side, then the values; below: the match numbers.
    const double left = rect.left() + kPadding + lineHeight + kGap + tickWidth + kGap;
    // The last average is written to the right of its point, so its width and a gap are taken off
    // the plot area.
    const double right = rect.right() - kPadding - (lastWidth > 0 ? lastWidth + kGap : 0);
    plot.area = QRectF(QPointF(left, rect.top() + kPadding + lineHeight / 2),
                       QPointF(right, rect.bottom() - kPadding - lineHeight - 2));

    const qsizetype count = averages.size();
    for (qsizetype i = 0; i < count; ++i) {
        // A single match sits on the axis, as the spacing formula would divide by zero for it.
        // Five matches over a width of 200 stand 50 apart.
        const double x = count == 1
                             ? plot.area.left()
                             : plot.area.left() + plot.area.width() * double(i) / double(count - 1);
        const double y =
            plot.area.bottom() - std::max(averages[i], 0.0) / plot.top * plot.area.height();
        plot.points.append(QPointF(x, y));
    }
    if (count > 0) {
        const QPointF last = plot.points.last();
        const double labelTop = std::clamp(last.y() - lineHeight / 2, rect.top() + kPadding,
                                           rect.bottom() - kPadding - lineHeight);
        plot.lastLabel = QRectF(last.x() + kGap, labelTop, lastWidth, lineHeight);
    }
    return plot;
}

void AveragePlot::paint(QPainter& painter, const QRectF& rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor cream = QColor::fromRgba(theme::kBoardCream);
    const QColor faint = cream.darker(300);
    painter.setPen(QPen(cream, 1));
    painter.setBrush(QColor::fromRgba(theme::kBoardBlack));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    const QFont font = labelFont();
    const double lineHeight = QFontMetricsF(font).height();
    painter.setFont(font);
    // The average axis: its title turned on its side, a line and a value at every step.
    painter.save();
    // After the turn x runs upwards and y to the right, so the title's rectangle spans the plot's
    // height and fills the one-line column that layOut kept at the left.
    painter.translate(rect.left() + kPadding, area.center().y());
    painter.rotate(-90);
    painter.setPen(cream);
    painter.drawText(QRectF(-area.height() / 2, 0, area.height(), lineHeight), Qt::AlignCenter,
                     QCoreApplication::translate("AveragePlot", "Avg"));
    painter.restore();
    const double valuesRight = area.left() - kGap;
    // The half step of slack keeps the top value in despite rounding: with top 80 and step 20 the
    // limit is 90, so 80 is drawn and 100 is not.
    for (double value = 0; value <= top + step / 2; value += step) {
        const double y = area.bottom() - value / top * area.height();
        painter.setPen(value == 0 ? QPen(cream, 1) : QPen(faint, 1, Qt::DotLine));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(cream);
        painter.drawText(
            QRectF(rect.left(), y - lineHeight / 2, valuesRight - rect.left(), lineHeight),
            Qt::AlignRight | Qt::AlignVCenter, tickText(value));
    }
    painter.setPen(QPen(cream, 1));
    painter.drawLine(area.bottomLeft(), area.topLeft());

    // The match axis: numbered first and last, titled in the middle.
    const QRectF numbers(area.left(), area.bottom() + 2, area.width(), lineHeight);
    painter.drawText(numbers, Qt::AlignHCenter | Qt::AlignTop,
                     QCoreApplication::translate("AveragePlot", "Matches"));
    if (!points.isEmpty()) {
        painter.drawText(numbers, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("1"));
    }
    // A single match gets only the 1, as its count would repeat the same number at the other end.
    if (points.size() > 1) {
        painter.drawText(numbers, Qt::AlignRight | Qt::AlignTop, QString::number(points.size()));
    }
    if (points.isEmpty()) {
        painter.restore();
        return;
    }

    QPainterPath line(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        line.lineTo(points[i]);
    }
    // Without this the path would be filled with the black set for the background.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(theme::kBoardGreen), 2));
    painter.drawPath(line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(theme::kBoardRed));
    painter.drawEllipse(points.last(), 3.5, 3.5);
    painter.setFont(lastFont());
    // The dot switched the pen off, and text is drawn with the pen.
    painter.setPen(cream);
    painter.drawText(lastLabel, Qt::AlignLeft | Qt::AlignVCenter, lastText);
    painter.restore();
}
