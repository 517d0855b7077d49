/*
 * Runs a delivery station as a repeating cycle. ArrivalRoutine brings a train in and opens the
 * forklift node; AddItem fills the inventory and closes the node once it is full; a crate landing
 * on the full station starts DepartureRoutine, which empties it, draws a new train and starts the
 * next arrival. A crate counts as held from the moment it is sent but as delivered only when it
 * lands. The packaging station at the end only opens its work node.
 */
#include "game/stations/grid_object_delivery.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/presentation/haptics.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/actors/product_request_canvas.h"
#include "game/actors/progress_canvas.h"
#include "game/economy/effects/effects_system.h"
#include "game/economy/stats/holders/playfield_stats.h"
#include "game/items/grid_stacker.h"
#include "game/items/item.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/play_field.h"
#include "game/products/product_definition_qz.h"
#include "game/state/packaging_level_data.h"

glm::vec3 GridObjectDelivery::DeliveryWorldPosition() const {
    return transform()->position();
}

void GridObjectDelivery::Init(PlayField* playField, GridObjectDataPtr data) {
    if (_initialized) return;
    GridObject::Init(playField, std::move(data));
    _inventory = SimpleInventory{};
    Kiln::EffectsSystem::EffectsSystem::RegisterContext(this, playField, true);
    forkliftDeliverActionNode = actionNodes.empty() ? nullptr : actionNodes[0];
    IStationLevel* level = Level();
    if (!level) return;
    // A count of 2 opens the stations with index 0 and 1; the others wait for the count to change.
    if (level->Stats().deliveryPointCount.Value() > index) {
        Activate();
        return;
    }
    _deliveryPointToken = level->Stats().deliveryPointCount.StatChanged.Subscribe(
        [this](double previous, double current) { OnDeliveryPointCountChanged(previous, current); });
}

// Stays subscribed through changes that fall short: index 2 ignores a count of 2 and opens at 3,
// then stops listening.
void GridObjectDelivery::OnDeliveryPointCountChanged(double /*previous*/, double current) {
    if (current <= index) return;
    if (IStationLevel* level = Level())
        level->Stats().deliveryPointCount.StatChanged.Unsubscribe(_deliveryPointToken);
    _deliveryPointToken = 0;
    Activate();
}

void GridObjectDelivery::Activate() {
    if (_activated) return;
    _activated = true;
    if (auto* canvas = progressCanvas.get()) {
        canvas->Init();
        canvas->Hide();
    }
    if (auto* canvas = productCanvas.get()) canvas->Init();
    // The train is drawn first because ArrivalRoutine reads isSingleDelivery.
    SetTrain();
    StartRoutine(ArrivalRoutine());
}

// Reserved spots and held crates both use capacity: with 10 spots, 3 reserved and 5 held, a
// request for 2 fits and one for 3 is refused.
bool GridObjectDelivery::CanReserveSpot(std::int32_t count) {
    return capacity.Value() >= count + _reservedSpots + _inventory.TotalItemCount();
}

bool GridObjectDelivery::ReserveSpot(std::int32_t count) {
    if (!CanReserveSpot(count)) return false;
    _reservedSpots += count;
    return true;
}

// AddItem leaves reservations alone, so a delivered crate takes up two spots until its reservation
// is given back here. Giving back more than is reserved is refused whole.
bool GridObjectDelivery::UnReserveSpot(std::int32_t count) {
    if (_reservedSpots < count) return false;
    _reservedSpots -= count;
    return true;
}

std::int32_t GridObjectDelivery::GetUnreservedSpotCount() {
    return static_cast<std::int32_t>(capacity.Value()) - _reservedSpots - _inventory.TotalItemCount();
}

bool GridObjectDelivery::AddItem(const ProductDefinitionPtr& product, std::int32_t count,
                                 Kiln::Idle::ItemVisualization::InventoryVisualizer* source) {
    if (count <= 0 || capacity.Value() < count + _inventory.TotalItemCount()) return false;
    // Added before any crate flies, so that further calls and the full check in OnCrateLanded
    // already count them.
    _inventory.AddItem(product, count);
    // A crate can land after the station is gone; the Ref then tests false and the landing is
    // ignored.
    engine::Ref<GridObjectDelivery> self(this);
    auto landed = [self](Item*) {
        if (self) self->OnCrateLanded();
    };
    for (std::int32_t i = 0; i < count; ++i) {
        auto* stack = _invVisualizer.get();
        bool flying = false;
        if (stack && source)
            flying = source->SendItemTo(product, stack, true, true, false, landed);
        else if (stack)
            flying = stack->AddItem(product, nullptr, true, true, false, landed) != nullptr;
        // Without a visible crate the delivery still counts.
        if (!flying) OnCrateLanded();
    }
    engine::GetHaptics().LightImpact();
    // Without send this only closes the node, so it shuts as soon as the last spot is taken, while
    // the train waits for a landing.
    CheckTrainStatus(false);
    return true;
}

void GridObjectDelivery::OnCrateLanded() {
    ++_cratesDelivered;
    if (IStationLevel* level = Level()) level->OnDelivery(*this);
    CheckTrainStatus(true);
}

void GridObjectDelivery::CheckTrainStatus(bool send) {
    if (capacity.Value() > _inventory.TotalItemCount()) return;
    if (forkliftDeliverActionNode) forkliftDeliverActionNode->isAvailable = false;
    // One departure per full train, however many crates land on a full station.
    if (send && !_departing) {
        _departing = true;
        StartRoutine(DepartureRoutine());
    }
}

void GridObjectDelivery::SetTrain() {
    engine::Random& random = engine::Engine::Current().random();
    IStationLevel* level = Level();
    const double vip = level ? level->Stats().vipProbability.Value() : 0.0;
    const double single = level ? level->Stats().singleProductDeliveryProbability.Value() : 0.0;
    isVip = vip > random.value();
    isSingleDelivery = single > random.value() && index != 0;
    // The sum follows the order of trainList: plain 0, VIP 1, single 2, both 3. Station 0 never
    // gets a single-product train, so it only shows 0 or 1.
    const std::size_t shown = (isVip ? 1u : 0u) + (isSingleDelivery ? 2u : 0u);
    for (std::size_t i = 0; i < trainList.size(); ++i)
        if (auto* model = trainList[i].get()) model->SetActive(i == shown);
}

engine::Routine GridObjectDelivery::ArrivalRoutine() {
    if (auto* canvas = progressCanvas.get()) canvas->Hide();
    PackagingLevelData* level = Level() ? Level()->LevelData() : nullptr;
    if (isSingleDelivery && level && level->products && !level->products->empty()) {
        const auto& products = *level->products;
        // The upper clamp covers a draw of exactly 1: with 4 products, 0.6 gives 2.4 and picks 2,
        // while 1.0 gives 4 and is held to 3.
        const int pick =
            std::min(static_cast<int>(engine::Engine::Current().random().value() * products.size()),
                     static_cast<int>(products.size()) - 1);
        const ProductDefinitionPtr& product = products[pick];
        selectedDelivery = product ? product->ConversionTarget() : nullptr;
        if (auto* canvas = productCanvas.get(); canvas && product) canvas->Show(product->icon, 1);
    } else if (auto* canvas = productCanvas.get()) {
        canvas->Hide();
    }
    if (train && !trainWaypoints.empty() && trainWaypoints[0]) {
        engine::Tween in =
            engine::DOMove(train->transform(), trainWaypoints[0]->position(), TrainMoveDuration)
                .SetEase(engine::Ease::InSine);
        (void)in;
    }
    // The move is not awaited: the node opens after 1 second, while the train's 3 second move is
    // still running.
    co_await engine::WaitForSeconds(TrainSettleTime);
    if (forkliftDeliverActionNode) forkliftDeliverActionNode->isAvailable = true;
}

engine::Routine GridObjectDelivery::DepartureRoutine() {
    if (train && trainWaypoints.size() > 1 && trainWaypoints[1]) {
        engine::Tween out =
            engine::DOMove(train->transform(), trainWaypoints[1]->position(), TrainMoveDuration)
                .SetEase(engine::Ease::InSine);
        (void)out;
    }
    if (auto* canvas = productCanvas.get()) canvas->Hide();
    // Read once, so the progress bar and the wait below use the same duration even if the stat
    // changes in between.
    const float cooldown = static_cast<float>(cooldownDuration.Value());
    if (auto* canvas = progressCanvas.get()) {
        canvas->Show();
        canvas->StartProgress(cooldown);
    }
    const std::int32_t held = _inventory.TotalItemCount();
    co_await engine::WaitForSeconds(TrainSettleTime);
    for (std::int32_t i = 0; i < held; ++i) {
        auto* stack = _invVisualizer.get();
        const ProductDefinitionPtr last = stack ? stack->LastItem() : nullptr;
        const std::vector<ProductDefinitionPtr> products = _inventory.Products();
        // Follows the visible stack first, so the stack and the inventory lose the same product.
        // Without a visible item the inventory's own last product goes, which still empties a
        // station that has no stack.
        const ProductDefinitionPtr product = last ? last : (products.empty() ? nullptr : products.back());
        if (!product) break;
        _inventory.RemoveItem(product, 1);
        ++_cratesTaken;
        // The crate goes back to the item pool rather than being destroyed, so pooled items stay pooled.
        if (stack && last)
            if (Item* item = stack->RemoveItem(last, nullptr, false, false)) item->Release();
    }
    SetTrain();
    co_await engine::WaitForSeconds(cooldown);
    // Cleared before the arrival, so a station that fills up while it runs can send its train
    // away.
    _departing = false;
    co_await StartRoutine(ArrivalRoutine());
}

void GridObjectDelivery::OnDestroy() {
    if (IStationLevel* level = Level(); level && _deliveryPointToken)
        level->Stats().deliveryPointCount.StatChanged.Unsubscribe(_deliveryPointToken);
    _deliveryPointToken = 0;
    // The train's move may still be running, as neither routine waits for it.
    if (auto* model = train.get()) engine::Tweens::Kill(model->transform());
    Kiln::EffectsSystem::EffectsSystem::Unregister(this, false);
}

void GridObjectPackaging::Init(PlayField* playField, GridObjectDataPtr data) {
    if (_initialized) return;
    GridObject::Init(playField, std::move(data));
    employeeDeliverActionNode = actionNodes.empty() ? nullptr : actionNodes[0];
    if (employeeDeliverActionNode) employeeDeliverActionNode->isAvailable = true;
}
