#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// A polyline the front end draws through `positions`; hidden while the component is disabled.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    std::string material;          // name of the material the front end draws with
    glm::vec4 materialColor{1.0f}; // tint of that material
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops points from the end; negative counts mean 0.
    void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    // Out-of-range indices are ignored (reads give the origin).
    void SetPosition(int index, glm::vec3 point) {
        if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = point;
    }
    glm::vec3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)]
                                                     : glm::vec3(0.0f);
    }
};

} // namespace engine
