#pragma once
#include "engine/core/event.h"

namespace engine {
class Component;
class Transform;
} // namespace engine

// What the booster drag step needs of the movable booster's mascot: where the drag starts and word when
// the mascot has reached the dock it was dragged to. The mascot implements it; it sits below the game so
// that the mascot (an actor) can.
class IOnboardingMascot {
public:
    virtual ~IOnboardingMascot() = default;
    virtual engine::Transform* OnboardingTransform() = 0;
    virtual engine::Event<>& OnboardingAssigned() = 0;
};

// The mascot the playfield has active now, if any. It is held weakly: a destroyed mascot leaves it empty.
struct ActiveOnboardingMascot {
    // `mascot` must also be an IOnboardingMascot; anything else (or null) empties the slot.
    static void Set(engine::Component* mascot);
    static IOnboardingMascot* Get();
    // Whether the build makes mascots at all (the mascot's layer says so when it starts).
    static void SetProvided(bool provided);
    static bool Provided();
};
