#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/wake_signal.h"
#include "engine/tween/tween.h"
#include "game/state/product_catalog.h"

namespace engine {
class BoxCollider;
class Transform;
} // namespace engine

namespace Kiln::Idle::ItemVisualization {
class InventoryVisualizer;
}

// One visible product item, handed out by the item pool and shown on item stacks.
class Item : public engine::Component {
public:
    // Authored: the box whose size is the item's footprint and height on a stack.
    engine::BoxCollider* _stackingBounds = nullptr;
    // Authored: sub-objects (the pieces of a pallet load); may be empty.
    std::vector<engine::Transform*> _childObjects;

    ProductDefinitionPtr Config;
    engine::Ref<Kiln::Idle::ItemVisualization::InventoryVisualizer> OwnerInventory;
    bool InUse = false;
    bool automated = false;

    glm::vec3 Size() const;
    float Height() const;

    // Back to the pool: physics off, out of its stack, children back at their captured placements.
    void Release();
    // Shrinks the item (or each child) away after `delay` seconds, then releases it at full scale.
    void Fade(float delay);

    // The flight the item is on (a stack's fly-in or fly-out), so a stack can finish it before it lets go.
    void SetFlight(engine::Tween flight);
    bool InFlight() const { return _flight.IsActive(); }
    void CompleteFlight();
    void KillFlight();

    // Records the children's local placements that Release restores (done at creation).
    void CaptureChildPlacements();

    // Raised when the item is destroyed (its references read empty from then on), for a wait on it.
    engine::WakeSignal gone;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FadeRoutine(float delay);

    std::vector<glm::vec3> _initialPositions;
    std::vector<glm::quat> _initialRotations;
    engine::Tween _flight;
};
