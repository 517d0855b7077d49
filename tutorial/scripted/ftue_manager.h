#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "tutorial/scripted/action_tracker.h"
#include "tutorial/scripted/ftue_config.h"
#include "tutorial/scripted/kiln_expression_context.h"

namespace Kiln::FTUE {

// Runs the first-time tutorial: hosts fire trigger names, and every action bound to a trigger whose
// prerequisite holds and which is not done yet starts. Completion marks the action's variable true,
// reports analytics and fires the action's id as a trigger in turn, so actions chain.
// A plain object owned by its host; it has no frame update.
class FTUEManager {
public:
    static constexpr const char* FTUEContextKey = "kiln-ftue-context";
    static constexpr const char* FTUEConfigKey = "FTUEConfigOverride";
    static constexpr const char* FTUEOngoingKey = "kiln-ftue-ongoing";

    using ActionHandler = std::function<void(const ScriptedAction&)>;
    using HandlerToken = engine::Event<const ScriptedAction&>::Token;

    void Initialize(FTUEConfig config);
    void SetTrackerMap(ActionTrackerMap map) { _trackerMap = std::move(map); }

    HandlerToken RegisterAction(const std::string& actionId, ActionHandler handler);
    void UnregisterAction(const std::string& actionId, HandlerToken token);

    void TriggerAction(const std::string& trigger);
    bool StartAction(const FTUEConfig::ActionPtr& action);
    void StartOngoingActions();

    // Never fail: a formula that does not parse or evaluate gives false or 0.
    bool EvaluateBoolean(const std::string& expression);
    double EvaluateNumber(const std::string& expression);
    void SetData(const std::string& key, bool value) { _ftueData.SetVariable(key, value); }
    void SetData(const std::string& key, double value) { _ftueData.SetVariable(key, value); }

    // The tutorial state reaches the preference store only here; LoadData runs in Initialize.
    void SaveData();
    void LoadData();

    const FTUEConfig& Config() const { return _config; }
    const KilnExpressionContext& Data() const { return _ftueData; }
    bool IsOngoing(const std::string& actionId) const { return FindOngoing(actionId) != nullptr; }
    std::vector<std::string> OngoingActionIds() const;

    engine::Event<const ActionEntry&> ActionStarted;
    engine::Event<const ScriptedAction&> ActionCompleted;

private:
    bool CheckDependencies(const ScriptedAction& action);
    void LaunchActionTracker(const std::shared_ptr<ActionEntry>& entry);
    std::shared_ptr<ActionTracker> CreateActionTracker(ActionType type);
    void OnActionCompleted(const ScriptedAction& action);
    void LoadContext();
    void LoadOngoing();
    void ApplyRemoteOverride();
    std::shared_ptr<ActionEntry> FindOngoing(const std::string& actionId) const;
    void RemoveOngoing(const std::string& actionId);

    FTUEConfig _config;
    KilnExpressionContext _ftueData;
    std::map<std::string, std::vector<FTUEConfig::ActionPtr>> _triggerMap;
    std::map<std::string, engine::Event<const ScriptedAction&>> _externalTrigger;
    std::vector<std::shared_ptr<ActionEntry>> _ongoingActions; // in the order started; one per id
    ActionTrackerMap _trackerMap;
    bool _dataLoaded = false; // saving before the stored state was read would overwrite it
};

} // namespace Kiln::FTUE
