#include "game/level/playfield_scene.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/presentation/audio_source.h"
#include "engine/presentation/particle_effect.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/actors/progress_canvas.h"
#include "game/actors/truck.h"
#include "game/economy/income/income_manager.h"
#include "game/items/grid_stacker.h"
#include "game/items/item_templates.h"
#include "game/level/income_boost.h"
#include "game/level/input/package_player.h"
#include "game/level/offers/offer_templates.h"
#include "game/level/packaging_playfield.h"
#include "game/level/templates/grid_object_templates.h"
#include "game/level/truck_area/truck_area.h"
#include "game/playfield/camera_control/camera_rig.h"
#include "game/playfield/path_drawing/line_drawer.h"

namespace PlayfieldScene {
namespace {

constexpr int kLevelCount = 6;
constexpr float kCameraDistance = 17.0f; // from the point looked at: within reach of every tap's ray cast
constexpr float kCameraLookZ = 10.0f;    // the dock row and the road, where the drags happen
// The view tilts down from the horizon by the pitch and turns a little about the vertical (degrees):
// the stations show their fronts and their height, and a level still fits a portrait screen.
constexpr float kCameraPitch = 58.0f;
constexpr float kCameraYaw = 0.0f;

// Authored base values of the playfield-wide stats: one loading bay, one delivery point, one forklift.
void AuthorPlayfieldStats(PackagingPlayfield& field) {
    field.servicePointCount.UpdateBaseValue(1.0, false);
    field.forkliftEmployeeCount.UpdateBaseValue(1.0, false);
    field.priceMultiplier.UpdateBaseValue(1.0, false);
    field.maxTruckOfferCount.UpdateBaseValue(1.0, false);
    field.boostDurationBonus.UpdateBaseValue(1.0, false);
    field.deliveryPointCount.UpdateBaseValue(1.0, false);
    field.vipProbability.UpdateBaseValue(0.0, false);
    field.singleProductDeliveryProbability.UpdateBaseValue(0.0, false);
}

void AuthorTruckArea(TruckArea& area, PlayField& field) {
    area.truckGenerationInterval.UpdateBaseValue(5.0, false); // seconds
    area.isParkingAssistantActive.UpdateBaseValue(0.0, false);
    area.availableTruckCount.UpdateBaseValue(1.0, false); // two places filled at start
    area.truckPrefabs.assign(kLevelCount, TruckTemplate);
    for (int column : kTruckPlaceColumns) {
        TruckNode* node = area.AddNode();
        const glm::vec3 place = field.GetGridLocalWorldPosition(kTruckPlaceRow, column);
        engine::GameObject* arrive =
            engine::GameObject::Create("TruckPlace" + std::to_string(node->idx), area.transform());
        arrive->transform()->localPosition = place;
        // Trucks wait nose first towards the docks (lower rows).
        arrive->transform()->localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
        node->truckArriveTransform = arrive->transform();
        engine::GameObject* spawn =
            engine::GameObject::Create("TruckSpawn" + std::to_string(node->idx), area.transform());
        spawn->transform()->localPosition = place + glm::vec3(0.0f, 0.0f, kTruckSpawnDistance);
        spawn->transform()->localRotation = arrive->transform()->localRotation;
        node->generationTransform = spawn->transform();
        engine::GameObject* timer = engine::GameObject::Create("Cooldown", arrive->transform());
        node->cooldownProgressTimer = timer->AddComponent<ProgressCanvas>();
        // The bar's fill: how far the place's countdown towards its next truck has run.
        node->cooldownProgressTimer->progressFillImage =
            engine::GameObject::Create("Fill", timer->transform())->AddComponent<engine::Image>();
    }
}

void BuildScene(engine::Scene&) {
    // The camera first: the playfield registers it when it is created.
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    const glm::quat view = glm::angleAxis(glm::radians(kCameraYaw), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(kCameraPitch), glm::vec3(1, 0, 0));
    cameraObject->transform()->localRotation = view;
    cameraObject->transform()->localPosition =
        glm::vec3(0.0f, 0.0f, kCameraLookZ) - view * glm::vec3(0, 0, 1) * kCameraDistance;
    // The player scrolls it with a vertical drag, within the limits the level load sets.
    AttachCameraScroller(*cameraObject->AddComponent<engine::Camera>());

    engine::GameObject* root = engine::GameObject::Create("PackagingPlayfield");
    auto* field = root->AddComponent<PackagingPlayfield>();
    AuthorPlayfieldStats(*field);
    field->actorPrefabList = {TruckTemplate, ForkliftTemplate};
    field->soundSource = root->AddComponent<engine::AudioSource>();
    field->confettiFx =
        engine::GameObject::Create("Confetti", root->transform())->AddComponent<engine::ParticleEffect>();
    field->incomeManager = root->AddComponent<IncomeManager>();
    field->_globalPriceBooster = IncomeBoost::Load(engine::Engine::Current().resources());
    for (int level = 0; level < kLevelCount; ++level)
        field->levelLights.push_back(
            engine::GameObject::Create("LevelLight" + std::to_string(level + 1), root->transform()));
    for (int group = 0; group <= kLevelCount / 3 + 1; ++group)
        field->flags.push_back("Flags/flag" + std::to_string(group + 1));

    engine::GameObject* areaObject = engine::GameObject::Create("TruckArea", root->transform());
    auto* area = areaObject->AddComponent<TruckArea>();
    AuthorTruckArea(*area, *field);
    area->playfield = field;
    field->truckArea = area;
    OfferTemplates::BuildForScene(*field, *area);

    // The invisible plane the finger draws on: under the whole grid of every level.
    engine::GameObject* plane = engine::GameObject::Create("DrawPlane", root->transform());
    plane->layer = engine::LayerMask::NameToLayer("DrawLayer");
    auto* planeCollider = plane->AddComponent<engine::BoxCollider>();
    planeCollider->center = glm::vec3(15.0f, -0.05f, 20.0f);
    planeCollider->size = glm::vec3(80.0f, 0.1f, 80.0f);

    engine::GameObject* inputObject = engine::GameObject::Create("PackagePlayer", root->transform());
    auto* drawer = inputObject->AddComponent<LineDrawer>();
    auto* player = inputObject->AddComponent<PackagePlayer>();
    player->lineDrawer = drawer;
    area->heldTruck = player;
}

engine::GameObject* BuildTruck(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create("Truck", parent);
    object->layer = engine::LayerMask::NameToLayer("TruckLayer");
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->center = glm::vec3(0.0f, 0.6f, 0.0f);
    collider->size = glm::vec3(1.2f, 1.2f, 2.2f);
    auto* truck = object->AddComponent<Truck>();
    truck->speed = 6.0f;                           // units per second along a drawn path
    truck->actorSpeed.UpdateBaseValue(4.0, false); // cells per second on the assistant's grid route
    truck->rotationSpeed = 8.0f;                   // slerp factor per second
    truck->moveToNodeTime = 1.0f;
    truck->truckSound = "TruckDrive";

    engine::GameObject* mesh = engine::GameObject::Create("Mesh", object->transform());
    truck->truckMesh = mesh->transform();
    engine::GameObject* bed = engine::GameObject::Create("Bed", object->transform());
    bed->transform()->localPosition = glm::vec3(0.0f, 0.8f, -0.4f);
    auto* stack = bed->AddComponent<Kiln::Idle::ItemVisualization::GridStacker>();
    stack->_gridSize = glm::ivec2(2, 3);
    stack->_gridElementSize = glm::vec3(0.4f);
    truck->inventory = stack;

    engine::GameObject* badge = engine::GameObject::Create("CountCanvas", object->transform());
    badge->transform()->localPosition = glm::vec3(0.0f, 2.0f, 0.0f);
    truck->truckCountCanvas = badge;
    auto* label = badge->AddComponent<engine::Text>();
    label->raycastTarget = false;
    truck->truckCountText = label;
    engine::GameObject* icon = engine::GameObject::Create("ProductIcon", badge->transform());
    auto* image = icon->AddComponent<engine::Image>();
    image->raycastTarget = false;
    truck->truckProductIcon = image;
    return object;
}

} // namespace

void RegisterTruckTemplate(engine::Engine& engine) {
    engine.templates().Register(TruckTemplate, BuildTruck);
}

void Register(engine::Engine& engine, const std::string& sceneName) {
    RegisterTruckTemplate(engine);
    // Scenery is drawn by the front end from the level itself; the environment is an anchor per level.
    for (int level = 1; level <= kLevelCount; ++level)
        engine.templates().Register(
            "EnvironmentLevel" + std::to_string(level), [level](engine::Transform* parent) {
                return engine::GameObject::Create("EnvironmentLevel" + std::to_string(level), parent);
            });
    RegisterItemTemplates();
    RegisterGridObjectTemplates();
    OfferTemplates::Register();
    engine.scenes().Register(sceneName, BuildScene);
}

} // namespace PlayfieldScene
