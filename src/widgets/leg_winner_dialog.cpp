/*
 * Fills a panel with a title, a message and one or two buttons, opens it on the page stack and
 * ties the callbacks to its closing. The buttons carry only a result number; which callback runs
 * is decided in one place, the handler of closed. The caller gets a guarded pointer, which turns
 * null once the overlay is deleted.
 */
#include "widgets/leg_winner_dialog.h"

#include "widgets/dialog_panel.h"
#include "widgets/name_text.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QCoreApplication>
#include <QLabel>

QPointer<ModalOverlay> showLegWinnerDialog(PageStack& stack, const QString& nextStarterName,
                                           bool isSetWon, const QString& winnerName,
                                           std::function<void()> onClosed,
                                           std::function<void()> onCorrect) {
    // The game screen's own dialog look: blue-grey 900, radius 12, a 2-unit light-blue line.
    auto* panel = new DialogPanel(getDialogShape());
    panel->setObjectName(QStringLiteral("leg_winner_dialog"));

    const QFont titleFont = theme::textFont(22, true);
    // The name is shortened before it enters the sentence, so a long one loses its own end and not
    // the words after it. It is measured in the font the title is set in.
    const QString winner = name_text::fitted(winnerName, titleFont, name_text::kDialogNameWidth);
    const QString title =
        isSetWon ? QCoreApplication::translate("LegWinnerDialog", "%1 wins the Set!").arg(winner)
                 : QCoreApplication::translate("LegWinnerDialog", "%1 wins Leg!").arg(winner);
    panel->setTitle(title, titleFont, 0xFFFFFFFF)
        ->setObjectName(QStringLiteral("leg_winner_dialog_title"));
    const QFont messageFont = theme::textFont(16);
    panel
        ->addMessage(
            QCoreApplication::translate("LegWinnerDialog", "%1 to throw first.")
                .arg(name_text::fitted(nextStarterName, messageFont, name_text::kDialogNameWidth)),
            messageFont, 0xFFFFFFFF)
        ->setObjectName(QStringLiteral("leg_winner_dialog_message"));

    // Has to differ from Accepted, as the handler tells the two buttons apart by this number
    // alone.
    constexpr int kCorrect = DialogPanel::Accepted + 1;
    panel->addButton(QCoreApplication::translate("LegWinnerDialog", "Continue"),
                     QStringLiteral("leg_winner_continue_button"), DialogPanel::Accepted);
    if (onCorrect) {
        panel->addButton(QCoreApplication::translate("LegWinnerDialog", "Correct",
                                                     "button: put the winning turn right"),
                         QStringLiteral("leg_winner_correct_button"), kCorrect);
    }
    QPointer<ModalOverlay> overlay = stack.openDialog(panel, false);
    // However the notice goes (its button, or the engine closing the topmost dialog), the
    // engine's wait ends once; unless it went to correct the winning turn, which leaves the
    // wait to the correction.
    QObject::connect(
        overlay, &ModalOverlay::closed, overlay,
        [onClosed = std::move(onClosed), onCorrect = std::move(onCorrect)](int result) {
            // A result other than kCorrect, from whatever way of closing, leads to onClosed, and
            // an empty onClosed is passed over. Both functions live in this handler until the
            // overlay is destroyed, so what they capture by reference must last as long.
            if (result == kCorrect && onCorrect) {
                onCorrect();
            } else if (onClosed) {
                onClosed();
            }
        });
    return overlay;
}
