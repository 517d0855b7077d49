/*
 * Start records the resting position and scale, and Update works out the position afresh from that
 * record and game time, so the bob does not drift and outside moves of the object are overwritten.
 */
#include "tutorial/guides/motion/simple_float.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Kiln::FTUE::Utils {

void SimpleFloat::Start() {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
        _initialPosition = glm::vec3(rect->anchoredPosition, 0.0f);
    else
        _initialPosition = transform()->localPosition;
    _initialScale = transform()->localScale;
    if (_animateColor) _glow.Capture(*gameObject());
}

void SimpleFloat::Update() {
    const float t = static_cast<float>(engine::Engine::Current().time().time);
    float a = 0.0f;
    if (OverrideWithAnimCurve) {
        // At the default frequency 4 the curve time advances by 1 every pi seconds.
        const float c = _floatingCurve.Evaluate(_floatFreq * (t / std::numbers::pi_v<float>)*0.25f);
        a = c * _floatMag;
        if (_animateScale) {
            // Only the height is squashed: with _minScale 0.2 a curve value of 0.1 gives 0.2, and
            // 1.5 gives 1.
            const float s = c < _minScale ? _minScale : std::min(c, 1.0f);
            transform()->localScale = {_initialScale.x, _initialScale.y * s, _initialScale.z};
        }
        // The glow runs against the curve: full at 0, none at 1.
        if (_animateColor) _glow.Apply(_glowColor, 1.0f - c);
    } else {
        a = std::sin(t * _floatFreq) * _floatMag;
    }
    _currentOffset = _floatingOffset + a;
    SetLocal(_initialPosition + _direction * (magnitudeFactor * _currentOffset));
}

void SimpleFloat::SetLocal(const glm::vec3& local) {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = glm::vec2(local);
    else
        transform()->localPosition = local;
}

} // namespace Kiln::FTUE::Utils
