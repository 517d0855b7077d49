/*
 * Pops an upgrade marker in and out and keeps it over a world position on the HUD canvas. Show
 * schedules the pop-in after a delay, and Fade cancels that schedule and shrinks the marker before
 * deactivating or destroying it. Independently of both, LateUpdate projects the world position,
 * once one is set, through the camera into canvas coordinates, skipping the projection while its
 * recorded inputs are unchanged.
 */
#include "game/items/upgrade_indicator.h"

#include "engine/camera/camera.h"
#include "engine/camera/rect_transform_utility.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/state/lazy.h"

namespace {

constexpr float kPopSeconds = 0.25f;

// The Lazy slot may hold the camera itself or a game object carrying one; when neither yields a
// camera, the engine's main camera is used.
engine::Camera* MainCamera() {
    if (auto* camera = Lazy::mainCamera.As<engine::Camera>()) return camera;
    if (auto* go = Lazy::mainCamera.As<engine::GameObject>())
        if (auto* camera = go->GetComponent<engine::Camera>()) return camera;
    return engine::Camera::main();
}

// Tries the Lazy slot in both forms first, then the marker's own root canvas. The result can be
// null, which FollowWorldPosition checks.
engine::Canvas* HudCanvas(const engine::RectTransform* marker) {
    if (auto* canvas = Lazy::mainHudCanvas.As<engine::Canvas>()) return canvas;
    if (auto* go = Lazy::mainHudCanvas.As<engine::GameObject>())
        if (auto* canvas = go->GetComponent<engine::Canvas>()) return canvas;
    return marker ? marker->rootCanvas() : nullptr;
}

} // namespace

void UpgradeIndicator::Awake() {
    // An assigned rect transform wins. If the object has none either, the pointer stays null and
    // the marker is simply not moved.
    if (!_rectTransform) _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
}

void UpgradeIndicator::Show(float delay) {
    _open = true;
    _showTween.Kill();
    // The delayed call holds a Ref instead of `this`, because the indicator can be destroyed
    // before the delay runs out.
    engine::Ref<UpgradeIndicator> self(this);
    _showTween = engine::Tweens::DelayedCall(
                     delay,
                     [self] {
                         UpgradeIndicator* indicator = self.get();
                         if (!indicator) return;
                         engine::Transform* marker = indicator->transform();
                         engine::Tweens::Kill(marker);
                         indicator->gameObject()->SetActive(true);
                         marker->localScale = glm::vec3(0.0f);
                         engine::DOScale(marker, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
                     },
                     true)
                     .SetTarget(transform());
}

// The position is kept after this call, so a later Show with only a delay still follows it.
void UpgradeIndicator::Show(glm::vec3 worldPosition, float delay) {
    _worldPosition = worldPosition;
    Show(delay);
}

void UpgradeIndicator::Fade(bool destroyOnFinish) {
    _open = false;
    // Cancels a show still waiting for its delay; otherwise it would pop the marker back up after
    // the fade.
    _showTween.Kill();
    engine::Transform* marker = transform();
    engine::Tweens::Kill(marker);
    // Held as a Ref because the object may be destroyed while the tween runs; the completion then
    // does nothing.
    engine::Ref<engine::GameObject> go(gameObject());
    engine::DOScale(marker, 0.0f, kPopSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([go, destroyOnFinish] {
            engine::GameObject* object = go.get();
            if (!object) return;
            object->SetActive(false);
            if (destroyOnFinish) engine::Engine::Current().Destroy(object);
        });
}

void UpgradeIndicator::LateUpdate() {
    if (_worldPosition) FollowWorldPosition();
}

void UpgradeIndicator::FollowWorldPosition() {
    engine::Canvas* canvas = HudCanvas(_rectTransform);
    engine::Camera* camera = MainCamera();
    if (!_rectTransform || !canvas || !camera) return;
    const engine::Screen& screen = engine::Engine::Current().screen();
    const engine::Transform* eye = camera->transform();
    const FollowInputs inputs{*_worldPosition,
                              eye->position(),
                              eye->rotation(),
                              camera->orthographicSize,
                              screen.width,
                              screen.height,
                              canvas,
                              canvas->scaleFactor,
                              static_cast<int>(canvas->renderMode)};
    // Comparing the anchored position as well catches the case where something else moved the
    // marker while camera, screen and canvas stood still; it is then placed again.
    if (_followed == inputs && _rectTransform->anchoredPosition == _followedAt) return;
    // Forgotten before the work starts, so that an early return or a failed conversion below leads
    // to a new attempt next frame instead of a match with old inputs.
    _followed.reset();
    auto* canvasRect = canvas->gameObject()->GetComponent<engine::RectTransform>();
    if (!canvasRect) return;
    // Only a root overlay canvas maps screen points by the screen and its scale alone.
    const bool keepable =
        canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay && canvasRect->rootCanvas() == canvas;
    const glm::vec3 point = camera->WorldToScreenPoint(*_worldPosition);
    glm::vec2 local(0.0f);
    // When the conversion fails, the marker stays at its last position. When it succeeds on a
    // canvas that is not keepable, _followed stays empty and the position is computed again every
    // frame.
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, glm::vec2(point),
                                                                         canvas->worldCamera.get(), local)) {
        _rectTransform->anchoredPosition = local;
        if (keepable) _followed = inputs;
        _followedAt = local;
    }
}

void UpgradeIndicator::OnDestroy() {
    // Stops both the pending show and the scale tweens, so none of them outlives the marker it
    // drives.
    _showTween.Kill();
    engine::Tweens::Kill(transform());
}
