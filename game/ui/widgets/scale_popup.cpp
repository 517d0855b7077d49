/*
 * Opens and closes a popup by scaling its panel, with one routine for each direction. OpenPanel
 * stops both routines before starting ShowRoutine; ClosePanel starts HideRoutine, which
 * deactivates the popup after the shrink. Each routine kills the panel's earlier tweens first, so
 * two never pull at the same scale.
 */
#include "game/ui/widgets/scale_popup.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/hud/hud_sounds.h"

engine::Transform* ScalePopup::Panel() const {
    return insideRect ? insideRect->transform() : transform();
}

void ScalePopup::OpenPanel() {
    // A close still running would deactivate the popup after it reopened.
    if (_showRoutine) StopRoutine(_showRoutine);
    if (_hideRoutine) StopRoutine(_hideRoutine);
    _showRoutine = {};
    _hideRoutine = {};
    _isShowing = true;
    gameObject()->SetActive(true);
    _showRoutine = StartRoutine(ShowRoutine());
}

bool ScalePopup::ClosePanel() {
    // Cleared ahead of the early returns, so isShowing() reads false even when no closing tween
    // starts.
    _isShowing = false;
    if (_hideRoutine.running()) return false;
    if (!gameObject()->activeInHierarchy()) return false;
    _hideRoutine = StartRoutine(HideRoutine());
    return true;
}

engine::Routine ScalePopup::ShowRoutine() {
    HudSounds::Play(openSound);
    engine::Transform* panel = Panel();
    engine::Tweens::Kill(panel);
    // The start is relative to the final scale: 0.8 with a shownScale of 0.5 starts at 0.4 and
    // grows to 0.5.
    panel->localScale = glm::vec3(showFromScale * shownScale);
    auto tween =
        engine::DOScale(panel, shownScale, appearTime).SetEase(engine::Ease::OutBack).SetUpdate(unscaledTime);
    if (unscaledTime)
        co_await engine::WaitForSecondsRealtime(appearTime);
    else
        co_await engine::WaitForSeconds(appearTime);
}

engine::Routine ScalePopup::HideRoutine() {
    engine::Transform* panel = Panel();
    engine::Tweens::Kill(panel);
    engine::DOScale(panel, 0.0f, appearTime).SetEase(engine::Ease::InBack).SetUpdate(unscaledTime);
    if (unscaledTime)
        co_await engine::WaitForSecondsRealtime(appearTime);
    else
        co_await engine::WaitForSeconds(appearTime);
    // Runs while the popup is still active, so an override can still work with the live object.
    OnClosed();
    gameObject()->SetActive(false);
}
