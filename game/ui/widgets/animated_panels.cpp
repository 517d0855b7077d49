/*
 * Animates panels in and out and runs a simple seconds counter. AnimatedPanel fixes the sequence:
 * ShowPopup resets, activates, then calls AnimateIn, while HidePopup calls AnimateOut once. The
 * derived panels supply just the movement, and may rely on Rect() being non-null there because the
 * base tests it first.
 */
#include "game/ui/widgets/animated_panels.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

engine::RectTransform* AnimatedPanel::Rect() {
    if (!rect) rect = gameObject()->GetComponent<engine::RectTransform>();
    return rect;
}

void AnimatedPanel::Reset() {
    // Only this panel's tweens: stopping every tween of the game would cut item flights and truck slides.
    if (engine::RectTransform* r = Rect()) {
        // Two targets are needed: the slide tweens run on the rect, the scale tweens on its
        // transform.
        engine::Tweens::Kill(r);
        engine::Tweens::Kill(r->transform());
    }
    _hiding = false;
    ResetPlacement();
    gameObject()->SetActive(false);
}

void AnimatedPanel::ShowPopup() {
    Reset();
    gameObject()->SetActive(true);
    if (Rect()) AnimateIn();
}

void AnimatedPanel::HidePopup() {
    if (_hiding || !Rect()) return;
    // Stays set after the animation ends; the next Reset clears it.
    _hiding = true;
    AnimateOut();
}

void UIComingFromDown::ResetPlacement() {
    if (Rect()) Rect()->anchoredPosition.y = OffscreenY;
}
void UIComingFromDown::AnimateIn() {
    engine::DOAnchorPosY(Rect(), 0.0f, appearTime).SetEase(engine::Ease::OutBack);
}
void UIComingFromDown::AnimateOut() {
    engine::DOAnchorPosY(Rect(), OffscreenY, appearTime).SetEase(engine::Ease::InBack);
}

void UIScaleUp::AnimateIn() {
    // Sets its own starting scale, so the zero left by AnimateOut doesn't carry over.
    Rect()->transform()->localScale = glm::vec3(0.8f);
    engine::DOScale(Rect()->transform(), 1.0f, appearTime).SetEase(engine::Ease::OutBack);
}
void UIScaleUp::AnimateOut() {
    engine::DOScale(Rect()->transform(), 0.0f, appearTime).SetEase(engine::Ease::InBack);
}

void SecondsTimer::Start() {
    StartRoutine(Tick());
}

engine::Routine SecondsTimer::Tick() {
    for (;;) {
        ++timer;
        // The text is unpadded: 65 seconds read "1:5".
        if (auto* text = dynamic_cast<engine::Text*>(timerText))
            text->text = std::to_string(timer / 60) + ":" + std::to_string(timer % 60);
        co_await engine::WaitForSeconds(1.0);
    }
}
