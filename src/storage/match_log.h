#pragma once

#include "models/game_state.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class ViewContext;

// What a match journal keeps of one match: its set-up and every change in order. A replay
// through the engine's own operations brings the match back exactly; nothing random is
// drawn again, the computer's turns are kept as the totals it threw.
struct MatchLog {
    enum class Kind { turn = 1, undo = 2, rename = 3, bot = 4, throwRule = 5, legContinued = 6 };
    // setUp: names, the computer or the throwing rule were changed before the first throw.
    // Such a match comes back on a resume, but it is not a match of the history: the history's
    // lists and counts leave it out, and it is dropped when another match starts.
    enum class Status { inPlay = 0, finished = 1, unfinished = 2, setUp = 3 };

    using SetUp = MatchSetUp;

    struct Event {
        Kind kind = Kind::turn;
        int player = 0;    // turn: the thrower; rename: the renamed player
        qint64 value = 0;  // turn: the total keyed in; bot: the level's index, -1 for none
        QString text;      // rename: the name; bot: "on" or "off"; throw rule: its value name
        bool bust = false; // turn
        bool wonLeg = false;
    };

    // The longest match that is read back: a continuous match of an evening holds a few
    // thousand changes; a file that claims more was not written by play.
    static constexpr qsizetype kMaxEvents = 20000;

    qint64 id = 0;
    QDateTime startedAt;
    Status status = Status::inPlay;
    SetUp setUp;
    QList<Event> events;

    // The set-up as the match shows it now.
    static SetUp setUpOf(const GameState& state);

    // Reads one match; nothing when it is missing or cannot be read.
    static std::optional<MatchLog> load(const QSqlDatabase& db, qint64 matchId);

    // Brings state to the match as logged, through its own operations. With a view, a
    // leg-winner notice that was open when the log ends opens again and a computer turn that
    // was due plays after its pause; without one, every leg that was won is continued.
    // Observers of state hear one change notification at the end, not one per change.
    void replay(GameState& state, ViewContext* view = nullptr) const;
};

// "Bot (Pro)": the name under which the computer's turns and matches are counted.
QString botLabel(std::optional<BotMode> mode);
