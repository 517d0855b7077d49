#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/ray.h"

namespace engine {

// An orthographic camera looking along its transform's forward (+Z), its up along the transform's up.
// Screen points are pixels with the origin bottom-left; viewport points run 0..1 over the screen. The z of
// a screen or viewport point is the distance in front of the camera along its forward.
class Camera : public Component {
public:
    float orthographicSize = 5.0f; // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    float aspect() const; // screen width / height
    int pixelWidth() const;
    int pixelHeight() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    // Rays start on the near plane and run along the camera's forward.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;
};

} // namespace engine
