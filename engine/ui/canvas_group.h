#pragma once
#include "engine/core/component.h"

namespace engine {

class GameObject;

// Fades and gates a widget subtree: alphas multiply down the tree; any group with interactable off makes the
// buttons below it inert; any group with blocksRaycasts off lets pointer hits pass through its graphics.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the enabled groups' alphas on `go` and above.
    static float EffectiveAlpha(const GameObject& go);
    static bool AllowsInteraction(const GameObject& go);
    static bool BlocksRaycasts(const GameObject& go);
};

} // namespace engine
