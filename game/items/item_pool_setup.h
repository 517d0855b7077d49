#pragma once
#include <string>

#include "game/state/game_manager_hooks.h"

// The game manager's hand-over of its authored stacking configuration to the item pool.
class ItemPoolSetup : public IItemPoolSetup {
public:
    // Loads the configuration asset; a missing or unreadable one is logged and the pool keeps its own.
    void SetStackingConfig(const std::string& configResource) override;

    // Puts the pool's setup into the game manager's hooks (needed again after each engine reset).
    static void Install();
};
