/*
 * Runs a loading dock from hidden to working. Init hides or reveals it by the level's service
 * point count, and a revealed dock with a level above 0 is activated, which applies its milestones
 * and subscribes to stack, stat and booster events. AssignTruck then binds a truck, its arrival
 * starts the workers, the last worker to stop frees the dock, and the truck's leaving is counted
 * and may drop a money bag. Stats come from the record returned by TSData, and Unsubscribe ends
 * the subscriptions.
 */
#include "game/stations/grid_object_truck_supply.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/actors/truck.h"
#include "game/economy/effects/effects_system.h"
#include "game/economy/stats/holders/playfield_stats.h"
#include "game/items/grid_stacker.h"
#include "game/items/upgrade_indicator.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/play_field.h"
#include "game/state/current_game.h"
#include "game/stations/money_bag_drop.h"
#include "game/stations/truck_supply_loader.h"
#include "game/stations/truck_supply_visual.h"

namespace {
constexpr float kUpgradeCheckDelay = 2.0f; // real seconds after the reveal before upgrade markers show
constexpr float kWorkerStartSpacing = 0.2f;
} // namespace

// --- binding ---

Truck* GridObjectTruckSupply::AssignedTruck() const {
    return _assignedTruck.get();
}

// Also tints the parking image, so go through here rather than setting _assignedTruck directly;
// with no truck the image returns to white.
void GridObjectTruckSupply::SetAssignedTruck(Truck* truck) {
    _assignedTruck = truck;
    if (auto* image = truckImage.get()) image->color = truck ? selectedColor : glm::vec4(1.0f);
}

// Arrival is heard only from the latest truck, while leaving is heard from each truck until it
// goes, so a truck replaced at the dock is still counted. Null clears the binding. The old arrival
// subscription has to end before _arrivedToken is overwritten.
void GridObjectTruckSupply::AssignTruck(Truck* truck) {
    SetAssignedTruck(truck);
    if (auto* previous = _subscribedTruck.get()) previous->ArrivedAtSupply.Unsubscribe(_arrivedToken);
    _subscribedTruck = truck;
    _arrivedToken = 0;
    if (truck) {
        _arrivedToken = truck->ArrivedAtSupply.Subscribe([this] { OnTruckArrived(); });
        // A truck assigned again before it left is already in the list; a second subscription
        // would make OnTruckLeft count it twice.
        const bool heard =
            std::any_of(_leavingTrucks.begin(), _leavingTrucks.end(),
                        [truck](const LeavingTruck& leaving) { return leaving.truck.get() == truck; });
        if (!heard)
            _leavingTrucks.push_back(
                {truck, truck->TruckLeft.Subscribe([this](Truck* left) { OnTruckLeft(left); })});
    }
    ScaleAnimation();
}

void GridObjectTruckSupply::AssignMovable(engine::Component* movable) {
    _assignedMovable = movable;
    ScaleAnimation();
}

// --- state ---

GODataTruckSupply* GridObjectTruckSupply::TSData() const {
    // Every stat read goes through here; the exact type answers without walking the class tree.
    GridObjectData* data = _data.get();
    if (data && typeid(*data) == typeid(GODataTruckSupply)) return static_cast<GODataTruckSupply*>(data);
    return dynamic_cast<GODataTruckSupply*>(data);
}

bool GridObjectTruckSupply::Purchased() const {
    GODataTruckSupply* data = TSData();
    return data && data->Level() > 0;
}

// A count of 3 shows docks 0 to 2. A dock without a level or a record is treated as hidden.
bool GridObjectTruckSupply::Hidden() const {
    IStationLevel* level = Level();
    GODataTruckSupply* data = TSData();
    if (!level || !data) return true;
    return level->Stats().servicePointCount.Value() <= data->index;
}

std::int32_t GridObjectTruckSupply::Capacity() const {
    GODataTruckSupply* data = TSData();
    return data ? static_cast<std::int32_t>(data->capacity.Value()) : 0;
}

float GridObjectTruckSupply::CratePackingDuration() const {
    GODataTruckSupply* data = TSData();
    return data ? static_cast<float>(data->cratePackingDuration.Value()) : 0.0f;
}

TruckSupplyVisual* GridObjectTruckSupply::CurrentVisual() const {
    // Has to come first: with no visuals the upper bound below would be -1, under the lower bound,
    // which std::clamp does not allow.
    if (_visuals.empty()) return nullptr;
    GODataTruckSupply* data = TSData();
    const int stage = data ? static_cast<int>(data->visualLevel.Value()) : 0;
    // Stages past the list use the last visual: with 3 visuals, stage 7 shows number 2.
    return _visuals[std::clamp(stage, 0, static_cast<int>(_visuals.size()) - 1)].get();
}

engine::Transform* GridObjectTruckSupply::truckTransform() const {
    TruckSupplyVisual* visual = CurrentVisual();
    return visual ? visual->truckTransform.get() : nullptr;
}

bool GridObjectTruckSupply::isPackaging() const {
    return std::any_of(
        _packagingWorkers.begin(), _packagingWorkers.end(),
        [](const engine::Ref<TruckSupplyLoader>& worker) { return worker && worker->IsPackaging(); });
}

Kiln::Idle::ItemVisualization::GridStacker* GridObjectTruckSupply::InvVisualizer() const {
    return _invVisualizer.get();
}

ProductDefinitionPtr GridObjectTruckSupply::lastItemDefinition() const {
    auto* stack = _invVisualizer.get();
    return stack ? stack->LastItem() : nullptr;
}

float GridObjectTruckSupply::moneyBagTruckCount() const {
    return static_cast<float>(MoneyBagDrop::TruckCount());
}

engine::Transform* GridObjectTruckSupply::UITarget() {
    engine::Transform* target = Purchased() ? _purchasedUITarget.get() : _hiddenUITarget.get();
    return target ? target : transform();
}

// --- life cycle ---

void GridObjectTruckSupply::Init(PlayField* playField, GridObjectDataPtr data) {
    if (_initialized) return;
    // Runs first because TSData reads the record the base has been given.
    GridObject::Init(playField, std::move(data));
    _boostedProducts.clear();
    // The nodes are told apart by their order only; a dock with fewer than two gets null for the
    // rest.
    employeeSupplyActionNode = actionNodes.size() > 0 ? actionNodes[0] : nullptr;
    truckHelperActionNode = actionNodes.size() > 1 ? actionNodes[1] : nullptr;
    GODataTruckSupply* record = TSData();
    if (!record) {
        engine::Engine::Current().log().Error("{0}: a loading dock needs a GODataTruckSupply record",
                                              gameObject()->name());
        return;
    }
    // Registered before the dock can activate, because Activate sets the level on this same
    // record.
    Kiln::EffectsSystem::EffectsSystem::RegisterContext(record, playField, true);
    _inventory = SimpleInventory{};
    if (Hidden())
        Hide(false);
    else
        Reveal();
}

// Waits for the service point count only once, however often it is called, since a token already
// held blocks a second subscription.
void GridObjectTruckSupply::Hide(bool colliderEnabled) {
    GridObject::Hide(colliderEnabled);
    if (IStationLevel* level = Level(); level && !_servicePointToken) {
        _servicePointToken = level->Stats().servicePointCount.StatChanged.Subscribe(
            [this](double previous, double current) { OnServicePointCountChanged(previous, current); });
    }
    if (auto* trigger = _interactionTrigger.get()) trigger->SetEnabled(false);
    if (auto* indicator = _unlockedIndicator.get()) indicator->SetActive(false);
    if (auto* indicator = _hiddenIndicator.get()) indicator->SetActive(true);
    for (const auto& visual : _visuals)
        if (visual) visual->Toggle(false, false, 0.0f, {});
}

// Keeps listening until the count passes the dock's index: dock 3 stays hidden at 3 and is
// revealed at 4.
void GridObjectTruckSupply::OnServicePointCountChanged(double /*previous*/, double /*current*/) {
    if (Hidden()) return;
    if (IStationLevel* level = Level(); level && _servicePointToken)
        level->Stats().servicePointCount.StatChanged.Unsubscribe(_servicePointToken);
    _servicePointToken = 0;
    Reveal();
}

void GridObjectTruckSupply::Reveal() {
    GridObject::Reveal();
    if (auto* trigger = _interactionTrigger.get()) trigger->SetEnabled(true);
    if (auto* indicator = _hiddenIndicator.get()) indicator->SetActive(false);
    StartRoutine(StartUpgradeCheckingRoutine());
    if (Purchased())
        Activate(true);
    else if (auto* indicator = _unlockedIndicator.get())
        indicator->SetActive(true);
}

engine::Routine GridObjectTruckSupply::StartUpgradeCheckingRoutine() {
    co_await engine::WaitForSecondsRealtime(kUpgradeCheckDelay);
    CheckForAvailableUpgrades(0.0f);
    // Subscribed only after the first check, so currency changes during the delay are not acted
    // on. The token test keeps a second reveal from subscribing twice.
    if (!_currencyToken)
        _currencyToken = CurrentGame::CurrencyChanged.Subscribe(
            [this](double previous, double current) { OnCurrencyChanged(previous, current); });
}

// Does its setup once; without a record it returns before setting _activated, so a later call can
// still succeed.
void GridObjectTruckSupply::Activate(bool fromInit) {
    if (_activated) return;
    GODataTruckSupply* data = TSData();
    if (!data) return;
    engine::Engine::Current().log().Info("{0} activated", gameObject()->name());
    if (auto* ground = groundObject.get()) ground->SetActive(true);
    if (auto* stack = _invVisualizer.get()) {
        _itemAddedToken =
            stack->ItemAdded.Subscribe([this](Item* item, int count) { OnInventoryItemChange(item, count); });
        _itemRemovedToken = stack->ItemRemoved.Subscribe(
            [this](Item* item, int count) { OnInventoryItemChange(item, count); });
    }
    Kiln::EffectsSystem::EffectsSystem::SetLevel(data, data->Level());
    for (const auto* milestone : data->MilestonesUntil(data->Level()))
        ApplyMilestone(*milestone, false);
    UpdateVisuals(!fromInit);
    // Subscribed after the milestones and UpdateVisuals, so that changes made while setting up do
    // not reach OnVisualLevelChanged.
    _visualLevelToken = data->visualLevel.StatChanged.Subscribe(
        [this](double previous, double current) { OnVisualLevelChanged(previous, current); });
    UpdateNodeAvailability();
    UpdateItemCountText();
    _activated = true;
    if (auto* indicator = _unlockedIndicator.get()) indicator->SetActive(false);
    if (IStationLevel* level = Level()) {
        level->AddActiveDock(*this);
        _boosterAppliedToken = level->BoosterAppliedEvent().Subscribe(
            [this](const BoosterDataPtr& booster, const BoosterUpgrade* upgrade,
                   Kiln::EffectsSystem::IStatsHolder* holder) {
                OnBoosterActivates(booster, upgrade, holder);
            });
        _boosterFinishedToken = level->BoosterFinishedEvent().Subscribe(
            [this](const BoosterDataPtr& booster, const BoosterUpgrade* upgrade,
                   Kiln::EffectsSystem::IStatsHolder* holder) {
                OnBoosterFinished(booster, upgrade, holder);
            });
    }
}

// Hears both adding and removing, so the mark for a full stack goes off again: with a capacity of
// 20 it shows at 20 and not at 19.
void GridObjectTruckSupply::OnInventoryItemChange(Item* /*item*/, int itemCount) {
    GODataTruckSupply* data = TSData();
    auto* stack = _invVisualizer.get();
    if (!data || !stack) return;
    stack->ToggleMax(itemCount == static_cast<int>(data->capacity.Value()), this);
}

// --- trucks ---

void GridObjectTruckSupply::OnTruckArrived() {
    Truck* truck = AssignedTruck();
    // One arrival is handled per assignment; AssignTruck subscribes again for the next.
    if (auto* subscribed = _subscribedTruck.get()) subscribed->ArrivedAtSupply.Unsubscribe(_arrivedToken);
    _arrivedToken = 0;
    GODataTruckSupply* data = TSData();
    if (!truck || !data) return;
    // The stat may exceed the workers placed on the dock: a count of 5 with 3 workers starts 3.
    const int count =
        std::min(static_cast<int>(data->workerCount.Value()), static_cast<int>(_packagingWorkers.size()));
    // Starts are staggered by place: workers 0, 1 and 2 get 0, 0.2 and 0.4.
    for (int i = 0; i < count; ++i)
        if (auto* worker = _packagingWorkers[i].get())
            worker->StartPackaging(truck, this, static_cast<float>(i) * kWorkerStartSpacing);
    UpdateNodeAvailability();
}

// Relies on the worker no longer reporting IsPackaging when it calls this; otherwise the last one
// would leave the truck bound.
void GridObjectTruckSupply::OnWorkerStopped(TruckSupplyLoader* /*worker*/) {
    UpdateNodeAvailability();
    // The truck stays bound until its last worker is done, so a second truck never parks beside it and
    // never restarts a worker still emptying the first one.
    if (!isPackaging()) SetAssignedTruck(nullptr);
}

// The truck leaving may no longer be the one assigned, so the arrival subscription and the binding
// are cleared only if they still belong to it. Leaving is counted last, which the money bag test
// depends on.
void GridObjectTruckSupply::OnTruckLeft(Truck* truck) {
    for (auto it = _leavingTrucks.begin(); it != _leavingTrucks.end(); ++it) {
        if (it->truck.get() != truck) continue;
        truck->TruckLeft.Unsubscribe(it->token);
        _leavingTrucks.erase(it);
        break;
    }
    if (auto* subscribed = _subscribedTruck.get(); subscribed == truck) {
        subscribed->ArrivedAtSupply.Unsubscribe(_arrivedToken);
        _subscribedTruck.reset();
        _arrivedToken = 0;
    }
    if (AssignedTruck() == truck) SetAssignedTruck(nullptr);
    IStationLevel* level = Level();
    if (!level || !level->HasTruckArea()) return;
    const double served = level->TrucksServed();
    const double every = moneyBagTruckCount();
    // The served count does not include this truck yet, hence the -1: with every at 10, the bag
    // drops when served is 9 or 19, for the tenth and twentieth truck. The first test also keeps
    // fmod from a divisor of 0.
    if (every > 0.0 && std::fmod(served, every) == every - 1.0 && level->LevelNo() >= 1) GenerateMoneyBag();
    level->CountTruckServed();
}

void GridObjectTruckSupply::GenerateMoneyBag() {
    const double recent = Level() ? Level()->RecentIncome() : 0.0;
    // A divider of 0 is read as 1 to avoid dividing by it; an income of 500 with a divider of 5
    // passes 100 to Drop.
    const double divider = moneyBagDivider != 0.0f ? moneyBagDivider : 1.0f;
    MoneyBagDrop::Get().Drop(*this, recent / divider);
}

// Restarts rather than stacks: a second call stops the running routine and puts the scale back to
// 1, so growth begins from rest.
void GridObjectTruckSupply::ScaleAnimation() {
    if (scaleAnimationRoutine) {
        StopRoutine(scaleAnimationRoutine);
        scaleAnimationRoutine = {};
        if (auto* image = parkingImage.get()) image->localScale = glm::vec3(1.0f);
    }
    if (parkingImage) scaleAnimationRoutine = StartRoutine(ScaleAnimationRoutine());
}

engine::Routine GridObjectTruckSupply::ScaleAnimationRoutine() {
    engine::Transform* image = parkingImage.get();
    if (!image) co_return;
    engine::Tween grow = engine::DOScale(image, 1.2f, ScaleAnimDuration).SetEase(engine::Ease::InCubic);
    co_await grow.WaitForCompletion();
    // Read again, as the image may have been destroyed during the wait.
    image = parkingImage.get();
    if (!image) co_return;
    engine::Tween shrink = engine::DOScale(image, 1.0f, ScaleAnimDuration).SetEase(engine::Ease::OutCubic);
    co_await shrink.WaitForCompletion();
    // Clears the handle so that the next ScaleAnimation does not stop a finished routine.
    scaleAnimationRoutine = {};
}

void GridObjectTruckSupply::Update() {
    engine::Input& input = engine::Engine::Current().input();
    // Developer shortcut: I raises the level (by ten with left Shift).
    if (input.GetKeyDown(engine::Key::I) && _initialized && TSData())
        IncrementLevel(input.GetKey(engine::Key::LeftShift) ? 10 : 1);
}

// The handlers capture a bare this, so one left subscribed would call into a destroyed dock. What
// raises them, such as the currency event or a truck, can outlive it.
void GridObjectTruckSupply::Unsubscribe() {
    if (_currencyToken) CurrentGame::CurrencyChanged.Unsubscribe(_currencyToken);
    _currencyToken = 0;
    if (GODataTruckSupply* data = TSData(); data && _visualLevelToken)
        data->visualLevel.StatChanged.Unsubscribe(_visualLevelToken);
    _visualLevelToken = 0;
    if (IStationLevel* level = Level()) {
        if (_servicePointToken) level->Stats().servicePointCount.StatChanged.Unsubscribe(_servicePointToken);
        if (_boosterAppliedToken) level->BoosterAppliedEvent().Unsubscribe(_boosterAppliedToken);
        if (_boosterFinishedToken) level->BoosterFinishedEvent().Unsubscribe(_boosterFinishedToken);
    }
    _servicePointToken = _boosterAppliedToken = _boosterFinishedToken = 0;
    if (auto* stack = _invVisualizer.get()) {
        stack->ItemAdded.Unsubscribe(_itemAddedToken);
        stack->ItemRemoved.Unsubscribe(_itemRemovedToken);
    }
    if (auto* truck = _subscribedTruck.get()) truck->ArrivedAtSupply.Unsubscribe(_arrivedToken);
    _subscribedTruck.reset();
    // Covers trucks that were replaced at the dock but have not left yet, as well as the current
    // one.
    for (const LeavingTruck& leaving : _leavingTrucks)
        if (auto* truck = leaving.truck.get()) truck->TruckLeft.Unsubscribe(leaving.token);
    _leavingTrucks.clear();
}

void GridObjectTruckSupply::OnDestroy() {
    packingChanged.Raise();
    // Comes before the base's own teardown, because it still needs the level and the record to
    // reach their events.
    Unsubscribe();
    GridObject::OnDestroy();
}
