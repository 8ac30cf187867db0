#pragma once

#include <QString>
#include <QtGlobal>

// What a match caller says, as plain text for a speech engine, in English, German or Dutch:
// the words a caller of that country uses, with the darts words ("Game shot", "Leg", "Set")
// as they are said there.

// How a finishing turn ended: a leg, a set or the whole match.
enum class GameShot { leg, set, match };

// The languages the caller speaks.
enum class CallLanguage { english, german, dutch };

// A whole number from 0 to 999 in words, as a caller says it: "thirty-two", "one hundred
// and eighty"; "zweiunddreißig", "einhundertachtzig"; "tweeëndertig", "honderdtachtig".
// Numbers outside that range come back as digits.
QString numberInWords(qint64 number, CallLanguage language = CallLanguage::english);

// The position in words: "first", "twenty-second", "one hundred and first"; "erste",
// "zweiundzwanzigste"; "eerste", "tweeëntwintigste".
QString ordinalInWords(qint64 number, CallLanguage language = CallLanguage::english);

// The total of a turn that stands: "One hundred and eighty!" for 180, "Sixty" for 60,
// "No score" for 0. A bust is called "No score" too.
QString turnCall(qint64 total, CallLanguage language = CallLanguage::english);

// "Anna, you require thirty-two" when the remaining score has a checkout route; empty
// otherwise.
QString requireCall(const QString& name, qint64 remaining,
                    CallLanguage language = CallLanguage::english);

// "Game shot, and the first leg" with the leg's position in the set (or in the match when it
// is played without sets), "Game shot, and the set" or "Game shot, and the match!".
QString gameShotCall(GameShot shot, qint64 legNumber,
                     CallLanguage language = CallLanguage::english);

// Calls said as one: each after the one before it as its own sentence.
QString joinCalls(const QString& first, const QString& second);
