/*
 * Takes the graphic and its colour once and blends from that stored colour on every Apply, so
 * repeated calls do not add up; amounts beyond 0..1 are clamped.
 */
#include "tutorial/guides/motion/glow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace Kiln::FTUE::Utils {

void Glow::Capture(const engine::GameObject& go) {
    _graphic = go.GetComponent<engine::Graphic>();
    if (_graphic) _initialColor = _graphic->color;
}

void Glow::Apply(const glm::vec4& glowColor, float amount) const {
    if (!_graphic) return;
    _graphic->color = _initialColor + (glowColor - _initialColor) * std::clamp(amount, 0.0f, 1.0f);
}

} // namespace Kiln::FTUE::Utils
