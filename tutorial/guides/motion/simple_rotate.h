#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace Kiln::FTUE::Utils {

// Spins its object about a world axis at a steady speed of game time.
class SimpleRotate : public engine::Component {
public:
    float _rotatingSpd = 90.0f; // degrees per second; authored
    glm::vec3 rotateAxis{0.0f, 1.0f, 0.0f};

    void Update() override;
};

} // namespace Kiln::FTUE::Utils
