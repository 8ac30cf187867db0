/*
 * Builds a framed dialog from a title, a content column and a button row, and reports its outcome
 * through signals. The constructor sets up the layouts that the other methods add to, while the
 * title and messages also feed the accessible name and description. Adding a button or changing
 * the spread rebuilds the row from _buttonList. A button given a result leads to done, which lets
 * the panel finish only once.
 */
#include "widgets/dialog_panel.h"

#include "widgets/device_pixels.h"
#include "widgets/theme.h"
#include "widgets/widget_growth.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr int kPaddingX = 24;
constexpr int kPaddingTop = 24;
constexpr int kPaddingBottom = 12;
constexpr int kSectionGap = 16;
constexpr int kButtonGap = 8;

QLabel* makeWrappedLabel(const QString& text, const QFont& font, QRgb colour, QWidget* parent) {
    QLabel* label = theme::makeLabel(text, font, colour, parent);
    label->setWordWrap(true);
    return label;
}

// A centred plain-text label whose lines are a fixed multiple of the font size apart,
// which QLabel cannot do without turning its text into markup.
class LineHeightLabel : public QLabel {
public:
    LineHeightLabel(const QString& text, qreal lineHeight, QWidget* parent)
        : QLabel(text, parent), _lineHeight(lineHeight) {}

    // The layout then asks heightForWidth, so the label gets taller when a narrow panel wraps its
    // text.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QMargins m = contentsMargins();
        return _lay(width - m.left() - m.right(), nullptr) + m.top() + m.bottom();
    }
    QSize sizeHint() const override {
        const QMargins m = contentsMargins();
        qreal widest = 0;
        const QFontMetricsF metrics(font());
        for (const QString& line : text().split(QLatin1Char('\n'))) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        // Rounded up with one unit to spare, so that the widest line does not wrap at the width
        // asked for it.
        const int width = static_cast<int>(std::ceil(widest)) + 1;
        return {width + m.left() + m.right(), heightForWidth(width + m.left() + m.right())};
    }
    QSize minimumSizeHint() const override { return {0, heightForWidth(sizeHint().width())}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        _lay(contentsRect().width(), &painter);
    }

private:
    // Lays the text out at width, drawing it when a painter is given; returns its height.
    int _lay(int width, QPainter* painter) const {
        const qreal step = _lineHeight * font().pixelSize();
        const QFontMetricsF metrics(font());
        // Splits what the step leaves over evenly above and below the text: an ascent of 18 and a
        // descent of 5 in a step of 28 give 2.5.
        const qreal lead = (step - metrics.ascent() - metrics.descent()) / 2;
        const QRect area = contentsRect();
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WordWrap);
        qreal y = 0;
        for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font());
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(std::max(1, width));
                line.setPosition(QPointF(0, y + lead));
                y += step;
            }
            layout.endLayout();
            if (painter) {
                layout.draw(painter, area.topLeft());
            }
        }
        return static_cast<int>(std::ceil(y));
    }

    qreal _lineHeight;
};

// A screen reader finds the panel as a dialog, with its title as name and its message as
// description; they are the panel's accessible name and description.
QAccessibleInterface* panelAccessible(const QString& className, QObject* object) {
    // Qt asks with the object's own class name first and then with those of its base classes, so a
    // subclass can be matched here too. Null leaves the object to other factories.
    if (className == QLatin1String("DialogPanel")) {
        if (auto* panel = qobject_cast<QWidget*>(object)) {
            return new QAccessibleWidget(panel, QAccessible::Dialog);
        }
    }
    return nullptr;
}

} // namespace

DialogShape getDialogShape() {
    return DialogShape{theme::kDialogBackground, theme::kAccent, theme::kDialogRadius,
                       theme::kDialogOutline};
}

DialogPanel::DialogPanel(DialogShape shape, QWidget* parent) : QFrame(parent), _shape(shape) {
    // A static initialiser runs once, so the factory is installed with the first panel and not
    // again for later ones.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&panelAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    const int inset = _shape.outlineWidth;
    // The outline is painted inside the widget, so its width is added to the padding: a 3-unit
    // outline gives 27 at the sides and top and 15 below.
    outer->setContentsMargins(kPaddingX + inset, kPaddingTop + inset, kPaddingX + inset,
                              kPaddingBottom + inset);
    outer->setSpacing(kSectionGap);
    _content = new QVBoxLayout;
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(8);
    outer->addLayout(_content);
    _buttons = new QHBoxLayout;
    _buttons->setContentsMargins(0, 0, 0, 0);
    _buttons->setSpacing(kButtonGap);
    outer->addLayout(_buttons);
}

QLabel* DialogPanel::setTitle(const QString& text) {
    return setTitle(text, theme::textFont(22, true), 0xFFFFFFFF);
}

QLabel* DialogPanel::setTitle(const QString& text, const QFont& font, QRgb colour) {
    if (!_title) {
        _title = makeWrappedLabel(text, font, colour, this);
        _title->setObjectName(QStringLiteral("dialog_title"));
        // Index 0 puts the title above the content even when messages were added first. The cast
        // relies on the QVBoxLayout installed by the constructor.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, _title);
    } else {
        _title->setText(text);
        _title->setFont(font);
        theme::setTextColour(_title, colour);
    }
    setAccessibleName(text);
    return _title;
}

QLabel* DialogPanel::addMessage(const QString& text) {
    return addMessage(text, theme::textFont(16), 0xFFFFFFFF);
}

QLabel* DialogPanel::addMessage(const QString& text, const QFont& font, QRgb colour) {
    QLabel* label = makeWrappedLabel(text, font, colour, this);
    _content->addWidget(label);
    _describe(text);
    return label;
}

QLabel* DialogPanel::addMessage(const QString& text, const QFont& font, QRgb colour,
                                qreal lineHeight) {
    auto* label = new LineHeightLabel(text, lineHeight, this);
    label->setFont(font);
    theme::setTextColour(label, colour);
    _content->addWidget(label);
    _describe(text);
    return label;
}

// The description only grows as messages are added; a later setText on a message label does not
// reach it.
void DialogPanel::_describe(const QString& message) {
    const QString before = accessibleDescription();
    setAccessibleDescription(before.isEmpty() ? message : before + QLatin1Char('\n') + message);
}

QLabel* DialogPanel::keepOnOneLine(QLabel* label) {
    constexpr int kOneLineMaxWidth = 460;
    // Measured from the text and font the label has now, so both have to be set first. A text 300
    // wide gets a minimum of 302; one of 700 gets 460 and may wrap.
    const int width = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    label->setMinimumWidth(qMin(width, kOneLineMaxWidth));
    return label;
}

void DialogPanel::addWidget(QWidget* widget, int stretch) {
    _content->addWidget(widget, stretch);
}

void DialogPanel::addSpacing(int size) {
    _content->addSpacing(size);
}

QPushButton* DialogPanel::addButton(const QString& text, const QString& objectName) {
    QPushButton* button = theme::makeTextButton(text, this);
    button->setObjectName(objectName);
    _buttonList.append(button);
    _arrangeButtons();
    return button;
}

QPushButton* DialogPanel::addButton(const QString& text, const QString& objectName, int result) {
    QPushButton* button = addButton(text, objectName);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

void DialogPanel::done(int result) {
    if (_finished) {
        return;
    }
    // Set before any signal goes out, so that a slot calling done again returns at once and one
    // reading result gets the final value. A slot of finished must not delete the panel directly,
    // since another signal may still be sent from it.
    _finished = true;
    _result = result;
    emit finished(result);
    if (result == Accepted) {
        emit accepted();
    } else if (result == Rejected) {
        emit rejected();
    }
}

void DialogPanel::setButtonsSpread(bool spread) {
    if (_spread == spread) {
        return;
    }
    _spread = spread;
    _arrangeButtons();
}

void DialogPanel::_arrangeButtons() {
    while (QLayoutItem* item = _buttons->takeAt(0)) {
        delete item; // the buttons themselves stay: they belong to the panel
    }
    if (_buttonList.isEmpty()) {
        return;
    }
    // Centred: space only at both ends; spread: equal space around every button.
    _buttons->addStretch(1);
    // Two buttons become stretch, A, stretch, B, stretch when spread, and stretch, A, B, stretch
    // when centred.
    for (QPushButton* button : std::as_const(_buttonList)) {
        _buttons->addWidget(button);
        if (_spread) {
            _buttons->addStretch(1);
        }
    }
    if (!_spread) {
        _buttons->addStretch(1);
    }
}

void DialogPanel::setGrowth(qreal growth) {
    if (growth == _growth) {
        return;
    }
    _growth = growth;
    widget_growth::grow(this, growth);
    // _shape keeps its built sizes and is grown only while painting, so the frame needs a repaint.
    update();
}

void DialogPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int outlineWidth = widget_growth::grown(_shape.outlineWidth, _growth);
    const qreal line = device_pixels::lineWidth(this, outlineWidth);
    // lineWidth gives at least one device pixel even for a width of 0, so a panel without an
    // outline is told apart here.
    const qreal half = outlineWidth > 0 ? line / 2 : 0;
    const QRectF area = device_pixels::snapped(this, rect()).adjusted(half, half, -half, -half);
    // The pen is centred on the path, so the shape moves in by half a line to keep the outline
    // inside the widget. Taking the same half off the radius keeps the outer corner as asked:
    // radius 12 with a 2-unit line is drawn at 11.
    const qreal radius = std::max<qreal>(0, widget_growth::grown(_shape.radius, _growth) - half);
    painter.setBrush(QColor::fromRgba(_shape.background));
    if (outlineWidth > 0 && qAlpha(_shape.outline) > 0) {
        painter.setPen(QPen(QColor::fromRgba(_shape.outline), line));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawRoundedRect(area, radius, radius);
}

#include "moc_dialog_panel.cpp"
