#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/ui/widgets/scale_popup.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class OutsourceUpgradeItem;
class ShopUpgrade;
class UpgradeItem;

// The list of the level's global upgrades not bought yet, each with a money price and (from the second
// level on) a cheaper rewarded price; below it the outsource offer. Rows show only while it shows and are
// filled again after every purchase; a row hidden with the popup waits for the next opening, as building
// one from its layout costs far more than filling it.
class UpgradePopup : public ScalePopup {
public:
    std::string upgradeItem = "UpgradeItem"; // the row layout under UI/
    engine::Transform* contentTransform = nullptr;
    engine::GameObject* allUpgradesPurchasedText = nullptr;
    std::vector<UpgradeItem*> upgradeItems;
    OutsourceUpgradeItem* outsourceUpgradeItem = nullptr;

    // Finds its parts in its layout; called by the template right after the component is added.
    void Bind();
    void ShowPopup();
    void HidePopup();
    // The sprite of an item's icon: "UpgradeIcons/" + its icon name.
    virtual std::string GetIconForItem(const ShopUpgrade& item) const;
    virtual void PopulateItems();
    void ClearItems();

protected:
    // A new row object under the list (null when its layout is missing), then its initialization.
    engine::GameObject* MakeRowObject();
    void AppendRow(UpgradeItem* row, const std::shared_ptr<ShopUpgrade>& config);
    // What becomes of a row taken off the list: kept hidden for the next filling (true), or, by a popup
    // whose rows are not reused, destroyed.
    virtual bool ReleaseRow(UpgradeItem& row);
    void OnClosed() override;

private:
    // A hidden row kept from an earlier filling, else a new one (null when its layout is missing). Rows
    // are taken in the order they were made, which is their order under the list.
    UpgradeItem* TakeRow();
    std::vector<engine::Ref<UpgradeItem>> _spareRows;
};
