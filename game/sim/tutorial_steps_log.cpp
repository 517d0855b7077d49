/*
 * Records the first completion of each action id with its time, in the order they arrive.
 */
#include "game/sim/tutorial_steps_log.h"

#include <algorithm>

#include "tutorial/scripted/ftue_manager.h"

void TutorialStepsLog::Observe(Kiln::FTUE::FTUEManager& manager, std::function<double()> now) {
    // The handler holds `this`, so the log must neither move nor die while the manager can still
    // raise the event.
    manager.ActionCompleted.Subscribe([this, now = std::move(now)](const Kiln::FTUE::ScriptedAction& action) {
        const bool seen = std::any_of(_entries.begin(), _entries.end(),
                                      [&](const Entry& e) { return e.actionId == action.ActionId(); });
        if (!seen) _entries.push_back({action.ActionId(), now()});
    });
}
