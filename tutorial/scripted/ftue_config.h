#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tutorial/scripted/scripted_action.h"

namespace Kiln::FTUE {

// The authored tutorial: its actions in authored order, which is the order in which actions sharing a
// trigger are considered. Actions are shared so that records restored against one configuration keep
// their action when another configuration replaces it.
class FTUEConfig {
public:
    using ActionPtr = std::shared_ptr<const ScriptedAction>;

    FTUEConfig() = default;
    explicit FTUEConfig(std::vector<ScriptedAction> actions);

    const std::vector<ActionPtr>& Actions() const { return _actions; }
    // The action with that id (the later one for a repeated id), or nullptr.
    ActionPtr GetAction(const std::string& actionId) const;

    void ToJson(Json& out) const;
    // Reads the configuration's field layout; `where` names the source in error messages.
    void FromJson(const Json& in, const std::string& where);

private:
    std::vector<ActionPtr> _actions;
    mutable std::map<std::string, ActionPtr> _actionMap; // built on the first GetAction
    mutable bool _mapBuilt = false;
};

} // namespace Kiln::FTUE
