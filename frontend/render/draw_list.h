#pragma once
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "frontend/render/model_id.h"

namespace frontend {

// One placed copy of a model: where (model to world), the colour its tinted parts take, and how much it
// glows (0 lit only by the sun, 1 its tint at full strength whatever the light).
struct ModelInstance {
    glm::mat4 transform{1.0f};
    glm::vec4 tint{1.0f};
    float glow = 0.0f;
};

// A drawn line on the ground: the finger's path, as a glowing ribbon.
struct Ribbon {
    std::vector<glm::vec3> points; // world space
    float startWidth = 0.3f;
    float endWidth = 0.3f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
};

// Something a player aims at, as a box in the world: the renderer reports where it showed on screen.
struct Target {
    enum class Kind { Truck, DropZone };
    Kind kind;
    glm::vec3 lo, hi; // world-space bounds
};

// What the playfield shows in one frame, in the world's terms only: the extractor fills it from the scene,
// the renderer draws it, tests read it. Copies of a model are kept together, so each model is one instanced
// draw. Clearing keeps the storage, so a frame allocates nothing once the busiest frame has been seen.
class DrawList {
public:
    void Clear();
    void Add(Model model, const glm::mat4& transform, glm::vec4 tint = glm::vec4(1.0f), float glow = 0.0f) {
        groups_[static_cast<std::size_t>(model)].push_back({transform, tint, glow});
    }
    Ribbon& AddRibbon();
    void AddTarget(Target::Kind kind, glm::vec3 lo, glm::vec3 hi) { targets_.push_back({kind, lo, hi}); }

    const std::vector<ModelInstance>& instances(Model model) const {
        return groups_[static_cast<std::size_t>(model)];
    }
    // The ribbons of this frame (the first ribbonCount() of the storage).
    std::size_t ribbonCount() const { return ribbonCount_; }
    const Ribbon& ribbon(std::size_t i) const { return ribbons_[i]; }
    const std::vector<Target>& targets() const { return targets_; }
    std::size_t instanceCount() const;
    // Bounds of every instance's origin (for framing the sun's shadow map); empty lists give a unit box.
    void Bounds(glm::vec3& lo, glm::vec3& hi) const;

private:
    std::array<std::vector<ModelInstance>, kModelCount> groups_;
    std::vector<Ribbon> ribbons_;
    std::size_t ribbonCount_ = 0;
    std::vector<Target> targets_;
};

} // namespace frontend
