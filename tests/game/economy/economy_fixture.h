/*
 * Supplies the effects tests with short builders for modifiers and effects, holders that expose
 * the game's stats blocks, and a fixture that empties the shared holder tree around each test.
 * Holders do not register themselves; a test has to do that, parent before child.
 */
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/economy/effects/effects_system.h"
#include "game/economy/stats/holders/playfield_stats.h"
#include "game/economy/stats/holders/product_data_stats.h"
#include "game/economy/stats/holders/truck_supply_stats.h"

namespace economy_test {

using Kiln::EffectsSystem::Effect;
using Kiln::EffectsSystem::EffectPtr;
using Kiln::EffectsSystem::EffectsSystem;
using Kiln::EffectsSystem::Modifier;
using Kiln::EffectsSystem::StatTable;

inline Modifier Add(std::string key, double amount) {
    return {std::move(key), amount, Modifier::Type::Fixed};
}
inline Modifier Mul(std::string key, double amount) {
    return {std::move(key), amount, Modifier::Type::Multiplier};
}
// Each call makes a distinct effect, even for equal modifiers. Without a condition it is
// unconditional, which is not the same as an empty one.
inline EffectPtr MakeEffect(std::vector<Modifier> modifiers, std::optional<std::string> condition = {}) {
    return std::make_shared<Effect>("test effect", std::move(modifiers), std::move(condition));
}

// Holders shaped like the game's: they list their stats through the game's stats blocks.
struct PlayfieldHolder : PlayfieldStats, Kiln::EffectsSystem::IStatsHolder {
    // The price multiplier starts at 1 so that a multiplying modifier has something to scale.
    PlayfieldHolder() { priceMultiplier.UpdateBaseValue(1.0); }
    void DescribeStats(StatTable& table) override { AddStatsTo(table); }
};

struct DockHolder : TruckSupplyStats, Kiln::EffectsSystem::IStatsHolder {
    void DescribeStats(StatTable& table) override { AddStatsTo(table); }
};

struct ProductHolder : ProductDataStats, Kiln::EffectsSystem::IStatsHolder {
    explicit ProductHolder(std::optional<std::string> id, double price = 10.0) : productId(std::move(id)) {
        _productPrice.UpdateBaseValue(price);
    }
    // Lets a product refuse effects meant for another product. The other holders here keep the
    // default answer.
    bool Compatible(const Effect& effect) const override {
        return Kiln::EffectsSystem::ProductConditionMatches(effect, productId);
    }
    void DescribeStats(StatTable& table) override { AddStatsTo(table); }
    std::optional<std::string> productId;
};

// A fresh engine and an empty holder tree per test.
class EconomyTest : public ::testing::Test {
protected:
    // The tree is static and would carry over between tests, so it is cleared on both sides. The
    // second clearing runs while the engine member still exists.
    EconomyTest() { EffectsSystem::Clear(false); }
    ~EconomyTest() override { EffectsSystem::Clear(false); }
    engine::Engine engine;
};

} // namespace economy_test
