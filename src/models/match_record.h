#pragma once

#include "models/match_options.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// The set-up a match starts from: played again with its changes, it gives the match back.
struct MatchSetUp {
    qint64 startingScore = 501;
    qint64 targetLegs = 0;
    qint64 targetSets = 0;
    ThrowRule throwRule = ThrowRule::alternate;
    QString player1Name;
    QString player2Name;      // as shown: "BOT" while the computer plays
    QString player2SavedName; // the human name behind the computer
    bool isBotGame = false;
    std::optional<BotMode> botMode;
};

// One change of a match in the order it was made. A turn also carries what it did when it
// was booked, so that a keeper of the match can write it without working it out again.
struct MatchChange {
    enum class Kind { turn, undo, rename, bot, throwRule, legContinued };

    Kind kind = Kind::turn;
    int player = 0;                 // turn: the thrower; rename: the renamed player
    qint64 total = 0;               // turn: the total keyed in (or thrown by the computer)
    QString name;                   // rename: the new name; turn: the thrower's name as shown
    bool botOn = false;             // bot: switched on or off
    std::optional<BotMode> botMode; // bot: the level
    ThrowRule throwRule = ThrowRule::alternate; // throwRule

    // turn, as booked
    bool bust = false;
    bool wonLeg = false;
    bool byComputer = false;
    bool undone = false;  // taken back by a later undo
    qint64 remaining = 0; // the thrower's score after it
    qint64 setNumber = 1; // counting from 1
    qint64 legInSet = 1;  // counting from 1 within the set (within the match without sets)
    qint64 turnInLeg = 1; // the thrower's turns in the leg so far, this one included
};

// What a correction of a past turn would do, before it is made.
struct CorrectionPreview {
    bool acceptable = false;
    // Turns keyed after the new end of the corrected turn's leg, removed by the correction.
    qint64 droppedTurns = 0;
};
