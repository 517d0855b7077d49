/*
 * Answers milestone questions by reading the level's own container and delivery count on each
 * call, keeping no copy.
 */
#include "game/ui/level_flow/level_progress.h"

#include "game/state/packaging_level_data.h"

using Kiln::Idle::Milestones::MilestoneEntry;

const Kiln::Idle::Milestones::MilestoneContainer& LevelProgress::GetMilestoneContainer() const {
    return _level.MilestoneContainer();
}

const MilestoneEntry* LevelProgress::EndMilestone() const {
    const auto& milestones = GetMilestoneContainer().Milestones();
    return milestones.empty() ? nullptr : &milestones.back();
}

// Rewards of 200 and 50 give 200; a null entry gives 0, so EndMilestone's result can be passed
// straight in.
double LevelProgress::RewardAmount(const MilestoneEntry* entry) {
    if (!entry || entry->Rewards().empty()) return 0.0;
    return entry->Rewards().front().Amount();
}

bool LevelProgress::AllReached() const {
    return NextMilestone(_level.totalDeliveries) == nullptr;
}
