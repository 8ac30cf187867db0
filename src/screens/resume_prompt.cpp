/*
 * Asks whether to go on with an unfinished match and runs the caller's matching action. The text
 * is composed from the match before the dialog opens, and the match isn't kept afterwards. The two
 * actions are moved into the handler of the overlay's closed signal, so whatever they capture must
 * live until the dialog closes.
 */
#include "screens/resume_prompt.h"

#include "models/game_state.h"
#include "storage/match_history.h"
#include "widgets/dialog_panel.h"
#include "widgets/name_text.h"
#include "widgets/page_stack.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <memory>

QString resumePromptBody(const GameState& match) {
    const Player& one = match.player1();
    const Player& two = match.player2();
    QString score =
        QCoreApplication::translate("ResumePrompt", "Legs %1–%2").arg(one.legsWon).arg(two.legsWon);
    // Sets go in front of the legs only when the match is played in sets; with a target of 0 the
    // line is just "Legs 2–1".
    if (match.targetSets() > 0) {
        score = QCoreApplication::translate("ResumePrompt", "Sets %1–%2 · ")
                    .arg(one.setsWon)
                    .arg(two.setsWon) +
                score;
    }
    // All four values go in with a single arg call, so a player's name containing "%3" is shown as
    // typed rather than replaced by the game text.
    return QStringLiteral("%1 vs %2\n%3\n%4")
        .arg(name_text::isolated(one.name), name_text::isolated(two.name),
             match_history::gameText(match.startingScore(), match.targetLegs(), match.targetSets()),
             score);
}

void showResumePrompt(PageStack* stack, const GameState& match, std::function<void()> onNewMatch,
                      std::function<void()> onResume) {
    auto* panel = new DialogPanel;
    panel->setObjectName(QStringLiteral("resume_dialog"));
    panel->setTitle(QCoreApplication::translate("ResumePrompt", "Resume Match?"));
    panel->addMessage(resumePromptBody(match))->setObjectName(QStringLiteral("resume_body"));
    panel->addButton(QCoreApplication::translate("ResumePrompt", "New Match"),
                     QStringLiteral("resume_new_match_button"), DialogPanel::Rejected);
    panel->addButton(QCoreApplication::translate("ResumePrompt", "Resume"),
                     QStringLiteral("resume_button"), DialogPanel::Accepted);
    // The answer runs after the dialog is gone, so that a leg-winner notice the resumed match
    // opens lies on top. Closed any other way (by the match itself), it counts as a new match.
    const QPointer<ModalOverlay> overlay = stack->openDialog(panel, false);
    // The overlay is also the connection's context, so the handler and the actions it holds go
    // when the overlay does. Neither action is checked before its call, so both must be callable.
    QObject::connect(
        overlay, &ModalOverlay::closed, overlay,
        [onNewMatch = std::move(onNewMatch), onResume = std::move(onResume)](int result) {
            if (result == DialogPanel::Accepted) {
                onResume();
            } else {
                onNewMatch();
            }
        });
}
