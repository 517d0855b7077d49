#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

// A clickable widget. A press and release over it (see UiPointerRouter) or Click() raises onClick while it
// is interactable: its own flag, active and enabled, and no canvas group above it turns interaction off.
class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;

    bool IsInteractable() const;
    // Raises onClick as a player's click would; false (and nothing raised) when not interactable.
    bool Click();
};

} // namespace engine
