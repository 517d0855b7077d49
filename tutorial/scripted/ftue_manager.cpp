/*
 * Drives the tutorial from trigger names to finished actions. TriggerAction passes the actions
 * bound to a name to StartAction, which checks them, records an entry and launches a tracker; the
 * tracker's completion comes back to OnActionCompleted, which fires the action's id as the next
 * trigger. The list of ongoing entries and the variables in _ftueData are the state these steps
 * share. Initialize must run first, then StartOngoingActions gives restored entries their
 * trackers.
 */
#include "tutorial/scripted/ftue_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "services/core/kiln_core.h"

namespace Kiln::FTUE {
namespace {

using Kiln::Core::KilnCore;

engine::Log& Log() {
    return engine::Engine::Current().log();
}

// Analytics durations are whole seconds, cut towards zero.
std::string WholeSeconds(double seconds) {
    // NaN and infinities have no whole-second form and are reported as "0"; otherwise 12.9 gives
    // "12" and -3.7 gives "-3".
    if (!std::isfinite(seconds)) return "0";
    const double cut = std::trunc(seconds);
    const double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    return std::to_string(static_cast<std::int64_t>(std::clamp(cut, -limit, limit)));
}

} // namespace

void FTUEManager::Initialize(FTUEConfig config) {
    _config = std::move(config);
    _ongoingActions.clear();
    _triggerMap.clear();
    // Handlers registered before this point are dropped, so hosts call RegisterAction after
    // Initialize. The tracker map is left alone and may be set earlier.
    _externalTrigger.clear();
    // Needs _config in place and the ongoing list empty, because stored records are matched to
    // actions by id. Restored entries therefore hold actions of the configuration passed in, while
    // the trigger map below is built from the override if there is one.
    LoadData();
    ApplyRemoteOverride();
    for (const auto& action : _config.Actions())
        _triggerMap[action->Trigger()].push_back(action);
}

void FTUEManager::ApplyRemoteOverride() {
    const std::string text = KilnCore::RemoteConfigManager().GetString(FTUEConfigKey, "");
    if (text.empty()) return;
    try {
        // Parsed into a separate object, so a broken override leaves the current configuration in
        // use.
        FTUEConfig overridden;
        overridden.FromJson(engine::json::ParseFile(text, FTUEConfigKey), FTUEConfigKey);
        _config = std::move(overridden);
    } catch (const std::exception& e) {
        Log().Error("[FTUE] Can not override config. Error:\n{0}", e.what());
    }
}

FTUEManager::HandlerToken FTUEManager::RegisterAction(const std::string& actionId, ActionHandler handler) {
    return _externalTrigger[actionId].Subscribe(std::move(handler));
}

void FTUEManager::UnregisterAction(const std::string& actionId, HandlerToken token) {
    auto it = _externalTrigger.find(actionId);
    if (it != _externalTrigger.end()) it->second.Unsubscribe(token);
}

void FTUEManager::TriggerAction(const std::string& trigger) {
    auto it = _triggerMap.find(trigger);
    if (it == _triggerMap.end()) return;
    const auto actions = it->second; // nested triggers run while this list is walked
    for (const auto& action : actions)
        if (!FindOngoing(action->ActionId())) StartAction(action);
}

bool FTUEManager::StartAction(const FTUEConfig::ActionPtr& action) {
    // The prerequisite is checked first; a false return means nothing was recorded or logged.
    if (!action || !CheckDependencies(*action)) return false;
    // The completion variable is read by name: the id is a variable, whatever characters it holds.
    // One ongoing entry per id, also for a repeating action started directly.
    const bool done = _ftueData.Get(action->ActionId()).AsBool();
    if (FindOngoing(action->ActionId()) || (!action->Repeats() && done)) return false;

    auto entry = std::make_shared<ActionEntry>();
    entry->action = action;
    entry->progress = std::make_shared<ActionProgress>(ActionProgress::StartNow(
        action->ActionId(), KilnCore::TotalPlayTime(), KilnCore::ApplicationVersion()));
    // The entry must be listed before launching: an action without a tracker completes inside
    // LaunchActionTracker, and OnActionCompleted ignores ids it can't find here.
    _ongoingActions.push_back(entry);

    // Logged before the launch so that the started event precedes the completed one, even for an
    // action that finishes at once.
    KilnCore::AnalyticsManager().LogEvent(Analytics::KilnAnalyticsEvent(
        "FTUE_Action_Started_" + action->ActionId(), 0.0f,
        {{"actionId", action->ActionId()}, {"totalPlayTime", WholeSeconds(KilnCore::TotalPlayTime())}}));

    LaunchActionTracker(entry);
    return true;
}

bool FTUEManager::CheckDependencies(const ScriptedAction& action) {
    if (action.DependencyFormula().empty()) return true;
    try {
        // The formula is parsed anew on each check and sees the variables as they are now.
        return engine::Expression::Parse(action.DependencyFormula()).EvaluateBool(_ftueData);
    } catch (const std::exception& e) {
        // An authored formula that does not parse keeps its action from starting; play goes on.
        Log().Error("[FTUE] Can not evaluate the prerequisite of {0} \"{1}\". Error: {2}", action.ActionId(),
                    action.DependencyFormula(), e.what());
        return false;
    }
}

void FTUEManager::LaunchActionTracker(const std::shared_ptr<ActionEntry>& entry) {
    const FTUEConfig::ActionPtr action = entry->action;
    if (auto tracker = CreateActionTracker(action->Type())) {
        // Subscribed before Initialize, which calls StartTracking: a tracker may find its goal
        // already met and complete right there. The handler captures this, so the manager must
        // outlive the tracker's reports.
        tracker->ActionCompleted.Subscribe([this](const ScriptedAction& done) { OnActionCompleted(done); });
        tracker->Initialize(action, entry->progress);
        entry->tracker = tracker;
        ActionStarted.Invoke(*entry);
    } else {
        // With no tracker there is nothing to wait for, so the action counts as done immediately
        // and its follow-up actions start before the external handlers below run.
        OnActionCompleted(*action);
    }
    if (auto it = _externalTrigger.find(action->ActionId()); it != _externalTrigger.end())
        it->second.Invoke(*action);
}

std::shared_ptr<ActionTracker> FTUEManager::CreateActionTracker(ActionType type) {
    auto it = _trackerMap.find(type);
    // A missing type and an empty factory both give nullptr, which the caller treats as an action
    // without a tracker.
    return it == _trackerMap.end() || !it->second ? nullptr : it->second();
}

void FTUEManager::OnActionCompleted(const ScriptedAction& action) {
    const std::string actionId = action.ActionId(); // `action` may belong to the entry dropped below
    const auto entry = FindOngoing(actionId);
    if (!entry) {
        Log().Warning("[FTUE] Completion of {0} ignored: the action is not under way", actionId);
        return;
    }
    const FTUEConfig::ActionPtr keep = entry->action;
    _ftueData.SetVariable(actionId, true);
    // The variable is set and the entry removed before anyone is told, so handlers find the action
    // done and no longer ongoing. The local entry pointer keeps the progress record alive for the
    // durations below.
    RemoveOngoing(actionId);
    ActionCompleted.Invoke(*keep);

    const double totalPlayTime = KilnCore::TotalPlayTime();
    const double realSeconds =
        engine::Engine::Current().clock().Now().SecondsSince(entry->progress->StartDate());
    // Started at play time 100 and completed at 160.5, an action reports an inGameDuration of
    // "60". The rtDuration counts from the saved start date, so it spans restarts.
    KilnCore::AnalyticsManager().LogEvent(Analytics::KilnAnalyticsEvent(
        "FTUE_Action_Completed_" + actionId, 0.0f,
        {{"actionId", actionId},
         {"totalPlayTime", WholeSeconds(totalPlayTime)},
         {"inGameDuration", WholeSeconds(totalPlayTime - entry->progress->StartPlaytime())},
         {"rtDuration", WholeSeconds(realSeconds)}}));

    // Comes last so that follow-up actions whose prerequisite names this one find its variable
    // true.
    TriggerAction(actionId);
}

void FTUEManager::StartOngoingActions() {
    const auto snapshot = _ongoingActions; // launching may complete and remove entries
    // Restored entries go straight to the launch, so the started analytics event isn't logged
    // again. Each entry gets a new tracker even if it has one; call this once, before new actions
    // start.
    for (const auto& entry : snapshot)
        LaunchActionTracker(entry);
}

bool FTUEManager::EvaluateBoolean(const std::string& expression) {
    try {
        return engine::Expression::Parse(expression).EvaluateBool(_ftueData);
    } catch (const std::exception&) {
        return false;
    }
}

double FTUEManager::EvaluateNumber(const std::string& expression) {
    try {
        return engine::Expression::Parse(expression).EvaluateNumber(_ftueData);
    } catch (const std::exception&) {
        return 0.0;
    }
}

std::vector<std::string> FTUEManager::OngoingActionIds() const {
    std::vector<std::string> ids;
    for (const auto& entry : _ongoingActions)
        ids.push_back(entry->action->ActionId());
    return ids;
}

std::shared_ptr<ActionEntry> FTUEManager::FindOngoing(const std::string& actionId) const {
    for (const auto& entry : _ongoingActions)
        if (entry->action->ActionId() == actionId) return entry;
    return nullptr;
}

void FTUEManager::RemoveOngoing(const std::string& actionId) {
    std::erase_if(_ongoingActions, [&](const auto& entry) { return entry->action->ActionId() == actionId; });
}

} // namespace Kiln::FTUE
