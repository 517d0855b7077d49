/*
 * Converts between grid steps, angles in degrees and quaternions. FacingRotation splits a rotation
 * with EulerDegrees, swaps the yaw and rebuilds it with EulerRotation, so those two must keep the
 * same angle order.
 */
#include "game/playfield/grid/facing.h"

#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

float FacingYaw(glm::ivec2 fromCell, glm::ivec2 toCell) {
    // From (2,3) to (1,3) this is atan2(1, 0) = 90, plus 90 gives 180. Equal cells give atan2(0,
    // 0) = 0, so the result is 90.
    const float yaw = glm::degrees(std::atan2(static_cast<float>(fromCell.x - toCell.x),
                                              static_cast<float>(toCell.y - fromCell.y))) +
                      90.0f;
    // fmod keeps the sign: a step to a higher row and lower column gives -135 + 90 = -45, wrapped
    // to 315.
    const float wrapped = std::fmod(yaw, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

glm::quat EulerRotation(const glm::vec3& pitchYawRollDegrees) {
    const glm::vec3 r = glm::radians(pitchYawRollDegrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerDegrees(const glm::quat& rotation) {
    // For R = Ry * Rx * Rz: R(1,2) = -sin(pitch), R(1,0) / R(1,1) = tan(roll), R(0,2) / R(2,2) = tan(yaw).
    // glm indexes m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float pitch = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
    const float roll = std::atan2(m[0][1], m[1][1]);
    const float yaw = std::atan2(m[2][0], m[2][2]);
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}

glm::quat FacingRotation(const glm::quat& current, float yawDegrees) {
    const glm::vec3 angles = EulerDegrees(current);
    return EulerRotation({angles.x, yawDegrees, angles.z});
}
