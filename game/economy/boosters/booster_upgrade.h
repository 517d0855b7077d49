#pragma once
#include "game/economy/boosters/shop_upgrade.h"

// A timed upgrade: starting it attaches its effects to a target holder until its end time.
class BoosterUpgrade : public ShopUpgrade {
public:
    using ShopUpgrade::ShopUpgrade;

    float duration = 300.0f;       // seconds, used as stored
    bool rewarded = true;          // granted for a rewarded advertisement instead of its price
    bool pickRandomSupply = true;  // targets one purchased dock instead of the playfield
    bool stackableDuration = true; // a start while running extends from the current end time

    // The upgrade's members, then {"duration", "rewarded", "pickRandomSupply", "stackableDuration"}.
    void ToJson(nlohmann::ordered_json& out) const override;
    void FromJson(const nlohmann::ordered_json& in, const std::string& where) override;
};
