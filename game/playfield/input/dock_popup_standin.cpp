#include "engine/core/static_resets.h"
#include "game/playfield/input/dock_popup.h"

namespace {

// Until the HUD lands there is no popup to open.
class NoDockPopup final : public IDockPopup {
public:
    void ShowPopup(const ProductDefinitionQZ*, GridObjectTruckSupply*, bool) override {}
};

NoDockPopup standIn;
IDockPopup* installed = nullptr;
const bool resetRegistered = (engine::RegisterStaticReset([] { installed = nullptr; }), true);

} // namespace

void DockPopup::Install(IDockPopup* popup) {
    installed = popup;
}

IDockPopup& DockPopup::Get() {
    return installed ? *installed : standIn;
}
