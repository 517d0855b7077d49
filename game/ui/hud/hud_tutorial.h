#pragma once
#include <string>

#include "game/playfield/packaging/tutorial_calls.h"

// The HUD's calls into the tutorial go through the playfield's TutorialCalls.
namespace HudTutorial {
using TutorialCalls::Evaluate;
using TutorialCalls::SetData;
using TutorialCalls::Trigger;
// Sets a "first time done" flag that still reads false.
inline void MarkOnce(const std::string& key) {
    if (!Evaluate(key)) SetData(key, true);
}
} // namespace HudTutorial
