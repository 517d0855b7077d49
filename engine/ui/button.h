#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

// A clickable widget. A press and release over it (see UiPointerRouter) or Click() raises onClick while it
// is interactable: its own flag, active and enabled, and no canvas group above it turns interaction off.
// A click on a button that is shown but not interactable raises onRefused instead, so the player can be
// told why nothing happened.
class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    Event<> onRefused;

    bool IsInteractable() const;
    // Raises onClick as a player's click would; false when not interactable (then onRefused is raised
    // when the button is on screen).
    bool Click();
};

} // namespace engine
