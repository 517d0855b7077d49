#pragma once
#include <functional>

#include "engine/core/component.h"

// Whether the player has rated the game (the preference "user-rated" exists), and the flow that records it.
class RateUs : public engine::Component {
public:
    static constexpr const char* UserRatedKey = "user-rated";
    static constexpr double FlowDelaySeconds = 1.5; // real time

    static bool UserRated();
    // The single instance; made on first use when none is in the scene.
    static RateUs& Instance();
    // After the delay, unless the player rated meanwhile: records the rating and calls `callback`.
    void TriggerRateFlow(std::function<void()> callback);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine RateFlow(std::function<void()> callback);
};
