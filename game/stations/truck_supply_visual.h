#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class Image;
class Transform;
} // namespace engine

// One visual stage of a loading dock: where the crate stack hangs, where a parked truck stands, where each
// packaging worker stands, and the zone highlight and parking sign of that stage.
class TruckSupplyVisual : public engine::Component {
public:
    static constexpr float ToggleDuration = 0.4f; // seconds a stage takes to grow in or shrink away

    engine::Ref<engine::Transform> inventoryParent;
    engine::Ref<engine::Transform> maxIndicatorParent;
    engine::Ref<engine::Transform> truckTransform;
    std::vector<engine::Ref<engine::Transform>> loaderParents; // where worker j stands
    engine::Ref<engine::Animator> zoneHighlightAnimator;
    engine::Ref<engine::Transform> parkingImage;
    engine::Ref<engine::Image> truckImage;

    // Shows or hides the stage. Without animation at once (then cb); with it, grows from a flat height or
    // shrinks to one after animDelay seconds, cb when done.
    void Toggle(bool on, bool useAnim, float animDelay, std::function<void()> cb);

    void OnDestroy() override;

private:
    engine::Tween _toggleTween;
};
