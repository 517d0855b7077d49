#pragma once
#include "game/economy/milestones/milestone_entry.h"
#include "game/economy/stats/stats_holder.h"

namespace Kiln::Idle::Milestones {

// Attaches a reached milestone's effects in order: to `forceGlobalTarget` for an effect marked forceGlobal
// (one step up the tree; null = the root), else to `owner`. A level milestone passes (playfield, root), a
// dock milestone (dock data, playfield).
void ApplyMilestoneEffects(const MilestoneEntry& entry, Kiln::EffectsSystem::IStatsHolder* owner,
                           Kiln::EffectsSystem::IStatsHolder* forceGlobalTarget);

} // namespace Kiln::Idle::Milestones
