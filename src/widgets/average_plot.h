#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// A player's match averages as a line, oldest match on the left, on the board's colours: an
// average axis from 0 with its values at round numbers, titled "Avg"; the matches along the
// bottom, numbered first and last, titled "Matches"; and the last average written beside its
// point. Painted by hand: Qt Charts is licensed under the GPL 3 only, which does not fit this
// program's MIT licence.
struct AveragePlot {
    double top = 0;  // the axis runs from 0 to top
    double step = 0; // a labelled line at every multiple of step
    QRectF area;     // where the line is drawn, inside the axes
    QList<QPointF> points;
    QString lastText; // the last average, as the figures write it
    QRectF lastLabel; // where it is written, right of its point

    // The plot of averages laid out in rect; no points for no averages.
    static AveragePlot layOut(const QRectF& rect, const QList<double>& averages);
    void paint(QPainter& painter, const QRectF& rect) const;
};
