/*
 * Answers which milestones a count has reached, which comes next and which lie in a range. The
 * previous and next lookups both go through the tier, which needs the entries in ascending order;
 * the exact-level and range lookups test each entry and do not.
 */
#include "game/economy/milestones/milestone_user.h"

namespace Kiln::Idle::Milestones {

int IMilestoneUser::MilestoneCount() const {
    return static_cast<int>(GetMilestoneContainer().Milestones().size());
}

// With levels 10, 25 and 50, a count of 25 gives tier 2, since reaching a level exactly counts.
int IMilestoneUser::GetMilestoneTier(int level) const {
    const auto& milestones = GetMilestoneContainer().Milestones();
    for (std::size_t i = 0; i < milestones.size(); ++i)
        if (milestones[i].Level() > level) return static_cast<int>(i);
    return static_cast<int>(milestones.size());
}

const MilestoneEntry* IMilestoneUser::GetMilestoneAtIndex(int index) const {
    const auto& milestones = GetMilestoneContainer().Milestones();
    if (index < 0 || index >= static_cast<int>(milestones.size())) return nullptr;
    return &milestones[static_cast<std::size_t>(index)];
}

// If two entries share the level, the first is returned.
const MilestoneEntry* IMilestoneUser::GetMilestoneAtLevel(int level) const {
    for (const MilestoneEntry& entry : GetMilestoneContainer().Milestones())
        if (entry.Level() == level) return &entry;
    return nullptr;
}

const MilestoneEntry* IMilestoneUser::PreviousMilestone(int level) const {
    const int tier = GetMilestoneTier(level);
    return tier == 0 ? nullptr : GetMilestoneAtIndex(tier - 1);
}

const MilestoneEntry* IMilestoneUser::NextMilestone(int level) const {
    // Past the last milestone the tier equals the entry count, so the index check returns null.
    return GetMilestoneAtIndex(GetMilestoneTier(level));
}

// Leaving out prev and including next lets back-to-back ranges report each milestone once: 0 to
// 10, then 10 to 25.
std::vector<const MilestoneEntry*> IMilestoneUser::MilestonesAtRange(int prev, int next) const {
    std::vector<const MilestoneEntry*> range;
    for (const MilestoneEntry& entry : GetMilestoneContainer().Milestones())
        if (entry.Level() > prev && entry.Level() <= next) range.push_back(&entry);
    return range;
}

std::vector<const MilestoneEntry*> IMilestoneUser::MilestonesUntil(int next) const {
    std::vector<const MilestoneEntry*> until;
    for (const MilestoneEntry& entry : GetMilestoneContainer().Milestones())
        if (entry.Level() <= next) until.push_back(&entry);
    return until;
}

} // namespace Kiln::Idle::Milestones
