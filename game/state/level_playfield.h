#pragma once
#include "game/state/level_data.h"

// What the game manager and its level loader need of the playfield scene's main component. The
// playfield implements it and registers itself as Lazy::PlayField when it is created.
class ILevelPlayfield {
public:
    virtual ~ILevelPlayfield() = default;
    // Builds the level; called once per playfield scene, one frame after the playfield registered.
    virtual void LoadLevel(const LevelDataPtr& levelData) = 0;
    // The effect played when a level is finished.
    virtual void PlayConfetti() = 0;
};
