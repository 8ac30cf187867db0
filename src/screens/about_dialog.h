#pragma once

#include "widgets/dialog_panel.h"

class QLabel;

// "About Quorlen": the application icon, its name, its version and its owner. "Close"
// closes it.
// Object names: about_dialog, about_icon, about_name, about_version, about_owner,
// about_close_button.
class AboutDialog : public DialogPanel {
    Q_OBJECT
public:
    // The icon is drawn for a screen of this device pixel ratio.
    explicit AboutDialog(qreal devicePixelRatio, QWidget* parent = nullptr);

    void setGrowth(qreal growth) override;

private:
    void _drawIcon(); // at the growth's height, sharp at the screen's ratio

    qreal _devicePixelRatio;
    QLabel* _icon;
};
