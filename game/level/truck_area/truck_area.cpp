/*
 * Keeps a level's truck places supplied with trucks. Init starts the staggered first fill and the
 * parking assistant, and subscribes to the truck count so that a raised count opens another place.
 * When a node reports its truck gone, a cooldown runs and the place is filled again. These three
 * routes meet in FillPlace, which refuses an occupied place, so they may overlap without doubling
 * a truck. GenerateTruck picks the template, load and product, and the assistant and the key
 * handler send waiting trucks off without the player.
 */
#include "game/level/truck_area/truck_area.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "game/actors/progress_canvas.h"
#include "game/actors/truck.h"
#include "game/economy/effects/effects_system.h"
#include "game/items/grid_stacker.h"
#include "game/level/offers/offer_tally.h"
#include "game/level/packaging_playfield.h"
#include "game/products/product_definition_qz.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "services/core/kiln_core.h"

namespace {
constexpr double kInitialFillSpacingSeconds = 0.3;
constexpr double kAssistantFirstWaitSeconds = 3.0;
constexpr int kAssistantSetUpTruck = 5; // the sixth truck of a level sets the assistant up

// Raw items on the truck now: its bed when it has one, else its load size.
int CurrentLoad(const Truck& truck) {
    return truck.inventory ? truck.inventory->ItemCount() : truck.itemCount;
}

} // namespace

const std::int32_t TruckArea::scriptedTruckCountsList[TruckArea::kScriptedTruckCount] = {
    12, 8, 12, 8, 12, 8, 12, 8, 8, 12, 8, 12, 8, 8, 12, 8, 12, 8, 12};

// A node's idx equals its position in the list, so nodes must only be appended here. They are held
// by unique_ptr, which keeps the returned pointer valid when the vector grows.
TruckNode* TruckArea::AddNode() {
    truckNodes.push_back(std::make_unique<TruckNode>());
    truckNodes.back()->idx = static_cast<std::int32_t>(truckNodes.size()) - 1;
    return truckNodes.back().get();
}

float TruckArea::parkingAssistantInterval() const {
    return Kiln::Core::KilnCore::RemoteConfigManager().GetFloat("ParkingAssistantInterval", 4.0f);
}

void TruckArea::Init() {
    for (auto& node : truckNodes)
        node->Init([this](TruckNode* freed) { TruckMovedCallback(freed); });
    Kiln::EffectsSystem::EffectsSystem::RegisterContext(this, playfield, true);
    StartRoutine(InitialFillRoutine());
    StartRoutine(ParkingAssistantRoutine());
    _truckCountToken = availableTruckCount.StatChanged.Subscribe(
        [this](double previous, double current) { OnAvailableTruckCountChanged(previous, current); });
    _subscribed = true;
    if (BoosterManager) BoosterManager->Init();
    if (parkingAssistant) parkingAssistant->ResumeIfRunning();
}

engine::Routine TruckArea::InitialFillRoutine() {
    // The count is the index of the last open place, hence the + 1: a value of 2 fills places 0, 1
    // and 2. It is read again on every pass, so a count raised during the waits extends the loop.
    for (int i = 0; i < static_cast<int>(availableTruckCount.Value()) + 1; ++i) {
        if (i >= static_cast<int>(truckNodes.size())) {
            engine::Engine::Current().log().Error("[LEVEL] truck area: no place {0} for the initial trucks",
                                                  i);
            co_return;
        }
        // A count raised meanwhile has filled its new place already.
        if (!FillPlace(truckNodes[static_cast<std::size_t>(i)].get())) continue;
        co_await engine::WaitForSeconds(kInitialFillSpacingSeconds);
    }
}

void TruckArea::OnAvailableTruckCountChanged(double previous, double current) {
    // Raised at every recalculation; only a new count opens a place.
    if (static_cast<int>(previous) == static_cast<int>(current)) return;
    // The new count is itself the index of the place to open, matching the + 1 in
    // InitialFillRoutine: going from 2 to 3 fills place 3. Fractions are cut off, so going from
    // 2.0 to 2.5 opens nothing.
    const int place = static_cast<int>(current);
    if (place < 0 || place >= static_cast<int>(truckNodes.size())) {
        engine::Engine::Current().log().Error("[LEVEL] truck area: no place {0} for a new truck", place);
        return;
    }
    FillPlace(truckNodes[static_cast<std::size_t>(place)].get());
}

bool TruckArea::FillPlace(TruckNode* node) {
    if (node->occupiedTruck) return false; // one truck per place, whoever filled it first
    Truck* truck = GenerateTruck(node);
    if (!truck) return false;
    node->AssignTruck(truck);
    return true;
}

void TruckArea::TruckMovedCallback(TruckNode* node) {
    if (node) StartRoutine(CooldownRoutine(node));
}

engine::Routine TruckArea::CooldownRoutine(TruckNode* node) {
    // The interval is read once, so the progress display and the wait use the same duration even
    // if the stat changes meanwhile.
    const double seconds = truckGenerationInterval.Value();
    if (node->cooldownProgressTimer) {
        node->cooldownProgressTimer->Show();
        node->cooldownProgressTimer->StartProgress(static_cast<float>(seconds));
    }
    co_await engine::WaitForSeconds(seconds);
    if (node->cooldownProgressTimer) node->cooldownProgressTimer->Hide();
    FillPlace(node);
}

// Returns null after logging when no truck can be made, destroying any object already created, so
// callers never get a half-built truck. The caller assigns the truck to the node; here the node
// only supplies the spawn point.
Truck* TruckArea::GenerateTruck(TruckNode* node) {
    auto& engine = engine::Engine::Current();
    const int levelNo = playfield ? playfield->LevelNo() : 0;
    if (truckPrefabs.empty()) {
        engine.log().Error("[LEVEL] truck area: no truck template");
        return nullptr;
    }
    // Levels past the authored list keep the last template rather than failing.
    const std::string& prefab = truckPrefabs[static_cast<std::size_t>(
        std::clamp(levelNo, 0, static_cast<int>(truckPrefabs.size()) - 1))];
    engine::Transform* spawn = node->generationTransform ? node->generationTransform.get() : transform();
    engine::GameObject* object = engine.resources().InstantiateTemplate(prefab);
    Truck* truck = object ? object->GetComponent<Truck>() : nullptr;
    if (!truck) {
        engine.log().Error("[LEVEL] truck area: template \"{0}\" builds no truck", prefab);
        if (object) engine.DestroyImmediate(object);
        return nullptr;
    }
    truck->BindLevel(playfield);
    object->transform()->SetPosition(spawn->position());
    object->transform()->SetRotation(spawn->rotation());

    const int base = levelNo < 2 ? engine.random().Range(truckInitialMinBase, truckInitialMaxBase)
                                 : engine.random().Range(truckMinBase, truckMaxBase);
    if (trucksGenerated == kAssistantSetUpTruck && parkingAssistant) parkingAssistant->Init();
    // The counter still holds the number of earlier trucks here, so the first truck takes entry 0,
    // a load of 12. Once the scripted list is used up, the load is a whole number of crates: a
    // base of 3 with a crateCapacity of 4 gives 12 items.
    const std::int32_t load = trucksGenerated < kScriptedTruckCount ? scriptedTruckCountsList[trucksGenerated]
                                                                    : base * crateCapacity;
    ++trucksGenerated;
    // Parented only after being placed; the true argument keeps the world position and rotation,
    // so the spawn pose survives.
    object->transform()->SetParent(transform(), true);

    ProductDefinitionPtr product;
    std::vector<ProductDefinitionPtr> candidates;
    if (auto* data = playfield ? playfield->LevelData() : nullptr; data && data->products)
        for (const ProductDefinitionPtr& p : *data->products)
            if (p && p->Data().Available()) candidates.push_back(p);
    std::vector<ProductDefinitionPtr> boosted;
    // Boosted products count only if they are also available in this level. Matching by address
    // also yields the shared handle that Init needs from the plain pointer.
    if (BoosterManager)
        for (ProductDefinitionQZ* p : BoosterManager->BoostedProducts())
            for (const auto& known : candidates)
                if (known.get() == p) boosted.push_back(known);
    // The counter flips between 0 and 1 with each truck given a product, so while a boost is
    // active every second truck draws from the boosted pool and the others from all candidates,
    // boosted ones included.
    const auto& pool = !boosted.empty() && boosterProductGenerationCount == 0 ? boosted : candidates;
    if (pool.empty()) {
        // A truck without a product could never be packed; the place stays empty instead.
        engine.log().Error("[LEVEL] truck area: no product is available for a truck");
        engine.DestroyImmediate(object);
        return nullptr;
    }
    product = pool[static_cast<std::size_t>(engine.random().Range(0, static_cast<int>(pool.size())))];
    boosterProductGenerationCount = (boosterProductGenerationCount + 1) % 2;

    itemsLoaded += load;
    truck->Init(product, load);
    return truck;
}

engine::Routine TruckArea::ParkingAssistantRoutine() {
    co_await engine::WaitForSeconds(kAssistantFirstWaitSeconds);
    for (;;) {
        if (isParkingAssistantActive.Value() > 0.0)
            if (Truck* fullest = NextAssistedTruck()) {
                fullest->FindPathWithHelper();
                // Counted only if the truck has left the waiting state, so a failed search for a
                // path adds nothing to the tally.
                if (fullest->state != TruckState::WaitingForDraw) ++OfferTally::Current().trucksParked;
            }
        co_await engine::WaitForSeconds(parkingAssistantInterval());
    }
}

Truck* TruckArea::NextAssistedTruck() const {
    // A truck under the player's finger is the player's: sent by both, it would be bound to two docks.
    const Truck* held = heldTruck ? heldTruck->HeldTruck() : nullptr;
    Truck* fullest = nullptr;
    for (const auto& node : truckNodes) {
        Truck* truck = node->occupiedTruck.get();
        if (!truck || truck == held || truck->state != TruckState::WaitingForDraw) continue;
        // The strict comparison lets the earlier place win a tie: loads of 8, 12 and 12 pick the
        // second truck.
        if (!fullest || CurrentLoad(*truck) > CurrentLoad(*fullest)) fullest = truck;
    }
    return fullest;
}

// The X key sends the first place's truck, whether or not the assistant is active. A held truck or
// one whose move routine is running is left alone.
void TruckArea::Update() {
    if (!engine::Engine::Current().input().GetKeyDown(engine::Key::X) || truckNodes.empty()) return;
    Truck* truck = truckNodes.front()->occupiedTruck.get();
    const Truck* held = heldTruck ? heldTruck->HeldTruck() : nullptr;
    if (truck && truck != held && !truck->moveToNodeRoutine.running()) truck->FindPathWithHelper();
}

void TruckArea::OnDestroy() {
    // The flag covers an area destroyed before Init ran, when there is no valid token to
    // unsubscribe.
    if (_subscribed) availableTruckCount.StatChanged.Unsubscribe(_truckCountToken);
    _subscribed = false;
}
