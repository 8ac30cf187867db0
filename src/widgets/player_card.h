#pragma once

#include "models/game_state.h"

#include <QFrame>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class TurnList;

// What the game screen hands a player card at each redraw.
struct PlayerCardParams {
    int playerIndex = 0;
    QString playerName;
    bool isCurrentPlayer = false;
    qint64 score = 0;
    double average = 0.0;
    qint64 legsWon = 0;
    qint64 setsWon = 0;
    bool showSets = false;
    bool showLegTarget = false;
    bool isBot = false;
    std::optional<BotMode> botMode;
    bool botModeChosen = false;
    std::optional<qint64> lastScore;
    qint64 targetSets = 0;
    qint64 targetLegs = 0;

    // A player's standing in the match: everything above but the computer opponent's part.
    static PlayerCardParams fromMatch(const GameState& state, int index);
};

// One player's panel: editable name (or the robot symbol), remaining score, checkout route,
// average, last throw, legs and sets, and the level badge of the computer opponent.
// Children are built once; setParams updates them in place.
// Object names: player_card_1 / player_card_2 on the card; inside it player_name_field,
// player_bot_icon, player_score, player_checkout, player_average, player_last_throw,
// player_footer, player_level_badge; beside the lines the player's list of turns (TurnList,
// turn_list_1 / turn_list_2), shown or folded by turn_list_toggle in the header's corner.
// player_average and player_last_throw are the value labels ("0.00", "-"), beside
// player_average_label ("Avg: ") and player_last_throw_label
// ("Last Throw: "); player_footer holds player_sets_label, player_sets, player_legs_label
// and player_legs ("Sts: " "1/2" "Lgs: " "1/3", or "Legs: " "2 / 5", or "Legs: " "2").
// A screen reader finds the card as a group named after the player, described by the
// remaining score and whether the player is to throw ("501 remaining, to throw").
// The card changes nothing itself: it reports a submitted name and a tap on the level badge.
class PlayerCard : public QFrame {
    Q_OBJECT
public:
    explicit PlayerCard(int playerIndex, QWidget* parent = nullptr);
    ~PlayerCard() override;

    void setParams(const PlayerCardParams& params);
    const PlayerCardParams& params() const { return _params; }
    bool nameFieldHasFocus() const;
    // How much larger than 1280 x 800 the window is (its smaller ratio to it, at least 1):
    // the card's lines grow with it, the score first.
    void setGrowth(qreal growth);
    // Whether the screen listens to the level badge: only player 2's card is told so. The
    // badge reports its taps either way.
    void setReportsBadgeTaps(bool reports);
    bool reportsBadgeTaps() const { return _reportsBadgeTaps; }

    // The player's turns of the leg on the board; the screen fills it at each redraw.
    TurnList* turnList() const;
    // Beside the lines, or folded away behind the toggle: the lines take its room.
    void setTurnListShown(bool shown);
    bool turnListShown() const;

    // The route shown under the score, or an empty text when none is shown.
    static QString _getCheckout(qint64 score);

signals:
    // A name typed and submitted with Enter: trimmed and not empty.
    void nameSubmitted(const QString& name);
    void botModeBadgeTapped();
    // The toggle in the header was tapped: the screen shows or folds the lists.
    void turnListToggleTapped();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sets the children from _params.
    void _apply();
    // The texts that do not follow the match: labels and what a screen reader is told.
    void _setLabelTexts();
    void _updateFooter();
    void _placeOverlays();
    // Sizes the lines to the card's room: smaller cards shrink them, a larger window grows
    // them; at 1280 x 800 they keep their usual sizes.
    void _fitContents();
    void _applyFit(bool sideBySide, qreal scale, int scoreSize);
    QSize _room() const;
    bool _overflows(QSize room) const;
    bool _badgeShown() const;
    void _submitName();

    // Implementation details are the card's own.
    struct Widgets;
    PlayerCardParams _params;
    bool _reportsBadgeTaps = false;
    std::unique_ptr<Widgets> _w;
};
