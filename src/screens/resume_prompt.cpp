#include "screens/resume_prompt.h"

#include "models/game_state.h"
#include "storage/match_history.h"
#include "widgets/dialog_panel.h"
#include "widgets/page_stack.h"

#include <QLabel>
#include <QPointer>
#include <memory>

namespace {

// A name inside an English sentence keeps its own direction.
QString isolated(const QString& name) {
    return QChar(0x2068) + name + QChar(0x2069);
}

} // namespace

QString resumePromptBody(const GameState& match) {
    const Player& one = match.player1();
    const Player& two = match.player2();
    QString score = QStringLiteral("Legs %1\u2013%2").arg(one.legsWon).arg(two.legsWon);
    if (match.targetSets() > 0) {
        score = QStringLiteral("Sets %1\u2013%2 \u00B7 ").arg(one.setsWon).arg(two.setsWon) + score;
    }
    return QStringLiteral("%1 vs %2\n%3\n%4")
        .arg(isolated(one.name), isolated(two.name),
             match_history::gameText(match.startingScore(), match.targetLegs(), match.targetSets()),
             score);
}

void showResumePrompt(PageStack* stack, const GameState& match, std::function<void()> onNewMatch,
                      std::function<void()> onResume) {
    auto* panel = new DialogPanel;
    panel->setObjectName(QStringLiteral("resume_dialog"));
    panel->setTitle(QStringLiteral("Resume Match?"));
    panel->addMessage(resumePromptBody(match))->setObjectName(QStringLiteral("resume_body"));
    // The answer runs after the dialog is gone, so that a leg-winner notice the resumed match
    // opens lies on top.
    auto answer = std::make_shared<std::function<void()>>(std::move(onNewMatch));
    auto overlay = std::make_shared<QPointer<ModalOverlay>>();
    // The overlay lives in the stack: while it is there, so is the stack.
    auto close = [stack, overlay] {
        if (ModalOverlay* open = overlay->data()) {
            stack->closeLayer(open);
        }
    };
    panel->addButton(QStringLiteral("New Match"), QStringLiteral("resume_new_match_button"), close);
    panel->addButton(QStringLiteral("Resume"), QStringLiteral("resume_button"),
                     [close, answer, onResume = std::move(onResume)] {
                         *answer = onResume;
                         close();
                     });
    *overlay = stack->openDialog(panel, false, [answer] {
        if (*answer) {
            (*answer)();
        }
    });
}
