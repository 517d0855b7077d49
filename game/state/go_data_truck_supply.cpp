/*
 * Keeps a dock's level in step with the effects system and stores the record as base members,
 * stats, milestones and level.
 */
#include "game/state/go_data_truck_supply.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "game/economy/effects/effects_system.h"

namespace json = engine::json;

void GODataTruckSupply::SetLevel(int level) {
    _level = level;
    Kiln::EffectsSystem::EffectsSystem::SetLevel(this, level);
}

void GODataTruckSupply::WriteJson(json::Json& out) const {
    GridObjectData::WriteJson(out);
    StatsToJson(out);
    json::Write(out, "milestones", milestones);
    json::Write(out, "_level", _level);
}

void GODataTruckSupply::ReadJson(const json::Json& in, const std::string& where) {
    GridObjectData::ReadJson(in, where);
    StatsFromJson(in, where);
    json::Read(in, "milestones", milestones, where);
    // Read straight into the field, not through SetLevel, so reading a record makes no call to the
    // effects system.
    json::Read(in, "_level", _level, where);
}
