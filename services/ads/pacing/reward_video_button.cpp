/*
 * Polls the ad manager in a coroutine and lets the button be pressed once the wanted kind of
 * advertisement is available. A check ends at its first success, so blocking the button again
 * takes a restart, which enabling the component or restartAll brings about.
 */
#include "services/ads/pacing/reward_video_button.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "services/core/kiln_core.h"

engine::Button* RewardVideoButton::TargetButton() const {
    return gameObject()->GetComponent<engine::Button>();
}

bool RewardVideoButton::AdReady() const {
    auto& ads = Kiln::Core::KilnCore::AdManager();
    return UseInterstitial ? ads.IsInterstitialAvailable() : ads.IsRewardedAvailable();
}

void RewardVideoButton::OnDisable() {
    if (auto* button = TargetButton()) button->interactable = true;
    if (_check.running()) StopRoutine(_check);
}

void RewardVideoButton::restart() {
    // Stopping the old check first keeps at most one loop per component; an inactive component
    // starts none.
    if (_check.running()) StopRoutine(_check);
    if (isActiveAndEnabled()) _check = StartRoutine(Check());
}

engine::Routine RewardVideoButton::Check() {
    if (auto* button = TargetButton()) button->interactable = false;
    co_await engine::EndOfFrame();
    while (!AdReady())
        co_await engine::WaitForSecondsRealtime(RecheckSeconds);
    if (auto* button = TargetButton()) button->interactable = true;
}

void RewardVideoButton::ToggleRewarded(bool on) {
    SetEnabled(on);
    if (!on)
        if (auto* button = TargetButton()) button->interactable = true;
}

void RewardVideoButton::restartAll() {
    for (RewardVideoButton* each : engine::Engine::Current().FindObjectsOfType<RewardVideoButton>())
        for (engine::GameObject* up = each->gameObject(); up; up = up->parentObject())
            if (up->name() == "Canvas") {
                each->restart();
                // With nested canvases the walk would meet the name more than once; stopping at
                // the nearest restarts the button once.
                break;
            }
}
