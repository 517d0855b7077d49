/*
 * Converts between the content's place on screen and a 0..1 position per axis. The position is not
 * stored but read back from the two screen rectangles, so moving or resizing either one changes
 * it. The one-axis setters and ScrollBy go through SetNormalizedPosition, which moves the content
 * and raises the event.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Also keeps the divisions by the range away from zero.
constexpr float kNoRange = 0.001f; // pixels; content that fits its viewport does not scroll

// How far the content can travel on each axis, in screen pixels.
glm::vec2 ScrollRange(const Rect& view, const Rect& content) {
    return content.size - view.size;
}
} // namespace

RectTransform* ScrollView::viewRect() const {
    if (viewport) return viewport.get();
    return gameObject()->GetComponent<RectTransform>();
}

glm::vec2 ScrollView::normalizedPosition() const {
    const RectTransform* view = viewRect();
    if (!view || !content) return glm::vec2(0.0f);
    const Rect v = view->screenRect();
    const Rect c = content->screenRect();
    const glm::vec2 range = ScrollRange(v, c);
    // With the viewport starting at 100, content at -50 and a range of 300, the position is 150 /
    // 300 = 0.5.
    glm::vec2 n(0.0f);
    for (int a = 0; a < 2; ++a)
        if (range[a] > kNoRange) n[a] = (v.min[a] - c.min[a]) / range[a];
    return n;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    const RectTransform* view = viewRect();
    if (!view || !content) return;
    const glm::vec2 before = normalizedPosition();
    const Rect v = view->screenRect();
    const Rect c = content->screenRect();
    const glm::vec2 range = ScrollRange(v, c);
    glm::vec2 shift(0.0f);
    for (int a = 0; a < 2; ++a)
        if (range[a] > kNoRange)
            shift[a] = (v.min[a] - glm::clamp(position[a], 0.0f, 1.0f) * range[a]) - c.min[a];
    if (shift == glm::vec2(0.0f)) return;
    content->SetScreenPosition(content->screenPosition() + shift);
    // Read back rather than assumed, so listeners hear of a change only when the content really
    // moved.
    const glm::vec2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollView::ScrollBy(glm::vec2 screenDelta) {
    const RectTransform* view = viewRect();
    if (!view || !content) return;
    const glm::vec2 range = ScrollRange(view->screenRect(), content->screenRect());
    glm::vec2 n = normalizedPosition();
    // Dragging the content up shows what lies below it, which lowers the position.
    if (horizontal && range.x > kNoRange) n.x -= screenDelta.x / range.x;
    // Dragging up 30 pixels over a range of 300 lowers y by 0.1; the setter clamps any overshoot.
    if (vertical && range.y > kNoRange) n.y -= screenDelta.y / range.y;
    SetNormalizedPosition(n);
}

} // namespace engine
