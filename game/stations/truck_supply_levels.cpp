// A dock's levels: buying them, their milestones, the upgrade marker, the visual stages and product boosts.
#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/presentation/particle_effect.h"
#include "engine/ui/image.h"
#include "game/actors/truck.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/economy/effects/effects_system.h"
#include "game/economy/milestones/milestone_entry.h"
#include "game/items/grid_stacker.h"
#include "game/items/upgrade_indicator.h"
#include "game/playfield/play_field.h"
#include "game/products/product_definition_qz.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/stations/truck_supply_loader.h"
#include "game/stations/truck_supply_visual.h"
#include "game/stations/upgrade_indicator_source.h"

namespace {
constexpr float kNewStageDelay = 0.4f; // the new stage grows once the old one has shrunk
constexpr double kBoostFactor = 3.0;
} // namespace

// Gives 0 without dock data. CanBuyNextLevel refuses that case before it looks at the price, so
// BuyNextLevel never charges this 0.
double GridObjectTruckSupply::NextLevelPrice() const {
    GODataTruckSupply* data = TSData();
    return data ? data->upgradeCost.Value() : 0.0;
}

bool GridObjectTruckSupply::CanBuyNextLevel() const {
    GODataTruckSupply* data = TSData();
    GameManager* manager = Lazy::gameManager.get();
    if (!data || !manager || !_initialized || Hidden()) return false;
    // At level 0 the milestone test is skipped, so the first purchase depends on the dock being
    // shown and on the money. From level 1 on, a dock with no milestone ahead can't be raised
    // further.
    if (data->Level() > 0 && !data->NextMilestone(data->Level())) return false;
    return manager->HasCurrency(NextLevelPrice());
}

bool GridObjectTruckSupply::BuyNextLevel() {
    if (!CanBuyNextLevel()) return false;
    // The price is read and paid before the level goes up, so the buyer pays the cost shown for
    // the current level. If the payment is refused, the level stays as it was.
    if (!Lazy::gameManager->ChangeCurrency(-NextLevelPrice())) return false;
    IncrementLevel(1);
    return true;
}

void GridObjectTruckSupply::IncrementLevel(int level) {
    GODataTruckSupply* data = TSData();
    if (!data) return;
    engine::Log& log = engine::Engine::Current().log();
    // The old level is kept because SetLevel overwrites it, while both the first-purchase test and
    // the milestone range below still need it.
    const int previous = data->Level();
    data->SetLevel(previous + level);
    log.Info("[LEVEL] supply {0} levelled to {1}", data->index, data->Level());
    if (previous <= 0) Purchase();
    Kiln::EffectsSystem::EffectsSystem::SetLevel(data, data->Level());
    for (const auto* milestone : data->MilestonesAtRange(previous, data->Level())) {
        log.Info("[LEVEL] applying {0} milestone to supply {1}", milestone->Level(), data->index);
        // Effects are added before the event goes out, so listeners to milestoneReached find the
        // milestone already applied.
        ApplyMilestone(*milestone, true);
        milestoneReached.Invoke(*milestone);
    }
}

void GridObjectTruckSupply::Purchase() {
    if (_purchased) return;
    // When IncrementLevel raises a dock from 0 by 1, the level is already 1 here; setting it makes
    // a direct call end at level 1 as well.
    if (GODataTruckSupply* data = TSData()) data->SetLevel(1);
    Activate(false);
    _purchased = true;
}

// Adds each effect either to this dock's data or, when it is marked forceGlobal, to the holder in
// ownerField. With inGame false the effects are still added, but the rewards are passed over.
void GridObjectTruckSupply::ApplyMilestone(const Kiln::Idle::Milestones::MilestoneEntry& milestone,
                                           bool inGame) {
    GODataTruckSupply* data = TSData();
    if (!data) return;
    for (const auto& effect : milestone.Effects()) {
        if (!effect) continue;
        Kiln::EffectsSystem::IStatsHolder* owner =
            effect->forceGlobal ? static_cast<Kiln::EffectsSystem::IStatsHolder*>(ownerField)
                                : static_cast<Kiln::EffectsSystem::IStatsHolder*>(data);
        Kiln::EffectsSystem::EffectsSystem::AddEffect(effect, owner);
    }
    if (!inGame) return;
    for (const auto& reward : milestone.Rewards())
        engine::Engine::Current().log().Info("Reward collected: {0}: {1}", reward.RewardType(),
                                             reward.Amount());
}

// Brings the upgrade marker in line with the current money: shows one when the next level is
// affordable and fades it when it no longer is. While the tutorial reads "upgrades_disabled" as
// true, nothing changes, so a marker already showing stays.
void GridObjectTruckSupply::CheckForAvailableUpgrades(float delay) {
    if (Level() && Level()->TutorialEvaluate("upgrades_disabled")) return;
    GODataTruckSupply* data = TSData();
    const bool affordable =
        data && data->NextMilestone(data->Level()) && CurrentGame::money() >= data->upgradeCost.Value();
    if (affordable) {
        // Currency changes call this again and again; a marker already showing is kept, which also
        // keeps the tutorial trigger below to newly made markers.
        if (currentIndicator) return;
        const glm::vec3 at = UITarget()->position();
        UpgradeIndicator* indicator = UpgradeIndicatorSource::Get().CreateUpgradeIndicator(at);
        if (!indicator) return;
        currentIndicator = indicator;
        // The marker starts inactive and is handed to Show with the delay, so it isn't visible
        // before Show brings it up.
        indicator->gameObject()->SetActive(false);
        indicator->Show(at, delay);
        if (IStationLevel* level = Level(); level && level->TutorialEvaluate("drag_completed"))
            level->TutorialTrigger("milestone_trigger");
        return;
    }
    if (currentIndicator) {
        currentIndicator->Fade(true);
        currentIndicator.reset();
    }
}

void GridObjectTruckSupply::OnCurrencyChanged(double /*previous*/, double /*current*/) {
    CheckForAvailableUpgrades(0.0f);
}

void GridObjectTruckSupply::OnVisualLevelChanged(double previous, double current) {
    if (previous != current) UpdateVisuals(true);
}

// Selects the stage from the visualLevel stat, swaps the stage objects and moves the crate stack.
// Work that needs the new stage in place waits for OnVisualsAnimCompleted, which the current
// stage's Toggle receives as its callback.
void GridObjectTruckSupply::UpdateVisuals(bool useAnim) {
    GODataTruckSupply* data = TSData();
    if (!data) return;
    if (useAnim) PlaySound(constructionSound);
    // The stat is cut to a whole number and held within the list: with three visuals, 1.9 gives
    // stage 1, 5 gives stage 2 and -1 gives stage 0.
    const int stage = _visuals.empty() ? 0
                                       : std::clamp(static_cast<int>(data->visualLevel.Value()), 0,
                                                    static_cast<int>(_visuals.size()) - 1);
    if (stage > 0 && useAnim)
        if (auto* confetti = confettiFx.get()) confetti->Play();
    engine::Engine::Current().log().Info("[LEVEL] supply {0} update visuals to {1}", gameObject()->name(),
                                         stage);
    // The marker was placed for the old stage, so it is dropped here; OnVisualsAnimCompleted runs
    // the upgrade check again, which can make a new one.
    if (currentIndicator) {
        currentIndicator->Fade(true);
        currentIndicator.reset();
    }
    if (_visuals.empty()) return;
    // The callback can run after this method has returned, so it holds a Ref and tests it instead
    // of capturing a bare this.
    engine::Ref<GridObjectTruckSupply> self(this);
    // Walks from stage 0 up to the current one, switching the earlier stages off at once and the
    // current one on after the delay. For stage 2, entries 0 and 1 go off and 2 comes on; later
    // entries aren't touched.
    for (int i = 0; i <= stage; ++i) {
        TruckSupplyVisual* visual = _visuals[i].get();
        if (!visual) continue;
        const bool current = i == stage;
        std::function<void()> done;
        if (current)
            done = [self] {
                if (self) self->OnVisualsAnimCompleted();
            };
        visual->Toggle(current, useAnim, current ? kNewStageDelay : 0.0f, std::move(done));
    }
    TruckSupplyVisual* visual = _visuals[stage].get();
    if (!visual) return;
    // Crates move to the new stage's parent right away, while the stack's cursor is refreshed only
    // once the animation is done.
    if (auto* stack = _invVisualizer.get(); stack && visual->inventoryParent)
        stack->MoveStackParent(visual->inventoryParent.get(), true);
    truckAvailableHighlightAnimator = visual->zoneHighlightAnimator;
}

void GridObjectTruckSupply::OnVisualsAnimCompleted() {
    engine::Engine::Current().log().Info("[LEVEL] supply {0} visuals anim completed", gameObject()->name());
    TruckSupplyVisual* visual = CurrentVisual();
    if (!visual) return;
    // The sign images must be replaced before SetAssignedTruck runs below, or the binding would be
    // shown on the old stage's sign.
    parkingImage = visual->parkingImage;
    truckImage = visual->truckImage;
    SetAssignedTruck(AssignedTruck()); // the new sign shows the binding too
    // Workers and spots are paired by position and the shorter list sets the limit: with three
    // workers and two spots, the third worker stays where it stands.
    for (std::size_t j = 0; j < _packagingWorkers.size() && j < visual->loaderParents.size(); ++j) {
        TruckSupplyLoader* worker = _packagingWorkers[j].get();
        engine::Transform* spot = visual->loaderParents[j].get();
        if (!worker || !spot) continue;
        worker->transform()->SetPosition(spot->position());
        worker->transform()->SetRotation(spot->rotation());
    }
    CheckForAvailableUpgrades(0.0f);
    if (auto* stack = _invVisualizer.get()) stack->UpdateCursor();
    Truck* truck = AssignedTruck();
    // Only a truck being packed is moved to the new stage's parking spot. It is detached from its
    // parent first, then placed by position; its rotation isn't set here.
    if (truck && isPackaging() && visual->truckTransform) {
        truck->transform()->SetParent(nullptr, true);
        truck->transform()->SetPosition(visual->truckTransform->position());
    }
}

std::optional<std::string> GridObjectTruckSupply::BoostedProductHere(const BoosterDataPtr& data,
                                                                     const BoosterUpgrade* upgrade) const {
    // The booster must carry an index equal to this dock's own index. The product id is then read
    // from the condition of the upgrade's first effect; later effects aren't looked at, and a gap
    // anywhere on the way gives nothing.
    if (!data || !data->HasIndex()) return std::nullopt;
    const std::optional<std::int32_t> dock = data->Index();
    if (!dock || *dock != index) return std::nullopt;
    if (!upgrade || upgrade->Effects().empty() || !upgrade->Effects()[0] || !upgrade->Effects()[0]->condition)
        return std::nullopt;
    return *upgrade->Effects()[0]->condition;
}

void GridObjectTruckSupply::OnBoosterActivates(const BoosterDataPtr& data, const BoosterUpgrade* upgrade,
                                               Kiln::EffectsSystem::IStatsHolder* /*holder*/) {
    // A malformed booster must not break the playfield's booster flow; what was done stays done.
    try {
        const std::optional<std::string> id = BoostedProductHere(data, upgrade);
        if (!id) return;
        engine::Log& log = engine::Engine::Current().log();
        // Recorded before the level's product list is searched, so the multiplier applies even
        // without a level or a matching icon. The set holds an id once, so boosting the same
        // product again doesn't stack.
        _boostedProducts.insert(*id);
        log.Info("[BOOSTER] Boosted product {0} on {1}", *id, index);
        PackagingLevelData* level = Level() ? Level()->LevelData() : nullptr;
        if (!level || !level->products) return;
        for (const ProductDefinitionPtr& product : *level->products) {
            // The list is needed only to find the icon; the first product with the boosted id
            // supplies it and ends the search.
            if (!product || product->Data().ProductID() != *id) continue;
            log.Info("[BOOSTER] Boost indicator open");
            if (auto* image = _boostIndicator.get()) {
                image->gameObject()->SetActive(true);
                image->sprite = product->icon;
            }
            break;
        }
    } catch (const std::exception& error) {
        engine::Engine::Current().log().Warning("[BOOSTER] boost on {0} skipped: {1}", index, error.what());
    }
}

void GridObjectTruckSupply::OnBoosterFinished(const BoosterDataPtr& data, const BoosterUpgrade* upgrade,
                                              Kiln::EffectsSystem::IStatsHolder* /*holder*/) {
    try {
        // Uses the same matching as the activation, so a booster ending on another dock leaves
        // this one's set and indicator alone. Erasing an id that isn't in the set does nothing.
        const std::optional<std::string> id = BoostedProductHere(data, upgrade);
        if (!id) return;
        engine::Log& log = engine::Engine::Current().log();
        _boostedProducts.erase(*id);
        log.Info("[BOOSTER] Finished boosting product {0}", *id);
        log.Info("[BOOSTER] Boost indicator close");
        if (auto* image = _boostIndicator.get()) image->gameObject()->SetActive(false);
    } catch (const std::exception& error) {
        engine::Engine::Current().log().Warning("[BOOSTER] boost end on {0} skipped: {1}", index,
                                                error.what());
    }
}

double GridObjectTruckSupply::GetProductMultiplier(const std::string& productId) const {
    // The count in a set is 0 or 1, so the result is exactly 1 or 3, however many other products
    // are boosted here.
    return _boostedProducts.count(productId) ? kBoostFactor : 1.0;
}
