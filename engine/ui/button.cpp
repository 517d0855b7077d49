/*
 * Raises onClick when all interactability checks pass; otherwise Click() returns false, and raises
 * onRefused only if the button is still active and enabled.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && gameObject() && isActiveAndEnabled() &&
           CanvasGroup::AllowsInteraction(*gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) {
        if (gameObject() && isActiveAndEnabled()) onRefused.Invoke();
        return false;
    }
    onClick.Invoke();
    return true;
}

} // namespace engine
