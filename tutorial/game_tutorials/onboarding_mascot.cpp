/*
 * Keeps one shared slot for the active mascot and a flag for whether mascots are made, both
 * cleared by the engine's static reset.
 */
#include "tutorial/game_tutorials/onboarding_mascot.h"

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_resets.h"

namespace {
engine::Ref<engine::Component> activeMascot;
bool mascotsProvided = false;
// The comma expression is there to run the registration during static initialisation; the stored
// value is simply true.
const bool mascotResetRegistered = (engine::RegisterStaticReset([] {
                                        activeMascot.reset();
                                        mascotsProvided = false;
                                    }),
                                    true);
} // namespace

// The slot holds the component, not the interface, so Get has to cast again.
void ActiveOnboardingMascot::Set(engine::Component* mascot) {
    activeMascot = dynamic_cast<IOnboardingMascot*>(mascot) ? mascot : nullptr;
}

IOnboardingMascot* ActiveOnboardingMascot::Get() {
    return dynamic_cast<IOnboardingMascot*>(activeMascot.get());
}

void ActiveOnboardingMascot::SetProvided(bool provided) {
    mascotsProvided = provided;
}

bool ActiveOnboardingMascot::Provided() {
    return mascotsProvided;
}
