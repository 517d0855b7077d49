#include "game/playfield/camera_control/camera_scroll_control.h"

#include "engine/core/static_resets.h"

namespace {

// Until the camera controller lands the camera does not scroll, so there is nothing to hold.
class NoCameraScrollControl final : public ICameraScrollControl {
public:
    void LockScroll(const void*) override {}
    void UnlockScroll(const void*) override {}
    void SetMinZ(float) override {}
    void ReachDownTo(float, float) override {}
};

NoCameraScrollControl standInScroll;
ICameraScrollControl* installedScroll = nullptr;
// A fresh engine starts with the stand-in; the camera controller installs itself again.
const bool scrollResetRegistered = (engine::RegisterStaticReset([] { installedScroll = nullptr; }), true);

} // namespace

void CameraScrollControl::Install(ICameraScrollControl* control) {
    installedScroll = control;
}
ICameraScrollControl& CameraScrollControl::Get() {
    return installedScroll ? *installedScroll : standInScroll;
}
