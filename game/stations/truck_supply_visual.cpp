/*
 * Animates a stage by its height with one tween, kept in _toggleTween so that a new toggle or the
 * component's destruction can end it.
 */
#include "game/stations/truck_supply_visual.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

void TruckSupplyVisual::Toggle(bool on, bool useAnim, float animDelay, std::function<void()> cb) {
    engine::Transform* self = transform();
    // A newer toggle decides the stage's state; the older one's callback no longer applies.
    _toggleTween.Kill();
    if (!useAnim) {
        gameObject()->SetActive(on);
        if (cb) cb();
        return;
    }
    const glm::vec3 scale = self->localScale;
    engine::Ref<TruckSupplyVisual> alive(this);
    if (on) {
        const float height = scale.y;
        // Flattened at once, before the delay, so the stage has no height yet when the tween's
        // start activates it.
        self->localScale.y = 0.0f;
        _toggleTween = engine::DOScaleY(self, height, ToggleDuration)
                           .SetEase(engine::Ease::OutBack)
                           .SetDelay(animDelay)
                           .OnStart([alive] {
                               if (alive) alive->gameObject()->SetActive(true);
                           })
                           .OnComplete(std::move(cb));
        return;
    }
    _toggleTween = engine::DOScaleY(self, 0.0f, ToggleDuration)
                       .SetEase(engine::Ease::OutExpo)
                       .SetDelay(animDelay)
                       .OnComplete([alive, scale, cb = std::move(cb)] {
                           if (!alive) return;
                           alive->gameObject()->SetActive(false);
                           if (cb) cb();
                           // Put back once the stage is inactive, so the jump in height is not
                           // seen. The next animated show needs it, as it takes its target height
                           // from this scale.
                           alive->transform()->localScale = scale;
                       });
}

void TruckSupplyVisual::OnDestroy() {
    _toggleTween.Kill();
}
