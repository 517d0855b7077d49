/*
 * Records each trigger in a pending set, which merges repeats, and in a log, which counts every
 * firing; requested states are logged too.
 */
#include "engine/presentation/animator.h"

namespace engine {

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
    pendingTriggers_.insert(name);
    firedTriggers_.Add(name);
}

void Animator::Play(const std::string& stateName) {
    currentState_ = stateName;
    playedStates_.Add(stateName);
}

} // namespace engine
