#pragma once
#include <string>

#include "game/economy/stats/holders/product_data_stats.h"
#include "game/economy/stats/stats_holder.h"

// A product's game data: its id and its profit and availability stats. Effects whose condition is the
// product id reach it.
class QZProductData : public ProductDataStats, public Kiln::EffectsSystem::IStatsHolder {
public:
    std::string _productId;

    const std::string& ProductID() const { return _productId; }
    Kiln::EffectsSystem::FixedStat& ProductPrice() { return _productPrice; }
    Kiln::EffectsSystem::FixedStat& Availability() { return _availability; }
    // Only available products are put on new trucks.
    bool Available() { return _availability.Value() > 0.0; }

    // Exactly when the effect's condition is this product's id (ordinal).
    bool Compatible(const Kiln::EffectsSystem::Effect& effect) const override;
    void DescribeStats(Kiln::EffectsSystem::StatTable& table) override { AddStatsTo(table); }
};
