/*
 * Adds the booster's timing and targeting settings to the JSON of its base class, in the same flat
 * object.
 */
#include "game/economy/boosters/booster_upgrade.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

void BoosterUpgrade::ToJson(nlohmann::ordered_json& out) const {
    // The base goes first because ordered_json keeps insertion order, which puts the upgrade's
    // members ahead of the booster's.
    ShopUpgrade::ToJson(out);
    engine::json::Write(out, "duration", duration);
    engine::json::Write(out, "rewarded", rewarded);
    engine::json::Write(out, "pickRandomSupply", pickRandomSupply);
    engine::json::Write(out, "stackableDuration", stackableDuration);
}

void BoosterUpgrade::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    ShopUpgrade::FromJson(in, where);
    engine::json::Read(in, "duration", duration, where);
    engine::json::Read(in, "rewarded", rewarded, where);
    engine::json::Read(in, "pickRandomSupply", pickRandomSupply, where);
    engine::json::Read(in, "stackableDuration", stackableDuration, where);
}
