#include "game/items/item_flight.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"
#include "game/items/item.h"

namespace Kiln::Idle::ItemVisualization {

namespace {

class FlightTween final : public engine::detail::TweenCore {
public:
    FlightTween(engine::Transform* item, engine::Transform* to, glm::vec3 start, bool fixRotation,
                StackingConfigPtr config)
        : item_(item), to_(to), start_(start), startRotation_(item->rotation()), fixRotation_(fixRotation),
          config_(std::move(config)) {
        FollowTarget();
    }

protected:
    void Apply(float, float linear) override {
        engine::Transform* item = item_.get();
        if (!item) {
            // The item itself is gone (destroyed): nothing is left to land.
            Kill();
            return;
        }
        FollowTarget();
        if (linear >= 1.0f) {
            item->SetPosition(targetPosition_);
            if (fixRotation_) item->SetRotation(targetRotation_);
            return;
        }
        const float move = config_->MoveCurve.Evaluate(linear);
        const float travel = std::clamp(move, 0.0f, 1.0f);
        const float rise = config_->ElevationChange.Evaluate(linear) * config_->MaxElevation;
        item->SetPosition(start_ + (targetPosition_ - start_) * travel + glm::vec3(0.0f, rise, 0.0f));
        if (fixRotation_) item->SetRotation(glm::slerp(startRotation_, targetRotation_, travel));
    }

private:
    void FollowTarget() {
        if (engine::Transform* to = to_.get()) {
            targetPosition_ = to->position();
            targetRotation_ = to->rotation();
        }
    }

    engine::Ref<engine::Transform> item_;
    engine::Ref<engine::Transform> to_;
    glm::vec3 start_;
    glm::quat startRotation_;
    bool fixRotation_;
    StackingConfigPtr config_;
    glm::vec3 targetPosition_{0.0f};
    glm::quat targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace

engine::Tween FlyItem(Item& item, engine::Transform* from, engine::Transform* to, bool fixRotation,
                      StackingConfigPtr config, std::function<void()> landed) {
    if (!config) config = std::make_shared<StackingConfig>();
    engine::Transform* self = item.transform();
    const glm::vec3 start = from ? from->position() : self->position();
    auto core = std::make_shared<FlightTween>(self, to ? to : self, start, fixRotation, config);
    core->duration = std::max(0.0f, config->AnimDuration);
    core->ease = engine::Ease::Linear;
    // No tween target: other code kills the tweens of the item's transform (a fade, a pulse, a pooled
    // reset), and a flight killed that way would never run its landing. It ends only by landing or
    // through the item (CompleteFlight / KillFlight).
    core->onComplete = std::move(landed);
    // Tweens begin moving in the next frame; the item starts out at the flight's start at once.
    self->SetPosition(start +
                      glm::vec3(0.0f, config->ElevationChange.Evaluate(0.0f) * config->MaxElevation, 0.0f));
    engine::Tween flight = engine::Engine::Current().tweens().Add(std::move(core));
    item.SetFlight(flight);
    return flight;
}

} // namespace Kiln::Idle::ItemVisualization
