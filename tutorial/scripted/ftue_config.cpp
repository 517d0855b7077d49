/*
 * Holds the authored actions as shared constants and finds them by id through a map filled on the
 * first lookup.
 */
#include "tutorial/scripted/ftue_config.h"

namespace Kiln::FTUE {

FTUEConfig::FTUEConfig(std::vector<ScriptedAction> actions) {
    for (auto& action : actions)
        _actions.push_back(std::make_shared<const ScriptedAction>(std::move(action)));
}

FTUEConfig::ActionPtr FTUEConfig::GetAction(const std::string& actionId) const {
    if (!_mapBuilt) {
        // Walking in authored order lets a later action overwrite an earlier one with the same id.
        for (const auto& action : _actions)
            _actionMap[action->ActionId()] = action;
        _mapBuilt = true;
    }
    auto it = _actionMap.find(actionId);
    return it == _actionMap.end() ? nullptr : it->second;
}

void FTUEConfig::ToJson(Json& out) const {
    Json actions = Json::array();
    for (const auto& action : _actions)
        actions.push_back(engine::json::ToJsonValue(*action));
    out["_actions"] = std::move(actions);
}

void FTUEConfig::FromJson(const Json& in, const std::string& where) {
    std::vector<ScriptedAction> actions;
    // Replacing the whole object, once reading has succeeded, also discards the old id map.
    engine::json::Read(in, "_actions", actions, where);
    *this = FTUEConfig(std::move(actions));
}

} // namespace Kiln::FTUE
