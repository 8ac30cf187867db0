#pragma once

#include "widgets/turn_list_model.h"

#include <QListView>

// One player's turns of the leg on the board, listed on the card as on a chalkboard: each
// line the total scored and the score left after it, the newest last; a bust shows the
// keyed total struck through in red, a computer turn carries the robot symbol. It is
// reached with Tab, Up and Down move along it, Enter picks a line; a tap picks it too, and
// a picked line is reported as an index into the player's turns of the whole match. A
// screen reader reads it line by line ("60 scored, 441 left").
// Object name: turn_list_1 / turn_list_2.
class TurnList : public QListView {
    Q_OBJECT
public:
    explicit TurnList(int playerIndex, QWidget* parent = nullptr);

    // See TurnListModel::setLeg. Scrolls to the newest line when the lines changed.
    void setLeg(const QList<TurnRecord>& matchTurns, qint64 startingScore, qint64 leg);
    const TurnListModel& turns() const { return _model; }

    // The size of the lines: 1 at 1280 x 800. The list takes the fixed width the lines need
    // at that size, with room for its scroll bar.
    void setScale(qreal scale);
    qreal scale() const { return _scale; }
    // The height of one line at the current scale.
    int lineHeight() const;

signals:
    void turnChosen(int playerIndex, int turnIndex);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _choose(const QModelIndex& index);

    int _playerIndex;
    qreal _scale = 0; // none until the constructor sets it
    TurnListModel _model;
};
