#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/economy/effects/effect.h"
#include "game/economy/milestones/reward.h"

namespace Kiln::Idle::Milestones {

// A threshold on a growing count: its effects switch on once the count reaches `Level`.
class MilestoneEntry {
public:
    MilestoneEntry() = default;
    MilestoneEntry(int level, std::vector<Reward> rewards, Kiln::EffectsSystem::EffectList effects = {})
        : _level(level), _rewards(std::move(rewards)), _effects(std::move(effects)) {}

    int Level() const { return _level; }
    const std::vector<Reward>& Rewards() const { return _rewards; }
    const Kiln::EffectsSystem::EffectList& Effects() const { return _effects; }

    // {"_level", "_rewards", "_effects"}
    void ToJson(nlohmann::ordered_json& out) const;
    void FromJson(const nlohmann::ordered_json& in, const std::string& where);

private:
    int _level = 0;
    std::vector<Reward> _rewards;
    Kiln::EffectsSystem::EffectList _effects;
};

} // namespace Kiln::Idle::Milestones
