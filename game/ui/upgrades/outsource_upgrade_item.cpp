/*
 * Sells a fixed batch of deliveries at a price that climbs with each purchase. Init takes the base
 * price and the delivery limit from the level, and Show then subscribes to money changes so that
 * Refresh keeps the price text and button current. A click goes through Buyable and HudGame::Pay
 * before the deliveries are added. Init leaves the multiplier alone, so reopening the popup
 * doesn't bring the price back down.
 */
#include "game/ui/upgrades/outsource_upgrade_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/boosters/shop_upgrade.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/level_shop/level_shop.h"
#include "game/ui/text/money_text.h"
#include "game/ui/widgets/ui_find.h"

void OutsourceUpgradeItem::Bind() {
    buyButton = ui_find::Get<engine::Button>(gameObject(), "BuyButton");
    priceText = ui_find::Get<engine::Text>(gameObject(), "BuyButton/Price");
    if (buyButton) buyButton->onClick.Subscribe([this] { OnClicked(); });
}

void OutsourceUpgradeItem::OnDestroy() {
    Hide();
}

void OutsourceUpgradeItem::Init() {
    PackagingLevelData* level = HudGame::Level();
    initialPrice = 0.0;
    _lastMilestoneLevel = 0;
    if (level) {
        // The base price is that of the last upgrade in the level's list, bought or not; with no
        // upgrades it stays 0.
        if (!level->availableUpdgrades.empty() && level->availableUpdgrades.back())
            initialPrice = level->availableUpdgrades.back()->Price();
        const auto& milestones = level->MilestoneContainer().Milestones();
        if (!milestones.empty()) _lastMilestoneLevel = milestones.back().Level();
    }
    Refresh();
}

void OutsourceUpgradeItem::Show() {
    gameObject()->SetActive(true);
    // Drops an earlier subscription first, so that showing twice can't leave a second handler
    // whose token is lost.
    Hide();
    _moneyToken = CurrentGame::CurrencyChanged.Subscribe([this](double, double) { Refresh(); });
}

void OutsourceUpgradeItem::Hide() {
    if (_moneyToken) CurrentGame::CurrencyChanged.Unsubscribe(_moneyToken);
    _moneyToken = 0;
}

bool OutsourceUpgradeItem::Buyable() const {
    PackagingLevelData* level = HudGame::Level();
    // With the last milestone at 100, a count of 99 still allows a purchase and 100 ends the
    // offer.
    return level && CurrentGame::money() >= Price() && level->totalDeliveries < _lastMilestoneLevel;
}

void OutsourceUpgradeItem::Refresh() {
    if (priceText) priceText->text = MoneyText::Short(Price());
    if (buyButton) buyButton->interactable = Buyable();
}

void OutsourceUpgradeItem::OnClicked() {
    if (!Buyable()) return; // money short or deliveries complete: nothing is bought
    const double price = Price();
    const float multiplier = priceMultiplier;
    // The step is added, not compounded: a base price of 1000 gives 1000, 1100, then 1200.
    priceMultiplier += 0.1f; // raised first: the money change refreshes the item with the new price
    if (!HudGame::Pay(price)) {
        priceMultiplier = multiplier;
        return;
    }
    LevelShop::Get().IncrementDeliveryCount(DeliveriesPerPurchase);
    Refresh();
}
