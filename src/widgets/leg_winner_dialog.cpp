#include "widgets/leg_winner_dialog.h"

#include "widgets/dialog_panel.h"
#include "widgets/name_text.h"
#include "widgets/page_stack.h"
#include "widgets/theme.h"

#include <QLabel>

namespace {

// Same values as the game screen's own dialogs, kept here so this notice stands alone.
constexpr DialogShape kLegWinnerShape{theme::kBlueGrey900, theme::kAccent, 12, 2};

} // namespace

QPointer<ModalOverlay> showLegWinnerDialog(PageStack& stack, const QString& nextStarterName,
                                           bool isSetWon, const QString& winnerName,
                                           std::function<void()> onClosed) {
    auto* panel = new DialogPanel(kLegWinnerShape);
    panel->setObjectName(QStringLiteral("leg_winner_dialog"));

    const QFont titleFont = theme::textFont(22, true);
    const QString title =
        name_text::fitted(winnerName, titleFont, name_text::kDialogNameWidth) +
        (isSetWon ? QStringLiteral(" wins the Set!") : QStringLiteral(" wins Leg!"));
    panel->setTitle(title, titleFont, 0xFFFFFFFF)
        ->setObjectName(QStringLiteral("leg_winner_dialog_title"));
    const QFont messageFont = theme::textFont(16);
    panel
        ->addMessage(name_text::fitted(nextStarterName, messageFont, name_text::kDialogNameWidth) +
                         QStringLiteral(" to throw first."),
                     messageFont, 0xFFFFFFFF)
        ->setObjectName(QStringLiteral("leg_winner_dialog_message"));

    // The panel lives inside its overlay; closing that overlay runs onClosed.
    PageStack* stackPointer = &stack;
    panel->addButton(QStringLiteral("Continue"), QStringLiteral("leg_winner_continue_button"),
                     [stackPointer, panel] { stackPointer->closeLayer(panel->parentWidget()); });
    return stack.openDialog(panel, false, std::move(onClosed));
}
