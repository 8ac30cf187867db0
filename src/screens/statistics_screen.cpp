/*
 * Builds a whole page from one match in the constructor: a fixed bar on top, and under it a
 * scrolling column of names, statistic rows and buttons. Clicks leave the page only as signals,
 * and whoever receives them closes the page or restarts the match. Where a click sends two
 * signals, a guard between them checks that the page still exists. The object names set during the
 * build are also how hideMatchActions finds its buttons later, so the two must stay in step.
 */
#include "screens/statistics_screen.h"

#include "models/game_state.h"
#include "models/match_statistics.h"
#include "widgets/elided_label.h"
#include "widgets/theme.h"

#include <QCoreApplication>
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

// A plain child widget does not paint its palette's Window colour by itself; without the auto-fill
// flag the colour would be set but not seen.
void paintBackground(QWidget* widget, QRgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The label has no parent yet: the layout it is added to hands it to that layout's widget. It
// starts left-aligned, which suits the title; _buildStatRow centres its own labels afterwards.
QLabel* namedLabel(const QString& text, const QFont& font, QRgb colour, const QString& objectName) {
    QLabel* label = theme::makeLabel(text, font, colour, nullptr, Qt::AlignLeft | Qt::AlignVCenter);
    label->setObjectName(objectName);
    return label;
}

// The header shows the computer's old default name in short; "BOT" stays as it is.
QString headerName(const QString& name) {
    return name == QStringLiteral("The Bot") ? QStringLiteral("Bot") : name;
}

} // namespace

// No connection made here captures gameState, so the page does not need the match to outlive this
// constructor, and later changes to it do not show.
StatisticsScreen::StatisticsScreen(const GameState& gameState, QWidget* parent) : QWidget(parent) {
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
    back->setToolTip(QCoreApplication::translate("StatisticsScreen", "Back"));
    back->setAccessibleName(QCoreApplication::translate("StatisticsScreen", "Back"));
    back->setFixedSize(48, 48);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(theme::roundIconButtonStyle());
    connect(back, &QToolButton::clicked, this, [this] { emit closeRequested(); });
    topRow->addWidget(back);
    // The stretch of 1 gives the title all the width left over, which keeps the arrow at the start
    // of the bar.
    topRow->addWidget(namedLabel(QCoreApplication::translate("StatisticsScreen", "Game Statistics"),
                                 theme::textFont(kTitleSize), kWhite,
                                 QStringLiteral("stats_title")),
                      1);
    page->addWidget(topBar);

    // The body scrolls when the window is too short for it.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("stats_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so the columns fit without the horizontal bar
    // switched off below, and it grows to the viewport's height when there is room to spare.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paintBackground(scroll->viewport(), kPageBackground);
    theme::styleScrollBar(scroll->verticalScrollBar());
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("stats_body"));
    paintBackground(body, kPageBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kBodyMargin, kBodyMargin, kBodyMargin, kBodyMargin);
    column->setSpacing(0);

    // Header: each name centred in its half.
    auto* names = new QHBoxLayout;
    names->setSpacing(kBodyMargin);
    // Only the second name is shortened: a first player called "The Bot" is shown in full.
    const QString nameTexts[] = {gameState.player1().name, headerName(gameState.player2().name)};
    for (int i = 0; i < 2; ++i) {
        auto* name = new ElidedLabel(nameTexts[i]);
        name->setObjectName(QStringLiteral("stats_player%1_name").arg(i + 1));
        name->setFont(theme::textFont(kNameSize, true));
        theme::setTextColour(name, kWhite);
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

    const QList<StatisticsRow> rows = statisticsRows(gameState);
    // Row names count from 0 and player names from 1: the first row is stats_row_0, the first name
    // stats_player1_name.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QWidget* row = _buildStatRow(rows[i].label, rows[i].player1, rows[i].player2);
        row->setObjectName(QStringLiteral("stats_row_%1").arg(i));
        column->addWidget(row);
    }

    column->addSpacing(kGapBeforeButtons);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(kButtonSpacing);
    // A finished match cannot be resumed, so the button is disabled then. Otherwise it does the
    // same as the back arrow: it only asks for the page to be closed.
    QPushButton* resumeButton = _buildActionButton(tr("Resume"), !gameState.isGameOver());
    resumeButton->setObjectName(QStringLiteral("stats_resume_button"));
    connect(resumeButton, &QPushButton::clicked, this, &StatisticsScreen::closeRequested);
    QPushButton* newGameButton = _buildActionButton(tr("New Game"), true);
    newGameButton->setObjectName(QStringLiteral("stats_new_game_button"));
    QPushButton* rematchButton = _buildActionButton(tr("Re-Match"), true);
    rematchButton->setObjectName(QStringLiteral("stats_rematch_button"));
    // A receiver may delete the page: nothing more is said once it is gone.
    const auto thenClose = [this](void (StatisticsScreen::*request)()) {
        // Both pointers are copied into the returned slot, which runs long after thenClose itself
        // is gone. The restart is requested first and the closing second.
        return [this, request] {
            // The guard must exist before the first signal. It turns null when the page is
            // destroyed, whereas this would keep its old value and could not be tested.
            const QPointer<StatisticsScreen> self(this);
            emit(this->*request)();
            if (self) {
                emit closeRequested();
            }
        };
    };
    connect(newGameButton, &QPushButton::clicked, this,
            thenClose(&StatisticsScreen::newGameRequested));
    connect(rematchButton, &QPushButton::clicked, this,
            thenClose(&StatisticsScreen::rematchRequested));
    // Equal stretches and ignored text widths make three equal buttons: 616 pixels less two gaps
    // of 8 leave 200 for each.
    for (QPushButton* button : {resumeButton, newGameButton, rematchButton}) {
        actions->addWidget(button, 1);
    }
    column->addLayout(actions);

    column->addSpacing(kGapBeforeExit);
    QPushButton* exitButton = _buildActionButton(tr("Exit Quorlen"), true);
    connect(exitButton, &QPushButton::clicked, this, [this] {
        // Here the closing comes first. A receiver that deletes the page later leaves self set,
        // and both signals go out; one that deletes it at once means that the stop request is not
        // sent.
        const QPointer<StatisticsScreen> self(this);
        emit closeRequested();
        if (self) {
            emit stopGameRequested();
        }
    });
    exitButton->setObjectName(QStringLiteral("stats_exit_button"));
    column->addWidget(exitButton);
    // Takes up the spare height in a tall window, so that the content stays together at the top.
    column->addStretch(1);

    // The body goes in once its layout is complete; the scroll area then owns it.
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
}

// findChild searches through all levels, so it reaches the buttons inside the scroll area. A name
// that matches nothing is skipped silently. With its two neighbours hidden, "Resume" spreads over
// the whole row.
void StatisticsScreen::hideMatchActions() {
    for (const char* name : {"stats_new_game_button", "stats_rematch_button"}) {
        if (auto* button = findChild<QPushButton*>(QLatin1String(name))) {
            button->hide();
        }
    }
    // A past match has nothing to stop.
    if (auto* exit = findChild<QPushButton*>(QStringLiteral("stats_exit_button"))) {
        exit->setEnabled(false);
    }
}

// The row is returned without a parent or an object name; the constructor supplies both.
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
    // With no spacing and no side margins, a row 700 pixels wide is cut into 200, 300 and 200, so
    // the columns line up from row to row.
    for (const auto& cell : cells) {
        QLabel* text =
            namedLabel(cell.text, cell.font, cell.colour, QLatin1String(cell.objectName));
        text->setAlignment(Qt::AlignCenter);
        // Ignoring the text's own width keeps the 2 : 3 : 2 split whatever the values are.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(text, cell.stretch);
    }
    return row;
}

QPushButton* StatisticsScreen::_buildActionButton(const QString& text, bool enabled) {
    auto* button = new QPushButton(text);
    button->setFont(theme::textFont(kButtonTextSize, true));
    button->setMinimumHeight(44);
    // Reached with Tab, where its focus shows; a tap does not take the focus.
    button->setFocusPolicy(Qt::TabFocus);
    // The width is left to the stretch in the layout, while the height stays at the button's own
    // hint, at least 44, even when the column has room to spare.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setStyleSheet(theme::actionButtonStyle());
    if (enabled) {
        button->setCursor(Qt::PointingHandCursor);
    } else {
        button->setEnabled(false);
    }
    return button;
}
