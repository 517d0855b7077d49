#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/presentation/recent_log.h"

namespace engine {

// Animation controller state: boolean parameters, triggers and the state last asked for. The front end
// plays the clips; the game only sets parameters.
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const; // false for a parameter never set

    // A trigger stays pending until the front end consumes it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { pendingTriggers_.erase(name); }
    bool IsTriggerPending(const std::string& name) const { return pendingTriggers_.count(name) > 0; }
    bool ConsumeTrigger(const std::string& name) { return pendingTriggers_.erase(name) > 0; }
    const RecentLog<std::string>& firedTriggers() const { return firedTriggers_; }

    void Play(const std::string& stateName);
    const std::string& currentState() const { return currentState_; }
    const RecentLog<std::string>& playedStates() const { return playedStates_; }

    const std::map<std::string, bool>& bools() const { return bools_; }

private:
    std::map<std::string, bool> bools_;
    std::set<std::string> pendingTriggers_;
    RecentLog<std::string> firedTriggers_;
    std::string currentState_;
    RecentLog<std::string> playedStates_;
};

} // namespace engine
