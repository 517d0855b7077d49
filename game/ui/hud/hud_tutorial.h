#pragma once
#include <string>

#include "game/level/tutorial_calls.h"

// The HUD's calls into the tutorial go through the playfield's TutorialCalls.
namespace HudTutorial {
using TutorialCalls::Evaluate;
using TutorialCalls::SetData;
using TutorialCalls::Trigger;
// Sets a "first time done" flag that still reads false.
inline void MarkOnce(const std::string& key) {
    if (!Evaluate(key)) SetData(key, true);
}
// Whether a tutorial leads the player now: its engine runs and it is not over.
bool Leading();
// A part of the HUD the tutorial opens with `flag`: open once the flag is set, and always for a player no
// tutorial leads (one who finished it, a game from before the tutorial, a build without it).
inline bool Opened(const std::string& flag) {
    return !Leading() || Evaluate(flag);
}
} // namespace HudTutorial
