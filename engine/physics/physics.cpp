/*
 * Answers ray queries by testing each live collider in turn, so the cost grows with their number.
 * Both queries pass a collider through the same Castable filter before the geometric test, so they
 * agree on what can be hit. One collects the hits and sorts them, the other keeps a running
 * nearest. A hit carries a plain pointer to its collider and does not own it.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider_registry.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

namespace {
bool Castable(const BoxCollider& c, int layerMask, bool hitTriggers) {
    const GameObject* go = c.gameObject();
    if (!go || c.destroyPending() || !c.isActiveAndEnabled()) return false;
    if (c.isTrigger && !hitTriggers) return false;
    // Checked before the shift below, which needs a count within the mask's width.
    if (go->layer < 0 || go->layer >= LayerMask::kLayerCount) return false;
    // Bit n of the mask stands for layer n: mask 8 shifted right by layer 3 leaves 1, a match.
    return (static_cast<unsigned>(layerMask) >> static_cast<unsigned>(go->layer)) & 1u;
}
} // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            bool hitTriggers) {
    std::vector<RaycastHit> hits;
    for (const Ref<BoxCollider>& live : detail::LiveColliders()) {
        BoxCollider* c = live.get();
        if (!Castable(*c, layerMask, hitTriggers)) continue;
        if (auto h = c->Intersect(ray, maxDistance)) hits.push_back({c, h->point, h->normal, h->distance});
    }
    // Stable, so hits at equal distance keep the order in which the colliders were visited.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, bool hitTriggers) {
    bool found = false;
    // Cleared first, so a miss leaves nothing of an earlier cast in the caller's hit.
    hit = RaycastHit{};
    for (const Ref<BoxCollider>& live : detail::LiveColliders()) {
        BoxCollider* c = live.get();
        if (!Castable(*c, layerMask, hitTriggers)) continue;
        auto h = c->Intersect(ray, maxDistance);
        // Strictly less, so the first collider visited wins a tie.
        if (h && (!found || h->distance < hit.distance)) {
            hit = {c, h->point, h->normal, h->distance};
            found = true;
        }
    }
    return found;
}

} // namespace engine
