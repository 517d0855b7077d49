#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "tutorial/guides/obstacles/box.h"

namespace Kiln::FTUE::Utils {

// A solid the object shows, made of boxes in the object's own space: a unit cube by default. It is what
// the renderer draws for an obstacle, and what the obstacle builder measures an object by when it is
// not told to use colliders.
class BoxMesh : public engine::Component {
public:
    std::vector<Box> boxes{Box{glm::vec3(0.0f), glm::vec3(1.0f)}};
    glm::vec4 color{1.0f};
};

} // namespace Kiln::FTUE::Utils
