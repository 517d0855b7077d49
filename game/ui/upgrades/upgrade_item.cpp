/*
 * Runs one row of the upgrades list, from showing an upgrade to buying it. Bind finds the widgets
 * and hooks up the clicks once, while Init can run many times, as a row is reused for different
 * upgrades. Both buttons end in Claim, which takes the money, applies the upgrade, has the popup
 * fill its list again and logs the purchase. The rewarded path waits for an advertisement in
 * between, so it compares _shownTimes to learn whether the row still stands for the same offer.
 */
#include "game/ui/upgrades/upgrade_item.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/presentation/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/boosters/shop_upgrade.h"
#include "game/state/current_game.h"
#include "game/state/game_manager_hooks.h"
#include "game/ui/ads/hud_ads.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/hud/hud_tutorial.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/level_shop/level_shop.h"
#include "game/ui/upgrades/upgrade_analytics.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/ui/widgets/ui_find.h"
#include "services/core/kiln_core.h"
#include "services/core/remote_config_manager.h"

namespace {
// The tutorial's first purchase of a row: its highlight and cover go, and the flag records it.
void FirstClickOf(const std::string& flag) {
    // Once the flag is set, later clicks leave the highlights alone, including those put up by
    // another tutorial step.
    if (HudTutorial::Evaluate(flag)) return;
    if (auto* highlights = GameManagerHooks::focusHighlights) highlights->DropAllHighlights(true);
    HudTutorial::SetData(flag, true);
}

constexpr float DefaultRewardedPriceDivider = 4.0f;

float RemoteRewardedPriceDivider() {
    const float divider = Kiln::Core::KilnCore::RemoteConfigManager().GetFloat("RewardedPriceDivider",
                                                                               DefaultRewardedPriceDivider);
    // A divider of zero or below would make the price endless or negative (a purchase that pays).
    return divider > 0.0f ? divider : DefaultRewardedPriceDivider;
}
} // namespace

void UpgradeItem::Bind() {
    // AppendRow checks this flag and binds a row once; a second Bind would add a second click
    // handler, and one tap would then run the purchase twice.
    _bound = true;
    engine::GameObject* row = gameObject();
    descriptionText = ui_find::Get<engine::Text>(row, "Description");
    iconImage = ui_find::Get<engine::Image>(row, "Icon");
    upgradeText = ui_find::Get<engine::Text>(row, "Title");
    upgradeButton = ui_find::Get<engine::Button>(row, "BuyButton");
    upgradePrice = ui_find::Get<engine::Text>(row, "BuyButton/Price");
    if (upgradeButton) upgradeButton->onClick.Subscribe([this] { ButtonClicked(); });
    // The rewarded button may be absent from a layout, so its pointers can stay null and are
    // tested before use.
    if (engine::GameObject* rewarded = ui_find::Optional(row, "RewardedButton")) {
        rewardedUpgradeButton = rewarded->GetComponent<engine::Button>();
        rewardPrice = ui_find::Get<engine::Text>(rewarded, "Price");
        if (rewardedUpgradeButton)
            rewardedUpgradeButton->onClick.Subscribe([this] { RewardedButtonClicked(); });
    }
}

void UpgradeItem::OnDestroy() {
    Unsubscribe();
}

void UpgradeItem::Unsubscribe() {
    // Zero means not subscribed, so this can be called repeatedly: by ClearItems, by Init and
    // again on destruction. The handler captures this, so it must be gone before the row is.
    if (_moneyToken) CurrentGame::CurrencyChanged.Unsubscribe(_moneyToken);
    _moneyToken = 0;
}

void UpgradeItem::Init(const std::shared_ptr<ShopUpgrade>& config, const std::string& icon,
                       UpgradePopup* popup) {
    _config = config;
    _popup = popup;
    // Makes an advertisement started for the row's previous content out of date.
    ++_shownTimes;
    id = config->Id();
    if (descriptionText) descriptionText->text = config->Description();
    if (upgradeText) upgradeText->text = config->Title();
    if (upgradePrice) upgradePrice->text = MainHud::ShortMoney(config->Price());
    // The rewarded offer needs both the remote switch and a level number of at least 1; level 0
    // shows just the full price.
    const bool rewardedOffered =
        Kiln::Core::KilnCore::RemoteConfigManager().GetBool("IsRewardedUpgradesAvailable", true) &&
        HudGame::LevelNo() >= 1;
    if (rewardedUpgradeButton) rewardedUpgradeButton->gameObject()->SetActive(rewardedOffered);
    if (rewardPrice) rewardPrice->text = MainHud::ShortMoney(RewardedPrice());
    if (iconImage) iconImage->sprite = icon;
    CheckUpgradeButtonInteractibility();
    // A reused row may still hold a subscription, and overwriting its token would leave that
    // handler impossible to remove.
    Unsubscribe();
    _moneyToken = CurrentGame::CurrencyChanged.Subscribe(
        [this](double, double) { CheckUpgradeButtonInteractibility(); });
}

double UpgradeItem::RewardedPrice() const {
    // With the default divider of 4, an upgrade priced 1000 costs 250 after the advertisement.
    return _config ? static_cast<double>(static_cast<float>(_config->Price()) / RemoteRewardedPriceDivider())
                   : 0.0;
}

void UpgradeItem::CheckUpgradeButtonInteractibility() {
    if (!_config) return;
    const double money = CurrentGame::money();
    if (upgradeButton) upgradeButton->interactable = money >= _config->Price();
    // The rewarded purchase also costs money, so its button is tested against the reduced price:
    // with 300 in hand and a price of 1000, this one works while the full one is off.
    if (rewardedUpgradeButton) rewardedUpgradeButton->interactable = money >= RewardedPrice();
}

void UpgradeItem::ButtonClicked() {
    if (!_config) return;
    engine::GetHaptics().LightImpact();
    FirstClickOf("global_upgrade_button_clicked");
    HudSounds::Play(HudSounds::Click);
    Claim(_config->Price());
}

void UpgradeItem::RewardedButtonClicked() {
    if (!_config) return;
    engine::GetHaptics().LightImpact();
    HudSounds::Play(HudSounds::Click);
    engine::Ref<UpgradeItem> self(this);
    // Remembers which showing was clicked. Init and Retire both raise the counter, so refilling
    // the list or closing the popup cancels the pending purchase even though the row object lives
    // on.
    const std::uint64_t shown = _shownTimes;
    HudAds::Get().ShowRewarded("rewarded_global_upgrade", [self, shown](bool success) {
        // The row may be gone or show another upgrade when the advertisement reports back; a closed popup
        // buys nothing.
        if (!success || !self || self->_shownTimes != shown) return;
        FirstClickOf("global_upgrade_button_rewarded_clicked");
        // The price is worked out again here, and Claim still has to pay it, as the money may have
        // changed during the advertisement.
        self->Claim(self->RewardedPrice());
    });
}

void UpgradeItem::Claim(double price) {
    // The buttons only work while the money suffices; a purchase that would drop it below zero is refused.
    std::shared_ptr<ShopUpgrade> config = _config;
    // Config and popup are copied out of the row because PopulateItems may destroy it or hand it
    // another upgrade. After that call _config could name the next upgrade in the list, so the log
    // line reads the local copy and touches no member.
    UpgradePopup* popup = _popup;
    if (!HudGame::Pay(price)) return;
    LevelShop::Get().ClaimShopUpgrade(*config);
    // The refill must follow the claim, since the upgrades list leaves out what the level records
    // as purchased.
    if (popup) popup->PopulateItems(); // destroys this row
    LogUpgradePurchased(HudGame::LevelNo(), config->Id());
}
