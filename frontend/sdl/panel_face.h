#pragma once
#include <glm/vec4.hpp>

#include "engine/ui/rect.h"

namespace frontend {

class DrawContext;

// A plain panel or button (an image without a picture) drawn with some body: rounded corners and, for a
// button, a lighter upper half and a darker lip along its bottom, so it reads as something to press. Small,
// see-through or screen-wide shapes (bars, the tutorial's cover, the HUD's top bar, the splash) stay plain
// rectangles.
void DrawPanelFace(DrawContext& dc, const engine::Rect& box, glm::vec4 color, bool button);

// A box with corners rounded by `r` (at most half its width and height).
void FillRounded(DrawContext& dc, const engine::Rect& box, float r, glm::vec4 color);

} // namespace frontend
