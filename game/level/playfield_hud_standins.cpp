#include "game/level/playfield_hud.h"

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

NoPlayfieldHud standInHud;
IPlayfieldHud* installedHud = nullptr;
// A fresh engine starts with the stand-in; the HUD installs itself again.
const bool playfieldHudResetRegistered = (engine::RegisterStaticReset([] { installedHud = nullptr; }), true);

} // namespace

void PlayfieldHud::Install(IPlayfieldHud* hud) {
    installedHud = hud;
}
IPlayfieldHud& PlayfieldHud::Get() {
    return installedHud ? *installedHud : standInHud;
}
