/*
 * A combo box that draws both its closed face and its list rows itself, showing a skill level with
 * its average score, or a prompt when no level is chosen. Row numbers stand for positions in
 * kAllBotModes, and the texts and the current level are looked up through that pairing. A pick by
 * the user leaves as levelChosen, while setShownLevel only changes what is displayed. One growth
 * factor scales the face, the rows, the style sheet and the popup's shape.
 */
#include "screens/bot_mode_dropdown.h"

#include "screens/menu_style.h"
#include "widgets/device_pixels.h"
#include "widgets/theme.h"
#include "widgets/widget_growth.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kRowHeight = 48;
constexpr int kTextPadding = 16;
constexpr int kArrowSize = 24;
constexpr int kArrowPadding = 12;
constexpr int kListLift = 5;
// The average is stored apart from the row's display text, so the delegate can place and colour it
// separately.
constexpr int kAverageRole = Qt::UserRole + 1;
constexpr int kLevelTextSize = 16;
constexpr int kPromptTextSize = 18;

using widget_growth::grown;

// One level in a row: the label taking the free width, its average at the row's end.
void paintLevelRow(QPainter& painter, const QRect& rect, const QString& label,
                   const QString& average, qreal growth) {
    painter.setFont(theme::textFont(grown(kLevelTextSize, growth)));
    painter.setPen(Qt::white);
    const QFontMetrics metrics(painter.font());
    const int averageWidth = metrics.horizontalAdvance(average);
    QRect labelRect = rect;
    // The average is never shortened; the label gives way. In a row 200 wide with an average of 60
    // and padding of 16, the label gets 124 and is elided beyond that.
    labelRect.setRight(rect.right() - averageWidth - grown(kTextPadding, growth));
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(label, Qt::ElideRight, labelRect.width()));
    painter.setPen(QColor::fromRgba(theme::kDimWhite));
    painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, average);
}

// The rows of the list, as large as the selector that owns it.
class LevelDelegate : public QStyledItemDelegate {
public:
    explicit LevelDelegate(BotModeDropdown* dropdown)
        : QStyledItemDelegate(dropdown), _dropdown(dropdown) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The view uses one painter for its rows, so the font and pen set here must not carry over
        // to the next.
        painter->save();
        if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
            painter->fillRect(option.rect, QColor(255, 255, 255, 26));
        }
        const qreal growth = _dropdown->growth();
        const int padding = grown(kTextPadding, growth);
        paintLevelRow(*painter, option.rect.adjusted(padding, 0, -padding, 0),
                      index.data(Qt::DisplayRole).toString(), index.data(kAverageRole).toString(),
                      growth);
        painter->restore();
    }

    // The width stays the style's own; only the height is fixed, and it is asked for again at each
    // layout, so it follows the current growth.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(),
                grown(kRowHeight, _dropdown->growth())};
    }

private:
    BotModeDropdown* _dropdown;
};

} // namespace

BotModeDropdown::BotModeDropdown(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("bot_mode_selector"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab (Space opens the list, the arrow keys choose), never taken by a tap.
    setFocusPolicy(Qt::TabFocus);
    // Empty rows first: _retranslate fills rows by index and can only set the text of rows that
    // exist.
    for (std::size_t i = 0; i < std::size(kAllBotModes); ++i) {
        addItem(QString());
    }
    _retranslate();
    // Adding rows to an empty combo box can select the first by itself; -1 brings back the prompt.
    setCurrentIndex(-1);
    setItemDelegate(new LevelDelegate(this));
    setStyleSheet(theme::dropdownListStyle());
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view()->setObjectName(QStringLiteral("bot_mode_list"));
    // view() creates the popup's window when needed, so these window settings are in place before
    // the list is first shown.
    QWidget* popup = view()->window();
    popup->setAttribute(Qt::WA_TranslucentBackground);
    popup->setWindowFlag(Qt::NoDropShadowWindowHint);

    // activated comes only from the user's choice, also when the same level is picked again;
    // setCurrentIndex does not cause it. Listeners therefore hear nothing when code sets the
    // level.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(std::size(kAllBotModes))) {
            emit levelChosen(std::nullopt);
            return;
        }
        emit levelChosen(kAllBotModes[index]);
    });
}

void BotModeDropdown::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
    }
    QComboBox::changeEvent(event);
}

void BotModeDropdown::_retranslate() {
    setAccessibleName(promptText());
    setPlaceholderText(promptText());
    for (BotMode mode : kAllBotModes) {
        // Relies on botModeIndex giving a mode's position in kAllBotModes; otherwise the row's
        // text and the level it reports would disagree.
        const int index = botModeIndex(mode);
        setItemText(index, botModeLabel(mode));
        setItemData(
            index,
            QCoreApplication::translate("BotModeDropdown", "Avg: %1").arg(botBaseScore(mode)),
            kAverageRole);
    }
}

QString BotModeDropdown::promptText() const {
    return QCoreApplication::translate("BotModeDropdown", "Select BOT Skill Level");
}

// nullopt maps to index -1, which shows the prompt. No levelChosen follows, so a listener may call
// this without starting a loop.
void BotModeDropdown::setShownLevel(std::optional<BotMode> mode) {
    const int index = mode ? botModeIndex(*mode) : -1;
    if (currentIndex() != index) {
        setCurrentIndex(index);
    }
}

std::optional<BotMode> BotModeDropdown::shownLevel() const {
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(std::size(kAllBotModes))) {
        return std::nullopt;
    }
    return kAllBotModes[index];
}

void BotModeDropdown::setGrowth(qreal growth) {
    if (growth == _growth) {
        return;
    }
    // Stored before the list is laid out again below, because the delegate asks the selector for
    // its growth while measuring rows.
    _growth = growth;
    setFixedHeight(grown(kHeight, growth));
    // Scaled from the plain theme style each time, not from the last result, so going from 1.5 to
    // 2 gives 2 and not 3.
    setStyleSheet(widget_growth::grownStyleSheet(theme::dropdownListStyle(), growth));
    view()->doItemsLayout(); // the rows' heights are the delegate's
    update();
}

void BotModeDropdown::showPopup() {
    // The base class places and sizes the popup while opening it, so the lift and the rounded mask
    // can only be applied afterwards.
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    if (popup != this && popup->isVisible()) {
        popup->move(popup->x(), popup->y() - grown(kListLift, _growth));
        popup->setMask(MenuStyle::roundedMask(popup->size(), _growth));
    }
}

void BotModeDropdown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = device_pixels::lineWidth(this, grown(theme::kDialogOutline, _growth));
    // A pen is centred on its path, so the outline is drawn half a line inside the edge: a line of
    // 2 moves it in by 1, and the stroke is not clipped.
    const qreal half = line / 2;
    // A white outline marks the keyboard focus.
    painter.setPen(QPen(hasFocus() ? QColor(Qt::white) : QColor::fromRgba(theme::kAccent), line));
    painter.setBrush(QColor::fromRgba(theme::kDialogBackground));
    const int radius = grown(theme::kDialogRadius, _growth);
    painter.drawRoundedRect(device_pixels::snapped(this, rect()).adjusted(half, half, -half, -half),
                            radius, radius);

    const int arrowSize = grown(kArrowSize, _growth);
    const int arrowPadding = grown(kArrowPadding, _growth);
    const int textPadding = grown(kTextPadding, _growth);
    // Laid out from the right edge. At growth 1 and a width of 300 the arrow starts at 300 - 12 -
    // 24 = 264, and the text gets 264 - 12 - 16 = 236, starting at 16.
    const QRect arrowRect(width() - arrowPadding - arrowSize, (height() - arrowSize) / 2, arrowSize,
                          arrowSize);
    painter.setFont(theme::iconFont(arrowSize));
    painter.setPen(QColor::fromRgba(theme::kAccent));
    painter.drawText(arrowRect, Qt::AlignCenter, theme::iconText(theme::kIconDropDown));

    const QRect textRect(textPadding, 0, arrowRect.left() - arrowPadding - textPadding, height());
    // A chosen level is drawn with the same function as the list rows, so both look alike; the
    // return keeps the prompt from being painted over it.
    if (const auto level = shownLevel()) {
        paintLevelRow(
            painter, textRect, botModeLabel(*level),
            QCoreApplication::translate("BotModeDropdown", "Avg: %1").arg(botBaseScore(*level)),
            _growth);
        return;
    }
    painter.setFont(theme::textFont(grown(kPromptTextSize, _growth), true));
    painter.setPen(Qt::white);
    const QFontMetrics metrics(painter.font());
    painter.drawText(textRect, Qt::AlignCenter,
                     metrics.elidedText(promptText(), Qt::ElideRight, textRect.width()));
}
