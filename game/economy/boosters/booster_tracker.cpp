#include "game/economy/boosters/booster_tracker.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/time/clock.h"

namespace {

engine::DateTime UtcNow() {
    return engine::Engine::Current().clock().UtcNow();
}

} // namespace

BoosterTracker::BoosterTracker(engine::Component& owner) : _owner(&owner) {}

BoosterTracker::~BoosterTracker() {
    // The routines refer to this tracker; they must not outlive it.
    if (engine::Component* owner = _owner.get())
        for (auto& [id, entry] : _activeBoosters)
            owner->StopRoutine(entry.timerRoutine);
}

const BoosterTracker::BoosterEntry* BoosterTracker::GetActiveBooster(const std::string& id) const {
    auto it = _activeBoosters.find(id);
    return it == _activeBoosters.end() ? nullptr : &it->second;
}

bool BoosterTracker::AddTracker(const BoosterDataPtr& data) {
    auto& log = engine::Engine::Current().log();
    engine::Component* owner = _owner.get();
    if (!data || !owner) {
        log.Error("[BOOSTER] Cannot track a booster without data or without its playfield");
        return false;
    }
    if (_activeBoosters.count(data->id)) {
        log.Error("[BOOSTER] Booster is already tracked: {0}", data->id);
        return false;
    }
    // Recorded before the countdown starts, so the routine always finds its own entry.
    _activeBoosters.emplace(data->id, BoosterEntry{data->id, data, {}});
    engine::RoutineHandle handle = owner->StartRoutine(TrackerRoutine(data));
    if (auto it = _activeBoosters.find(data->id); it != _activeBoosters.end() && it->second.data == data)
        it->second.timerRoutine = handle;
    return true;
}

engine::Routine BoosterTracker::TrackerRoutine(BoosterDataPtr data) {
    engine::Engine::Current().log().Info("[BOOSTER] Starting booster: {0} duration: {1}", data->id,
                                         FormatRemaining(data->EndTime().SecondsSince(UtcNow())));
    // An end time that is already over still waits one frame: the starter attaches the booster's effects
    // right after AddTracker returns, and finishing before that would leave them attached for good.
    if (!(UtcNow() < data->EndTime())) co_await engine::NextFrame();
    // The end time is read at every test, so an extension needs no restart.
    while (UtcNow() < data->EndTime())
        co_await engine::WaitForSecondsRealtime(1.0);

    if (auto it = _activeBoosters.find(data->id); it != _activeBoosters.end() && it->second.data == data)
        _activeBoosters.erase(it);
    BoosterFinished.Invoke(data);
    engine::Engine::Current().log().Info("[BOOSTER] Booster finished. {0}", data->id);
}

std::string BoosterTracker::FormatRemaining(double seconds) {
    const auto total = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
    return fmt::format("{0}:{1:02}:{2:02}", total / 3600, (total / 60) % 60, total % 60);
}
