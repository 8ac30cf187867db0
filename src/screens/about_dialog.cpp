/*
 * Fills a dialog panel from top to bottom with the application icon, name, version, owner line and
 * one closing button. The constructor keeps the screen's pixel ratio, and the icon is rendered
 * again from its source at each new growth, so it is never scaled from an already scaled copy.
 */
#include "screens/about_dialog.h"

#include "app_info.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QPixmap>

namespace {
constexpr int kIconHeight = 48;
} // namespace

AboutDialog::AboutDialog(qreal devicePixelRatio, QWidget* parent)
    : DialogPanel(getDialogShape(), parent), _devicePixelRatio(devicePixelRatio),
      _icon(new QLabel()) {
    setObjectName(QStringLiteral("about_dialog"));
    setTitle(tr("About Quorlen"));

    _icon->setObjectName(QStringLiteral("about_icon"));
    _icon->setAlignment(Qt::AlignCenter);
    _drawIcon();
    _icon->setFixedHeight(kIconHeight);
    addWidget(_icon);
    addSpacing(8);
    addMessage(QStringLiteral("Quorlen"), theme::textFont(16, true), 0xFFFFFFFF)
        ->setObjectName(QStringLiteral("about_name"));
    addSpacing(4);
    addMessage(tr("Version %1").arg(app_info::version()), theme::textFont(16), theme::kDimWhite)
        ->setObjectName(QStringLiteral("about_version"));
    addSpacing(20);
    keepOnOneLine(addMessage(tr("© 2026 Quorlen Darts Scorer developers")))
        ->setObjectName(QStringLiteral("about_owner"));

    addButton(tr("Close"), QStringLiteral("about_close_button"), Accepted);
}

void AboutDialog::setGrowth(qreal growth) {
    if (growth != this->growth()) {
        // The base class goes first: _drawIcon reads growth() and must find the new value.
        DialogPanel::setGrowth(growth);
        _drawIcon();
    }
}

void AboutDialog::_drawIcon() {
    const QPixmap pixmap = theme::appIcon();
    if (!pixmap.isNull()) {
        // Height in device pixels: growth 1.5 on a ratio of 2 gives 48 * 1.5 * 2 = 144, shown as
        // 72 logical pixels by the ratio set below.
        QPixmap scaled = pixmap.scaledToHeight(qRound(kIconHeight * growth() * _devicePixelRatio),
                                               Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(_devicePixelRatio);
        _icon->setPixmap(scaled);
    }
}

#include "moc_about_dialog.cpp"
