#include "widgets/bust_dialog.h"

#include "widgets/dialog_panel.h"
#include "widgets/name_text.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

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
    panel->setTitle(QStringLiteral("BUST"), titleFont, theme::kRed400)
        ->setObjectName(QStringLiteral("bust_dialog_title"));

    const QFont messageFont = theme::textFont(20);
    const QString message =
        name_text::fitted(bustPlayerName, messageFont, name_text::kDialogNameWidth) +
        QStringLiteral(" has bust.\n") +
        name_text::fitted(nextPlayerName, messageFont, name_text::kDialogNameWidth) +
        QStringLiteral(" to throw.");
    panel->addMessage(message, messageFont, 0xFFFFFFFF, kMessageLineHeight)
        ->setObjectName(QStringLiteral("bust_dialog_message"));

    // No button and no tap closes it: the engine closes it after its pause.
    return stack.openDialog(panel, false);
}
