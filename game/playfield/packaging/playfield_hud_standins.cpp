#include "game/playfield/packaging/playfield_hud.h"

#include "engine/core/static_resets.h"

namespace {

// Until the HUD lands there is no map button, boosters button or milestone bar to show.
class NoPlayfieldHud final : public IPlayfieldHud {
public:
    void ShowMapButton(bool) override {}
    void ShowBoostersButton(bool) override {}
    void InitMilestoneBar(const std::string&, const std::string&) override {}
    void RefreshMilestoneBar() override {}
};

// Until the camera controller lands the camera does not scroll, so there is nothing to hold.
class NoCameraScrollControl final : public ICameraScrollControl {
public:
    void LockScroll(const void*) override {}
    void UnlockScroll(const void*) override {}
    void SetMinZ(float) override {}
};

NoPlayfieldHud standInHud;
NoCameraScrollControl standInScroll;
IPlayfieldHud* installedHud = nullptr;
ICameraScrollControl* installedScroll = nullptr;
// A fresh engine starts with the stand-ins; the HUD and the camera controller install themselves again.
const bool playfieldHudResetRegistered = (engine::RegisterStaticReset([] {
                                              installedHud = nullptr;
                                              installedScroll = nullptr;
                                          }),
                                          true);

} // namespace

void PlayfieldHud::Install(IPlayfieldHud* hud) {
    installedHud = hud;
}
IPlayfieldHud& PlayfieldHud::Get() {
    return installedHud ? *installedHud : standInHud;
}
void CameraScrollControl::Install(ICameraScrollControl* control) {
    installedScroll = control;
}
ICameraScrollControl& CameraScrollControl::Get() {
    return installedScroll ? *installedScroll : standInScroll;
}
