#pragma once
#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Graphic;
} // namespace engine

namespace Kiln::FTUE::Utils {

// The colour a pulse brightens: the object's drawn graphic, taken with its colour when the pulse starts.
// Objects without a graphic have nothing to tint, and the pulse leaves their colour alone.
class Glow {
public:
    void Capture(const engine::GameObject& go);
    // Moves the colour from the captured one towards `glowColor` by `amount` (0..1).
    void Apply(const glm::vec4& glowColor, float amount) const;

private:
    engine::Ref<engine::Graphic> _graphic;
    glm::vec4 _initialColor{1.0f};
};

} // namespace Kiln::FTUE::Utils
