/*
 * Scales a tree of widgets by computing each size from the one first recorded, not from the
 * current one. A call first collects the records of all the widgets, then applies the growth to
 * each widget and to the layout it holds. The records live in dynamic properties of the widgets
 * and layouts themselves, so they last between calls and go away with their owners. Because the
 * starting point stays fixed, the rounding of one growth does not carry over into the next.
 */
#include "widgets/widget_growth.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHash>
#include <QLayout>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

namespace {

// Dynamic properties: the sizes a widget or a layout was built with.
constexpr char kWidgetBase[] = "quorlen_built_sizes";
constexpr char kLayoutBase[] = "quorlen_built_spacing";

struct WidgetBase {
    bool ownFont = false;
    qreal pixelSize = 0; // of its own font; 0 for a font in points
    qreal pointSize = 0;
    qreal letterSpacing = 0; // absolute only
    QSize minimum;
    QSize maximum;
    QMargins contents;
    // Stays invalid for a widget that is not a button, which growWidget tests for.
    QSize iconSize;
    QString styleSheet;
};

struct LayoutBase {
    QMargins contents;
    int spacing = -1;
    int horizontalSpacing = -1;
    int verticalSpacing = -1;
    // A spacer is not a QObject and cannot carry a property, so its layout's record keeps its size
    // under its address.
    QHash<const QLayoutItem*, QSize> spaces; // fixed spaces between items
};

// QWIDGETSIZE_MAX is Qt's mark for no limit and must not be multiplied: a maximum of 200 by no
// limit becomes 300 by no limit at growth 1.5.
QSize grownSize(QSize size, qreal growth) {
    const auto one = [growth](int length) {
        return length >= QWIDGETSIZE_MAX ? length : widget_growth::grown(length, growth);
    };
    return {one(size.width()), one(size.height())};
}

QMargins grownMargins(const QMargins& m, qreal growth) {
    using widget_growth::grown;
    return {grown(m.left(), growth), grown(m.top(), growth), grown(m.right(), growth),
            grown(m.bottom(), growth)};
}

// Reads the widget's sizes on the first call and returns that record on later ones. A widget added
// between two growths is recorded at the second, with the sizes it has then.
WidgetBase widgetBase(QWidget* widget) {
    const QVariant stored = widget->property(kWidgetBase);
    if (stored.isValid()) {
        return stored.value<WidgetBase>();
    }
    WidgetBase base;
    // An inherited font follows its parent's.
    base.ownFont = widget->testAttribute(Qt::WA_SetFont);
    const QFont font = widget->font();
    // Qt reports a pixel size of -1 for a font set in points, so one of the two sizes stays 0 and
    // tells growWidget which to set.
    base.pixelSize = font.pixelSize() > 0 ? font.pixelSize() : 0;
    base.pointSize = font.pixelSize() > 0 ? 0 : font.pointSizeF();
    if (font.letterSpacingType() == QFont::AbsoluteSpacing) {
        base.letterSpacing = font.letterSpacing();
    }
    base.minimum = widget->minimumSize();
    base.maximum = widget->maximumSize();
    base.contents = widget->contentsMargins();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        base.iconSize = button->iconSize();
    }
    base.styleSheet = widget->styleSheet();
    widget->setProperty(kWidgetBase, QVariant::fromValue(base));
    return base;
}

void growWidget(QWidget* widget, const WidgetBase& base, qreal growth) {
    if (!base.styleSheet.isEmpty()) {
        const QString sheet = widget_growth::grownStyleSheet(base.styleSheet, growth);
        // Setting a sheet restyles the widget and its children, so an equal one is not set again.
        if (sheet != widget->styleSheet()) {
            widget->setStyleSheet(sheet);
        }
    }
    if (base.ownFont) {
        // Starts from the current font, so that a family or weight set since the record was made
        // is kept.
        QFont font = widget->font();
        if (base.pixelSize > 0) {
            font.setPixelSize(widget_growth::grown(qRound(base.pixelSize), growth));
        } else if (base.pointSize > 0) {
            font.setPointSizeF(base.pointSize * growth);
        }
        if (base.letterSpacing != 0) {
            font.setLetterSpacing(QFont::AbsoluteSpacing, base.letterSpacing * growth);
        }
        widget->setFont(font);
    }
    // Left alone when never set, so that what a style sheet sets (a grown min-width) holds.
    if (!base.minimum.isNull()) {
        widget->setMinimumSize(grownSize(base.minimum, growth));
    }
    if (base.maximum != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) {
        widget->setMaximumSize(grownSize(base.maximum, growth));
    }
    widget->setContentsMargins(grownMargins(base.contents, growth));
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && base.iconSize.isValid()) {
        button->setIconSize(grownSize(base.iconSize, growth));
    }
}

// Nested layouts are reached by recursion here, since grow passes in only the layout set on a
// widget. Items that are widgets are skipped: grow has them in its own list.
void growLayout(QLayout* layout, qreal growth) {
    LayoutBase base;
    const QVariant stored = layout->property(kLayoutBase);
    if (stored.isValid()) {
        base = stored.value<LayoutBase>();
    } else {
        base.contents = layout->contentsMargins();
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            base.horizontalSpacing = grid->horizontalSpacing();
            base.verticalSpacing = grid->verticalSpacing();
        } else {
            base.spacing = layout->spacing();
        }
    }
    bool spacesAdded = false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            growLayout(inner, growth);
        } else if (QSpacerItem* space = item->spacerItem()) {
            // A spacer added since the last growth is recorded at its present size; one already
            // known keeps its first size, as its hint has been grown since.
            if (!base.spaces.contains(space)) {
                base.spaces.insert(space, space->sizeHint());
                spacesAdded = true;
            }
            const QSize size = grownSize(base.spaces.value(space), growth);
            const QSizePolicy policy = space->sizePolicy();
            // The policies are handed back because changeSize would otherwise reset them to its
            // default, and a stretching space would lose its stretch.
            space->changeSize(size.width(), size.height(), policy.horizontalPolicy(),
                              policy.verticalPolicy());
        }
    }
    // The record was read as a copy, so new spacers are remembered only if it is stored again.
    if (!stored.isValid() || spacesAdded) {
        layout->setProperty(kLayoutBase, QVariant::fromValue(base));
    }

    layout->setContentsMargins(grownMargins(base.contents, growth));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // A negative spacing is not a length and is left alone.
        if (base.horizontalSpacing >= 0) {
            grid->setHorizontalSpacing(widget_growth::grown(base.horizontalSpacing, growth));
        }
        if (base.verticalSpacing >= 0) {
            grid->setVerticalSpacing(widget_growth::grown(base.verticalSpacing, growth));
        }
    } else if (base.spacing >= 0) {
        layout->setSpacing(widget_growth::grown(base.spacing, growth));
    }
    // Changing a spacer's size does not tell its layout, which would go on using cached sizes.
    layout->invalidate();
}

} // namespace

namespace widget_growth {

// At growth 1.25 a length of 5 gives 6.25 and so 6; at 1.5 a length of 15 gives 22.5 and so 23.
int grown(int length, qreal growth) {
    return qRound(length * growth);
}

// Copies the text between matches as it stands and replaces only the numbers before px: "1px 6px"
// becomes "2px 9px" at growth 1.5. A minus sign lies outside the match and is kept, and lengths in
// pt or em pass through unchanged.
QString grownStyleSheet(const QString& sheet, qreal growth) {
    static const QRegularExpression length(QStringLiteral("(\\d+(?:\\.\\d+)?)px"));
    QString result;
    result.reserve(sheet.size());
    qsizetype from = 0;
    for (auto it = length.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(sheet).mid(from, match.capturedStart() - from);
        result += QString::number(qRound(match.captured(1).toDouble() * growth));
        result += QStringLiteral("px");
        from = match.capturedEnd();
    }
    // Adds what follows the last match, or the whole sheet when it has no px length.
    result += QStringView(sheet).mid(from);
    return result;
}

void grow(QWidget* root, qreal growth) {
    if (root == nullptr) {
        return;
    }
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    // Every built size is read before any is changed: a parent's new font would otherwise
    // pass for its children's own.
    QList<WidgetBase> bases;
    bases.reserve(widgets.size());
    for (QWidget* widget : std::as_const(widgets)) {
        bases.append(widgetBase(widget));
    }
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        growWidget(widgets.at(i), bases.at(i), growth);
        if (QLayout* layout = widgets.at(i)->layout()) {
            growLayout(layout, growth);
        }
    }
}

} // namespace widget_growth
