/*
 * Changes, saves and loads the stored base value of a stat.
 */
#include "game/economy/stats/fixed_stat.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace Kiln::EffectsSystem {

void FixedStat::UpdateBaseValue(double value, bool applyImmediate) {
    // Set before the recalculation, which has to see the new base.
    _baseValue = value;
    if (applyImmediate)
        Recalculate();
    else
        MarkDirty();
}

void FixedStat::ToJson(nlohmann::ordered_json& out) const {
    // Modifiers are not saved, just the base.
    engine::json::Write(out, "_baseValue", _baseValue);
}

void FixedStat::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    engine::json::Read(in, "_baseValue", _baseValue, where);
    MarkDirty();
}

} // namespace Kiln::EffectsSystem
