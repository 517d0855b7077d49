/*
 * Converts a reward to and from JSON as a type string and an amount.
 */
#include "game/economy/milestones/reward.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace Kiln::Idle::Milestones {

void Reward::ToJson(nlohmann::ordered_json& out) const {
    engine::json::Write(out, "_rewardType", _rewardType);
    // The amount is a float, so whole numbers above 16,777,216 may be rounded.
    engine::json::Write(out, "_amount", _amount);
}

void Reward::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    engine::json::Read(in, "_rewardType", _rewardType, where);
    engine::json::Read(in, "_amount", _amount, where);
}

} // namespace Kiln::Idle::Milestones
