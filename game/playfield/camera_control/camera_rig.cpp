/*
 * Wires three parts together: a ground target, a FollowCamera that follows it, and a controller
 * that moves it. One function creates the camera too, while the other takes an existing camera and
 * derives the rig's distance and offset from where it stands. In both, Setup comes after the rig
 * has its lens size, because the controller copies that size as its zoom target.
 */
#include "game/playfield/camera_control/camera_rig.h"

#include "engine/camera/camera.h"
#include "engine/camera/follow_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/playfield/camera_control/grid_editor_controller.h"

GridEditorController* CreateCameraRig(const CameraRigSettings& settings, engine::Transform* parent) {
    auto* followTarget = engine::GameObject::Create("CameraFollow", parent);

    auto* cameraObject = engine::GameObject::Create("Main Camera", parent);
    cameraObject->tag = "MainCamera";
    // Looking down -y with the screen's up along +z.
    cameraObject->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = settings.orthographicSize;
    auto* rig = cameraObject->AddComponent<engine::FollowCamera>();
    // The rig follows this separate object, so scrolling moves the target and never the camera's
    // own transform.
    rig->follow = followTarget->transform();
    rig->cameraDistance = settings.cameraDistance;
    rig->damping = glm::vec3(settings.followDamping);
    rig->orthographicSize = settings.orthographicSize;

    auto* controller =
        engine::GameObject::Create("GridEditorController", parent)->AddComponent<GridEditorController>();
    controller->Setup(camera, rig, followTarget->transform());
    return controller;
}

GridEditorController* AttachCameraScroller(engine::Camera& camera, float cameraMaxZ) {
    engine::Transform* cameraTransform = camera.transform();
    const glm::vec3 at = cameraTransform->position();
    auto* followTarget = engine::GameObject::Create("CameraFollow", cameraTransform->parent());
    // The target starts at the upper limit on the ground, under the camera's x, which ties the
    // authored view to that end of the scroll.
    followTarget->transform()->SetPosition({at.x, 0.0f, cameraMaxZ});

    auto* rig = camera.gameObject()->AddComponent<engine::FollowCamera>();
    rig->follow = followTarget->transform();
    // The target lies at y = 0, so the camera's height serves as its distance. For a camera at (0,
    // 30, 5) looking straight down, the offset below becomes (0, 0, 5) - (0, 0, 12.08) = (0, 0,
    // -7.08).
    rig->cameraDistance = at.y;
    rig->damping = glm::vec3(0.15f);
    rig->orthographicSize = camera.orthographicSize;
    // The offset that keeps the camera exactly where it was authored while the target is at the limit.
    rig->offset =
        at + cameraTransform->forward() * rig->cameraDistance - followTarget->transform()->position();

    auto* controller = engine::GameObject::Create("GridEditorController", cameraTransform->parent())
                           ->AddComponent<GridEditorController>();
    // Must equal the z given to the target above, or the view at the limit would no longer be the
    // authored one.
    controller->cameraMaxZ = cameraMaxZ;
    controller->Setup(&camera, rig, followTarget->transform());
    return controller;
}
