#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "game/economy/milestones/milestone_entry.h"
#include "game/level/input/dock_popup.h"
#include "game/ui/widgets/scale_popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class GridObjectTruckSupply;
class ItemFloater;

// The small panel over a tapped dock: the purchase of a locked dock ("Unlock"), or the dock's level, its
// packing price and time, its progress to the next dock milestone with a star per milestone, and the
// price of the next level, which its button buys.
class ItemLevelPopup : public ScalePopup, public IDockPopup {
public:
    static constexpr const char* StarLayout = "DockStar";

    float minAnchoredX = -120.0f;
    float maxAnchoredX = 120.0f;
    float panelArrowOffY = -194.0f;
    float panelArrowOnY = -334.0f;
    float unlockedHeight = 622.0f;
    float lockedHeight = 350.0f;
    engine::RectTransform* rect = nullptr;
    engine::RectTransform* panelArrowTransform = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* productionTimeText = nullptr;
    engine::Text* upgradePriceText = nullptr;
    engine::Text* productNameText = nullptr;
    engine::Image* levelFill = nullptr;
    engine::GameObject* coinIcon = nullptr;
    engine::Text* itemPriceText = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Transform* starParent = nullptr;
    engine::GameObject* unlockedGroup = nullptr;
    std::vector<ItemFloater*> floaters; // 0: the profit bonus, 1: the capacity bonus
    std::vector<engine::GameObject*> starImages;
    bool isLeft = true;
    const ProductDefinitionQZ* currentDefinition = nullptr;

    ItemLevelPopup() {
        appearTime = 0.15f;
        showFromScale = 0.0f;
    }

    // Finds its parts in its layout; called by the template right after the component is added.
    void Bind();
    void ShowPopup(const ProductDefinitionQZ* definition, GridObjectTruckSupply* gridObject,
                   bool isLeft) override;
    void HidePopup();
    void RefreshUI();
    void RefreshBuyButtonInteractibility();
    void UpgradeButtonClicked();
    void MilestoneReached(const Kiln::Idle::Milestones::MilestoneEntry& entry);
    void InitializeStars();
    GridObjectTruckSupply* shownDock() const { return _gridObject.get(); }

    void OnDestroy() override;

private:
    void Unsubscribe();
    void PlaceOverDock();
    // Places the panel again when its face changed height while it shows.
    void KeepPlaced();
    engine::Ref<GridObjectTruckSupply> _gridObject;
    float _placedHeight = -1.0f;
    std::uint64_t _moneyToken = 0;
    std::uint64_t _milestoneToken = 0;
};
