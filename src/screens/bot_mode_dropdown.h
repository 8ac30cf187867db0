#pragma once

#include "models/game_state.h"

#include <QComboBox>
#include <optional>

// The drop-down of the computer opponent's skill levels: "Beginner" to "Professional", each
// with its average ("Avg: 45"). Shows the level in force, or the prompt
// "Select BOT Skill Level" while none is set. A choice (also of the level already shown)
// is reported with levelChosen; closing the list without a choice reports nothing.
class BotModeDropdown : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit BotModeDropdown(QWidget* parent = nullptr);

    void setShownLevel(std::optional<BotMode> mode);
    std::optional<BotMode> shownLevel() const;
    QString promptText() const;

    // How much larger than 1280 x 800 the window is (at least 1): the selector, its list's
    // rows, their texts and paddings grow by it.
    void setGrowth(qreal growth);
    qreal growth() const { return _growth; }

    void showPopup() override;

signals:
    void levelChosen(std::optional<BotMode> mode);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _retranslate();

    qreal _growth = 1.0;
};
