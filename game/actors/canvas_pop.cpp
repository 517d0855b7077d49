/*
 * Scales a canvas up or down with a tween, switching its object on before it grows and off after
 * it has shrunk.
 */
#include "game/actors/canvas_pop.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace {
constexpr float kPopSeconds = 0.2f;
}

void PopIn(engine::Component& canvas, glm::vec3 scale) {
    // A PopOut still shrinking would otherwise deactivate the canvas just shown.
    engine::Tweens::Kill(canvas.transform());
    canvas.gameObject()->SetActive(true);
    engine::DOScale(canvas.transform(), scale, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void PopOut(engine::Component& canvas) {
    engine::Tweens::Kill(canvas.transform());
    // Checked again on completion, as the object may be destroyed during the shrink.
    engine::Ref<engine::GameObject> object(canvas.gameObject());
    engine::DOScale(canvas.transform(), 0.0f, kPopSeconds).SetEase(engine::Ease::InBack).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}
