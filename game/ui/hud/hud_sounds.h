#pragma once
#include <string>

// The interface's one-shot sounds, played on the main HUD's audio source; nothing without a HUD.
namespace HudSounds {
constexpr const char* MenuOpen = "UI/MenuOpen";
constexpr const char* Click = "UI/Click";
constexpr const char* Milestone = "UI/Milestone";
constexpr const char* KeyCollected = "UI/KeyCollected";

void Play(const std::string& clip);
} // namespace HudSounds
