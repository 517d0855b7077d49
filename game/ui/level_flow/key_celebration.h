#pragma once
#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace engine {
class ParticleEffect;
class RectTransform;
class Transform;
} // namespace engine

// The moment a city's key is collected: a burst of particles where the key was shown and a fanfare.
// It lives on the HUD, beside the popups, so it goes on after the completion popup has closed.
class KeyCelebration : public engine::Component {
public:
    static constexpr const char* ObjectName = "KeyBurst";
    static constexpr double BurstSeconds = 1.2;

    engine::ParticleEffect* burst = nullptr;

    // A burst object as the last child of `parent` (the HUD), so it draws over the popups.
    static KeyCelebration* Create(engine::Transform* parent);
    // Bursts over `where` (the key icon) and plays the fanfare.
    void Play(const engine::RectTransform* where);

private:
    engine::Routine StopLater();
    engine::RoutineHandle _stop;
};
