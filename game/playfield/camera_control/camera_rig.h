#pragma once

class GridEditorController;

namespace engine {
class Camera;
class Transform;
} // namespace engine

// The playfield's top-down view: a main camera looking straight down (screen up is world +z) on a rig
// that follows a target on the ground, and the scroller that moves the target.
struct CameraRigSettings {
    float orthographicSize = 9.0f; // half the view height, world units
    float cameraDistance = 30.0f;  // above the target
    float followDamping = 0.15f;   // seconds to catch up
};

// Builds the rig's objects under `parent` (or at the root) and returns the scroller.
GridEditorController* CreateCameraRig(const CameraRigSettings& settings, engine::Transform* parent = nullptr);

// Puts an authored top-down camera on a rig: where it stands is the view at the far scroll limit
// (`cameraMaxZ`), and scrolling brings in what lies nearer, down to the lower limit. Returns the scroller.
GridEditorController* AttachCameraScroller(engine::Camera& camera, float cameraMaxZ = 12.08f);
