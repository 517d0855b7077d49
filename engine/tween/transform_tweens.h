#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tween.h"

namespace engine {

class Transform;

// Transform shortcuts. Each tween has the transform as its target (Tweens::Kill(transform) ends them) and
// reads its start when its delay is over. A null transform gives an empty handle.
Tween DOMove(Transform* transform, glm::vec3 worldPosition, float duration);
Tween DOMoveX(Transform* transform, float worldX, float duration);
Tween DOMoveY(Transform* transform, float worldY, float duration);
Tween DOMoveZ(Transform* transform, float worldZ, float duration);
Tween DOLocalMove(Transform* transform, glm::vec3 localPosition, float duration);
Tween DOLocalMoveX(Transform* transform, float localX, float duration);
Tween DOLocalMoveY(Transform* transform, float localY, float duration);
Tween DOLocalMoveZ(Transform* transform, float localZ, float duration);

// Rotations take the shortest way to the end orientation. Euler angles are degrees.
Tween DORotate(Transform* transform, glm::vec3 worldEulerDegrees, float duration);
Tween DOLocalRotate(Transform* transform, glm::vec3 localEulerDegrees, float duration);
Tween DORotateQuaternion(Transform* transform, glm::quat worldRotation, float duration);
Tween DOLocalRotateQuaternion(Transform* transform, glm::quat localRotation, float duration);

Tween DOScale(Transform* transform, glm::vec3 localScale, float duration);
Tween DOScale(Transform* transform, float uniformScale, float duration);
Tween DOScaleX(Transform* transform, float x, float duration);
Tween DOScaleY(Transform* transform, float y, float duration);
Tween DOScaleZ(Transform* transform, float z, float duration);

// Moves to the end position (eased) while hopping `numJumps` times, each an arc `jumpPower` high on Y.
Tween DOJump(Transform* transform, glm::vec3 worldEnd, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* transform, glm::vec3 localEnd, float jumpPower, int numJumps, float duration);

// Turns the transform to face a world point (+Z forward), as seen from where it stands when it starts.
Tween DOLookAt(Transform* transform, glm::vec3 worldTarget, float duration, glm::vec3 worldUp = {0, 1, 0});

} // namespace engine
