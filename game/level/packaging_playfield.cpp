/*
 * Runs one packaging level: it loads the level data, puts earned effects in force, builds the
 * stations and forklift employees, and tracks deliveries and milestones. Awake publishes the
 * playfield and its camera, then LoadLevel does the one-time setup in an order where effects come
 * before the objects that read stats. After that, OnDelivery feeds IncrementDeliveryCount, which
 * applies the milestones crossed and refreshes the milestone bar. Upgrades and milestones both act
 * through the shared effects system, with this playfield as the usual context.
 */
#include "game/level/packaging_playfield.h"
#include "game/level/current_playfield.h"

#include <algorithm>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/presentation/particle_effect.h"
#include "engine/resources/resources.h"
#include "game/actors/actor.h"
#include "game/economy/boosters/booster_tracker.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/economy/effects/effects_system.h"
#include "game/economy/income/income_manager.h"
#include "game/economy/milestones/milestone_analytics.h"
#include "game/economy/milestones/milestone_entry.h"
#include "game/level/playfield_hud.h"
#include "game/level/truck_area/truck_area.h"
#include "game/level/tutorial_calls.h"
#include "game/playfield/camera_control/camera_scroll_control.h"
#include "game/playfield/camera_control/lens_fit.h"
#include "game/playfield/grid/action_manager.h"
#include "game/products/product_definition_qz.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_truck_supply.h"
#include "tutorial/game_tutorials/ftue.h"

namespace {
constexpr int kForkliftTemplateIndex = 1; // actorPrefabList: [0] truck, [1] forklift employee
constexpr int kLevelsPerFlag = 3;
constexpr std::int32_t kDeveloperDeliveries = 50;

} // namespace

// An index outside the list gives an empty name, so a caller may ask for the flag after the last
// one.
std::string PackagingPlayfield::FlagName(int index) const {
    return index >= 0 && index < static_cast<int>(flags.size()) ? flags[static_cast<std::size_t>(index)]
                                                                : std::string();
}

PackagingPlayfield::PackagingPlayfield() = default;
PackagingPlayfield::~PackagingPlayfield() = default;

void PackagingPlayfield::Awake() {
    PlayField::Awake();
    Lazy::PlayField.Set(this);
    // Without a main camera, the two shared camera entries are left as they were.
    if (engine::Camera* camera = engine::Camera::main()) {
        Lazy::mainCamera.Set(camera);
        Lazy::mainCameraTransform.Set(camera->transform());
    }
}

PackagingLevelData* PackagingPlayfield::LevelData() const {
    return currentLevelData ? currentLevelData->Packaging() : nullptr;
}

// Accepts one level per playfield. Refused data leaves _levelLoaded untouched, so a call with null
// data can still be followed by a valid one.
void PackagingPlayfield::LoadLevel(const LevelDataPtr& levelData) {
    auto& engine = engine::Engine::Current();
    auto& log = engine.log();
    if (_levelLoaded || !levelData || !levelData->Packaging()) {
        log.Error("[LEVEL] {0}", _levelLoaded ? "the playfield has a level already; load refused"
                                              : "the level has no packaging data; load refused");
        return;
    }
    _levelLoaded = true;
    const int levelNo = CurrentLevelNo();

    // Drops earlier effects first; the purchased upgrades and reached milestones are applied again
    // further down.
    Kiln::EffectsSystem::EffectsSystem::Clear(true);
    currentLevelData = levelData;
    // The check at the top has already ruled out missing packaging data, so the pointer can be
    // dereferenced.
    PackagingLevelData& data = *LevelData();

    // Level numbers count from zero and template names from one: level 0 loads
    // "EnvironmentLevel1".
    const std::string environment = "EnvironmentLevel" + std::to_string(levelNo + 1);
    if (!engine.resources().InstantiateTemplate(environment, transform()))
        log.Warning("[LEVEL] no environment template \"{0}\"; the level has no scenery", environment);
    if (engine::Camera* camera = engine::Camera::main())
        camera->orthographicSize = LensSizeShowingWidth(
            data.camSize, static_cast<float>(levelData->width) * xGridSize, camera->aspect());

    if (ActionManager* actions = Lazy::ActionManager()) actions->Init();
    SetPlayFieldPos(*levelData);
    CreateGridsForPathFinding(*levelData, false);
    data.PopulateProducts(false);

    using Kiln::EffectsSystem::EffectsSystem;
    // The playfield is registered before the products, because each product's registration refers
    // to it.
    EffectsSystem::RegisterContext(this, nullptr, true);
    EffectsSystem::SetLevel(this, data.totalDeliveries);
    PlayfieldHud::Get().ShowMapButton(TutorialCalls::Evaluate("map_enabled"));
    if (data.products)
        for (const ProductDefinitionPtr& product : *data.products)
            if (product) EffectsSystem::RegisterContext(&product->Data(), this, true);

    // Effects of what was bought and reached earlier are in force before any station reads its stats.
    for (const std::string& id : data.purchasedUpgrades) {
        // Purchases are stored as ids only, so each is matched to an offered upgrade to get its
        // effects. An unmatched id is logged and stays in the list.
        auto it = std::find_if(data.availableUpdgrades.begin(), data.availableUpdgrades.end(),
                               [&id](const auto& upgrade) { return upgrade && upgrade->Id() == id; });
        if (it != data.availableUpdgrades.end())
            ApplyShopUpgrade(**it);
        else
            log.Warning("[EFFECT] purchased upgrade \"{0}\" is not offered in this level", id);
    }
    // Covers milestones reached before this load; later ones are applied by IncrementDeliveryCount
    // as deliveries come in.
    for (const auto* milestone : MilestonesUntil(data.totalDeliveries))
        ApplyMilestone(*milestone);

    // A count of 3 creates employees 0, 1 and 2. The upgrades and milestones above have already
    // shaped the count, and subscribing only after the loop keeps their changes from creating the
    // same employees a second time.
    for (int index = 0; forkliftEmployeeCount.Value() > index; ++index)
        CreateForkliftEmployee(index);
    _forkliftCountToken = forkliftEmployeeCount.StatChanged.Subscribe(
        [this](double previous, double current) { OnForkliftCountChanged(previous, current); });
    _forkliftSubscribed = true;

    log.Info("[DEBUG] _productData is null: {0}", data._productData.has_value() ? "False" : "True");
    AddGridObjects(*levelData);

    // Only the light whose index equals the level number is on; a level beyond the list leaves
    // them all off.
    for (std::size_t i = 0; i < levelLights.size(); ++i)
        if (levelLights[i]) levelLights[i]->SetActive(static_cast<int>(i) == levelNo);
    // Three levels share a flag: level 4 gives 4 / 3 = 1, so the bar runs from flag 1 to flag 2.
    PlayfieldHud::Get().InitMilestoneBar(FlagName(levelNo / kLevelsPerFlag),
                                         FlagName(levelNo / kLevelsPerFlag + 1));
    CurrentGame::LoadMoney();
    InitializeBoosters();
    PlayfieldHud::Get().ShowBoostersButton(!data.availableBoosters.empty());
    if (truckArea) {
        // Set before Init, so the truck area can already reach its playfield while it sets itself
        // up.
        truckArea->playfield = this;
        truckArea->Init();
    }
    if (incomeManager) incomeManager->Init(CurrentGame::CurrencyChanged);

    // Starts at zero, so a level without grid objects reports column 0.
    int maxCol = 0;
    for (const auto& record : levelData->gridObjects)
        if (record) maxCol = std::max(maxCol, record->col);
    log.Info("[Max Col] {0}", maxCol);
    CameraScrollControl::Get().SetMinZ(0.0f);
    // Scrolled down, the level's near edge (the delivery trains run just inside it) clears the HUD's
    // bottom row of buttons, whatever the lens the level's width asked for.
    constexpr float kBottomButtonsClearance = 0.17f; // of the view's height
    // Half a row is taken off in local space before the transform, so the playfield's own position
    // and scale apply to the offset too.
    const glm::vec3 nearEdge = transform()->TransformPoint(GetGridLocalWorldPosition(0, 0) -
                                                           glm::vec3(0.0f, 0.0f, yGridSize * 0.5f));
    CameraScrollControl::Get().ReachDownTo(nearEdge.z, kBottomButtonsClearance);
    // Comes last, so the tutorial starts on a level that is already set up; a completed tutorial
    // is not triggered again.
    FTUE* tutorial = FTUE::Instance();
    if (tutorial && !tutorial->Completed()) TutorialCalls::Trigger("init_tutorial");
}

void PackagingPlayfield::PlayConfetti() {
    if (confettiFx) confettiFx->Play();
}

// Looks at purchased docks that have data and returns 0 when there are none. The cast drops any
// fraction, so a stat of 4.9 counts as 4.
std::int32_t PackagingPlayfield::MaxTruckSize() const {
    std::int32_t largest = 0;
    for (GridObjectTruckSupply* dock : ActiveDocks())
        if (dock->Purchased() && dock->TSData())
            largest = std::max(largest, static_cast<std::int32_t>(dock->TSData()->maxTruckSize.Value()));
    return largest;
}

// Leaves out empty entries, so callers can use each pointer without a null check.
std::vector<GridObjectTruckSupply*> PackagingPlayfield::ActiveDocks() const {
    std::vector<GridObjectTruckSupply*> docks;
    for (const auto& dock : truckSupplyGridObjects)
        if (dock) docks.push_back(dock.get());
    return docks;
}

// A dock is available while it has no assigned truck; whether it was purchased plays no part here.
std::vector<GridObjectTruckSupply*> PackagingPlayfield::GetAvailableTruckSupplyGridObjects() const {
    std::vector<GridObjectTruckSupply*> docks;
    for (GridObjectTruckSupply* dock : ActiveDocks())
        if (!dock->AssignedTruck()) docks.push_back(dock);
    return docks;
}

double PackagingPlayfield::GetProductPrice(const ProductDefinitionQZ& product) const {
    return const_cast<ProductDefinitionQZ&>(product).Data()._productPrice.Value();
}

const Kiln::Idle::Milestones::MilestoneContainer& PackagingPlayfield::GetMilestoneContainer() const {
    // The empty container is static because a reference is returned; it stays valid when no level
    // is loaded yet.
    static const Kiln::Idle::Milestones::MilestoneContainer none;
    PackagingLevelData* data = LevelData();
    return data ? data->MilestoneContainer() : none;
}

void PackagingPlayfield::ClaimShopUpgrade(const ShopUpgrade& upgrade) {
    PackagingLevelData* data = LevelData();
    if (!data) return;
    auto& purchased = data->purchasedUpgrades;
    // Claiming the same upgrade twice changes nothing, so its effects are not stacked by a
    // repeated call.
    if (std::find(purchased.begin(), purchased.end(), upgrade.Id()) != purchased.end()) return;
    // The recorded id is what LoadLevel uses to apply the upgrade again on a later load.
    purchased.push_back(upgrade.Id());
    ApplyShopUpgrade(upgrade);
}

// Applies effects without recording a purchase, which lets LoadLevel replay stored upgrades
// through it; new purchases go through ClaimShopUpgrade.
void PackagingPlayfield::ApplyShopUpgrade(const ShopUpgrade& upgrade) {
    auto& log = engine::Engine::Current().log();
    log.Info("[EFFECT] Applied Upgrade: {0}", upgrade.Id());
    for (const auto& effect : upgrade.Effects()) {
        if (!effect) continue;
        Kiln::EffectsSystem::EffectsSystem::AddEffect(effect, this);
        log.Info("[EFFECT] Applied Effect: {0}", effect->name);
    }
}

void PackagingPlayfield::ApplyMilestone(const Kiln::Idle::Milestones::MilestoneEntry& milestone) {
    for (const auto& effect : milestone.Effects())
        if (effect)
            Kiln::EffectsSystem::EffectsSystem::AddEffect(effect, effect->forceGlobal ? nullptr : this);
}

// A VIP delivery counts as two. The result is true when no milestone lies beyond the new total.
bool PackagingPlayfield::OnDelivery(const IDeliveryPoint& deliveryPoint) {
    if (Lazy::gameManager)
        Lazy::gameManager->PlayXpParticles(1.0, deliveryPoint.DeliveryWorldPosition(), true);
    return IncrementDeliveryCount(deliveryPoint.IsVipDelivery() ? 2 : 1);
}

bool PackagingPlayfield::IncrementDeliveryCount(std::int32_t count) {
    PackagingLevelData* data = LevelData();
    if (!data) return false;
    // Kept because one call can add more than one delivery: going from 48 by 2 hands 48 and 50 to
    // the range lookup, so a milestone at 49 is not skipped.
    const std::int32_t previous = data->totalDeliveries;
    data->totalDeliveries += count;
    const std::int32_t total = data->totalDeliveries;
    // The effects system learns the new total before the crossed milestones add their effects.
    Kiln::EffectsSystem::EffectsSystem::SetLevel(this, total);
    const auto crossed = MilestonesAtRange(previous, total);
    const auto* next = NextMilestone(total);
    const int tier = GetMilestoneTier(total);
    for (const auto* milestone : crossed) {
        engine::Engine::Current().log().Info("Level milestone hit {0}", count);
        LogMilestoneHit(CurrentLevelNo(), tier, milestone->Level());
        ApplyMilestone(*milestone);
    }
    PlayfieldHud::Get().RefreshMilestoneBar();
    return next == nullptr;
}

// Places the employee at the index-th forklift record of the level. When the level has fewer
// records than that, nothing is created.
void PackagingPlayfield::CreateForkliftEmployee(int index) {
    if (!currentLevelData) return;
    int seen = 0;
    const GridObjectData* record = nullptr;
    for (const auto& candidate : currentLevelData->gridObjects) {
        if (!candidate || candidate->gridObjectType != GridObjectType::ForkliftEmployee) continue;
        // Only forklift records advance the counter. For index 1 the first match compares 0 and
        // moves on, and the second compares 1 and is taken.
        if (seen++ == index) {
            record = candidate.get();
            break;
        }
    }
    if (!record) return;
    auto& engine = engine::Engine::Current();
    // The forklift template is entry 1, so the list needs at least two entries.
    if (static_cast<int>(actorPrefabList.size()) <= kForkliftTemplateIndex) {
        engine.log().Error("[LEVEL] the playfield names no forklift template");
        return;
    }
    const std::string& prefab = actorPrefabList[kForkliftTemplateIndex];
    engine::GameObject* object = engine.resources().InstantiateTemplate(prefab, transform());
    Actor* actor = object ? object->GetComponent<Actor>() : nullptr;
    if (!actor) {
        engine.log().Error("[LEVEL] forklift template \"{0}\" builds no actor", prefab);
        // An object without an actor is removed at once, so it does not linger in the scene.
        if (object) engine.DestroyImmediate(object);
        return;
    }
    // The actor gets its playfield and level before InitActor, which may then rely on both.
    actor->playField = this;
    if (auto* bound = dynamic_cast<LevelBound*>(actor)) bound->BindLevel(this);
    actor->InitActor(this, record->row, record->col);
    forkliftEmployeeActorList.push_back(actor);
    actor->SetSkin(-1);
}

// With two employees present and a new count of 3, index 2 is created. A falling count removes
// nobody, and a rise back to the number already present adds nobody.
void PackagingPlayfield::OnForkliftCountChanged(double /*previous*/, double current) {
    const int wanted = static_cast<int>(current);
    if (static_cast<int>(forkliftEmployeeActorList.size()) < wanted) CreateForkliftEmployee(wanted - 1);
}

// Developer keys: C starts the first booster, X adds moneyToAdd, D adds 50 deliveries, and N and M
// scale moneyToAdd up or down by ten.
void PackagingPlayfield::Update() {
    auto& input = engine::Engine::Current().input();
    PackagingLevelData* data = LevelData();
    if (input.GetKeyDown(engine::Key::C) && data && !data->availableBoosters.empty())
        StartBooster(data->availableBoosters.front(), -1);
    if (input.GetKeyDown(engine::Key::X) && Lazy::gameManager) Lazy::gameManager->ChangeCurrency(moneyToAdd);
    // Goes through the normal delivery count, so milestones passed on the way take effect as in
    // play.
    if (input.GetKeyDown(engine::Key::D)) IncrementDeliveryCount(kDeveloperDeliveries);
    if (input.GetKeyDown(engine::Key::N)) moneyToAdd *= 10.0;
    if (input.GetKeyDown(engine::Key::M)) moneyToAdd /= 10.0;
}

void PackagingPlayfield::OnDestroy() {
    // The subscribed lambda holds this playfield's pointer, so it must be gone before the object
    // is.
    if (_forkliftSubscribed) forkliftEmployeeCount.StatChanged.Unsubscribe(_forkliftCountToken);
    _forkliftSubscribed = false;
    // Another playfield may have published itself in the meantime; its entry must not be cleared.
    if (Lazy::PlayField.get() == this) Lazy::PlayField.Clear();
}
