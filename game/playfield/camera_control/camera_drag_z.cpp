/*
 * Turns the pointer's state into a z velocity in world units per frame, adds it to the position
 * and clamps z. A press records the origin, holding sets the velocity from the drag, and release
 * leaves the last velocity to decay.
 */
#include "game/playfield/camera_control/camera_drag_z.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

void CameraDragZ::Update() {
    auto& engine = engine::Engine::Current();
    const engine::Input& input = engine.input();
    const float dt = static_cast<float>(engine.time().deltaTime);
    const glm::vec3 pointer(input.pointerPosition(), 0.0f);

    if (input.GetPointerDown() && !input.IsPointerOverUi()) {
        dragOrigin = lastMousePosition = pointer;
        isDragging = true;
        cameraDragStopTime = 0.0f;
        return;
    }
    if (input.GetPointerUp() && isDragging) isDragging = false;

    if (isDragging) {
        const engine::Camera* camera = engine::Camera::main();
        // Measured from dragOrigin, not from the last frame, so the speed grows with the distance
        // from the press: v.y = 0.5 with dragSpeed 0.5 gives -0.25 per frame.
        const glm::vec3 v = camera ? camera->ScreenToViewportPoint(pointer - dragOrigin) : glm::vec3(0.0f);
        const glm::vec3 moved = pointer - lastMousePosition;
        if (glm::dot(moved, moved) > movementThreshold * movementThreshold) {
            velocity = {0.0f, 0.0f, -v.y * dragSpeed};
            cameraDragStopTime = 0.0f;
        } else {
            cameraDragStopTime += dt;
            if (cameraDragStopTime >= cameraDragStopThreshold) {
                velocity = glm::vec3(0.0f);
                // Restarting the measure here makes the next movement begin from a zero offset
                // instead of the old distance.
                dragOrigin = pointer;
            }
        }
        lastMousePosition = pointer;
    } else {
        // The clamp keeps a long frame from reversing the velocity: with damping 5, a frame of 0.2
        // s or more brings it exactly to zero.
        velocity -= velocity * std::clamp(dt * inertiaDamping, 0.0f, 1.0f);
    }

    glm::vec3 position = transform()->position() + velocity;
    position.z = std::clamp(position.z, minZ, maxZ);
    transform()->SetPosition(position);
}
