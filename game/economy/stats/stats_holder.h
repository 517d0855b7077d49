#pragma once
#include <optional>
#include <string>

#include "game/economy/stats/stat_table.h"

namespace Kiln::EffectsSystem {

class Effect;

// An object that owns stats. A holder lists its stats with their keys in DescribeStats: its own members
// first, then those of its base type (each holder type keeps that list in one stats block, see
// game/economy/stats/holders/). A holder that is destroyed while registered leaves the effects system.
class IStatsHolder {
public:
    IStatsHolder() = default;
    // A copy is a new holder: it is not registered, whatever the original was.
    IStatsHolder(const IStatsHolder&) {}
    IStatsHolder& operator=(const IStatsHolder&) { return *this; }
    virtual ~IStatsHolder();

    virtual bool Compatible(const Effect& /*effect*/) const { return true; }
    // EffectsSystem::SetLevel(this, level).
    virtual void SetLevel(int level);
    virtual void DescribeStats(StatTable& table) = 0;
};

// Compatibility rule of product data holders: the effect's condition must equal the product id (ordinal);
// an absent condition matches only an absent product id.
bool ProductConditionMatches(const Effect& effect, const std::optional<std::string>& productId);

} // namespace Kiln::EffectsSystem
