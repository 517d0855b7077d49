#include "game/economy/stats/stats_holder.h"

#include "game/economy/effects/effects_system.h"

namespace Kiln::EffectsSystem {

IStatsHolder::~IStatsHolder() {
    // A dead holder must not stay reachable from the tree; its registered children keep their place.
    EffectsSystem::Unregister(this, true);
}

void IStatsHolder::SetLevel(int level) {
    EffectsSystem::SetLevel(this, level);
}

bool ProductConditionMatches(const Effect& effect, const std::optional<std::string>& productId) {
    return effect.condition == productId;
}

} // namespace Kiln::EffectsSystem
