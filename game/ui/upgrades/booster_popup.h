#pragma once
#include "game/ui/upgrades/upgrade_popup.h"

// Every booster of the level, running or not, each with its price or "FREE" (rewarded) and, while it
// runs, its remaining time.
class BoosterPopup : public UpgradePopup {
public:
    BoosterPopup() { upgradeItem = "BoosterItem"; }
    void PopulateItems() override;

protected:
    // A booster row runs its own countdown; it is built for each filling rather than kept.
    bool ReleaseRow(UpgradeItem& row) override;
};
