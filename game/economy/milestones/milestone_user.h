#pragma once
#include <vector>

#include "game/economy/milestones/milestone_container.h"

namespace Kiln::Idle::Milestones {

// An object whose growing count crosses milestones (the playfield's deliveries, a dock's level). Every
// lookup is a default over the one container the user supplies; "absent" is a null pointer. The pointers
// stay valid while the container is not changed.
class IMilestoneUser {
public:
    virtual ~IMilestoneUser() = default;

    virtual const MilestoneContainer& GetMilestoneContainer() const = 0;
    virtual int MilestoneCount() const;
    // Index of the first entry above `level` (the entry count when none): the milestones reached at `level`.
    virtual int GetMilestoneTier(int level) const;
    virtual const MilestoneEntry* GetMilestoneAtIndex(int index) const;
    virtual const MilestoneEntry* GetMilestoneAtLevel(int level) const;
    // The last milestone reached at `level`.
    virtual const MilestoneEntry* PreviousMilestone(int level) const;
    // The next milestone to reach from `level`.
    virtual const MilestoneEntry* NextMilestone(int level) const;
    // Entries with prev < level <= next, in container order.
    virtual std::vector<const MilestoneEntry*> MilestonesAtRange(int prev, int next) const;
    // Entries with level <= next, in container order.
    virtual std::vector<const MilestoneEntry*> MilestonesUntil(int next) const;
};

} // namespace Kiln::Idle::Milestones
