/*
 * Handles what happens to one pooled item between its creation and its return to the pool: the
 * flight it is on, its fade, and the state restored on release. Child placements are captured
 * early and put back by Release, the common end of a fade and of a direct return. Release leaves
 * the owning stack before it stops the flight and parks the object with ItemPool.
 */
#include "game/items/item.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/routines/routine.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/items/inventory_visualizer.h"
#include "game/items/item_pool.h"

namespace {

constexpr float kFadeSeconds = 0.4f;

void DisableCollider(engine::GameObject* go) {
    if (auto* collider = go->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
}

} // namespace

glm::vec3 Item::Size() const {
    return _stackingBounds ? _stackingBounds->size : glm::vec3(0.0f);
}

float Item::Height() const {
    return _stackingBounds ? _stackingBounds->size.y : 0.0f;
}

// Children are captured as soon as the object exists, so a release before the first frame still
// restores the authored placements.
void Item::Awake() {
    CaptureChildPlacements();
}

// Code that fills the children in after adding the component gets them captured here instead.
void Item::Start() {
    if (_initialPositions.size() != _childObjects.size()) CaptureChildPlacements();
}

void Item::CaptureChildPlacements() {
    _initialPositions.clear();
    _initialRotations.clear();
    for (engine::Transform* child : _childObjects) {
        // A missing child still gets a placeholder, so index i means the same child in all three
        // lists.
        _initialPositions.push_back(child ? child->localPosition : glm::vec3(0.0f));
        _initialRotations.push_back(child ? child->localRotation : glm::quat(1, 0, 0, 0));
    }
}

void Item::OnDestroy() {
    engine::Tweens::Kill(transform());
    gone.Raise();
}

// An item has one flight at a time; the previous one is killed rather than completed, so its
// landing doesn't run.
void Item::SetFlight(engine::Tween flight) {
    KillFlight();
    _flight = std::move(flight);
}

void Item::CompleteFlight() {
    engine::Tween flight = _flight;
    // The handle is cleared before completing because the landing may start a new flight on this
    // item, and clearing it afterwards would lose that one.
    _flight = {};
    flight.Complete();
}

void Item::KillFlight() {
    engine::Tween flight = _flight;
    _flight = {};
    flight.Kill();
}

void Item::Release() {
    automated = false;
    InUse = false;
    if (_childObjects.empty()) {
        DisableCollider(gameObject());
    } else {
        for (engine::Transform* child : _childObjects)
            if (child) DisableCollider(child->gameObject());
    }
    if (auto* owner = OwnerInventory.get()) {
        // Removal can complete a running fly-in and run its callbacks. With the link cleared
        // first, a Release from one of them doesn't enter this branch again.
        OwnerInventory.reset();
        owner->RemoveItem(this, nullptr, false, false, {});
    }
    OwnerInventory.reset();
    // A fly-out still running would move the pooled object and run its landing afterwards.
    KillFlight();
    // Children added after the capture have no stored placement and stay as they are.
    for (std::size_t i = 0; i < _childObjects.size() && i < _initialPositions.size(); ++i) {
        if (!_childObjects[i]) continue;
        _childObjects[i]->localPosition = _initialPositions[i];
        _childObjects[i]->localRotation = _initialRotations[i];
    }
    ItemPool::ReleaseItem(this);
}

void Item::Fade(float delay) {
    StartRoutine(FadeRoutine(delay));
}

engine::Routine Item::FadeRoutine(float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::Ref<Item> self(this);
    if (_childObjects.empty()) {
        const glm::vec3 scale = transform()->localScale;
        engine::DOScale(transform(), 0.0f, kFadeSeconds)
            .SetEase(engine::Ease::InBack)
            .OnComplete([self, scale] {
                // Releasing first deactivates the item, so it isn't seen at full size when its
                // scale is restored.
                if (Item* item = self.get()) {
                    item->Release();
                    item->transform()->localScale = scale;
                }
            });
        co_return;
    }
    // The list size stands for no child found. For children a, null, b, null the size is 4 and
    // last becomes 2.
    std::size_t last = _childObjects.size();
    for (std::size_t i = 0; i < _childObjects.size(); ++i)
        if (_childObjects[i]) last = i;
    if (last == _childObjects.size()) { // no child left to shrink
        Release();
        co_return;
    }
    for (std::size_t i = 0; i < _childObjects.size(); ++i) {
        engine::Transform* child = _childObjects[i];
        if (!child) continue;
        const glm::vec3 scale = child->localScale;
        engine::Ref<engine::Transform> childRef(child);
        engine::DOScale(child, 0.0f, kFadeSeconds)
            .SetEase(engine::Ease::InBack)
            .OnComplete([self, childRef, scale, isLast = i == last] {
                // One child carries the release, so the item goes back once however many pieces
                // shrink.
                if (isLast)
                    if (Item* item = self.get()) item->Release();
                // Release restores only position and rotation, so each child's scale is put back
                // here.
                if (auto* c = childRef.get()) c->localScale = scale;
            });
    }
}
