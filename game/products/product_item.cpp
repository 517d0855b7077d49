/*
 * Measures an item's box when it is first asked for, lets callers swap it for another, and
 * announces the item's end.
 */
#include "game/products/product_item.h"

#include <array>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "game/products/product_definition_base.h"

const Bounds& ProductItem::bounds() {
    if (!_bounds) _bounds = MeasureBounds();
    return *_bounds;
}

void ProductItem::OverrideBounds(const Bounds& box) {
    // Going through bounds() measures the box first if nobody has read it yet, so there is a box
    // to restore.
    _originalBounds = bounds();
    _bounds = box;
}

void ProductItem::ResetBounds() {
    // Without an earlier override this does nothing.
    if (_originalBounds) _bounds = *_originalBounds;
}

Bounds ProductItem::MeasureBounds() const {
    if (definition && definition->useCustomBounds) return definition->customBounds;
    // Our engine draws items from their colliders' boxes, so those stand for the item's meshes.
    const auto colliders = gameObject()->GetComponentsInChildren<engine::BoxCollider>(true);
    if (colliders.empty()) return {};
    // The limits start inverted, so the first corner replaces both.
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    engine::Transform* own = transform();
    for (const engine::BoxCollider* collider : colliders) {
        const glm::vec3 half = collider->size * 0.5f;
        // All eight corners are needed because a turned collider's extremes can lie at any of
        // them. Bits 0, 1 and 2 pick the x, y and z side: corner 5 is (+, -, +).
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 world = collider->transform()->TransformPoint(collider->center + half * sign);
            const glm::vec3 local = own->InverseTransformPoint(world);
            lo = glm::min(lo, local);
            hi = glm::max(hi, local);
        }
    }
    return Bounds::FromMinMax(lo, hi);
}

void ProductItem::OnDestroy() {
    Destroyed.Invoke(this);
}
