#pragma once

// What the player input and the level load ask of the camera controller: scrolling held while a path is
// drawn (each locker releases its own hold), the lower scroll limit and how far down it reaches.
class ICameraScrollControl {
public:
    virtual ~ICameraScrollControl() = default;
    virtual void LockScroll(const void* locker) = 0;
    virtual void UnlockScroll(const void* locker) = 0;
    virtual void SetMinZ(float minZ) = 0;
    // The lower limit brings the ground at depth `nearestZ` into view, `clearance` (a fraction of the
    // view's height) above its bottom edge.
    virtual void ReachDownTo(float nearestZ, float clearance) = 0;
};

struct CameraScrollControl {
    // Null restores the stand-in, which has no camera to hold.
    static void Install(ICameraScrollControl* control);
    static ICameraScrollControl& Get();
};
