/*
 * Shows a panel over one supply dock, with its level, price and milestones, and sells the next
 * level. Bind() looks up the parts once; ShowPopup() ties the panel to a dock, fills it, places it
 * and opens it. From then on money changes refresh the buy button, and the dock's milestone event
 * redraws the panel and shows the bonus floaters. RefreshUI() can change the panel's height, and
 * KeepPlaced() then places it again. Both subscriptions capture this and end on hiding, on
 * destruction or when another dock is shown.
 */
#include "game/ui/docks/item_level_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/rect_transform_utility.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/invariant_text.h"
#include "engine/presentation/haptics.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/items/item_floater.h"
#include "game/state/current_game.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/ads/hud_ads.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/hud/hud_tutorial.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/widgets/modal_popup.h"
#include "game/ui/widgets/price_tag.h"
#include "game/ui/widgets/safe_area.h"
#include "game/ui/widgets/ui_find.h"
#include "game/ui/widgets/ui_layout.h"
#include "services/core/kiln_core.h"

namespace {
constexpr float kStarSpacing = 44.0f;
constexpr float kFloaterSlide = 150.0f; // how far a bonus floater slides out beside the panel
constexpr float kDockClearance = 16.0f; // between the arrow's tip and the dock's middle
} // namespace

void ItemLevelPopup::Bind() {
    openSound = HudSounds::MenuOpen;
    engine::GameObject* root = gameObject();
    rect = root->GetComponent<engine::RectTransform>();
    // The panel that is laid out and scaled is the root object itself, so both names point to one
    // rect.
    insideRect = rect;
    panelArrowTransform = ui_find::Get<engine::RectTransform>(root, "Arrow");
    levelText = ui_find::Get<engine::Text>(root, "Level");
    productNameText = ui_find::Get<engine::Text>(root, "Name");
    unlockedGroup = ui_find::Object(root, "Unlocked");
    productionTimeText = ui_find::Get<engine::Text>(root, "Unlocked/ProductionTime");
    itemPriceText = ui_find::Get<engine::Text>(root, "Unlocked/ItemPrice");
    levelFill = ui_find::Get<engine::Image>(root, "Unlocked/LevelFill");
    if (auto* stars = ui_find::Get<engine::RectTransform>(root, "Unlocked/Stars"))
        starParent = stars->transform();
    buyButton = ui_find::Get<engine::Button>(root, "BuyButton");
    upgradePriceText = ui_find::Get<engine::Text>(root, "BuyButton/Price");
    coinIcon = ui_find::Object(root, "BuyButton/Coin");
    if (buyButton) buyButton->onClick.Subscribe([this] { UpgradeButtonClicked(); });
    if (auto* close = ui_find::Get<engine::Button>(root, "CloseButton"))
        close->onClick.Subscribe([this] { HidePopup(); });
    // The order matters: MilestoneReached() picks floaters by index, 0 for profit and 1 for
    // capacity.
    for (const char* path : {"Floaters/Profit", "Floaters/Capacity"})
        if (engine::GameObject* go = ui_find::Object(root, path)) {
            auto* floater = go->AddComponent<ItemFloater>();
            floater->bonusText = ui_find::Get<engine::Text>(go, "Text");
            floater->rect = go->GetComponent<engine::RectTransform>();
            floater->openAnchoredX = -kFloaterSlide;
            floaters.push_back(floater);
        }
}

void ItemLevelPopup::OnDestroy() {
    Unsubscribe();
}

// May be called repeatedly: a zero token means not subscribed. If the dock has been destroyed, its
// Ref is null and there is no event left to leave.
void ItemLevelPopup::Unsubscribe() {
    if (_moneyToken) CurrentGame::CurrencyChanged.Unsubscribe(_moneyToken);
    _moneyToken = 0;
    if (_milestoneToken && _gridObject) _gridObject->milestoneReached.Unsubscribe(_milestoneToken);
    _milestoneToken = 0;
}

void ItemLevelPopup::ShowPopup(const ProductDefinitionQZ* definition, GridObjectTruckSupply* gridObject,
                               bool left) {
    // A null dock, or one without data, leaves a panel already on show untouched.
    if (!gridObject || !gridObject->TSData()) return;
    // Must come before _gridObject is replaced, because the milestone token belongs to the old
    // dock's event.
    Unsubscribe(); // the dock shown before, if any
    _gridObject = gridObject;
    isLeft = left;
    _milestoneToken = gridObject->milestoneReached.Subscribe(
        [this](const Kiln::Idle::Milestones::MilestoneEntry& entry) { MilestoneReached(entry); });
    for (ItemFloater* floater : floaters)
        floater->Reset();
    // Stars come first because RefreshUI() lights the ones it finds in starImages; RefreshUI() in
    // turn sets the height that PlaceOverDock() measures.
    InitializeStars();
    RefreshUI();
    currentDefinition = definition;
    // Set before the button refresh, which returns early while the panel isn't showing.
    _isShowing = true;
    RefreshBuyButtonInteractibility();
    PlaceOverDock();
    OpenPanel();
    // Must follow PlaceOverDock(), which works out panelArrowOnY for this dock and ends any
    // earlier slide.
    if (panelArrowTransform) // the arrow slides out under the panel once it has grown
        engine::DOAnchorPosY(panelArrowTransform, panelArrowOnY, appearTime / 2.0f).SetDelay(appearTime);
    _moneyToken =
        CurrentGame::CurrencyChanged.Subscribe([this](double, double) { RefreshBuyButtonInteractibility(); });
}

void ItemLevelPopup::PlaceOverDock() {
    engine::RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!parent || !_gridObject) return;
    // The dock itself: seen from straight above, its interface anchors sit off its middle.
    engine::Camera* camera = Lazy::mainCamera.As<engine::Camera>();
    const glm::vec2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(camera, _gridObject->transform()->position());
    const float arrowHeight = panelArrowTransform ? panelArrowTransform->rect().height() : 0.0f;

    // Above the dock, its arrow pointing down at it; then moved (and, on a small screen, shrunk) as little
    // as it takes to lie wholly inside the safe area, even when that covers the dock.
    const glm::vec2 dock = parent->ScreenToLocal(screen);
    const glm::vec2 size = rect->rect().size;
    const engine::Rect safe = safe_area::InSpaceOf(*parent);
    shownScale = safe_area::FitScale(size, safe, ModalPopup::kSafeMargin);
    const glm::vec2 shown = size * shownScale;
    // The gap shrinks with the panel: an arrow 40 high plus the clearance of 16 gives 56 at full
    // scale and 28 at scale 0.5.
    glm::vec2 pivot = dock + glm::vec2(0.0f, (arrowHeight + kDockClearance) * shownScale);
    pivot.x = std::clamp(pivot.x, minAnchoredX, maxAnchoredX);
    // The pivot is a fraction of the size, so this gives the lower left corner of the scaled panel
    // around its pivot point.
    const engine::Rect wanted{pivot - rect->pivot * shown, shown};
    const engine::Rect placed = safe_area::MoveInside(wanted, safe, ModalPopup::kSafeMargin);
    // The pivot moves by as much as the rectangle did: if its left edge went from -20 to 16, the
    // panel shifts 36 to the right.
    const glm::vec2 at = pivot + (placed.min - wanted.min);
    rect->SetLocalPosition(at);
    // While the show routine runs the scale is left to it; otherwise the new scale is applied at
    // once.
    if (_isShowing && !_showRoutine.running()) rect->transform()->localScale = glm::vec3(shownScale);
    // The unscaled height, as KeepPlaced() compares it with the rect's own height.
    _placedHeight = size.y;

    if (panelArrowTransform) {
        engine::Tweens::Kill(panelArrowTransform); // a slide left from the last opening
        // Hung under the panel's bottom edge, it slides out from behind it; where the panel had to cover
        // the dock there is nothing below to point at.
        panelArrowOnY = -size.y - 0.5f * arrowHeight;
        panelArrowOffY = panelArrowOnY + arrowHeight;
        panelArrowTransform->anchoredPosition.y = panelArrowOffY;
        // The arrow is positioned in the panel's unscaled space, so the distance is divided by the
        // scale: a dock 60 to the right of a panel at scale 0.5 puts the arrow at 120.
        const float arrowX = (dock.x - at.x) / shownScale;
        panelArrowTransform->anchoredPosition.x = arrowX;
        // The whole arrow must fit under the panel: with a width of 400 and an arrow 40 wide, it
        // may sit up to 180 either side of the middle.
        const bool under = std::abs(arrowX) <= 0.5f * (size.x - panelArrowTransform->rect().width());
        panelArrowTransform->gameObject()->SetActive(under &&
                                                     dock.y < placed.min.y - arrowHeight * shownScale);
    }
}

void ItemLevelPopup::HidePopup() {
    // Unsubscribing first means that no money change or milestone reaches a panel that is closing.
    Unsubscribe();
    ClosePanel();
}

// Rebuilt for each dock shown, since the number of milestones can differ. If a star can't be
// created the list stays short, and RefreshUI() lights only those that exist.
void ItemLevelPopup::InitializeStars() {
    for (engine::GameObject* star : starImages)
        engine::Engine::Current().Destroy(star);
    starImages.clear();
    GODataTruckSupply* data = _gridObject ? _gridObject->TSData() : nullptr;
    if (!data || !starParent) return;
    const auto& milestones = data->milestones.Milestones();
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        engine::GameObject* star = UiLayout::Instantiate(StarLayout, starParent);
        if (!star) break;
        star->transform()->localScale = glm::vec3(1.0f);
        // Centers the row: three stars land at -44, 0 and 44, and a single one at 0. The
        // subtraction from the unsigned size can't wrap, because this loop only runs with at least
        // one milestone.
        if (auto* starRect = star->GetComponent<engine::RectTransform>())
            starRect->anchoredPosition.x =
                (static_cast<float>(i) - 0.5f * static_cast<float>(milestones.size() - 1)) * kStarSpacing;
        starImages.push_back(star);
    }
}

// Draws either the locked or the unlocked face from the dock's data. Each branch must also undo
// what the other one hides, because the panel is reused for other docks and a purchase switches
// faces while it is open.
void ItemLevelPopup::RefreshUI() {
    GODataTruckSupply* data = _gridObject ? _gridObject->TSData() : nullptr;
    if (!data) return;
    // A negative stored level counts as locked, like 0.
    const int level = std::max(0, data->Level());
    PriceTag::Show(upgradePriceText, data->upgradeCost.Value());
    if (level == 0) {
        if (rect) rect->sizeDelta.y = lockedHeight;
        if (levelText) levelText->text = "Unlock";
        if (productNameText) productNameText->text = "New Supply Zone";
        if (unlockedGroup) unlockedGroup->SetActive(false);
        for (ItemFloater* floater : floaters)
            floater->gameObject()->SetActive(false);
        if (coinIcon) coinIcon->SetActive(true);
        KeepPlaced();
        return;
    }
    for (ItemFloater* floater : floaters)
        floater->gameObject()->SetActive(true);
    if (unlockedGroup) unlockedGroup->SetActive(true);
    if (rect) rect->sizeDelta.y = unlockedHeight;
    if (levelText) levelText->text = "Level " + std::to_string(level);
    if (itemPriceText)
        itemPriceText->text = '$' + MainHud::ShortMoney(data->packagingRewardMultiplier.Value());
    if (productionTimeText)
        productionTimeText->text =
            engine::FormatInvariant(static_cast<float>(data->cratePackingDuration.Value())) + "s";
    if (productNameText) productNameText->text = "Supply Zone";

    const auto& milestones = data->milestones.Milestones();
    for (std::size_t i = 0; i < starImages.size(); ++i) {
        engine::GameObject* fill = ui_find::Object(starImages[i], "Fill");
        if (fill) fill->SetActive(i < milestones.size() && level >= milestones[i].Level());
    }
    // No further milestone is treated as the top level: the price written above is cleared and
    // replaced.
    const auto* next = data->NextMilestone(level);
    if (!next) {
        PriceTag::Clear(upgradePriceText);
        if (upgradePriceText) upgradePriceText->text = "MAX";
        if (coinIcon) coinIcon->SetActive(false);
    } else if (coinIcon) {
        coinIcon->SetActive(true);
    }
    // The bar measures progress between two milestones, not from level 0: at level 16 between
    // milestones 10 and 25 it shows 6 / 15 = 0.4. Before the first milestone the lower end is 0.
    const auto* previous = data->PreviousMilestone(level);
    const int p = previous ? previous->Level() : 0;
    const int n = next ? next->Level() : level;
    // At the last milestone there is nothing left to fill towards: the bar shows full.
    if (levelFill)
        levelFill->fillAmount = n > p ? static_cast<float>(level - p) / static_cast<float>(n - p) : 1.0f;
    KeepPlaced();
}

void ItemLevelPopup::KeepPlaced() {
    // Only a changed height calls for a new place, so an ordinary level gain doesn't move the
    // panel.
    if (!_isShowing || !rect || rect->rect().height() == _placedHeight) return;
    PlaceOverDock(); // a bought dock's taller face must fit too
    // PlaceOverDock() tucks the arrow in and ends its slide; with no new opening to slide it out,
    // it is put straight at its final position.
    if (panelArrowTransform) panelArrowTransform->anchoredPosition.y = panelArrowOnY;
}

void ItemLevelPopup::RefreshBuyButtonInteractibility() {
    if (!_isShowing || !buyButton) return;
    // A destroyed dock gives a null Ref and turns the button off.
    buyButton->interactable = _gridObject && _gridObject->CanBuyNextLevel();
}

void ItemLevelPopup::UpgradeButtonClicked() {
    GridObjectTruckSupply* dock = _gridObject.get();
    GODataTruckSupply* data = dock ? dock->TSData() : nullptr;
    // The price is checked again here, before the interstitial is asked for.
    if (!data || dock->NextLevelPrice() > CurrentGame::money()) return;
    HudAds::Get().ShowInterstitial(true, false, "int_milestone_upgrade");
    HudTutorial::MarkOnce("milestone_button_clicked");
    HudSounds::Play(HudSounds::Click);
    engine::GetHaptics().LightImpact();
    // Read before the purchase, which changes the same data object; the test for a first purchase
    // below needs the earlier value.
    const int old = data->Level();
    if (!dock->BuyNextLevel()) return; // maxed or hidden: nothing bought
    const int bought = data->Level();  // a purchase lands on level 1 whatever the stored level was
    RefreshUI();
    RefreshBuyButtonInteractibility();

    const std::string levelNo = std::to_string(HudGame::LevelNo());
    const std::string zone = std::to_string(dock->index);
    auto& analytics = Kiln::Core::KilnCore::AnalyticsManager();
    analytics.LogEvent(Kiln::Analytics::KilnAnalyticsEvent(
        "ZoneUpgrade", 0.0f,
        {{"playerLevel", levelNo}, {"zoneLevel", std::to_string(bought)}, {"zoneIndex", zone}}));
    // A dock's first purchase sends this in addition to ZoneUpgrade. On level 3 with dock index 1
    // the name is "ZonePurchased_3_1".
    if (old <= 0)
        analytics.LogEvent(Kiln::Analytics::KilnAnalyticsEvent("ZonePurchased_" + levelNo + "_" + zone));
}

void ItemLevelPopup::MilestoneReached(const Kiln::Idle::Milestones::MilestoneEntry& entry) {
    // The milestone comes during the purchase, before the panel shows the new level: a dock just bought
    // still shows its locked face, whose floaters are hidden.
    RefreshUI();
    // Skips a floater that wasn't found in the layout or is hidden.
    const auto show = [this](std::size_t i, const char* text, float delay) {
        if (i < floaters.size() && floaters[i]->gameObject()->activeInHierarchy())
            floaters[i]->ShowBonusFloater(text, delay, isLeft);
    };
    show(0, "Profit x2", 0.0f);
    // Only the first effect is looked at, and an entry with no effects stops at the profit
    // floater.
    if (entry.Effects().empty() || !entry.Effects().front()) return;
    // The capacity floater starts 0.2 after the profit one, so the two don't slide out together.
    for (const auto& modifier : entry.Effects().front()->modifiers)
        if (modifier.statId == "packaging_capacity") show(1, "Capacity + 4", 0.2f);
}
