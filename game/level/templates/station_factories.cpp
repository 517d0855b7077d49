/*
 * Assembles the multi-part objects behind the station components and the forklift actor.
 * RegisterStationTemplates hooks the station builders into the grid-object component map and
 * registers the forklift's templates with the current engine. A station builder runs once per
 * object: it reads its tunables from the description's source, adds the station component, creates
 * child objects for the parts, and stores pointers to them in the component's fields. Forklift
 * tunables are instead read once, at registration, and shared by the forklifts built afterwards. A
 * bad authored value is logged and replaced by defaults, so it does not stop a build.
 */
#include "game/level/templates/station_factories.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/json/json_read.h"
#include "engine/physics/box_collider.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/particle_effect.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/actors/forklift_employee_actor.h"
#include "game/actors/product_request_canvas.h"
#include "game/actors/progress_canvas.h"
#include "game/items/grid_stacker.h"
#include "game/level/templates/grid_object_templates.h"
#include "game/level/templates/station_parts.h"
#include "game/stations/grid_object_delivery.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/stations/truck_supply_loader.h"
#include "game/stations/truck_supply_visual.h"

using Kiln::Idle::ItemVisualization::GridStacker;
using station_parts::Child;
using station_parts::Collider;
using station_parts::ReadVec3;

namespace {

constexpr const char* kForkliftFile = "Templates/Actors/ForkliftEmployee";
constexpr const char* kForkliftSkin = "ForkliftSkin"; // the plain skin; authored skins add to the list

// Overrides a stack's grid from an optional block, so callers set their own defaults on the stack
// first. A missing block changes nothing, and a gridSize without exactly two entries is ignored. A
// malformed elementSize throws after gridSize has been stored, so the new grid size stays in force
// while the element size keeps its default.
void ReadStack(const engine::json::Json& source, const char* key, GridStacker& stack,
               const std::string& where) {
    if (!source.contains(key)) return;
    const engine::json::Json& desc = source.at(key);
    const std::string field = where + "." + key;
    std::vector<int> grid;
    engine::json::Read(desc, "gridSize", grid, field);
    if (grid.size() == 2) stack._gridSize = {grid[0], grid[1]};
    ReadVec3(desc, "elementSize", stack._gridElementSize, field);
}

// The dock's authored parts, laid out for a dock two cells wide whose trucks park two rows ahead.
struct DockTunables {
    int packingCount = 4;
    int packagingWorkers = 3;
    int visualStages = 4;
    float moneyBagDivider = 1.0f;
    std::string moneyBagPrefab;
    std::string constructionSound = "construction";
    std::string moneyEarnSound = "money_earn";
    glm::vec3 truckPoint{0.5f, 0.0f, 2.0f};
    // The default centre x of 0.5 with a width of 2 spans x from -0.5 to 1.5, which is both cells
    // of the dock when the first one is centred on the object's origin. The drop zone uses the
    // same centre and width but sits further ahead, spanning z from 1 to 3.
    glm::vec3 colliderCenter{0.5f, 0.5f, 0.5f};
    glm::vec3 colliderSize{2.0f, 1.0f, 2.0f};
    glm::vec3 dropZoneCenter{0.5f, 0.5f, 2.0f};
    glm::vec3 dropZoneSize{2.0f, 1.0f, 2.0f};
    glm::vec3 stackPoint{0.5f, 0.0f, -0.5f};

    void Read(const engine::json::Json& in, const std::string& where) {
        using engine::json::Read;
        // Bounded: every worker and stage is built as objects, so a huge count never finishes loading.
        engine::json::ReadInRange(in, "packingCount", packingCount, 1, 1000, where);
        engine::json::ReadInRange(in, "packagingWorkers", packagingWorkers, 0, 32, where);
        // The lower bound of 1 means a dock has at least one stage, whose points BuildLoadingDock
        // copies to the dock. Workers, by contrast, may be 0, and the worker loops then simply do
        // nothing.
        engine::json::ReadInRange(in, "visualStages", visualStages, 1, 16, where);
        engine::json::ReadInRange(in, "moneyBagDivider", moneyBagDivider, 0.001f, 1e6f,
                                  "number from 0.001 to 1000000", where);
        Read(in, "moneyBagPrefab", moneyBagPrefab, where);
        Read(in, "constructionSound", constructionSound, where);
        Read(in, "moneyEarnSound", moneyEarnSound, where);
        ReadVec3(in, "truckPoint", truckPoint, where);
        ReadVec3(in, "colliderCenter", colliderCenter, where);
        ReadVec3(in, "colliderSize", colliderSize, where);
        ReadVec3(in, "dropZoneCenter", dropZoneCenter, where);
        ReadVec3(in, "dropZoneSize", dropZoneSize, where);
        ReadVec3(in, "stackPoint", stackPoint, where);
    }
};

// Reads a station's tunables; a bad member is reported with its file and field and the defaults stay.
template <class Tunables>
Tunables ReadTunables(const GridObjectTemplateDesc& desc) {
    Tunables tunables;
    // Read fills members one by one, so an error halfway leaves a mix of authored and default
    // values. The catch replaces the whole set: if packingCount 8 was read and truckPoint then
    // fails, packingCount is back at 4 as well.
    try {
        tunables.Read(desc.source, desc.file);
    } catch (const engine::json::JsonError& error) {
        engine::Engine::Current().log().Error("{0}", error.what());
        tunables = Tunables{};
    }
    return tunables;
}

// Builds the dock in dependency order: the component first, since the parts are stored in its
// fields, then workers, then the stages that hold a standing point for each worker, and last the
// hand-over of the first stage's points to the dock. Indices tie these together: worker j belongs
// to loader point j of every stage, so both loops must use the same worker count.
GridObject* BuildLoadingDock(engine::GameObject& object, const GridObjectTemplateDesc& desc) {
    const auto tunables = ReadTunables<DockTunables>(desc);
    engine::Transform* root = object.transform();
    auto* dock = object.AddComponent<GridObjectTruckSupply>();
    dock->_packingCount = tunables.packingCount;
    dock->moneyBagDivider = tunables.moneyBagDivider;
    dock->moneyBagPrefab = tunables.moneyBagPrefab;
    dock->constructionSound = tunables.constructionSound;

    // The dock's own tap target and, ahead of it, the zone a drawn path ends in.
    Collider(object, GridObjectTruckSupply::Layer, GridObjectTruckSupply::ColliderTag,
             tunables.colliderCenter, tunables.colliderSize, false);
    // The drop zone needs an object of its own, because Collider writes the layer and tag onto the
    // object it is given. Placed on the dock itself, it would overwrite the tag of the dock's tap
    // target.
    engine::GameObject* dropZone = Child(root, GridObjectTruckSupply::DropZoneTag);
    dock->_interactionTrigger =
        Collider(*dropZone, GridObjectTruckSupply::Layer, GridObjectTruckSupply::DropZoneTag,
                 tunables.dropZoneCenter, tunables.dropZoneSize, true);

    dock->_hiddenIndicator = Child(root, "HiddenIndicator");
    dock->_unlockedIndicator = Child(root, "UnlockedIndicator");
    dock->_unlockedIndicator->SetActive(false);
    dock->_hiddenUITarget = Child(root, "HiddenUITarget", {0.5f, 1.0f, 0.5f})->transform();
    dock->_purchasedUITarget = Child(root, "PurchasedUITarget", {0.5f, 2.0f, 0.5f})->transform();
    // The milestone references reuse the two UI targets rather than owning points of their own, so
    // moving a target moves its milestone anchor too.
    dock->milestoneReferenceGridObject = dock->_purchasedUITarget;
    dock->milestoneReferenceGridObjectLocked = dock->_hiddenUITarget;
    dock->movableTransform = Child(root, "MovablePoint", {0.5f, 0.0f, 1.0f})->transform();
    dock->moneyBagStartTransform = Child(root, "MoneyBagStart", {0.5f, 1.0f, 0.5f})->transform();
    dock->moneyBagEndTransform = Child(root, "MoneyBagEnd", {-1.0f, 0.0f, 0.5f})->transform();
    dock->groundObject = Child(root, "Ground");
    dock->groundObject->SetActive(false);
    engine::GameObject* boost = Child(root, "BoostIndicator", {0.5f, 2.5f, 0.5f});
    dock->_boostIndicator = boost->AddComponent<engine::Image>();
    boost->SetActive(false);
    dock->glowFx = Child(root, "GlowFx")->AddComponent<engine::ParticleEffect>();
    dock->confettiFx = Child(root, "ConfettiFx")->AddComponent<engine::ParticleEffect>();
    dock->itemCountText = Child(root, "ItemCount", {0.5f, 1.5f, -0.5f})->AddComponent<engine::Text>();
    dock->boosterTimerText = Child(root, "BoosterTimer", {0.5f, 3.0f, 0.5f})->AddComponent<engine::Text>();

    engine::GameObject* crates = Child(root, "Crates", tunables.stackPoint);
    auto* stack = crates->AddComponent<GridStacker>();
    // These defaults must be set before ReadStack, which only overwrites what the file gives. The
    // crate stack has its own try block because ReadTunables does not look at it: an error here
    // costs only stack settings and leaves the tunables already read untouched.
    stack->_gridSize = {2, 2};
    stack->_gridElementSize = glm::vec3(0.5f);
    try {
        ReadStack(desc.source, "crateStack", *stack, desc.file);
    } catch (const engine::json::JsonError& error) {
        engine::Engine::Current().log().Error("{0}", error.what());
    }
    dock->_invVisualizer = stack;

    for (int j = 0; j < tunables.packagingWorkers; ++j) {
        engine::GameObject* workerObject = Child(root, "PackagingWorker" + std::to_string(j));
        auto* worker = workerObject->AddComponent<TruckSupplyLoader>();
        worker->moneyEarnSound = tunables.moneyEarnSound;
        engine::GameObject* box = Child(workerObject->transform(), "PackingBox", {0.0f, 0.5f, 0.0f});
        worker->_dummyBoxVisual = box->transform();
        worker->_packageBoxAnimController = box->AddComponent<engine::Animator>();
        // The box starts hidden; the worker keeps its transform and animator, so it can be shown
        // without being created again.
        box->SetActive(false);
        dock->_packagingWorkers.emplace_back(worker);
    }
    // Every stage is built up front with a full set of its own points, and only stage 0 starts
    // active. The dock keeps them in build order, so an index into _visuals is the stage number.
    for (int stage = 0; stage < tunables.visualStages; ++stage) {
        engine::GameObject* stageObject = Child(root, "Stage" + std::to_string(stage));
        auto* visual = stageObject->AddComponent<TruckSupplyVisual>();
        engine::Transform* stageRoot = stageObject->transform();
        visual->inventoryParent = Child(stageRoot, "InventoryParent", tunables.stackPoint)->transform();
        visual->maxIndicatorParent = Child(stageRoot, "MaxIndicatorParent", tunables.stackPoint)->transform();
        visual->truckTransform = Child(stageRoot, "TruckPoint", tunables.truckPoint)->transform();
        for (int j = 0; j < tunables.packagingWorkers; ++j) {
            // Workers stand in a row beside the parked truck; each stage spreads them a little wider.
            const float x = -0.5f + static_cast<float>(j) * (0.8f + 0.1f * static_cast<float>(stage));
            // With three workers, stage 0 uses a step of 0.8 and puts them at x = -0.5, 0.3 and
            // 1.1. Stage 2 uses a step of 1.0 and gives -0.5, 0.5 and 1.5. Worker 0 therefore
            // keeps its x in all stages while the others move outwards.
            visual->loaderParents.emplace_back(
                Child(stageRoot, "Loader" + std::to_string(j), {x, 0.0f, 1.0f})->transform());
        }
        visual->zoneHighlightAnimator = object.GetComponent<engine::Animator>();
        // The sign lies 0.1 above the truck's parking point, so the default point (0.5, 0, 2) puts
        // it at (0.5, 0.1, 2). Its transform and its image serve as two separate fields of the
        // visual.
        engine::GameObject* sign =
            Child(stageRoot, "ParkingSign", tunables.truckPoint + glm::vec3(0.0f, 0.1f, 0.0f));
        visual->parkingImage = sign->transform();
        visual->truckImage = sign->AddComponent<engine::Image>();
        stageObject->SetActive(stage == 0);
        dock->_visuals.emplace_back(visual);
    }
    // Until a stage is shown, the first stage's points stand for the dock.
    if (!dock->_visuals.empty()) {
        TruckSupplyVisual* first = dock->_visuals.front().get();
        dock->parkingImage = first->parkingImage;
        dock->truckImage = first->truckImage;
        // Workers hang under the dock and loader points under the stage, but the stage object sits
        // at the dock's local origin, so a local position can be copied directly from one to the
        // other. Giving stages an offset would break this. The double bound keeps the index valid
        // in both lists.
        for (std::size_t j = 0; j < dock->_packagingWorkers.size() && j < first->loaderParents.size(); ++j)
            dock->_packagingWorkers[j]->transform()->localPosition = first->loaderParents[j]->localPosition;
    }
    return dock;
}

struct DeliveryTunables {
    double capacity = 6.0;
    double cooldownDuration = 5.0;
    // The default points share one y and z, so the train's route is a straight line along x: it is
    // created at -14, parks at 0.5 and leaves towards 14.
    glm::vec3 trainPark{0.5f, 0.0f, -1.5f};
    glm::vec3 trainLeave{14.0f, 0.0f, -1.5f};
    glm::vec3 trainStart{-14.0f, 0.0f, -1.5f};
    glm::vec3 stackPoint{0.5f, 0.0f, 0.5f};

    void Read(const engine::json::Json& in, const std::string& where) {
        engine::json::ReadInRange(in, "capacity", capacity, 1.0, 1000.0, "number from 1 to 1000", where);
        engine::json::ReadInRange(in, "cooldownDuration", cooldownDuration, 0.0, 3600.0,
                                  "number from 0 to 3600", where);
        ReadVec3(in, "trainPark", trainPark, where);
        ReadVec3(in, "trainLeave", trainLeave, where);
        ReadVec3(in, "trainStart", trainStart, where);
        ReadVec3(in, "stackPoint", stackPoint, where);
    }
};

// Builds the delivery station the same way as the dock: component first, then the crate stack, the
// train with its route, and the two canvases, each stored in the station once its parts exist.
GridObject* BuildDeliveryStation(engine::GameObject& object, const GridObjectTemplateDesc& desc) {
    const auto tunables = ReadTunables<DeliveryTunables>(desc);
    engine::Transform* root = object.transform();
    auto* station = object.AddComponent<GridObjectDelivery>();
    station->capacity.UpdateBaseValue(tunables.capacity, false);
    station->cooldownDuration.UpdateBaseValue(tunables.cooldownDuration, false);

    auto* stack = Child(root, "Crates", tunables.stackPoint)->AddComponent<GridStacker>();
    stack->_gridSize = {2, 3};
    stack->_gridElementSize = glm::vec3(0.5f);
    try {
        ReadStack(desc.source, "crateStack", *stack, desc.file);
    } catch (const engine::json::JsonError& error) {
        engine::Engine::Current().log().Error("{0}", error.what());
    }
    station->_invVisualizer = stack;

    // Order matters to anything that indexes the waypoints: 0 is the parking point and 1 the
    // leaving point. The start point is not in the list; it is only the position at which the
    // train object is created.
    station->trainWaypoints.emplace_back(Child(root, "TrainPark", tunables.trainPark)->transform());
    station->trainWaypoints.emplace_back(Child(root, "TrainLeave", tunables.trainLeave)->transform());
    engine::GameObject* train = Child(root, "Train", tunables.trainStart);
    station->train = train;
    // All four models are children of the one train object, so they move with it. They start
    // inactive, which leaves the train without a visible model until one is switched on, and
    // trainList keeps this order.
    for (const char* model : {"Train", "VipTrain", "SingleTrain", "VipSingleTrain"}) {
        engine::GameObject* modelObject = Child(train->transform(), model);
        modelObject->SetActive(false);
        station->trainList.emplace_back(modelObject);
    }
    engine::GameObject* progress = Child(root, "ProgressCanvas", {0.5f, 2.0f, 0.5f});
    auto* progressCanvas = progress->AddComponent<ProgressCanvas>();
    progressCanvas->progressFillImage = Child(progress->transform(), "Fill")->AddComponent<engine::Image>();
    station->progressCanvas = progressCanvas;
    engine::GameObject* request = Child(root, "ProductCanvas", {0.5f, 2.5f, 0.5f});
    auto* productCanvas = request->AddComponent<ProductRequestCanvas>();
    productCanvas->itemIcon = Child(request->transform(), "Icon")->AddComponent<engine::Image>();
    productCanvas->countText = Child(request->transform(), "Count")->AddComponent<engine::Text>();
    station->productCanvas = productCanvas;
    return station;
}

// This station has no authored parts, so the description is ignored and the component alone is
// added.
GridObject* BuildPackagingStation(engine::GameObject& object, const GridObjectTemplateDesc&) {
    return object.AddComponent<GridObjectPackaging>();
}

struct ForkliftTunables {
    double capacity = 3.0;
    double loadingDuration = 0.5;
    double speed = 3.0;
    // A skin name is the name of a template. The default list holds just the plain skin, which
    // RegisterStationTemplates registers itself, so a forklift without an authored list still
    // refers to an existing template.
    std::vector<std::string> skins{kForkliftSkin};
    std::string stackingSound = "stacking";
    std::string releaseSound = "release";

    void Read(const engine::json::Json& in, const std::string& where) {
        // Bounded: a speed of 0 divides a move's length by zero, and the capacity is counted in whole crates.
        engine::json::ReadInRange(in, "capacity", capacity, 1.0, 1000.0, "number from 1 to 1000", where);
        engine::json::ReadInRange(in, "loadingDuration", loadingDuration, 0.0, 3600.0,
                                  "number from 0 to 3600", where);
        engine::json::ReadInRange(in, "speed", speed, 0.01, 1000.0, "number from 0.01 to 1000", where);
        engine::json::Read(in, "skins", skins, where);
        engine::json::Read(in, "stackingSound", stackingSound, where);
        engine::json::Read(in, "releaseSound", releaseSound, where);
    }
};

// When no JSON is returned for the forklift file, the defaults are used without a message. A file
// with a bad member is logged and dropped as a whole, as in ReadTunables, so no half-read set
// reaches a forklift.
ForkliftTunables LoadForkliftTunables() {
    ForkliftTunables tunables;
    engine::Engine& engine = engine::Engine::Current();
    try {
        if (auto json = engine.resources().LoadJson(kForkliftFile)) tunables.Read(*json, kForkliftFile);
    } catch (const engine::json::JsonError& error) {
        engine.log().Error("{0}", error.what());
        tunables = ForkliftTunables{};
    }
    return tunables;
}

engine::GameObject* BuildForklift(const ForkliftTunables& tunables, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(ForkliftEmployeeActor::TemplateName, parent);
    auto* forklift = object->AddComponent<ForkliftEmployeeActor>();
    forklift->_capacity.UpdateBaseValue(tunables.capacity, false);
    forklift->_loadingDuration.UpdateBaseValue(tunables.loadingDuration, false);
    forklift->actorSpeed.UpdateBaseValue(tunables.speed, false);
    forklift->availableSkins = tunables.skins;
    forklift->stackingSound = tunables.stackingSound;
    forklift->releaseSound = tunables.releaseSound;
    forklift->skinParent = Child(object->transform(), "Skin")->transform();
    auto* load = Child(object->transform(), "Load", {0.0f, 0.5f, 0.3f})->AddComponent<GridStacker>();
    load->_gridSize = {1, 1};
    load->_gridElementSize = glm::vec3(0.5f);
    // One stacker is stored in two fields of the actor, so both show the same load. Replacing the
    // stacker means updating both.
    forklift->_invVisualizer = load;
    forklift->inventoryVisualizer = load;
    return object;
}

} // namespace

// Registers components and actor templates together. The component factories live in a
// process-wide map and calling this again just replaces them, while the two actor templates go to
// the engine that is current at the call, so a new engine needs another call.
void RegisterStationTemplates() {
    RegisterGridObjectComponent("GridObjectTruckSupply", BuildLoadingDock);
    RegisterGridObjectComponent("GridObjectDelivery", BuildDeliveryStation);
    RegisterGridObjectComponent("GridObjectPackaging", BuildPackagingStation);
    const ForkliftTunables forklift = LoadForkliftTunables();
    engine::Engine::Current().templates().Register(kForkliftSkin, [](engine::Transform* parent) {
        engine::GameObject* skin = engine::GameObject::Create(kForkliftSkin, parent);
        skin->AddComponent<engine::Animator>();
        return skin;
    });
    // The closure owns a copy of the tunables, since the local variable is gone by the time a
    // forklift is built. Later changes to the file therefore show only after registering again.
    engine::Engine::Current().templates().Register(
        ForkliftEmployeeActor::TemplateName,
        [forklift](engine::Transform* parent) { return BuildForklift(forklift, parent); });
}
