#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/core/event.h"
#include "tutorial/scripted/action_progress.h"
#include "tutorial/scripted/ftue_config.h"

namespace Kiln::FTUE {

// Watches play for one started action and reports when it is done. Trackers are shared so that one
// may finish its own completion after the manager has dropped it.
class ActionTracker : public std::enable_shared_from_this<ActionTracker> {
public:
    virtual ~ActionTracker() = default;
    virtual float Progress() const = 0; // fraction done
    virtual void Initialize(FTUEConfig::ActionPtr config, std::shared_ptr<ActionProgress> progress);
    virtual void Discard() = 0;
    virtual void StartTracking() = 0;

    // Reports completion, then stops watching.
    void CompleteTask();

    engine::Event<const ScriptedAction&> ActionCompleted;

protected:
    std::shared_ptr<ActionProgress> _progressData;
    FTUEConfig::ActionPtr _actionConfig;
};

// One row of the ongoing table.
struct ActionEntry {
    FTUEConfig::ActionPtr action;
    std::shared_ptr<ActionProgress> progress;
    std::shared_ptr<ActionTracker> tracker; // empty when the action had no tracker
};

using ActionTrackerFactory = std::function<std::shared_ptr<ActionTracker>()>;
using ActionTrackerMap = std::map<ActionType, ActionTrackerFactory>;

} // namespace Kiln::FTUE
