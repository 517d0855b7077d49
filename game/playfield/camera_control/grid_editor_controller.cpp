/*
 * Moves a follow target along z from finger drags and eases the rig's lens towards a zoom target.
 * Other code reaches its locks and limits through CameraScrollControl, where it is installed from
 * Awake until OnDestroy. Setup supplies the camera, rig and target, and a method that lacks one it
 * needs moves nothing. Locks stop Update alone: a direct Translate or LockToPosition still moves
 * the target.
 */
#include "game/playfield/camera_control/grid_editor_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/follow_camera.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

void GridEditorController::Setup(engine::Camera* mainRenderCam, engine::FollowCamera* mainVCam,
                                 engine::Transform* cameraFollow) {
    _mainRenderCam = mainRenderCam;
    _mainVCam = mainVCam;
    _cameraFollow = cameraFollow;
    if (mainVCam) _targetOrthoSize = mainVCam->orthographicSize;
}

void GridEditorController::Awake() {
    CameraScrollControl::Install(&_scrollControl);
}

void GridEditorController::OnDestroy() {
    // Another controller may have installed itself since, and its control must stay. Its own must
    // be withdrawn, as _scrollControl is destroyed with this object.
    if (&CameraScrollControl::Get() == &_scrollControl) CameraScrollControl::Install(nullptr);
}

void GridEditorController::ScrollControl::SetMinZ(float minZ) {
    owner_.cameraMinZ = minZ;
    // The camera's new size must be set before this call; otherwise Update would keep easing the
    // rig towards the old one.
    owner_.AdoptCameraLens();
}

void GridEditorController::AdoptCameraLens() {
    engine::Camera* cam = _mainRenderCam.get();
    engine::FollowCamera* rig = _mainVCam.get();
    if (!cam || !rig) return;
    // Setting the rig's size together with the target makes the change immediate, with nothing
    // left to ease.
    rig->orthographicSize = _targetOrthoSize = cam->orthographicSize;
}

void GridEditorController::ReachDownTo(float nearestZ, float clearance) {
    engine::Camera* cam = _mainRenderCam.get();
    engine::FollowCamera* rig = _mainVCam.get();
    engine::Transform* follow = _cameraFollow.get();
    if (!cam || !rig || !follow) return;
    const engine::Transform& view = *cam->transform();
    const glm::vec3 forward = view.forward();
    if (forward.y > -1e-3f) return; // a camera that doesn't look down sees no ground to reach
    // Where the ray through the view's point `clearance` up from its bottom meets the ground, with the
    // target at the upper limit; at the lower limit everything is the whole range nearer.
    const glm::vec3 target = follow->position();
    const glm::vec3 top = glm::vec3(target.x, 0.0f, cameraMaxZ) + rig->offset - forward * rig->cameraDistance;
    // Clearance 0 is the bottom edge and 0.5 the centre: 0.1 with a lens size of 9 gives (0.1 -
    // 0.5) * 2 * 9 = -7.2, a point 7.2 units below the centre.
    const glm::vec3 origin = top + view.up() * ((clearance - 0.5f) * 2.0f * cam->orthographicSize);
    const float groundZ = origin.z + forward.z * (-origin.y / forward.y);
    // With groundZ 2 and limits -10 to 12.08, the lower limit shows depth 2 - 22.08 = -20.08, so a
    // nearestZ of -22 leaves 1.92 missing.
    const float missing = groundZ - (cameraMaxZ - cameraMinZ) - nearestZ;
    if (missing <= 0.0f) return;
    cameraMaxZ += missing;
    // Offset and target change by opposite amounts, so their sum and the view stay put. Asking
    // again for the same depth then finds nothing missing, apart from rounding.
    rig->offset.z -= missing;
    follow->SetPosition(target + glm::vec3(0.0f, 0.0f, missing));
}

void GridEditorController::LockScroll(const void* locker) {
    _locks.insert(locker);
}

bool GridEditorController::UnlockScroll(const void* locker) {
    if (_locks.erase(locker) == 0) return false;
    return Locked();
}

void GridEditorController::LockToPosition(glm::vec3 position, const void* locker) {
    LockScroll(locker);
    if (engine::Transform* follow = _cameraFollow.get()) {
        const glm::vec3 current = follow->position();
        // The depth is not clamped, so a lock may show a place beyond the scroll limits; the next
        // Translate brings the target back within them.
        follow->SetPosition({current.x, 0.0f, position.z});
    }
}

void GridEditorController::Translate(glm::vec2 screenDelta) {
    engine::Camera* cam = _mainRenderCam.get();
    if (!cam) {
        engine::Engine::Current().log().Error(
            "Failed to find camera. Either tag your camera as MainCamera, or set one in this component.");
        return;
    }
    engine::Transform* follow = _cameraFollow.get();
    if (!follow) return;
    const glm::vec3 s = cam->WorldToScreenPoint(follow->position());
    // Reusing the target's own screen depth keeps the result at its distance from the camera, so
    // the ground moves as far as the finger at any zoom.
    const glm::vec3 w = cam->ScreenToWorldPoint({s.x + screenDelta.x, s.y + screenDelta.y, s.z});
    follow->SetPosition({w.x, 0.0f, std::clamp(w.z, cameraMinZ, cameraMaxZ)});
}

void GridEditorController::CameraZoom(float pinch) {
    // A pinch above 1 widens the view: from 9 with Sensitivity 1, a pinch of 1.2 gives 10.8 and a
    // pinch of 2 stops at 15.
    _targetOrthoSize =
        std::clamp(_targetOrthoSize * std::pow(pinch, Sensitivity), _minOrthoSize, _maxOrthoSize);
}

void GridEditorController::Update() {
    if (Locked()) return;
    // Fingers that began over the interface belong to it, not to the scroller.
    const float dy = engine::Engine::Current().input().screenDelta(true).y;
    // The target moves against the finger, so the ground appears to move with it.
    if (dy != 0.0f) Translate({0.0f, -dy});
    if (engine::FollowCamera* rig = _mainVCam.get())
        rig->orthographicSize += (_targetOrthoSize - rig->orthographicSize) * 0.05f;
}
