#pragma once

#include "widgets/turn_list_model.h"

#include <QAbstractScrollArea>
#include <memory>

// One player's turns of the leg on the board, listed on the card as on a chalkboard: each
// line the total scored and the score left after it, the newest last; a bust shows the
// keyed total struck through in red, a computer turn carries the robot symbol. It is
// reached with Tab, Up and Down move along it, Enter picks a line; a tap picks it too, and
// a picked line is reported as an index into the player's turns of the whole match. A
// screen reader reads it line by line ("60 scored, 441 left").
// The list paints its own lines, top-aligned by whole lines: a new turn repaints the new
// line alone, and where the lines must move up they are copied, not drawn again.
// Object name: turn_list_1 / turn_list_2.
class TurnList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TurnList(int playerIndex, QWidget* parent = nullptr);
    ~TurnList() override;

    // See TurnListModel::setLeg. Scrolls to the newest line when the lines changed.
    void setLeg(const QList<TurnRecord>& matchTurns, qint64 startingScore, qint64 leg);
    const TurnListModel& turns() const { return _model; }

    // The size of the lines: 1 at 1280 x 800. The list takes the fixed width the lines need
    // at that size, with room for its scroll bar.
    void setScale(qreal scale);
    qreal scale() const { return _scale; }
    // The height of one line at the current scale.
    int lineHeight() const { return _lineHeight; }

    // The turn being put right, marked on its line; an index into the player's turns of the
    // whole match, -1 for none. A marked line scrolled out of sight is brought into view.
    void setMarkedTurn(int turnIndex);
    int markedTurn() const { return _marked; }

    // The line the keyboard is on, -1 before the list was reached.
    int currentLine() const { return _current; }
    // Where a line lies in the viewport, shown or not.
    QRect lineRect(int line) const;
    // The shown line at a point of the viewport, -1 for none.
    int lineAt(const QPoint& point) const;

signals:
    void turnChosen(int playerIndex, int turnIndex);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Pictures;

    int _lineCount() const { return int(_model.lines().size()); }
    // How many lines the viewport shows whole.
    int _wholeLines() const;
    int _newestTop() const;
    void _setTop(int top);
    void _syncScrollBar();
    void _setCurrent(int line);
    void _choose(int line);

    int _playerIndex;
    qreal _scale = 0; // none until the constructor sets it
    int _lineHeight = 1;
    int _top = 0;      // the first line shown
    int _current = -1; // the keyboard's line
    int _pressed = -1; // the line under a press, until its release
    int _marked = -1;  // the turn being put right
    bool _syncing = false;
    TurnListModel _model;
    std::unique_ptr<Pictures> _pictures;
};
