/*
 * Measures the bubble around its text, or leaves that to the game's sizer when one is set, and
 * reaches the arrow's object through the parent of its visual.
 */
#include "tutorial/guides/shoutout_text.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kiln::FTUE {

void ShoutoutText::SizeBox(engine::RectTransform& box) {
    if (textSizer) {
        textSizer();
        return;
    }
    if (!shoutoutText) return;
    const glm::vec2 preferred = shoutoutText->GetPreferredValues(std::max(maxWidth - padding.x, 1.0f),
                                                                 std::numeric_limits<float>::infinity());
    // With the default limits the text wraps at 552, and a preferred 300 by 40 becomes 348 by 76,
    // then 348 by 80. minSize is applied last, so it wins over maxWidth.
    box.SetSize(
        glm::max(minSize, glm::vec2(std::min(preferred.x + padding.x, maxWidth), preferred.y + padding.y)));
}

engine::RectTransform* ShoutoutText::Arrow() const {
    if (!arrowVisualParent || !arrowVisualParent->parent()) return nullptr;
    return arrowVisualParent->parent()->gameObject()->GetComponent<engine::RectTransform>();
}

void ShoutoutText::HideArrow() {
    if (arrowVisualParent && arrowVisualParent->parent())
        arrowVisualParent->parent()->gameObject()->SetActive(false);
}

} // namespace Kiln::FTUE
