#pragma once
#include "game/state/game_manager_hooks.h"

// The game manager's tutorial: the controller (FTUE) started with the game's six steps.
class GameTutorial final : public IGameTutorial {
public:
    void Initialize(Kiln::FTUE::FTUEConfig config, bool savedGameExists) override;
};

// The game manager's "drop all highlights": the tutorial's focus highlighter's. Nothing to drop (and
// nothing made) while no highlight was ever raised.
class TutorialFocusHighlights final : public IFocusHighlights {
public:
    void DropAllHighlights(bool useAnim) override;
};

// Fills the game manager's tutorial slot (again after each engine reset).
void InstallGameTutorial();
// Fills its focus-highlight slot.
void InstallTutorialFocusHighlights();
