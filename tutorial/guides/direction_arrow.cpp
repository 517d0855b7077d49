/*
 * Runs one routine per arrow that, each frame, moves it to its origin, turns it to the target and
 * shows or hides the floater by ground distance. Both Init forms store the ends first and then
 * start that routine.
 */
#include "tutorial/guides/direction_arrow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "tutorial/guides/motion/simple_float.h"

namespace Kiln::FTUE {

void DirectionArrow::Init(engine::Transform* origin, engine::Transform* target) {
    GuideBase::Init(origin, target);
    // A second Init only changes the ends; the running loop picks them up, so two loops never
    // compete.
    if (!_update.running()) _update = StartRoutine(Follow());
}

void DirectionArrow::Init(engine::Transform* origin, const glm::vec3& target) {
    GuideBase::Init(origin, target);
    if (!_update.running()) _update = StartRoutine(Follow());
}

void DirectionArrow::Dispose() {
    if (_update) StopRoutine(_update);
    _update = {};
}

bool DirectionArrow::Visible() const {
    return _floater && _floater->gameObject()->activeSelf();
}

void DirectionArrow::Aim() {
    if (attachedTransform) transform()->SetPosition(attachedTransform->position());
    const glm::vec3 from = transform()->position();
    const glm::vec3 target = TrackTarget();
    const float d = glm::length(glm::vec2(target.x - from.x, target.z - from.z));
    if (!_floater) return;
    if (d > visibilityThreshold) {
        // At distance 4 the factor is 0.5, from 8 on it stays 1, and at 2 or less the arrow is
        // still.
        _floater->magnitudeFactor = d > 2.0f ? std::min(d / FullBobDistance, 1.0f) : 0.0f;
        transform()->LookAt(target, {0.0f, 1.0f, 0.0f});
        _floater->gameObject()->SetActive(true);
    } else {
        _floater->gameObject()->SetActive(false);
    }
}

engine::Routine DirectionArrow::Follow() {
    for (;;) {
        Aim();
        co_await engine::NextFrame();
    }
}

} // namespace Kiln::FTUE
