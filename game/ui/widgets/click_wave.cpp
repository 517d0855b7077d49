/*
 * Plays a ripple where the screen is tapped. While the component is enabled it listens for taps,
 * and SetAnim moves the single widget there and restarts its animation, so a quick second tap cuts
 * the first ripple short.
 */
#include "game/ui/widgets/click_wave.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void ClickWave::Bind() {
    rect = gameObject()->GetComponent<engine::RectTransform>();
    image = gameObject()->GetComponent<engine::Image>();
}

void ClickWave::OnEnable() {
    // A token already held means the handler is in place; subscribing again would lose it.
    if (_tapToken) return;
    _tapToken = engine::Engine::Current().input().onFingerTap.Subscribe(
        [this](const engine::Finger& finger) { SetAnim(finger.screenPosition); });
}

void ClickWave::OnDisable() {
    if (_tapToken) engine::Engine::Current().input().onFingerTap.Unsubscribe(_tapToken);
    _tapToken = 0;
}

void ClickWave::SetAnim(glm::vec2 screenPosition) {
    engine::Engine::Current().log().Info("Click wave at {0}, {1}", screenPosition.x, screenPosition.y);
    if (!rect || !image) return;
    if (_anim) StopRoutine(_anim);
    // The tweens are killed as well as the routine, or the old fade would go on dimming the new
    // ripple.
    engine::Tweens::Kill(rect->transform());
    engine::Tweens::Kill(image);
    rect->transform()->localScale = glm::vec3(0.0f);
    image->color = glm::vec4(1.0f);
    // Placed through the widget's own conversion, so the ripple sits under the finger on any screen.
    rect->SetScreenPosition(screenPosition);
    _anim = StartRoutine(AnimRoutine());
}

engine::Routine ClickWave::AnimRoutine() {
    engine::DOScale(rect->transform(), 1.0f, scaleAnimDuration).SetEase(engine::Ease::OutSine);
    // At 0.5 seconds the fade starts at 0.1 and ends at 0.4, which is when the routine's wait
    // ends; the scaling runs on to 0.5, already invisible.
    engine::DOFade(image, 0.0f, 0.6f * scaleAnimDuration).SetDelay(0.2f * scaleAnimDuration);
    co_await engine::WaitForSeconds(0.8 * scaleAnimDuration);
}
