#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "tutorial/guides/motion/anim_curve.h"
#include "tutorial/guides/motion/glow.h"

namespace Kiln::FTUE::Utils {

// Pulses its object's scale around the scale it had when the pulse began: a sine of game time, or an
// authored curve that may also make it glow. Removed, it eases the object back to that scale in 0.3 s.
class SimpleScale : public engine::Component {
public:
    static constexpr float RestoreSeconds = 0.3f;

    // Authored.
    float _scaleMag = 0.05f;
    float _scaleFreq = 4.0f;
    float _scaleOffset = 1.0f;
    glm::vec3 _aspect{1.0f};
    AnimCurve _curve;
    bool _animateColor = false;
    float _minScale = 0.2f; // kept for authored data; the pulse does not use it
    glm::vec4 _glowColor{1.0f};
    bool OverrideWithAnimCurve = false;
    bool InvertCurve = false;
    float magnitudeFactor = 1.0f;

    const glm::vec3& InitialScale() const { return _initialScale; }

    // Ends at once the ease back of every pulse taken off `go` (or being taken off), so that a pulse
    // added next starts from the object's own scale and not from one caught mid-pulse.
    static void Settle(engine::GameObject& go);

    void Awake() override { Capture(); }
    void Start() override { Capture(); }
    void Update() override;
    void OnDestroy() override;

private:
    void Capture();

    glm::vec3 _initialScale{1.0f};
    Glow _glow;
    bool _settled = false; // put back at once: no ease back when removed
};

} // namespace Kiln::FTUE::Utils
