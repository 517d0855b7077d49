/*
 * Saves and loads the milestone list under a single key.
 */
#include "game/economy/milestones/milestone_container.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace Kiln::Idle::Milestones {

void MilestoneContainer::ToJson(nlohmann::ordered_json& out) const {
    engine::json::Write(out, "_milestones", _milestones);
}

void MilestoneContainer::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    // The order in the JSON becomes the lookup order, so entries must be ascending there already.
    engine::json::Read(in, "_milestones", _milestones, where);
}

} // namespace Kiln::Idle::Milestones
