#include "tutorial/guides/motion/simple_rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"

namespace Kiln::FTUE::Utils {

void SimpleRotate::Update() {
    const float dt = static_cast<float>(engine::Engine::Current().time().deltaTime);
    const glm::vec3 degrees = rotateAxis * _rotatingSpd * dt;
    // Euler angles about the world axes, applied before the current orientation.
    const glm::quat turn = glm::quat(glm::radians(degrees));
    transform()->SetRotation(glm::normalize(turn * transform()->rotation()));
}

} // namespace Kiln::FTUE::Utils
