/*
 * Keeps the installed popup as a plain pointer it does not own and falls back to a do-nothing
 * object while that is null, so Get() can return a reference that callers use without a check.
 */
#include "engine/core/static_resets.h"
#include "game/level/input/dock_popup.h"

namespace {

// Until the HUD lands there is no popup to open.
class NoDockPopup final : public IDockPopup {
public:
    void ShowPopup(const ProductDefinitionQZ*, GridObjectTruckSupply*, bool) override {}
};

NoDockPopup standInDockPopup;
IDockPopup* installedDockPopup = nullptr;
// The comma expression runs the registration during static initialisation and leaves true as the
// value.
const bool dockPopupResetRegistered =
    (engine::RegisterStaticReset([] { installedDockPopup = nullptr; }), true);

} // namespace

void DockPopup::Install(IDockPopup* popup) {
    installedDockPopup = popup;
}

IDockPopup& DockPopup::Get() {
    return installedDockPopup ? *installedDockPopup : standInDockPopup;
}
