/*
 * Shows the level's upgrades that are still for sale as a stacked list, with the outsource offer
 * beside it. ShowPopup fills the list before opening the panel, and each purchase calls
 * PopulateItems again from the row. Filling starts with ClearItems, which silences the current
 * rows and moves them to _spareRows; TakeRow then draws on these before building new ones. A
 * derived popup can replace the filling and, through ReleaseRow, decide whether its rows are kept.
 */
#include "game/ui/upgrades/upgrade_popup.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/boosters/shop_upgrade.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/hud/hud_tutorial.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/upgrades/outsource_upgrade_item.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/widgets/ui_find.h"
#include "game/ui/widgets/ui_layout.h"

namespace {
constexpr float kRowGap = 8.0f;
} // namespace

void UpgradePopup::Bind() {
    openSound = HudSounds::MenuOpen;
    engine::GameObject* root = gameObject();
    insideRect = ui_find::Get<engine::RectTransform>(root, "Inside");
    if (auto* content = ui_find::Get<engine::RectTransform>(root, "Inside/List/Content"))
        contentTransform = content->transform();
    allUpgradesPurchasedText = ui_find::Optional(root, "Inside/AllPurchased");
    if (auto* close = ui_find::Get<engine::Button>(root, "Inside/CloseButton"))
        close->onClick.Subscribe([this] { HidePopup(); });
    if (engine::GameObject* outsource = ui_find::Optional(root, "Inside/Outsource")) {
        outsourceUpgradeItem = outsource->AddComponent<OutsourceUpgradeItem>();
        outsourceUpgradeItem->Bind();
    }
}

void UpgradePopup::ShowPopup() {
    HudTutorial::MarkOnce("global_upgrade_indicator_clicked");
    if (outsourceUpgradeItem) {
        // Level 0 has no outsource offer. The object is switched off explicitly here, and Show
        // switches it on again on later levels.
        if (HudGame::LevelNo() == 0) {
            outsourceUpgradeItem->gameObject()->SetActive(false);
        } else {
            outsourceUpgradeItem->Init();
            outsourceUpgradeItem->Show();
        }
    }
    PopulateItems();
    OpenPanel();
}

void UpgradePopup::HidePopup() {
    // A second close while the hide animation runs would clear the list and start closing again.
    if (_hideRoutine.running() || !gameObject()->activeInHierarchy()) return;
    if (HudGame::LevelNo() >= 1 && outsourceUpgradeItem) outsourceUpgradeItem->Hide();
    // Retires the rows at once, before the animation ends, so a rewarded purchase still waiting
    // for its advertisement is dropped.
    ClearItems();
    ClosePanel();
}

void UpgradePopup::OnClosed() {}

std::string UpgradePopup::GetIconForItem(const ShopUpgrade& item) const {
    return "UpgradeIcons/" + item.IconName();
}

engine::GameObject* UpgradePopup::MakeRowObject() {
    return UiLayout::Instantiate(upgradeItem, contentTransform ? contentTransform : transform());
}

// Expects a non-null row and config. The row's position comes from the number of rows already
// listed, so push_back has to stay last: with rows 100 high, the third sits at -2 * (100 + 8) =
// -216.
void UpgradePopup::AppendRow(UpgradeItem* row, const std::shared_ptr<ShopUpgrade>& config) {
    // Rows stack down the list in order.
    if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>())
        rect->anchoredPosition.y = -static_cast<float>(upgradeItems.size()) * (rect->sizeDelta.y + kRowGap);
    // Reused rows keep their widgets and click handlers and just need Init.
    if (!row->IsBound()) row->Bind();
    row->Init(config, GetIconForItem(*config), this);
    upgradeItems.push_back(row);
}

UpgradeItem* UpgradePopup::TakeRow() {
    while (!_spareRows.empty()) {
        // The front row is taken first, so a refill reuses the rows in the order they were made.
        // The references are weak, and one whose row was destroyed reads as null.
        UpgradeItem* row = _spareRows.front().get();
        _spareRows.erase(_spareRows.begin());
        if (!row) continue; // destroyed with the list while it waited
        row->gameObject()->SetActive(true);
        return row;
    }
    engine::GameObject* go = MakeRowObject();
    return go ? go->AddComponent<UpgradeItem>() : nullptr;
}

// Hiding is enough here because ClearItems has already unsubscribed and retired the row; TakeRow
// activates it again.
bool UpgradePopup::ReleaseRow(UpgradeItem& row) {
    row.gameObject()->SetActive(false);
    return true;
}

void UpgradePopup::PopulateItems() {
    ClearItems();
    PackagingLevelData* level = HudGame::Level();
    if (!level) return;
    engine::Engine::Current().log().Info("[DEBUG] Populating {0} upgrades", level->availableUpdgrades.size());
    // Compares counts only, so the text shows when as many upgrades are purchased as the level
    // offers; a level with no upgrades shows it too.
    if (allUpgradesPurchasedText)
        allUpgradesPurchasedText->SetActive(level->availableUpdgrades.size() ==
                                            level->purchasedUpgrades.size());
    const auto& bought = level->purchasedUpgrades;
    for (const auto& upgrade : level->availableUpdgrades) {
        // Skips empty entries and bought upgrades. Skipped ones leave no gap, as positions count
        // listed rows, not upgrades.
        if (!upgrade || std::find(bought.begin(), bought.end(), upgrade->Id()) != bought.end()) continue;
        if (UpgradeItem* row = TakeRow()) AppendRow(row, upgrade);
    }
}

void UpgradePopup::ClearItems() {
    std::vector<engine::Ref<UpgradeItem>> kept;
    // Every row is unsubscribed and retired before release, since ReleaseRow may destroy it.
    for (auto it = upgradeItems.rbegin(); it != upgradeItems.rend(); ++it) {
        (*it)->Unsubscribe();
        (*it)->Retire();
        if (ReleaseRow(**it)) kept.emplace_back(*it);
    }
    // The rows just shown go before the ones still waiting: together they keep the order they were made in.
    std::reverse(kept.begin(), kept.end());
    // With rows A, B, C shown and D waiting, the loop collects C, B, A, the reversal gives A, B,
    // C, and D goes last. The next filling takes A first again, so the order under the list still
    // matches the order on screen.
    kept.insert(kept.end(), _spareRows.begin(), _spareRows.end());
    _spareRows = std::move(kept);
    upgradeItems.clear();
}
