/*
 * Measures a label through LayoutText without changing it, always at the full font size.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <limits>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

namespace engine {

glm::vec2 Text::GetPreferredValues(float maxWidth, float maxHeight) const {
    const float infinite = std::numeric_limits<float>::infinity();
    if (maxHeight <= 0.0f) maxHeight = infinite;
    if (text.empty() || fontSize <= 0.0f) return glm::vec2(0.0f);
    const bool wrap = wordWrap && maxWidth > 0.0f;
    // Passing fontSize as the minimum too keeps the layout from shrinking the text to fit.
    const TextLayout layout =
        LayoutText(text, fontSize, fontSize, {wrap ? maxWidth : 0.0f, 0.0f}, wrap, kLineHeightPerFontSize);
    return {layout.size.x, std::min(layout.size.y, maxHeight)};
}

float Text::preferredWidth() const {
    return GetPreferredValues(0.0f, 0.0f).x;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // Without a layout the width is 0, which turns wrapping off.
    return GetPreferredValues(rt ? rt->rect().width() : 0.0f, 0.0f).y;
}

} // namespace engine
