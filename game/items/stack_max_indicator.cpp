/*
 * Opens and closes a stack's max marker with scale tweens, tracking its holders by key so that it
 * stays open while any key remains. With keys A and B both on, switching A off changes nothing and
 * switching B off starts the close.
 */
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/items/stack_visualizer.h"

namespace Kiln::Idle::ItemVisualization {

namespace {
constexpr float kOpenSeconds = 0.4f;
constexpr float kCloseSeconds = 0.25f;
constexpr float kHeightAbovePile = 0.5f;
} // namespace

void StackVisualizer::ToggleMax(bool on, const void* key) {
    if (!_useMaxIndicator) return;
    engine::GameObject* indicator = _maxIndicator.get();
    if (!indicator) return;
    if (!on) {
        _triggers.erase(key);
        // Another key still holds it open: leave its opening tween and flag alone.
        if (!_triggers.empty()) return;
    }
    _maxIndicatorOpen = on;
    engine::Transform* marker = indicator->transform();
    // Opening and closing drive the same scale, so the running tween must stop first; a leftover
    // close could also deactivate the marker after it reopened.
    engine::Tweens::Kill(marker);
    if (on) {
        _triggers.insert(key);
        marker->localPosition.y = kHeightAbovePile + TotalHeight();
        marker->localScale = glm::vec3(0.0f);
        engine::DOScale(marker, 1.0f, kOpenSeconds).SetEase(engine::Ease::OutBack);
        indicator->SetActive(true);
        return;
    }
    engine::Ref<engine::GameObject> ref(indicator);
    engine::DOScale(marker, 0.0f, kCloseSeconds).SetEase(engine::Ease::OutCubic).OnComplete([ref] {
        if (auto* go = ref.get()) go->SetActive(false);
    });
}

} // namespace Kiln::Idle::ItemVisualization
