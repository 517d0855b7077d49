/*
 * Copies the camera's facing instead of aiming at its position, so labels across the view stay
 * parallel to the screen.
 */
#include "game/playfield/camera_control/billboard.h"

#include "engine/camera/camera.h"
#include "engine/core/transform.h"

void Billboard::Start() {
    if (engine::Camera* main = engine::Camera::main()) cam = main->transform();
}

void Billboard::LateUpdate() {
    const engine::Transform* camera = cam.get();
    if (!camera) return;
    transform()->LookAt(transform()->position() + camera->forward(), camera->up());
}
