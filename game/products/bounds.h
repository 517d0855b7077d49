#pragma once
#include <glm/common.hpp>
#include <glm/vec3.hpp>

// An axis-aligned box given by its centre and its full size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    glm::vec3 min() const { return center - size * 0.5f; }
    glm::vec3 max() const { return center + size * 0.5f; }
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};
