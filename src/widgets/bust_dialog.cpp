/*
 * Builds a dialog panel with a red-outlined look of its own, a letter-spaced title and one
 * two-line message, then hands it to the page stack and returns the overlay in a guarded pointer,
 * which turns null once the overlay is destroyed.
 */
#include "widgets/bust_dialog.h"

#include "widgets/dialog_panel.h"
#include "widgets/name_text.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

constexpr DialogShape kBustShape{theme::kBustBackground, theme::kRedAccent, 20, 3};
constexpr qreal kTitleLetterSpacing = 1.5;
constexpr qreal kMessageLineHeight = 1.4;

} // namespace

QPointer<ModalOverlay> showBustDialog(PageStack& stack, const QString& nextPlayerName,
                                      const QString& bustPlayerName) {
    auto* panel = new DialogPanel(kBustShape);
    panel->setObjectName(QStringLiteral("bust_dialog"));

    QFont titleFont = theme::textFont(32, true);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, kTitleLetterSpacing);
    panel->setTitle(QCoreApplication::translate("BustDialog", "BUST"), titleFont, theme::kRed400)
        ->setObjectName(QStringLiteral("bust_dialog_title"));

    const QFont messageFont = theme::textFont(20);
    // The order is the reverse of the parameters: %1 is the player who bust, %2 the one to throw
    // next. Both go into one arg call, so a name that itself contains %2 is not replaced again.
    const QString message =
        QCoreApplication::translate("BustDialog", "%1 has bust.\n%2 to throw.")
            .arg(name_text::fitted(bustPlayerName, messageFont, name_text::kDialogNameWidth),
                 name_text::fitted(nextPlayerName, messageFont, name_text::kDialogNameWidth));
    panel->addMessage(message, messageFont, 0xFFFFFFFF, kMessageLineHeight)
        ->setObjectName(QStringLiteral("bust_dialog_message"));

    // No button and no tap closes it: the engine closes it after its pause.
    return stack.openDialog(panel, false);
}
