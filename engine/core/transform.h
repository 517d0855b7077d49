#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Position, rotation and scale relative to the parent; every GameObject has exactly one.
class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return children_.at(index); }
    Transform* Find(const std::string& childName) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    // With worldPositionStays the object keeps its world placement; otherwise its local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;                 // degrees
    void SetEulerAngles(const glm::vec3& degrees); // world
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Engine;
    // The world matrix is asked for far more often than the placement changes (every item of every stack,
    // every frame), so the last one is kept with what it was made from. The local values are public
    // fields, so the cache compares them instead of being told: it is valid while they, the parent and the
    // parent's own matrix (by its version) are what they were.
    struct WorldCache {
        glm::mat4 world{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 0; // 0: nothing cached; else unique among every matrix ever made
        // The inverse of `world` (SetPosition under a parent asks for it every time), made on demand.
        glm::mat4 inverse{1.0f};
        std::uint64_t inverseOf = 0; // the version `inverse` was made from
    };
    const glm::mat4& CachedWorld() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable WorldCache cache_;
};

} // namespace engine
