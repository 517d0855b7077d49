/*
 * Slides a panel out with a text and back to anchored x 0, timed by a single routine. Stopping the
 * routine doesn't stop a tween it started, so ShowBonusFloater and Reset also kill the panel's
 * tweens.
 */
#include "game/items/item_floater.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {
constexpr float kSlideSeconds = 0.4f;
constexpr float kHoldSeconds = 2.0f;
} // namespace

void ItemFloater::Awake() {
    if (!rect) rect = gameObject()->GetComponent<engine::RectTransform>();
}

void ItemFloater::ShowBonusFloater(const std::string& text, float delay, bool isLeft) {
    // One slide at a time: a second one would fight the first over the panel's position.
    if (floaterRoutine.running()) {
        StopRoutine(floaterRoutine);
        engine::Tweens::Kill(rect);
    }
    floaterRoutine = StartRoutine(FloaterRoutine(text, delay, isLeft));
}

void ItemFloater::Reset() {
    if (floaterRoutine.running()) {
        StopRoutine(floaterRoutine);
        engine::Tweens::Kill(rect);
    }
    floaterRoutine = {};
    if (rect) rect->anchoredPosition.x = 0.0f;
}

engine::Routine ItemFloater::FloaterRoutine(std::string text, float delay, bool isLeft) {
    if (bonusText) bonusText->text = text;
    co_await engine::WaitForSeconds(delay);
    // With openAnchoredX at 120, a left panel slides to 120 and a right one to -120.
    engine::DOAnchorPosX(rect, isLeft ? openAnchoredX : -openAnchoredX, kSlideSeconds)
        .SetEase(engine::Ease::OutSine);
    // The slide isn't awaited, so the hold includes it: of 2.0 seconds, 0.4 pass sliding and about
    // 1.6 at rest.
    co_await engine::WaitForSeconds(kHoldSeconds);
    engine::DOAnchorPosX(rect, 0.0f, kSlideSeconds).SetEase(engine::Ease::InSine);
    floaterRoutine = {};
}
