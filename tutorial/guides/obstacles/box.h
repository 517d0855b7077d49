#pragma once
#include <glm/glm.hpp>

namespace Kiln::FTUE::Utils {

// An axis-aligned box by its centre and full size, in world units.
struct Box {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    glm::vec3 min() const { return center - size * 0.5f; }
    glm::vec3 max() const { return center + size * 0.5f; }
    float Volume() const { return size.x * size.y * size.z; }
    bool Empty() const { return size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f; }
    // Strictly inside: a point on a face belongs to no box, so touching boxes share none.
    bool ContainsInterior(const glm::vec3& p) const {
        const glm::vec3 lo = min(), hi = max();
        return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y && p.z > lo.z && p.z < hi.z;
    }
    void Encapsulate(const glm::vec3& p) {
        const glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        *this = FromMinMax(lo, hi);
    }

    static Box FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }
    friend bool operator==(const Box&, const Box&) = default;
};

// Helpers on boxes.
struct BoundsExtensions {
    // The box with its vertical extent replaced by [bottom, top].
    static Box AdjustY(Box b, float top, float bottom) {
        b.center.y = (top + bottom) * 0.5f;
        b.size.y = top - bottom;
        return b;
    }
};

} // namespace Kiln::FTUE::Utils
