#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <set>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/playfield/camera_control/camera_scroll_control.h"

namespace engine {
class Camera;
class FollowCamera;
class Transform;
} // namespace engine

// The playfield's camera scroller: a vertical finger drag moves the rig's follow target along the depth
// axis within [cameraMinZ, cameraMaxZ]. Anything may hold a lock (path drawing, the tutorial); while one
// is held, nothing scrolls and the lens easing pauses.
class GridEditorController : public engine::Component {
public:
    float cameraMinZ = -100.0f;
    float cameraMaxZ = 12.08f;
    float Sensitivity = 1.0f; // pinch exponent

    // Authored: the rendering camera, the rig and the rig's follow target.
    void Setup(engine::Camera* mainRenderCam, engine::FollowCamera* mainVCam,
               engine::Transform* cameraFollow);
    engine::Camera* MainRenderCamera() const { return _mainRenderCam.get(); }
    engine::FollowCamera* VCam() const { return _mainVCam.get(); }
    engine::Transform* cameraFollow() const { return _cameraFollow.get(); }

    // One lock per locker, however often it locks.
    void LockScroll(const void* locker);
    // False (nothing changed) when `locker` held no lock; else whether any lock is still held.
    bool UnlockScroll(const void* locker);
    bool Locked() const { return !_locks.empty(); }
    // Locks and moves the follow target to the position's depth (x kept, y 0).
    void LockToPosition(glm::vec3 position, const void* locker);

    // Moves the follow target by a screen-space delta, keeping its depth within the limits.
    void Translate(glm::vec2 screenDelta);
    // Eases the lens towards a size scaled by pinch^Sensitivity, within the zoom limits.
    void CameraZoom(float pinch);
    float targetOrthoSize() const { return _targetOrthoSize; }
    // The lens the camera has now becomes the zoom target (a level load sets the camera's size).
    void AdoptCameraLens();
    // Widens the scroll so that at the lower limit the ground at depth `nearestZ` shows `clearance` (a
    // fraction of the view's height) above the view's bottom edge, clear of the buttons there. The view at
    // the upper limit stays where it is: the limit and the target rise together, the rig's offset drops.
    void ReachDownTo(float nearestZ, float clearance);

    // The controller answers the player input's and the level load's scroll calls while it lives.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // What the playfield layer calls: locks, and the lower limit set at every level load.
    class ScrollControl final : public ICameraScrollControl {
    public:
        explicit ScrollControl(GridEditorController& owner) : owner_(owner) {}
        void LockScroll(const void* locker) override { owner_.LockScroll(locker); }
        void UnlockScroll(const void* locker) override { owner_.UnlockScroll(locker); }
        void SetMinZ(float minZ) override;
        void ReachDownTo(float nearestZ, float clearance) override {
            owner_.ReachDownTo(nearestZ, clearance);
        }

    private:
        GridEditorController& owner_;
    };
    ScrollControl _scrollControl{*this};

    engine::Ref<engine::Camera> _mainRenderCam;
    engine::Ref<engine::FollowCamera> _mainVCam;
    engine::Ref<engine::Transform> _cameraFollow;
    float _minOrthoSize = 5.0f;
    float _maxOrthoSize = 15.0f;
    float _targetOrthoSize = 5.0f;
    std::set<const void*> _locks;
};
