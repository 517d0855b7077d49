/*
 * Places the hand under the pointer every frame and starts a squeeze on each press; the squeeze
 * runs as a routine beside the following.
 */
#include "tutorial/guides/motion/recording_hand.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Kiln::FTUE::Utils {

void RecordingHand::Start() {
    rect = gameObject()->GetComponent<engine::RectTransform>();
}

glm::vec2 RecordingHand::ScreenPosition() const {
    return rect ? rect->screenPosition() : glm::vec2(0.0f);
}

void RecordingHand::Update() {
    if (!rect) return;
    engine::Input& input = engine::Engine::Current().input();
    rect->SetScreenPosition(input.pointerPosition() + glm::vec2(offset) - glm::vec2(0.0f, FingerDrop));
    // A squeeze per press: restarting it every held frame would keep the hand stuck near full size.
    if (input.GetPointerDown()) {
        if (clickRoutine) StopRoutine(clickRoutine);
        // The tween is stopped apart from the routine that began it, and the scale reset, so a
        // quick second press squeezes from full size.
        engine::Tweens::Kill(transform());
        transform()->localScale = glm::vec3(1.0f);
        clickRoutine = StartRoutine(Click());
    }
}

engine::Routine RecordingHand::Click() {
    // With the defaults the hand shrinks to 0.7 by 0.1 s and is full size again at 0.2 s.
    engine::DOScale(transform(), clickedScale, clickedWait);
    co_await engine::WaitForSeconds(clickedWait);
    engine::DOScale(transform(), 1.0f, clickedWait);
    co_await engine::WaitForSeconds(clickedWait);
}

} // namespace Kiln::FTUE::Utils
