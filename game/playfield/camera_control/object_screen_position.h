#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

// Keeps an interface element over this component's scene object, wherever the camera moves.
class ObjectScreenPosition : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera; // empty = the main camera
    engine::Ref<engine::RectTransform> uiElement;
    engine::Ref<engine::Canvas> canvas;

    // Where, in the canvas's rectangle, the world point shows through the camera.
    static glm::vec2 GetObjectAnchoredPosition(const engine::Canvas& canvas, const engine::Camera* mainCamera,
                                               glm::vec3 worldGlobalPosition);
    // The same in an explicit parent rectangle.
    static glm::vec2 GetObjectAnchoredPosition(const engine::RectTransform& parent,
                                               const engine::Camera* mainCamera,
                                               glm::vec3 worldGlobalPosition);

    void LateUpdate() override;
};
