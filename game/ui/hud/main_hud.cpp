/*
 * Runs the main HUD: its buttons, money text, upgrade indicator, warning, drag hand and the popups
 * it opens. Awake registers this object and its helpers at the global access points through which
 * the playfield and the game manager reach the HUD, and OnDestroy withdraws them. Start shows the
 * money and, after a delay, begins checking for affordable upgrades at every currency change. The
 * hand and the warning run as routines whose handles are kept, so a new request replaces the one
 * in progress.
 */
#include "game/ui/hud/main_hud.h"
#include "game/ui/settings/settings_popup.h"

#include "engine/camera/camera.h"
#include "engine/camera/rect_transform_utility.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/presentation/haptics.h"
#include "engine/resources/resources.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/items/upgrade_indicator.h"
#include "game/level/input/dock_popup.h"
#include "game/level/offers/offer_popups.h"
#include "game/state/current_game.h"
#include "game/state/game_manager_hooks.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/ads/hud_ads.h"
#include "game/ui/docks/item_level_popup.h"
#include "game/ui/hud/hud_floating_texts.h"
#include "game/ui/hud/hud_tutorial.h"
#include "game/ui/hud/income_boost_button.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/level_shop/level_shop.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "game/ui/offers/hud_offer_popups.h"
#include "game/ui/upgrades/booster_popup.h"
#include "game/ui/upgrades/outsource_upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/ui/widgets/ui_layout.h"

namespace {

constexpr float kHandPressDrop = 50.0f; // HUD units the drag hand moves down as it presses

// Prefers the camera registered in Lazy and falls back to the engine's main camera while none is
// registered.
engine::Camera* HudMainCamera() {
    if (auto* camera = Lazy::mainCamera.As<engine::Camera>()) return camera;
    return engine::Camera::main();
}

// Where a world point shows on the HUD, in the HUD rectangle's own units.
glm::vec2 HudOverlayPoint(const engine::RectTransform& hudRect, glm::vec3 world) {
    return hudRect.ScreenToLocal(engine::RectTransformUtility::WorldToScreenPoint(HudMainCamera(), world));
}

// The subscription keeps a plain pointer to the HUD, so the button must not send clicks after the
// HUD is gone. A null button is skipped.
void BindClick(engine::Button* button, MainHud* hud, void (MainHud::*handler)()) {
    if (button) button->onClick.Subscribe([hud, handler] { (hud->*handler)(); });
}

} // namespace

void MainHud::Awake() {
    Lazy::mainHud.Set(this);
    if (!UICanvas) UICanvas = gameObject()->GetComponent<engine::Canvas>();
    Lazy::mainHudCanvas.Set(UICanvas);
    BindClick(upgradesButton, this, &MainHud::UpgradesButtonClicked);
    BindClick(boostersButton, this, &MainHud::BoostersButtonClicked);
    BindClick(settingsButton, this, &MainHud::OnSettingsButtonClicked);
    BindClick(globalIncomeButton, this, &MainHud::GlobalIncomeButtonClicked);
    BindClick(mapButton, this, &MainHud::MapButtonClicked);
    PlayfieldHud::Install(this);
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
        _floatingTexts = std::make_unique<HudFloatingTexts>(*rect);
        GameManagerHooks::floatingTexts = _floatingTexts.get();
    }
    UpgradeIndicatorSource::Install(this);
    if (itemUpgradePopup) DockPopup::Install(itemUpgradePopup);
    // The three popups are passed on as they are, null included. This object owns the wrapper,
    // while OfferPopups gets a bare pointer that OnDestroy has to take back before the wrapper
    // dies.
    _offerPopups =
        std::make_unique<HudOfferPopups>(movableBoosterPopup, parkingAssistantPopup, moneyBagPopup);
    OfferPopups::Install(_offerPopups.get());
}

// Defined here, where HudFloatingTexts and HudOfferPopups are complete types, which the unique_ptr
// members need in order to destroy them.
MainHud::MainHud() = default;
MainHud::~MainHud() = default;

void MainHud::Start() {
    SetMoneyText(CurrentGame::money());
    StartRoutine(StartChecks());
}

// The first check waits two seconds of real time, whatever the game's time scale. The subscription
// follows that check, so currency changes during the wait do not touch the indicator.
engine::Routine MainHud::StartChecks() {
    co_await engine::WaitForSecondsRealtime(2.0);
    CheckUpgrades();
    _moneyToken = CurrentGame::CurrencyChanged.Subscribe([this](double, double) { CheckUpgrades(); });
}

void MainHud::OnDestroy() {
    // The token is still zero when the HUD goes before StartChecks has subscribed, and then there
    // is nothing to undo.
    if (_moneyToken) CurrentGame::CurrencyChanged.Unsubscribe(_moneyToken);
    _moneyToken = 0;
    StopDragRoutine();
    // Another HUD may have taken over the seams meanwhile; only this one's own are handed back.
    if (&PlayfieldHud::Get() == this) PlayfieldHud::Install(nullptr);
    if (GameManagerHooks::floatingTexts == _floatingTexts.get()) GameManagerHooks::floatingTexts = nullptr;
    if (&UpgradeIndicatorSource::Get() == this) UpgradeIndicatorSource::Install(nullptr);
    if (itemUpgradePopup && &DockPopup::Get() == itemUpgradePopup) DockPopup::Install(nullptr);
    if (&OfferPopups::Get() == _offerPopups.get()) OfferPopups::Install(nullptr);
    if (Lazy::mainHud.get() == this) Lazy::mainHud.Clear();
}

void MainHud::SetMoneyText(double value) {
    if (moneyText) moneyText->text = ShortMoney(value);
}

bool MainHud::OutsourceOfferAvailable() const {
    OutsourceUpgradeItem* offer = upgradesPopup ? upgradesPopup->outsourceUpgradeItem : nullptr;
    if (!offer) return false;
    offer->Init(); // its price is read afresh: the popup may never have been opened in this level
    return offer->Buyable();
}

// Decides whether the indicator on the upgrades button shows. One unbought upgrade within the
// player's money is enough; the outsource offer counts in addition under the narrower condition
// below. Without a level or an indicator nothing changes.
void MainHud::CheckUpgrades() {
    PackagingLevelData* level = HudGame::Level();
    if (!level || !upgradesIndicator) return;
    const double money = CurrentGame::money();
    bool affordable = false;
    for (const auto& upgrade : level->availableUpdgrades) {
        if (!upgrade) continue;
        const auto& bought = level->purchasedUpgrades;
        if (std::find(bought.begin(), bought.end(), upgrade->Id()) != bought.end()) continue;
        if (upgrade->Price() <= money) affordable = true;
    }
    bool condition = affordable;
    // From level number 1 on, a buyable outsource offer also lights the indicator once the level's
    // upgrades are all bought. With 10 of 10 bought nothing is affordable, but the equal sizes
    // make the condition true; with 9 of 10 bought and the last too expensive it stays false.
    if (HudGame::LevelNo() >= 1 && OutsourceOfferAvailable())
        condition = affordable || level->purchasedUpgrades.size() == level->availableUpdgrades.size();

    if (condition && HudTutorial::Opened("global_upgrades_enabled")) {
        // This method runs at every currency change, so the trigger is sent again at each passing
        // check until the clicked flag is set.
        if (!HudTutorial::Evaluate("global_upgrade_indicator_clicked"))
            HudTutorial::Trigger("global_upgrades_trigger");
        // Show and Fade are called on a change of state, so repeated checks with the same result
        // leave the indicator alone.
        if (!upgradesIndicator->Open()) upgradesIndicator->Show(0.0f);
    } else if (upgradesIndicator->Open()) {
        upgradesIndicator->Fade(false);
    }
}

void MainHud::UpgradesButtonClicked() {
    engine::GetHaptics().LightImpact();
    if (upgradesPopup) upgradesPopup->ShowPopup();
}

void MainHud::BoostersButtonClicked() {
    engine::GetHaptics().LightImpact();
    if (boostersPopup) boostersPopup->ShowPopup();
}

void MainHud::OnSettingsButtonClicked() {
    // Opening it also stops the game and shows the switches as stored.
    SettingsPopup::show();
}

void MainHud::MapButtonClicked() {
    MapPopup::show();
}

void MainHud::GlobalIncomeButtonClicked() {
    // The booster is looked up when the ad reports back, not at the click, because the level's
    // shop may have changed in between. An unsuccessful ad starts nothing.
    HudAds::Get().ShowRewarded("global_income_boost", [](bool success) {
        if (!success) return;
        ILevelShop& shop = LevelShop::Get();
        if (auto booster = shop.GlobalPriceBooster()) shop.StartBooster(booster, -1);
    });
}

void MainHud::ShowMapButton(bool shown) {
    // Once the city's key is in hand the map stays reachable, whether or not a tutorial leads there.
    const PackagingLevelData* level = HudGame::Level();
    if (mapButton) mapButton->gameObject()->SetActive(shown || (level && level->isKeyCollected));
}

void MainHud::ShowBoostersButton(bool shown) {
    if (boostersButton) boostersButton->gameObject()->SetActive(shown);
}

// Also the place where the boost button learns of a level load, so it has to be called for every
// level, even one in which the milestone bar is missing.
void MainHud::InitMilestoneBar(const std::string& flag, const std::string& nextFlag) {
    if (milestoneBar) milestoneBar->Init(flag, nextFlag);
    if (incomeBoostButton) incomeBoostButton->OnLevelLoaded();
}

void MainHud::RefreshMilestoneBar() {
    if (milestoneBar) milestoneBar->Refresh();
}

// Any earlier hand is stopped first, so two routines never move it at once. The new one appears
// after 1.5 seconds.
void MainHud::StartDragRoutine(glm::vec3 position, glm::vec3 target) {
    StopDragRoutine();
    _dragRoutine = StartRoutine(DragRoutine(position, target, 1.5f));
}

void MainHud::StopDragRoutine() {
    if (_dragRoutine) StopRoutine(_dragRoutine);
    _dragRoutine = {};
    if (dragHand) {
        // Stopping the routine does not end tweens it has already started; left alive, they would
        // go on moving and scaling the hand into its next use.
        engine::Tweens::Kill(dragHand->transform());
        dragHand->gameObject()->SetActive(false);
    }
}

// Shows the drag gesture over and over: pop up, press, slide to the target, shrink away. The loop
// has no exit of its own and runs until StopDragRoutine. Both points are converted once, before
// the delay, so the hand does not follow a camera or an object that moves later. One round takes
// 0.75 + 0.4 + 1.4 + 0.5 + 0.5 = 3.55 seconds.
engine::Routine MainHud::DragRoutine(glm::vec3 start, glm::vec3 target, float delay) {
    if (!dragHand) co_return;
    auto* hudRect = gameObject()->GetComponent<engine::RectTransform>();
    if (!hudRect) co_return;
    // The hand pops up just above the start and its press brings the fingertip (its pivot) onto it: on a
    // truck waiting under the HUD's top bar a higher start would press the bar, not the truck.
    const glm::vec2 from = HudOverlayPoint(*hudRect, start) + glm::vec2(0.0f, kHandPressDrop);
    const glm::vec2 to = HudOverlayPoint(*hudRect, target);
    co_await engine::WaitForSeconds(delay);
    dragHand->gameObject()->SetActive(true);
    engine::Transform* hand = dragHand->transform();
    for (;;) {
        hand->localScale = glm::vec3(0.0f);
        engine::DOScale(hand, 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
        dragHand->SetLocalPosition(from);
        // Longer than the 0.4 second pop, so that scale tween is over before the press starts
        // another on the same transform.
        co_await engine::WaitForSeconds(0.75);
        engine::DOScale(hand, 0.8f, 0.4f).SetEase(engine::Ease::InOutCubic);
        engine::DOAnchorPos(dragHand, dragHand->anchoredPosition - glm::vec2(0.0f, kHandPressDrop), 0.4f)
            .SetEase(engine::Ease::InOutCubic);
        co_await engine::WaitForSeconds(0.4);
        // The target is in local coordinates but the tween works on the anchored position, so the
        // distance is what gets carried over. From local (100, 200) to (300, -100) the offset is
        // (200, -300), added to whatever the anchored position is. It is measured after the press,
        // which has lowered the hand by 50.
        const glm::vec2 offset = to - dragHand->localPosition();
        engine::DOAnchorPos(dragHand, dragHand->anchoredPosition + offset, 1.4f)
            .SetEase(engine::Ease::InOutQuint);
        co_await engine::WaitForSeconds(1.4);
        co_await engine::WaitForSeconds(0.5);
        engine::DOScale(hand, 0.0f, 0.25f).SetEase(engine::Ease::OutQuint);
        co_await engine::WaitForSeconds(0.5);
    }
}

// A new warning cuts off the one showing and gets its full time from the start.
void MainHud::ShowWarningText(const std::string& warning) {
    if (!warningText) return;
    if (_warningRoutine) StopRoutine(_warningRoutine);
    _warningRoutine = StartRoutine(WarningRoutine(warning));
}

// The text is taken by value so that the coroutine keeps its own copy instead of a reference to
// the caller's string. The warning stands for one second, fades for another and is then hidden.
engine::Routine MainHud::WarningRoutine(std::string warning) {
    engine::Transform* t = warningText->transform();
    engine::Tweens::Kill(t);
    // The scale tween belongs to the transform and the fade to the text, so both are killed; a
    // fade left from an interrupted warning would keep dimming the new one.
    engine::Tweens::Kill(warningText);
    warningText->text = warning;
    warningText->SetAlpha(1.0f);
    t->localScale = glm::vec3(0.6f);
    warningText->gameObject()->SetActive(true);
    engine::DOScale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    co_await engine::WaitForSeconds(1.0);
    engine::DOFade(warningText, 0.0f, 1.0f);
    co_await engine::WaitForSeconds(1.0);
    warningText->gameObject()->SetActive(false);
}

// Builds an indicator under the HUD and places it over the world point once, without following it
// afterwards. An UpgradeIndicator already in the layout is used as it is; otherwise one is added
// and given its canvas group. Returns null when the layout cannot be built.
UpgradeIndicator* MainHud::CreateUpgradeIndicator(glm::vec3 worldPosition) {
    engine::GameObject* go = UiLayout::Instantiate(IndicatorTemplate, transform());
    if (!go) return nullptr;
    auto* indicator = go->GetComponent<UpgradeIndicator>();
    if (!indicator) {
        indicator = go->AddComponent<UpgradeIndicator>();
        indicator->_canvasGroup = go->GetComponent<engine::CanvasGroup>();
    }
    if (auto* rect = go->GetComponent<engine::RectTransform>())
        if (auto* hudRect = gameObject()->GetComponent<engine::RectTransform>())
            rect->SetLocalPosition(HudOverlayPoint(*hudRect, worldPosition));
    return indicator;
}
