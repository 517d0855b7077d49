/*
 * Binds a tracker to its action and progress record, starts it, and reports completion before
 * discarding it.
 */
#include "tutorial/scripted/action_tracker.h"

namespace Kiln::FTUE {

void ActionTracker::Initialize(FTUEConfig::ActionPtr config, std::shared_ptr<ActionProgress> progress) {
    _actionConfig = std::move(config);
    _progressData = std::move(progress);
    StartTracking();
}

void ActionTracker::CompleteTask() {
    // A completion handler may drop the last outside reference.
    auto keepAlive = shared_from_this();
    auto action = _actionConfig;
    if (action) ActionCompleted.Invoke(*action);
    Discard();
}

} // namespace Kiln::FTUE
