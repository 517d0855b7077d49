/*
 * Binds widget fields to tweens: each function pairs a lambda that reads a field with one that
 * writes it, passes both to Tweens::To and makes the widget the target. Two tweens may drive the
 * same field; the one created later then writes last in each frame.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Each tween checks that its target lives before every write, so the raw widget pointers are safe.

Tween DOFade(CanvasGroup* group, float alpha, float duration) {
    if (!group) return {};
    // SetTarget is what enables the check above: a tween without a target never counts as lost and
    // would go on writing through the pointer.
    return Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
                      duration)
        .SetTarget(group);
}

Tween DOFade(Graphic* graphic, float alpha, float duration) {
    if (!graphic) return {};
    // Only alpha is written, so changes to the other channels survive a running fade.
    return Tweens::To([graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; },
                      alpha, duration)
        .SetTarget(graphic);
}

Tween DOColor(Graphic* graphic, glm::vec4 color, float duration) {
    if (!graphic) return {};
    // Writes alpha too, so it competes with a DOFade running on the same graphic.
    return Tweens::To([graphic] { return graphic->color; }, [graphic](glm::vec4 c) { graphic->color = c; },
                      color, duration)
        .SetTarget(graphic);
}

Tween DOFillAmount(Image* image, float fillAmount, float duration) {
    if (!image) return {};
    // Nothing is clamped here: an overshooting ease such as OutBack can pass the requested amount
    // before settling on it.
    return Tweens::To([image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; },
                      fillAmount, duration)
        .SetTarget(image);
}

Tween DOAnchorPos(RectTransform* rect, glm::vec2 anchoredPosition, float duration) {
    if (!rect) return {};
    return Tweens::To([rect] { return rect->anchoredPosition; },
                      [rect](glm::vec2 p) { rect->anchoredPosition = p; }, anchoredPosition, duration)
        .SetTarget(rect);
}

Tween DOAnchorPosX(RectTransform* rect, float x, float duration) {
    if (!rect) return {};
    // Touches x alone, so it can run beside DOAnchorPosY, while DOAnchorPos writes both axes.
    return Tweens::To([rect] { return rect->anchoredPosition.x; },
                      [rect](float v) { rect->anchoredPosition.x = v; }, x, duration)
        .SetTarget(rect);
}

Tween DOAnchorPosY(RectTransform* rect, float y, float duration) {
    if (!rect) return {};
    return Tweens::To([rect] { return rect->anchoredPosition.y; },
                      [rect](float v) { rect->anchoredPosition.y = v; }, y, duration)
        .SetTarget(rect);
}

} // namespace engine
