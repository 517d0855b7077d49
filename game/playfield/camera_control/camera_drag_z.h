#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"

// A pointer-driven scroller along z with inertia: while the pointer is held the object moves with the
// drag; let go, and it glides to a stop. Presses that start over the interface are not drags.
class CameraDragZ : public engine::Component {
public:
    float dragSpeed = 0.5f;
    float inertiaDamping = 5.0f;
    float minZ = -10.0f;
    float maxZ = 10.0f;
    float movementThreshold = 1.0f;       // screen pixels per frame that count as moving
    float cameraDragStopTime = 0.0f;      // seconds the held pointer has stood still
    float cameraDragStopThreshold = 0.1f; // authored: seconds of standing still that stop the glide

    glm::vec3 dragOrigin{0.0f};
    glm::vec3 lastMousePosition{0.0f};
    glm::vec3 velocity{0.0f};
    bool isDragging = false;

    void Update() override;
};
