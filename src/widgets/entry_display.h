#pragma once

#include <QLabel>

// The game screen's score entry display: one line of text centred on a panel of black at
// 20 % with corners rounded by 8. The screen gives it one height for all the texts it shows,
// so that a new text never moves what lies around it. It stands on the screen's black
// background and paints that itself, so that a change of its text repaints the display
// alone and nothing beneath it.
class EntryDisplay : public QLabel {
    Q_OBJECT
public:
    explicit EntryDisplay(QWidget* parent = nullptr);

    // The text's font and colour.
    void setTextStyle(const QFont& font, QRgb colour);

protected:
    void paintEvent(QPaintEvent* event) override;
};
