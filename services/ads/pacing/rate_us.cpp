/*
 * Records that the player has rated, once a real-time delay has passed, through one component that
 * outlives scene changes. The mere presence of the preference key counts as rated.
 */
#include "services/ads/pacing/rate_us.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/prefs/preference_store.h"

namespace {

RateUs*& Current() {
    static RateUs* instance = nullptr;
    static const bool resetRegistered = (engine::RegisterStaticReset([] { instance = nullptr; }), true);
    (void)resetRegistered;
    return instance;
}

} // namespace

bool RateUs::UserRated() {
    return engine::Engine::Current().prefs().HasKey(UserRatedKey);
}

RateUs& RateUs::Instance() {
    if (!Current()) {
        engine::GameObject* go = engine::GameObject::Create("RateUs");
        engine::Engine::Current().DontDestroyOnLoad(go);
        go->AddComponent<RateUs>();
    }
    // Awake is what fills the slot, so AddComponent has to run it before returning or this would
    // dereference null.
    return *Current();
}

void RateUs::Awake() {
    Current() = this;
}

void RateUs::OnDestroy() {
    if (Current() == this) Current() = nullptr;
}

void RateUs::TriggerRateFlow(std::function<void()> callback) {
    StartRoutine(RateFlow(std::move(callback)));
}

engine::Routine RateUs::RateFlow(std::function<void()> callback) {
    co_await engine::WaitForSecondsRealtime(FlowDelaySeconds);
    // Of two flows started within the delay, the first to resume writes the key and the other ends
    // here without calling its callback.
    if (UserRated()) co_return;
    engine::Engine::Current().prefs().SetInt(UserRatedKey, 1);
    if (callback) callback();
}
