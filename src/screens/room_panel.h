#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QPainter;

// One turn of the leg in play as the room sees it.
struct RoomTurn {
    qint64 total = 0;  // keyed in, for a bust too
    bool bust = false; // booked as 0
    qint64 left = 0;   // the score left after it
    bool byComputer = false;

    bool operator==(const RoomTurn&) const = default;
};

// What one player's side of the room board shows.
struct RoomPanelView {
    QString name;
    bool isBot = false;
    bool isCurrent = false;
    qint64 score = 0;
    QString route;
    QString legs;          // the legs and sets line
    QString average;       // "Avg: " and its value
    QList<RoomTurn> turns; // oldest first
};

// One player's side of the room board: name, remaining score, checkout route, legs and
// sets, average and the last turns of the leg, in the player card's colours, sized from the
// panel's height so that the score takes all the room it can. The panel of the player to
// throw has the lighter background, the light-blue outline and a marker before the name.
class RoomPanel : public QWidget {
public:
    // Rows of turns at most, on the tallest screen.
    static constexpr int kMaxTurnRows = 12;

    // playerIndex 0 or 1 names the children room_<part>_1 or room_<part>_2.
    RoomPanel(int playerIndex, QWidget* parent = nullptr);

    void setView(const RoomPanelView& view);
    bool isCurrent() const { return _current; }
    // The score's text size, set by the panel's height and the widest score of the match.
    int scoreSize() const { return _scoreSize; }
    // Wide enough for scores of this many digits (3 for 501, 4 for 1001).
    void setScoreDigits(int digits);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TurnRow {
        QLabel* robot = nullptr;
        QLabel* total = nullptr;
        QLabel* left = nullptr;
        bool bust = false;
    };

    int _outline() const;
    int _radius() const;
    // How far in from the panel's edge the outline and its rounded corners reach.
    int _frameEdge() const;
    void _makeCorners();
    void _paintPart(QPainter& painter, const QRect& dirty);
    void _layOut();
    void _showTurns(const QList<RoomTurn>& turns);

    bool _current = false;
    bool _isBot = false;
    int _scoreDigits = 3;
    int _scoreSize = 0;
    int _rowHeight = 0;
    int _rowCount = 0; // rows of turns that fit
    QLabel* _marker = nullptr;
    QLabel* _robot = nullptr;
    QLabel* _name = nullptr;
    QLabel* _score = nullptr;
    QLabel* _route = nullptr;
    QLabel* _legs = nullptr;
    QLabel* _average = nullptr;
    std::array<TurnRow, kMaxTurnRows> _rows{};
    QList<RoomTurn> _turns;
    // The four rounded corners, unmarked and marked, and the edge and pixel ratio they were
    // made for.
    std::array<QImage, 2> _corners;
    QSize _cornersFor;
};
