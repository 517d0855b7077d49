#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/economy/milestones/milestone_entry.h"

namespace Kiln::Idle::Milestones {

// Milestones in ascending order of level; the tier lookups rely on that order.
class MilestoneContainer {
public:
    MilestoneContainer() = default;
    explicit MilestoneContainer(std::vector<MilestoneEntry> milestones)
        : _milestones(std::move(milestones)) {}

    const std::vector<MilestoneEntry>& Milestones() const { return _milestones; }

    // {"_milestones"}
    void ToJson(nlohmann::ordered_json& out) const;
    void FromJson(const nlohmann::ordered_json& in, const std::string& where);

private:
    std::vector<MilestoneEntry> _milestones;
};

} // namespace Kiln::Idle::Milestones
