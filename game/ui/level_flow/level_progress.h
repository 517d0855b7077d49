#pragma once
#include "game/economy/milestones/milestone_user.h"

class PackagingLevelData;

// The current level's delivery milestones, as the milestone bar and the completion popup read them.
class LevelProgress : public Kiln::Idle::Milestones::IMilestoneUser {
public:
    explicit LevelProgress(PackagingLevelData& level) : _level(level) {}
    const Kiln::Idle::Milestones::MilestoneContainer& GetMilestoneContainer() const override;

    // The last milestone (null when the level has none).
    const Kiln::Idle::Milestones::MilestoneEntry* EndMilestone() const;
    // The money amount of a milestone: its first reward's amount (0 when it has none).
    static double RewardAmount(const Kiln::Idle::Milestones::MilestoneEntry* entry);
    // Whether the deliveries have passed the last milestone.
    bool AllReached() const;

private:
    PackagingLevelData& _level;
};
