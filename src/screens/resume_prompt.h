#pragma once

#include <QString>
#include <functional>

class GameState;
class PageStack;

// "Resume Match?": asked at start when the last match was left in play. The body names both
// players, the game type and the score in legs and sets of the match as it was left
// (read from match, a replay of it). Exactly one of the actions runs, once the answer is given.
// Object names: resume_dialog, resume_new_match_button, resume_button.
void showResumePrompt(PageStack* stack, const GameState& match, std::function<void()> onNewMatch,
                      std::function<void()> onResume);

// The body's three lines: "Ann vs Bob", "501 · Best of 3 Sets", "Sets 1–0 · Legs 2–1".
QString resumePromptBody(const GameState& match);
