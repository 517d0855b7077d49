/*
 * Runs a shop row that sells a timed booster, by payment or for a rewarded video. Init fills the
 * row and, like OnEnable, picks up a booster that is already active. A successful purchase goes
 * through ActivateBooster, which stores the booster's data and starts the countdown. The StartTime
 * routine then shows the remaining time where the price was, until the popup rebuilds its rows.
 */
#include "game/ui/upgrades/booster_item.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/presentation/haptics.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/state/current_game.h"
#include "game/ui/ads/hud_ads.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/level_shop/level_shop.h"
#include "game/ui/text/string_extensions.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/ui/widgets/ui_find.h"

void BoosterItem::Bind() {
    UpgradeItem::Bind();
    _priceIcon = ui_find::Get<engine::Image>(gameObject(), "BuyButton/PriceIcon");
    if (engine::GameObject* fill = ui_find::Optional(gameObject(), "Fill"))
        _fillImage = fill->GetComponent<engine::Image>();
}

void BoosterItem::OnEnable() {
    // Enabling can come before Init, when there is no config yet; Init calls this again at its end
    // to cover that case.
    if (!_boosterConfig) return;
    if (auto data = LevelShop::Get().GetActiveBoosterData(_boosterConfig->Id())) {
        _activeData = data;
        RestartCountdown();
    }
}

void BoosterItem::Init(const std::shared_ptr<ShopUpgrade>& config, const std::string& icon,
                       UpgradePopup* popup) {
    _config = config;
    _popup = popup;
    // Null when the config is not a booster; the row then shows its texts but ignores clicks.
    _boosterConfig = std::dynamic_pointer_cast<BoosterUpgrade>(config);
    id = config->Id();
    if (descriptionText) descriptionText->text = config->Description();
    if (upgradeText) upgradeText->text = config->Title();
    const bool rewarded = _boosterConfig && _boosterConfig->rewarded;
    if (upgradePrice) upgradePrice->text = rewarded ? "FREE" : MainHud::ShortMoney(config->Price());
    if (_priceIcon) _priceIcon->sprite = rewarded ? _rewardedSprite : _moneySprite;
    if (iconImage) iconImage->sprite = icon;
    if (rewardedUpgradeButton) rewardedUpgradeButton->gameObject()->SetActive(false);
    OnEnable();
}

void BoosterItem::ButtonClicked() {
    // A running countdown blocks a second purchase of the same booster.
    if (!_boosterConfig || CountingDown()) return;
    engine::GetHaptics().LightImpact();
    if (_boosterConfig->rewarded) {
        // The video's result arrives later, when the row may already have been rebuilt, so the
        // callback holds a Ref and checks it.
        engine::Ref<BoosterItem> self(this);
        HudAds::Get().ShowRewarded("booster", [self](bool success) {
            if (success && self) self->ActivateBooster();
        });
        return;
    }
    if (CurrentGame::money() < _boosterConfig->Price()) return;
    // Payment comes before activation, and a refused payment leaves the booster unstarted.
    if (!HudGame::Pay(_boosterConfig->Price())) return;
    ActivateBooster();
}

void BoosterItem::ActivateBooster() {
    _activeData = LevelShop::Get().StartBooster(_boosterConfig, -1);
    if (_activeData) RestartCountdown();
}

void BoosterItem::RestartCountdown() {
    // Stops the earlier routine first, so that two countdowns never write to the same row.
    if (_timerRoutine) StopRoutine(_timerRoutine);
    _timerRoutine = {};
    // A row built under a popup not shown yet starts counting when it becomes active.
    if (gameObject()->activeInHierarchy()) _timerRoutine = StartRoutine(StartTime());
}

engine::Routine BoosterItem::StartTime() {
    if (upgradeButton) upgradeButton->interactable = false;
    if (_priceIcon) _priceIcon->gameObject()->SetActive(false);
    for (;;) {
        // The time left is worked out afresh from the clock on each pass, so late ticks do not add
        // up to an error.
        const engine::DateTime now = engine::Engine::Current().clock().UtcNow();
        // The exact end time already counts as over. The routine returns straight after the
        // rebuild and touches no member again, since the rebuild may replace this row.
        if (!_activeData || !(now < _activeData->EndTime())) {
            if (_popup) _popup->PopulateItems(); // rebuilds this row idle
            co_return;
        }
        // Whole seconds to the nearest, so the tick a second after the start reads one second less.
        const double remaining = std::round(_activeData->EndTime().SecondsSince(now));
        if (upgradePrice)
            upgradePrice->text = StringExtensions::ToDottedTimerStringForSeconds(remaining, true);
        // The bar shows the share left: 30 seconds of a 120 second booster gives 0.25. The
        // duration test prevents a division by zero.
        if (_fillImage && _boosterConfig && _boosterConfig->duration > 0.0f)
            _fillImage->fillAmount = static_cast<float>(remaining / _boosterConfig->duration);
        co_await engine::WaitForSecondsRealtime(1.0);
    }
}
