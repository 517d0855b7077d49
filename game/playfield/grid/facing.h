#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

// Grid cells are (row, col). Facing yaw from one cell towards another, in degrees in [0, 360):
// a step to a higher column faces 90, to a higher row 0, to a lower row 180, to a lower column 270.
float FacingYaw(glm::ivec2 fromCell, glm::ivec2 toCell);

// The one angle order of the playfield: rotation = yaw * pitch * roll (roll applied first), angles in
// degrees as (pitch about x, yaw about y, roll about z). Grid objects are placed and actors turn with it.
glm::quat EulerRotation(const glm::vec3& pitchYawRollDegrees);
// The (pitch, yaw, roll) in degrees that EulerRotation turns back into `rotation`.
glm::vec3 EulerDegrees(const glm::quat& rotation);

// `current` turned to `yawDegrees` about the vertical axis, keeping its pitch and roll.
glm::quat FacingRotation(const glm::quat& current, float yawDegrees);
