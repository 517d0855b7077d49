/*
 * Fills the popup with one newly built row per booster of the level. ReleaseRow destroys a row and
 * answers false, so ClearItems never puts a destroyed row among the spares to be reused.
 */
#include "game/ui/upgrades/booster_popup.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/upgrades/booster_item.h"

void BoosterPopup::PopulateItems() {
    ClearItems();
    PackagingLevelData* level = HudGame::Level();
    if (!level) return;
    for (const auto& booster : level->availableBoosters)
        if (booster)
            if (engine::GameObject* go = MakeRowObject()) AppendRow(go->AddComponent<BoosterItem>(), booster);
}

bool BoosterPopup::ReleaseRow(UpgradeItem& row) {
    engine::Engine::Current().Destroy(row.gameObject());
    return false;
}
