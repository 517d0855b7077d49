#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "tutorial/guides/motion/anim_curve.h"
#include "tutorial/guides/motion/glow.h"

namespace Kiln::FTUE::Utils {

// Bobs its object along a direction: a sine of game time, or an authored curve that may also squash the
// object and make it glow. On a widget it moves the anchored position, elsewhere the local position.
class SimpleFloat : public engine::Component {
public:
    // Authored.
    float _floatMag = 0.25f;
    float _floatFreq = 4.0f;
    float _floatingOffset = 0.0f;
    glm::vec3 _direction{0.0f, 1.0f, 0.0f};
    AnimCurve _floatingCurve;
    bool _animateScale = false;
    bool _animateColor = false;
    float _minScale = 0.2f;
    glm::vec4 _glowColor{1.0f};
    bool OverrideWithAnimCurve = false;
    // Scales the whole offset; the direction arrow fades its bob in with distance.
    float magnitudeFactor = 1.0f;

    // The offset along the direction this frame, before the magnitude factor (for tests and renderers).
    float CurrentOffset() const { return _currentOffset; }

    void Start() override;
    void Update() override;

private:
    void SetLocal(const glm::vec3& local);

    glm::vec3 _initialPosition{0.0f};
    glm::vec3 _initialScale{1.0f};
    Glow _glow;
    float _currentOffset = 0.0f;
};

} // namespace Kiln::FTUE::Utils
