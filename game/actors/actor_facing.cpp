/*
 * Turns grid cells into headings: FacingYaw gives the angle from one cell to another, and
 * FacingRotation puts such an angle on a rotation while keeping its pitch and roll.
 */
#include "game/actors/actor_facing.h"

#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

float FacingYaw(glm::ivec2 fromCell, glm::ivec2 toCell) {
    // From (0,0), cell (0,1) gives 90, (1,0) gives 0, and (1,-1) gives -45, which is wrapped to
    // 315.
    const float yaw = glm::degrees(std::atan2(static_cast<float>(fromCell.x - toCell.x),
                                              static_cast<float>(toCell.y - fromCell.y))) +
                      90.0f;
    const float wrapped = std::fmod(yaw, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

glm::quat FacingRotation(const glm::quat& current, float yawDegrees) {
    // For R = Ry * Rx * Rz: R(1,2) = -sin(pitch), R(1,0) / R(1,1) = tan(roll). glm indexes m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(current));
    // Rounding can push the sine just past 1, where asin returns NaN.
    const float pitch = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
    const float roll = std::atan2(m[0][1], m[1][1]);
    const glm::vec3 up(0, 1, 0), right(1, 0, 0), forward(0, 0, 1);
    return glm::angleAxis(glm::radians(yawDegrees), up) * glm::angleAxis(pitch, right) *
           glm::angleAxis(roll, forward);
}
