/*
 * Attaches a milestone's effects to the holder tree, choosing the target for each effect
 * separately.
 */
#include "game/economy/milestones/milestone_effects.h"

#include "game/economy/effects/effects_system.h"

namespace Kiln::Idle::Milestones {

void ApplyMilestoneEffects(const MilestoneEntry& entry, Kiln::EffectsSystem::IStatsHolder* owner,
                           Kiln::EffectsSystem::IStatsHolder* forceGlobalTarget) {
    using Kiln::EffectsSystem::EffectsSystem;
    // Empty slots are skipped. Repeating the call adds nothing, as a context ignores an effect it
    // already carries.
    for (const auto& effect : entry.Effects())
        if (effect) EffectsSystem::AddEffect(effect, effect->forceGlobal ? forceGlobalTarget : owner);
}

} // namespace Kiln::Idle::Milestones
