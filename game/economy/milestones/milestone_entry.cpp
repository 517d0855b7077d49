/*
 * Converts a milestone entry to and from JSON, using the same three keys both ways.
 */
#include "game/economy/milestones/milestone_entry.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace Kiln::Idle::Milestones {

void MilestoneEntry::ToJson(nlohmann::ordered_json& out) const {
    engine::json::Write(out, "_level", _level);
    engine::json::Write(out, "_rewards", _rewards);
    // The entry holds its effects by shared pointer, so once attached, the tree refers to these
    // same objects.
    engine::json::Write(out, "_effects", _effects);
}

void MilestoneEntry::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    engine::json::Read(in, "_level", _level, where);
    engine::json::Read(in, "_rewards", _rewards, where);
    engine::json::Read(in, "_effects", _effects, where);
}

} // namespace Kiln::Idle::Milestones
