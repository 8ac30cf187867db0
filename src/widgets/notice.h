#pragma once

#include <QLabel>

class QTimer;

// A short self-dismissing notice at the bottom edge of the page that holds it, above
// everything on that page. It never takes a tap: the controls beneath it get theirs.
// Object name: notice.
class Notice : public QLabel {
    Q_OBJECT
public:
    explicit Notice(QWidget* page);

    // Shows text for durationMs; a later notice takes its place at once.
    void showMessage(const QString& text, int durationMs);
    // Shows before + name + after, the name cut short with "…" where the whole sentence
    // would not fit the page otherwise.
    void showMessage(const QString& before, const QString& name, const QString& after,
                     int durationMs);

    // Lays the notice out again for its page's size; the page calls it when resized.
    void place();
    // Its text, padding and distance from the edge, grown with the board.
    void setGrowth(qreal growth);

private:
    QString _before;
    QString _name;
    QString _after;
    QTimer* _timer = nullptr;
    qreal _growth = 1.0;
};
