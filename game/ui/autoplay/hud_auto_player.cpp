/*
 * Turns the state of the level into short queues of timed finger taps. Tick() tries one planner
 * after another until one fills _plan, then takes a single step off its front per call. Each step
 * holds a closure that looks for its target when the tap is due, so popups may open or close in
 * between. Planners read game state but buy and claim nothing themselves; the taps do that through
 * the interface. The MainHud is held by reference and must outlive this object.
 */
#include "game/ui/autoplay/hud_auto_player.h"

#include <algorithm>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_test.h"
#include "game/economy/boosters/shop_upgrade.h"
#include "game/level/offers/level_money_bags.h"
#include "game/level/offers/mascot.h"
#include "game/level/offers/money_bag.h"
#include "game/level/offers/movable_booster_manager.h"
#include "game/level/offers/parking_assistant.h"
#include "game/level/packaging_playfield.h"
#include "game/level/truck_area/truck_area.h"
#include "game/products/product_definition_qz.h"
#include "game/state/current_game.h"
#include "game/state/game_data.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/level_flow/level_progress.h"
#include "game/ui/level_flow/map_button.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "game/ui/milestones/milestone_gift.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/ui/widgets/ui_find.h"

namespace {

// A widget without a Button passes as long as it is active in the hierarchy; one with a Button
// must be interactable too.
bool Pressable(engine::GameObject* widget) {
    if (!widget || !widget->activeInHierarchy()) return false;
    auto* button = widget->GetComponent<engine::Button>();
    return !button || button->IsInteractable();
}

// Waits are measured in unscaled time, so a slowed or stopped game clock doesn't hold up the taps.
double RealNow() {
    return engine::Engine::Current().time().unscaledTime;
}

// Where a finger taps an object on the playfield: the middle of its collider (else its place), while
// nothing of the interface covers it.
std::optional<glm::vec2> OnPlayfield(const engine::Component* offer, const engine::BoxCollider* collider) {
    engine::Camera* camera = engine::Camera::main();
    if (!offer || !camera) return std::nullopt;
    // The collider's center is in its own local space and has to be transformed to world space
    // first. A missing or disabled collider falls back to the object's position.
    const glm::vec3 world = collider && collider->enabled()
                                ? collider->transform()->TransformPoint(collider->center)
                                : offer->transform()->position();
    const glm::vec2 screen = glm::vec2(camera->WorldToScreenPoint(world));
    if (engine::IsScreenPointOverUi(screen)) return std::nullopt;
    return screen;
}

} // namespace

HudAutoPlayer::HudAutoPlayer(MainHud& hud, Options options) : _hud(hud), _options(options) {
    // The callback captures this, so the destructor must unsubscribe it. Bags dropped before this
    // object was built are not known to it.
    _bagToken =
        LevelMoneyBags::Instance().Dropped.Subscribe([this](MoneyBag& bag) { _bags.emplace_back(&bag); });
}

HudAutoPlayer::~HudAutoPlayer() {
    LevelMoneyBags::Instance().Dropped.Unsubscribe(_bagToken);
}

engine::GameObject* HudAutoPlayer::Part(const std::string& path) const {
    return ui_find::Optional(_hud.gameObject(), path);
}

// The finder runs each time the returned closure is called, not here. A widget that doesn't exist
// yet, such as a button in a popup an earlier step will open, can therefore be planned for.
HudAutoPlayer::TapPoint HudAutoPlayer::Widget(WidgetFinder find) {
    return [find = std::move(find)]() -> std::optional<glm::vec2> {
        engine::GameObject* widget = find();
        if (!Pressable(widget)) return std::nullopt;
        auto* rect = widget->GetComponent<engine::RectTransform>();
        if (!rect) return std::nullopt;
        return rect->screenRect().center();
    };
}

// For an upgrade planned at real time 10.0, the opening tap goes out at once, the buy tap at 10.4,
// the closing tap at 10.6 and the next plan is made at 11.0, each on the first call at or after
// that time.
void HudAutoPlayer::Tick() {
    if (RealNow() < _nextTime) return;
    if (_plan.empty()) {
        // While saving, upgrades and dock levels are skipped, but gifts, offers and the level
        // change are still planned: the first two cost no money here and the last spends what was
        // saved.
        const bool saving = SavingForTheKey();
        // Short-circuiting sets the priority and stops at the first planner that succeeds, so one
        // plan is queued at a time. Reordering the terms changes what the bot prefers.
        const bool planned = PlanCloseLeftOpen() || (_options.claimGifts && PlanGift()) ||
                             (_options.claimOffers && PlanOffer()) ||
                             (_options.travel && PlanLevelChange()) ||
                             (!saving && _options.buyUpgrades && !UpgradesHeld() && PlanUpgrade()) ||
                             (!saving && _options.buyDockLevels && PlanDockLevel());
        // A fresh plan falls through to its first step in this same call, so values a planner
        // computes for that step can't go stale. With nothing planned, the search rests for
        // thinkSeconds.
        _nextTime = RealNow() + (planned ? 0.0 : _options.thinkSeconds);
        if (!planned) return;
    }
    // The step leaves the queue before its tap is tried, so busy() is already false after the last
    // tap, while its waitAfter still delays the next plan.
    Step step = std::move(_plan.front());
    _plan.erase(_plan.begin());
    const std::optional<glm::vec2> point = step.where();
    if (!point) { // the state moved on: think again
        _plan.clear();
        _nextTime = RealNow() + _options.thinkSeconds;
        return;
    }
    engine::Engine::Current().input().Tap(*point, _options.finger);
    // Logged when the tap is queued, not when the game accepts it: an entry shows an attempt, not
    // a completed purchase. It is stamped in game time, unlike the waits.
    if (!step.action.empty())
        _actions.push_back({engine::Engine::Current().time().time, step.action, step.price});
    _nextTime = RealNow() + step.waitAfter;
}

bool HudAutoPlayer::UpgradesHeld() const {
    return _options.holdUpgrades && _options.holdUpgrades();
}

// With travel switched off this is always false, since no key would be bought and the money would
// lie idle.
bool HudAutoPlayer::SavingForTheKey() const {
    PackagingLevelData* level = HudGame::Level();
    return _options.travel && level && !level->isKeyCollected && LevelProgress(*level).AllReached();
}

bool HudAutoPlayer::PlanGift() {
    if (!_hud.milestoneBar) return false;
    for (MilestoneGift* gift : _hud.milestoneBar->milestoneGifts) {
        // The gift's own button decides whether it can be claimed; no milestone is compared here.
        if (!gift->button || !gift->button->IsInteractable()) continue;
        engine::GameObject* giftObject = gift->gameObject();
        const double amount = LevelProgress::RewardAmount(&gift->milestoneEntry);
        // The raw pointer is used by the first step only, which Tick() runs in the same call as
        // this planner.
        _plan.push_back({Widget([giftObject] { return giftObject; }), 0.4});
        // The reward is logged as a negative price because it brings money in: a gift of 50 is
        // recorded as -50.
        _plan.push_back({Widget([this] { return Part("MilestonePopup/Inside/ClaimButton"); }), 0.4,
                         "gift " + std::to_string(gift->milestoneEntry.Level()), -amount});
        return true;
    }
    return false;
}

// Works in two rounds. While the key isn't collected, a plan can only collect it; travelling is
// left to a later call that finds isKeyCollected set.
bool HudAutoPlayer::PlanLevelChange() {
    PackagingLevelData* level = HudGame::Level();
    GameData* game = HudGame::Data();
    if (!level || !game || !game->mapData) return false;
    if (!level->isKeyCollected) {
        LevelProgress progress(*level);
        const double money = CurrentGame::money();
        // Both amounts must be covered, not their sum: with an end reward of 500 and a next level
        // price of 800, 700 is too little and 800 is enough.
        if (!progress.AllReached() || money < LevelProgress::RewardAmount(progress.EndMilestone()) ||
            money < level->nextLevelPrice)
            return false;
        _plan.push_back({Widget([this] { return Part("Top/MilestoneBar/NextLevelButton"); }), 0.4});
        _plan.push_back(
            {Widget([this] { return Part("ConstructionPopup/Inside/CollectButton"); }), 0.6, "key"});
        return true;
    }
    // ItemAt() gives null when there is no such city, which ends travelling.
    const int next = game->levelNo + 1;
    MapItemData* city = game->mapData->ItemAt(next);
    // Only an Unlocked city is checked against the keys in hand; a Purchased one can be entered
    // without them. Other states are turned away by the next test.
    if (!city || (city->state == MapItemState::Unlocked && game->keysCollected < city->price)) return false;
    if (city->state != MapItemState::Unlocked && city->state != MapItemState::Purchased) return false;
    // With the map already open its button isn't tapped again, and the plan starts at the city.
    if (!MapPopup::Current()) _plan.push_back({Widget([this] { return Part("Top/MapButton"); }), 0.5});
    // The map buttons are indexed by level number. The size test guards against a map with fewer
    // buttons, in which case the step finds no target and the plan is dropped.
    _plan.push_back({Widget([next]() -> engine::GameObject* {
                         MapPopup* map = MapPopup::Current();
                         return map && next < static_cast<int>(map->mapButtons.size())
                                    ? map->mapButtons[static_cast<std::size_t>(next)]->gameObject()
                                    : nullptr;
                     }),
                     0.3});
    // The long wait of 4 seconds holds back the next plan while the change of city is under way.
    _plan.push_back({Widget([]() -> engine::GameObject* {
                         MapPopup* map = MapPopup::Current();
                         return map ? ui_find::Optional(map->gameObject(), "Inside/CityPanel/BuyButton")
                                    : nullptr;
                     }),
                     4.0, "travel to " + city->name});
    return true;
}

// Picks the lowest price within the money held, leaving out upgrades already bought. With 100 in
// hand and prices 120, 80 and 60, the last is chosen; of equal prices the first listed wins, as
// the comparison is strict.
bool HudAutoPlayer::PlanUpgrade() {
    PackagingLevelData* level = HudGame::Level();
    if (!level) return false;
    const double money = CurrentGame::money();
    const ShopUpgrade* cheapest = nullptr;
    for (const auto& upgrade : level->availableUpdgrades) {
        if (!upgrade || upgrade->Price() > money) continue;
        const auto& bought = level->purchasedUpgrades;
        if (std::find(bought.begin(), bought.end(), upgrade->Id()) != bought.end()) continue;
        if (!cheapest || upgrade->Price() < cheapest->Price()) cheapest = upgrade.get();
    }
    if (!cheapest) return false;
    // The id is copied because the later steps must not rely on the upgrade object still existing
    // when they run.
    const std::string id = cheapest->Id();
    _plan.push_back({Widget([this] { return Part("Bottom/UpgradesButton"); }), 0.4});
    // The row is found by id when the tap is due, so its place in the list doesn't matter. If it
    // is missing or can't be pressed, the closing step is lost too and PlanCloseLeftOpen() shuts
    // the popup.
    _plan.push_back({Widget([this, id]() -> engine::GameObject* {
                         if (!_hud.upgradesPopup) return nullptr;
                         for (UpgradeItem* row : _hud.upgradesPopup->upgradeItems)
                             if (row->id == id) return ui_find::Optional(row->gameObject(), "BuyButton");
                         return nullptr;
                     }),
                     0.2, "upgrade " + id, static_cast<double>(cheapest->Price())});
    _plan.push_back({Widget([this] { return Part("UpgradesPopup/Inside/CloseButton"); }), 0.4});
    return true;
}

bool HudAutoPlayer::PlanDockLevel() {
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    engine::Camera* camera = engine::Camera::main();
    if (!playfield || !camera) return false;
    GridObjectTruckSupply* cheapest = nullptr;
    // Starting from infinity lets the first dock that can be bought win the comparison.
    double price = std::numeric_limits<double>::infinity();
    // The level's docks are looked up once per playfield: a search of every component at each plan is
    // most of a headless frame.
    if (_docksOf.get() != playfield) {
        // Docks are kept as Refs, so a destroyed one is skipped below. One created later on the
        // same playfield isn't in this list.
        _docksOf = playfield;
        _docks.clear();
        for (auto* dock : engine::Engine::Current().FindObjectsOfType<GridObjectTruckSupply>())
            _docks.emplace_back(dock);
    }
    for (const auto& ref : _docks)
        if (GridObjectTruckSupply* dock = ref.get();
            dock && dock->CanBuyNextLevel() && dock->NextLevelPrice() < price) {
            cheapest = dock;
            price = dock->NextLevelPrice();
        }
    if (!cheapest) return false;
    // Computed now rather than at the tap, which is sound because the first step runs in this same
    // call.
    const glm::vec2 screen = glm::vec2(camera->WorldToScreenPoint(cheapest->transform()->position()));
    engine::Ref<GridObjectTruckSupply> dock(cheapest);
    // The dock is tapped on the playfield itself, where the player's finger would go.
    _plan.push_back({[screen, dock]() -> std::optional<glm::vec2> {
                         if (!dock) return std::nullopt;
                         return screen;
                     },
                     0.3});
    // The text is built before the purchase, hence the +1: a dock with index 2 standing at level 3
    // is logged as "dock 2 level 4".
    _plan.push_back({Widget([this] { return Part("DockPopup/BuyButton"); }), 0.2,
                     "dock " + std::to_string(cheapest->index) + " level " +
                         std::to_string(cheapest->TSData()->Level() + 1),
                     price});
    _plan.push_back({Widget([this] { return Part("DockPopup/CloseButton"); }), 0.3});
    return true;
}

// Runs only while no plan is under way, so it can't close a popup that a queued step still needs.
// It handles one popup per plan, the first pressable one in the list, and logs nothing.
bool HudAutoPlayer::PlanCloseLeftOpen() {
    // Each popup a plan opens, and the button that ends it; the offers' popups are claimed (they were only
    // opened to be claimed).
    static const char* const kEnds[] = {
        "DockPopup/CloseButton", "UpgradesPopup/Inside/CloseButton", "MovableBoosterPopup/Inside/ClaimButton",
        "ParkingAssistantPopup/Inside/ClaimButton", "MoneyBagPopup/Inside/ClaimButton"};
    for (const char* end : kEnds) {
        const std::string path = end;
        if (!Pressable(Part(path))) continue;
        _plan.push_back({Widget([this, path] { return Part(path); }), 0.4});
        return true;
    }
    return false;
}

// The action text belongs to the claim step, so an offer that was tapped but whose popup never
// showed a pressable button is not logged.
bool HudAutoPlayer::PlanClaim(TapPoint where, const std::string& popup, std::string action) {
    // An offer under the interface (the map, a popup, a bar) is out of a finger's reach: planned anyway,
    // its tap would fail at once and the offer would come first again at every plan, so the map's city
    // would never be entered while a hire waits behind it.
    if (!where()) return false;
    _plan.push_back({std::move(where), 0.5});
    // The claim waits out a video, if one is asked, before the popup closes.
    _plan.push_back(
        {Widget([this, popup] { return Part(popup + "/Inside/ClaimButton"); }), 1.0, std::move(action)});
    return true;
}

// Tries mascots, then the assistant, then money bags. An offer that can't be reached makes
// PlanClaim() return false and the search moves on to the next, so a covered one doesn't block the
// others.
bool HudAutoPlayer::PlanOffer() {
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    if (!playfield) return false;
    const bool ads = _options.watchAds;
    if (MovableBoosterManager* manager =
            _options.onlyTheAssistant ? nullptr : playfield->boosterManager.get())
        for (Mascot* mascot : manager->Mascots()) {
            const MascotState state = mascot->state();
            if (state != MascotState::Free && !(ads && state == MascotState::Rewarded)) continue;
            // The closure holds a Ref because the mascot may be gone when it is called; the state
            // is tested there again for the same reason.
            engine::Ref<Mascot> ref(mascot);
            const ProductDefinitionQZ* product = mascot->currentProduct();
            if (PlanClaim(
                    [ref]() -> std::optional<glm::vec2> {
                        if (!ref ||
                            (ref->state() != MascotState::Free && ref->state() != MascotState::Rewarded))
                            return std::nullopt;
                        return OnPlayfield(ref.get(), ref->raycastCollider.get());
                    },
                    "MovableBoosterPopup",
                    "mascot " + (product ? product->Data().ProductID() : std::string("?"))))
                return true;
        }
    if (auto* assistant = playfield->truckArea
                              ? dynamic_cast<ParkingAssistant*>(playfield->truckArea->parkingAssistant)
                              : nullptr;
        assistant && assistant->gameObject()->activeInHierarchy()) {
        const ParkingAssistantState state = assistant->state();
        if (state == ParkingAssistantState::Free || (ads && state == ParkingAssistantState::Rewarded)) {
            engine::Ref<ParkingAssistant> ref(assistant);
            if (PlanClaim(
                    [ref]() -> std::optional<glm::vec2> {
                        if (!ref || ref->state() == ParkingAssistantState::Running) return std::nullopt;
                        return OnPlayfield(ref.get(),
                                           ref->gameObject()->GetComponentInChildren<engine::BoxCollider>());
                    },
                    "ParkingAssistantPopup", "assistant"))
                return true;
        }
    }
    // Done before the early return below, so bags that are gone don't pile up when videos aren't
    // watched. It also lets the loop use each bag without a null test.
    std::erase_if(_bags, [](const engine::Ref<MoneyBag>& bag) { return !bag; });
    if (!ads || _options.onlyTheAssistant) return false; // a bag is only ever paid for a video
    for (const auto& bag : _bags) {
        if (!bag->Waiting()) continue;
        // A copy, since the closure goes into the plan and must not refer to an element of _bags,
        // which can move or be erased.
        engine::Ref<MoneyBag> ref = bag;
        if (PlanClaim(
                [ref]() -> std::optional<glm::vec2> {
                    if (!ref || !ref->Waiting()) return std::nullopt;
                    return OnPlayfield(ref.get(),
                                       ref->gameObject()->GetComponentInChildren<engine::BoxCollider>());
                },
                "MoneyBagPopup", "money bag " + std::to_string(static_cast<long long>(ref->money))))
            return true;
    }
    return false;
}
