/*
 * Drives the scale from game time while the component lives, and hands it back when removed.
 * OnDestroy starts a tween towards the captured scale under an id made from the object, and Settle
 * uses the same id to finish it early.
 */
#include "tutorial/guides/motion/simple_scale.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Kiln::FTUE::Utils {

namespace {
std::string RestoreId(const engine::GameObject& go) {
    return "pulse-restore-" + std::to_string(go.instanceId());
}
} // namespace

void SimpleScale::Capture() {
    _initialScale = transform()->localScale;
    if (_animateColor) _glow.Capture(*gameObject());
}

void SimpleScale::Update() {
    const float t = static_cast<float>(engine::Engine::Current().time().time);
    float a = 0.0f;
    if (OverrideWithAnimCurve) {
        float c = _curve.Evaluate(_scaleFreq * (t / std::numbers::pi_v<float>)*0.25f);
        if (InvertCurve) c = 1.0f - c;
        a = _scaleMag * c;
        if (_animateColor) _glow.Apply(_glowColor, 1.0f - c);
    } else {
        a = std::sin(t * _scaleFreq) * _scaleMag;
    }
    // With the defaults the factor swings between 0.95 and 1.05; a magnitudeFactor of 0 flattens
    // the object to nothing.
    const float k = magnitudeFactor * (_scaleOffset + a);
    transform()->localScale = _initialScale * _aspect * k;
}

void SimpleScale::OnDestroy() {
    // The object may be going too; the tween then ends with it.
    if (!_settled && gameObject() && !gameObject()->destroyPending())
        engine::DOScale(transform(), _initialScale, RestoreSeconds).SetId(RestoreId(*gameObject()));
}

void SimpleScale::Settle(engine::GameObject& go) {
    // A pulse only marked for removal is put back here directly, and _settled keeps its OnDestroy
    // from starting an ease.
    for (const auto& component : go.components())
        if (auto* pulse = engine::ComponentCast<SimpleScale>(component.get());
            pulse && pulse->destroyPending()) {
            go.transform()->localScale = pulse->_initialScale;
            pulse->_settled = true;
        }
    engine::Tweens::KillById(RestoreId(go), true);
}

} // namespace Kiln::FTUE::Utils
