#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/time/clock.h"
#include "services/testing/recording_analytics_manager.h"
#include "tutorial/scripted/ftue_manager.h"

namespace ftue_test {

using Kiln::FTUE::ActionType;
using Kiln::FTUE::FTUEConfig;
using Kiln::FTUE::FTUEManager;
using Kiln::FTUE::ScriptedAction;

// An engine whose preference store starts as a copy of `stored`, so a test can "restart the application"
// on what the previous run left behind.
inline std::unique_ptr<engine::Engine> EngineWithStore(const engine::MemoryPreferenceStore& stored = {}) {
    engine::Engine::Options options;
    options.prefs = std::make_unique<engine::MemoryPreferenceStore>(stored);
    return std::make_unique<engine::Engine>(std::move(options));
}

inline engine::MemoryPreferenceStore& Store(engine::Engine& engine) {
    return dynamic_cast<engine::MemoryPreferenceStore&>(engine.prefs());
}

// A tracker that completes only when told to.
class ManualTracker final : public Kiln::FTUE::ActionTracker {
public:
    float Progress() const override { return 0.0f; }
    void StartTracking() override { tracking = true; }
    void Discard() override { tracking = false; }
    bool tracking = false;
};

} // namespace ftue_test
