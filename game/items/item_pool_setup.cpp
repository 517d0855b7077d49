/*
 * Hands the game's stacking configuration to the item pool; the pool is initialized first, because
 * its first initialization loads a default that would otherwise replace this one.
 */
#include "game/items/item_pool_setup.h"

#include <memory>

#include "engine/core/engine.h"
#include "game/items/item_pool.h"

using Kiln::Idle::ItemVisualization::StackingConfig;

void ItemPoolSetup::SetStackingConfig(const std::string& configResource) {
    ItemPool::Initialize(false);
    if (auto loaded = StackingConfig::Load(engine::Engine::Current().resources(), configResource))
        ItemPool::stackingConfig = std::make_shared<StackingConfig>(std::move(*loaded));
}

void ItemPoolSetup::Install() {
    static ItemPoolSetup setup;
    GameManagerHooks::itemPool = &setup;
}
