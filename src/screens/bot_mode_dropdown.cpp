#include "screens/bot_mode_dropdown.h"

#include "screens/menu_style.h"
#include "widgets/device_pixels.h"
#include "widgets/theme.h"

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
constexpr int kAverageRole = Qt::UserRole + 1;

// One level in a row: the label taking the free width, its average at the row's end.
void paintLevelRow(QPainter& painter, const QRect& rect, const QString& label,
                   const QString& average) {
    painter.setFont(theme::textFont(16));
    painter.setPen(Qt::white);
    const QFontMetrics metrics(painter.font());
    const int averageWidth = metrics.horizontalAdvance(average);
    QRect labelRect = rect;
    labelRect.setRight(rect.right() - averageWidth - kTextPadding);
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(label, Qt::ElideRight, labelRect.width()));
    painter.setPen(QColor::fromRgba(theme::kDimWhite));
    painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, average);
}

class LevelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
            painter->fillRect(option.rect, QColor(255, 255, 255, 26));
        }
        paintLevelRow(*painter, option.rect.adjusted(kTextPadding, 0, -kTextPadding, 0),
                      index.data(Qt::DisplayRole).toString(), index.data(kAverageRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }
};

} // namespace

BotModeDropdown::BotModeDropdown(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("bot_mode_selector"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab (Space opens the list, the arrow keys choose), never taken by a tap.
    setFocusPolicy(Qt::TabFocus);
    for (std::size_t i = 0; i < std::size(kAllBotModes); ++i) {
        addItem(QString());
    }
    _retranslate();
    setCurrentIndex(-1);
    setItemDelegate(new LevelDelegate(this));
    setStyleSheet(theme::dropdownListStyle());
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view()->setObjectName(QStringLiteral("bot_mode_list"));
    QWidget* popup = view()->window();
    popup->setAttribute(Qt::WA_TranslucentBackground);
    popup->setWindowFlag(Qt::NoDropShadowWindowHint);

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

void BotModeDropdown::showPopup() {
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    if (popup != this && popup->isVisible()) {
        popup->move(popup->x(), popup->y() - kListLift);
        popup->setMask(MenuStyle::roundedMask(popup->size()));
    }
}

void BotModeDropdown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = device_pixels::lineWidth(this, theme::kDialogOutline);
    const qreal half = line / 2;
    // A white outline marks the keyboard focus.
    painter.setPen(QPen(hasFocus() ? QColor(Qt::white) : QColor::fromRgba(theme::kAccent), line));
    painter.setBrush(QColor::fromRgba(theme::kDialogBackground));
    painter.drawRoundedRect(device_pixels::snapped(this, rect()).adjusted(half, half, -half, -half),
                            theme::kDialogRadius, theme::kDialogRadius);

    const QRect arrowRect(width() - kArrowPadding - kArrowSize, (height() - kArrowSize) / 2,
                          kArrowSize, kArrowSize);
    painter.setFont(theme::iconFont(kArrowSize));
    painter.setPen(QColor::fromRgba(theme::kAccent));
    painter.drawText(arrowRect, Qt::AlignCenter, theme::iconText(theme::kIconDropDown));

    const QRect textRect(kTextPadding, 0, arrowRect.left() - kArrowPadding - kTextPadding,
                         height());
    if (const auto level = shownLevel()) {
        paintLevelRow(
            painter, textRect, botModeLabel(*level),
            QCoreApplication::translate("BotModeDropdown", "Avg: %1").arg(botBaseScore(*level)));
        return;
    }
    painter.setFont(theme::textFont(18, true));
    painter.setPen(Qt::white);
    const QFontMetrics metrics(painter.font());
    painter.drawText(textRect, Qt::AlignCenter,
                     metrics.elidedText(promptText(), Qt::ElideRight, textRect.width()));
}
