#include "screens/statistics_screen.h"

#include "models/game_state.h"
#include "models/match_statistics.h"
#include "widgets/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTopBarHeight = 56;
constexpr int kBodyMargin = 16;
constexpr qreal kTitleSize = 20;
constexpr qreal kNameSize = 20;
constexpr qreal kRowTextSize = 18;
constexpr qreal kButtonTextSize = 14;
constexpr int kGapBeforeButtons = 24;
constexpr int kGapBeforeExit = 12;
constexpr int kButtonSpacing = 8;

constexpr QRgb kPageBackground = 0xFF000000;
constexpr QRgb kTopBarBackground = theme::kBlueGrey500;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kDivider = theme::kBlueGrey700;
constexpr QRgb kButtonBackground = theme::kBlueGrey800;
constexpr QRgb kButtonPressed = theme::kBlueGrey700;
constexpr QRgb kDisabledBackground = 0xFF1C1C1C;
constexpr QRgb kDisabledBorder = 0xFF757575; // grey 600
constexpr QRgb kDisabledText = 0x61FFFFFF;   // white at 38 %

void paintBackground(QWidget* widget, QRgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* makeLabel(const QString& text, const QFont& font, QRgb colour, const QString& objectName) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(colour)));
    return label;
}

// A one-line label that shows as much of its text as fits and ends in an ellipsis when the
// text is longer: text() is what a person sees, fullText() the whole.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(const QString& fullText) : _fullText(fullText) {
        setText(fullText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    const QString& fullText() const { return _fullText; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(_fullText, Qt::ElideRight, contentsRect().width()));
    }

private:
    QString _fullText;
};

// The header shows the computer's old default name in short; "BOT" stays as it is.
QString headerName(const QString& name) {
    return name == QStringLiteral("The Bot") ? QStringLiteral("Bot") : name;
}

} // namespace

StatisticsScreen::StatisticsScreen(GameState* gameState, std::function<void()> onRematch,
                                   std::function<void()> onNewGame,
                                   std::function<void()> onStopGame, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("statistics_screen"));
    paintBackground(this, kPageBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // Top bar: back arrow at the start, then the title.
    auto* topBar = new QWidget;
    topBar->setObjectName(QStringLiteral("stats_top_bar"));
    topBar->setFixedHeight(kTopBarHeight);
    paintBackground(topBar, kTopBarBackground);
    auto* topRow = new QHBoxLayout(topBar);
    topRow->setContentsMargins(4, 0, 16, 0);
    topRow->setSpacing(20);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("stats_back_button"));
    back->setText(theme::iconText(theme::kIconArrowBack));
    back->setFont(theme::iconFont(24));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedSize(48, 48);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; border: none; background: "
                       "transparent; border-radius: 24px; }"
                       "QToolButton:pressed { background: %2; }"
                       "QToolButton:focus { border: 2px solid %3; }")
            .arg(theme::css(kWhite), theme::css(theme::kBlueGrey600), theme::css(theme::kAccent)));
    connect(back, &QToolButton::clicked, this, [this] { emit closeRequested(); });
    topRow->addWidget(back);
    topRow->addWidget(makeLabel(QStringLiteral("Game Statistics"), theme::textFont(kTitleSize),
                                kWhite, QStringLiteral("stats_title")),
                      1);
    page->addWidget(topBar);

    // The body scrolls when the window is too short for it.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("stats_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paintBackground(scroll->viewport(), kPageBackground);
    scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: %1; width: 8px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %2; border-radius: 4px;"
                       " min-height: 32px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical"
                       " { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"
                       " { background: none; }")
            .arg(theme::css(kPageBackground), theme::css(theme::kBlueGrey600)));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("stats_body"));
    paintBackground(body, kPageBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kBodyMargin, kBodyMargin, kBodyMargin, kBodyMargin);
    column->setSpacing(0);

    // Header: each name centred in its half.
    auto* names = new QHBoxLayout;
    names->setSpacing(kBodyMargin);
    const QString nameTexts[] = {gameState->player1().name, headerName(gameState->player2().name)};
    for (int i = 0; i < 2; ++i) {
        auto* name = new ElidedLabel(nameTexts[i]);
        name->setObjectName(QStringLiteral("stats_player%1_name").arg(i + 1));
        name->setFont(theme::textFont(kNameSize, true));
        name->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(kWhite)));
        name->setAlignment(Qt::AlignCenter);
        names->addWidget(name, 1);
    }
    column->addLayout(names);
    column->addSpacing(8);
    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("stats_divider"));
    divider->setFixedHeight(1);
    paintBackground(divider, kDivider);
    column->addWidget(divider);
    column->addSpacing(8);

    const QList<StatisticsRow> rows = statisticsRows(*gameState);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QWidget* row = _buildStatRow(rows[i].label, rows[i].player1, rows[i].player2);
        row->setObjectName(QStringLiteral("stats_row_%1").arg(i));
        column->addWidget(row);
    }

    column->addSpacing(kGapBeforeButtons);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(kButtonSpacing);
    std::function<void()> resume;
    if (!gameState->isGameOver()) {
        resume = [this] { emit closeRequested(); };
    }
    QPushButton* resumeButton = _buildActionButton(QStringLiteral("Resume"), resume);
    resumeButton->setObjectName(QStringLiteral("stats_resume_button"));
    QPushButton* newGameButton = _buildActionButton(QStringLiteral("New Game"), [this, onNewGame] {
        const QPointer<StatisticsScreen> self(this);
        if (onNewGame) {
            onNewGame();
        }
        if (self) {
            emit closeRequested();
        }
    });
    newGameButton->setObjectName(QStringLiteral("stats_new_game_button"));
    QPushButton* rematchButton = _buildActionButton(QStringLiteral("Re-Match"), [this, onRematch] {
        const QPointer<StatisticsScreen> self(this);
        if (onRematch) {
            onRematch();
        }
        if (self) {
            emit closeRequested();
        }
    });
    rematchButton->setObjectName(QStringLiteral("stats_rematch_button"));
    for (QPushButton* button : {resumeButton, newGameButton, rematchButton}) {
        actions->addWidget(button, 1);
    }
    column->addLayout(actions);

    column->addSpacing(kGapBeforeExit);
    // Closing may delete this page at once, so the action is copied out before the signal.
    QPushButton* exitButton =
        _buildActionButton(QStringLiteral("Exit Quorlen"), [this, onStopGame] {
            const std::function<void()> stop = onStopGame;
            emit closeRequested();
            if (stop) {
                stop();
            }
        });
    exitButton->setObjectName(QStringLiteral("stats_exit_button"));
    column->addWidget(exitButton);
    column->addStretch(1);

    scroll->setWidget(body);
    page->addWidget(scroll, 1);
}

void StatisticsScreen::hideMatchActions() {
    for (const char* name : {"stats_new_game_button", "stats_rematch_button"}) {
        if (auto* button = findChild<QPushButton*>(QLatin1String(name))) {
            button->hide();
        }
    }
}

QWidget* StatisticsScreen::_buildStatRow(const QString& label, const QString& value1,
                                         const QString& value2) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(0);
    const QFont valueFont = theme::textFont(kRowTextSize, true);
    const struct {
        QString text;
        QFont font;
        QRgb colour;
        const char* objectName;
        int stretch;
    } cells[] = {
        {value1, valueFont, kWhite, "stats_value_1", 2},
        {label, theme::textFont(kRowTextSize), theme::kDimWhite, "stats_label", 3},
        {value2, valueFont, kWhite, "stats_value_2", 2},
    };
    for (const auto& cell : cells) {
        QLabel* text = makeLabel(cell.text, cell.font, cell.colour, QLatin1String(cell.objectName));
        text->setAlignment(Qt::AlignCenter);
        // Ignoring the text's own width keeps the 2 : 3 : 2 split whatever the values are.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(text, cell.stretch);
    }
    return row;
}

QPushButton* StatisticsScreen::_buildActionButton(const QString& text,
                                                  std::function<void()> action) {
    auto* button = new QPushButton(text);
    button->setFont(theme::textFont(kButtonTextSize, true));
    button->setMinimumHeight(44);
    // Reached with Tab, where its focus shows; a tap does not take the focus.
    button->setFocusPolicy(Qt::TabFocus);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background-color: %2; border: 1px solid %3;"
                       " border-radius: 8px; padding: 10px 8px; }"
                       "QPushButton:pressed { background-color: %4; }"
                       "QPushButton:focus { border-color: %1; }"
                       "QPushButton:disabled { color: %5; background-color: %6;"
                       " border: 1px solid %7; }")
            .arg(theme::css(kWhite), theme::css(kButtonBackground), theme::css(theme::kAccent),
                 theme::css(kButtonPressed), theme::css(kDisabledText),
                 theme::css(kDisabledBackground), theme::css(kDisabledBorder)));
    if (action) {
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, std::move(action));
    } else {
        button->setEnabled(false);
    }
    return button;
}
