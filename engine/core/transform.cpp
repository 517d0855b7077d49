/*
 * Works out placement along a chain of parents and edits that chain. World matrices come from
 * CachedWorld, which checks the ancestors first and rebuilds only where an input differs, so
 * direct writes to the local fields show up on the next read. The world setters convert to local
 * values through the parent, and SetParent relinks both sides before it restores the placement and
 * refreshes the active state.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
std::uint64_t nextMatrixVersion = 1; // one thread runs every engine
}

// Each call walks to the root but multiplies only at or below a change. If a moved parent goes
// from version 5 to 9, a child that stored parentVersion 5 no longer matches, rebuilds and takes
// version 10.
const glm::mat4& Transform::CachedWorld() const {
    // The parent has to be brought up to date before its version is read, or its movement would go
    // unnoticed.
    const glm::mat4* parentWorld = parent_ ? &parent_->CachedWorld() : nullptr;
    const std::uint64_t parentVersion = parent_ ? parent_->cache_.version : 0;
    WorldCache& c = cache_;
    if (c.version != 0 && c.parent == parent_ && c.parentVersion == parentVersion &&
        c.position == localPosition && c.rotation == localRotation && c.scale == localScale)
        return c.world;
    // Applied right to left: scale, then rotation, then translation, so the object's own scale and
    // rotation do not alter its offset.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    c.world = parentWorld ? *parentWorld * local : local;
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = parent_;
    c.parentVersion = parentVersion;
    c.version = nextMatrixVersion++;
    return c.world;
}

glm::mat4 Transform::localToWorldMatrix() const {
    return CachedWorld();
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // This call may change cache_.version, so it must come before the comparison.
    const glm::mat4& world = CachedWorld();
    if (cache_.inverseOf != cache_.version) {
        cache_.inverse = glm::inverse(world);
        cache_.inverseOf = cache_.version;
    }
    return cache_.inverse;
}

glm::vec3 Transform::position() const {
    // Needs only the parent's matrix, so a change to this object's own placement forces no rebuild
    // here.
    return parent_ ? glm::vec3(parent_->CachedWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    // Solves parent * local = world for local; the inverse must stand on the left because
    // quaternion products do not commute.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

// Multiplied axis by axis, which leaves out the skew that a rotated child gets in its matrix under
// an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}
glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction to normalize, so the rotation is
    // kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

// A transform counts as its own child, which lets SetParent reject itself and its descendants with
// one test.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->gameObject()->name() == childName) return c;
    return nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index applies after the removal: moving A to 1 in A, B, C gives B, A, C. Larger values
    // put it last.
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
    // World values must be read while the old parent is still linked.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // An object moved to the top level stays in its scene; only a parent from another scene
        // changes it.
        GameObject* go = gameObject();
        if (parent_->gameObject()->scene() != go->scene()) parent_->gameObject()->scene()->Adopt(go);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent scale of
        // 3 becomes a local 2.
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale = worldScale / ps;
    }
    // The new parent may differ in active state, so this runs once the links are final.
    gameObject()->RefreshActiveInHierarchy();
}

} // namespace engine
