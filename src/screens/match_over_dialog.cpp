/*
 * Shows the winner and final score of a match and offers four ways on. The constructor builds the
 * panel from top to bottom out of the event, so the order of its calls is the order on screen.
 * Each choice button is tied to a result code and a request signal; a click first finishes the
 * dialog with the code and then emits the signal, so listeners act when the dialog is already
 * done.
 */
#include "screens/match_over_dialog.h"

#include "models/game_state.h"
#include "widgets/elided_label.h"
#include "widgets/name_text.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

// A row with one text centred in the left half and one in the right half. Names are cut
// with "…" to their half, so that the two never run into each other.
QWidget* makeTwoHalvesRow(const QString& left, const QString& right, const QFont& font,
                          const QString& objectName, bool names = false) {
    auto* row = new QWidget();
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const auto half = [&font, row, names](const QString& text) -> QLabel* {
        // Scores are short and get a plain label; only names need one that can cut its text.
        if (!names) {
            return theme::makeLabel(text, font, kWhite, row);
        }
        auto* label = new ElidedLabel(text, row);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        theme::setTextColour(label, kWhite);
        return label;
    };
    QLabel* leftLabel = half(left);
    leftLabel->setObjectName(objectName + QStringLiteral("_1"));
    QLabel* rightLabel = half(right);
    rightLabel->setObjectName(objectName + QStringLiteral("_2"));
    for (QLabel* label : {leftLabel, rightLabel}) {
        // Ignored makes the layout disregard the width of the text. With the equal stretch of 1
        // both halves then get the same width, however much longer one name is than the other.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(label, 1);
    }
    return row;
}

} // namespace

MatchOverDialog::MatchOverDialog(const GameWonEvent& event, bool inSets, QWidget* parent)
    : DialogPanel(getDialogShape(), parent) {
    // The same word after every count, 1 included.
    const auto scoreText = [inSets](qint64 sets, qint64 legs) {
        // Only one of the two counts is shown: with 2 sets and 5 legs the text is "2 Sets" when
        // the match is played in sets and "5 Legs" otherwise. The count is passed as a number, so
        // a translation can choose its plural form by it.
        return inSets ? tr("%n Sets", "sets won in the final score, 1 included", int(sets))
                      : tr("%n Legs", "legs won in the final score, 1 included", int(legs));
    };

    setObjectName(QStringLiteral("match_over_dialog"));
    setTitle(tr("Match Over!"));
    const QFont winnerFont = theme::textFont(18, true);
    // The name is fitted before it goes into the sentence, so a long one loses its own end and not
    // the words after it. The font used for measuring must be the one the message is drawn in.
    keepOnOneLine(addMessage(tr("%1 wins the match!")
                                 .arg(name_text::fitted(event.winnerName, winnerFont,
                                                        name_text::kDialogNameWidth)),
                             winnerFont, kWhite))
        ->setObjectName(QStringLiteral("match_over_winner"));
    addSpacing(16);
    QFont underlined = theme::textFont(16);
    underlined.setUnderline(true);
    addMessage(tr("Final Score"), underlined, kWhite)
        ->setObjectName(QStringLiteral("match_over_final_score"));
    addSpacing(8);
    // The last argument marks these texts as names, which turns on the cutting; the score row
    // below leaves it off.
    addWidget(makeTwoHalvesRow(event.player1Name, event.player2Name, theme::textFont(16, true),
                               QStringLiteral("match_over_name"), true));
    addSpacing(4);
    addWidget(makeTwoHalvesRow(scoreText(event.player1Sets, event.player1Legs),
                               scoreText(event.player2Sets, event.player2Legs), theme::textFont(20),
                               QStringLiteral("match_over_score")));
    setButtonsSpread(true);

    _addChoice(tr("Statistics"), QStringLiteral("match_over_statistics_button"), Statistics,
               &MatchOverDialog::statisticsRequested);
    _addChoice(tr("Re-Match"), QStringLiteral("match_over_rematch_button"), Rematch,
               &MatchOverDialog::rematchRequested);
    _addChoice(tr("New Game"), QStringLiteral("match_over_new_game_button"), NewGame,
               &MatchOverDialog::newGameRequested);
    _addChoice(tr("Correct", "button: put the winning turn right"),
               QStringLiteral("match_over_correct_button"), Correct,
               &MatchOverDialog::correctRequested);
}

// Takes the signal as a member pointer, so that one handler serves the four buttons. Signals are
// ordinary member functions, which is why it can be emitted through the pointer.
void MatchOverDialog::_addChoice(const QString& text, const QString& objectName, Choice choice,
                                 void (MatchOverDialog::*request)()) {
    QPushButton* button = addButton(text, objectName);
    connect(button, &QPushButton::clicked, this, [this, choice, request] {
        // A further click can still arrive once the dialog is finished; it is dropped here, so at
        // most one request goes out.
        if (isFinished()) {
            return;
        }
        // Finishing closes the dialog; the way on comes after, from a panel not yet deleted.
        done(choice);
        emit(this->*request)();
    });
}

#include "moc_match_over_dialog.cpp"
