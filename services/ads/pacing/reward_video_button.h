#pragma once
#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace engine {
class Button;
}

// Keeps the button on its object non-interactable until an advertisement is ready: a rewarded one, or an
// interstitial with `UseInterstitial`. Checks again every second of real time while none is.
class RewardVideoButton : public engine::Component {
public:
    static constexpr double RecheckSeconds = 1.0;
    bool UseInterstitial = false;

    void OnEnable() override { restart(); }
    void OnDisable() override;
    void restart();
    void ToggleRewarded(bool on);
    // Restarts every active one below the scene object named "Canvas".
    static void restartAll();

private:
    engine::Button* TargetButton() const;
    bool AdReady() const;
    engine::Routine Check();
    engine::RoutineHandle _check;
};
