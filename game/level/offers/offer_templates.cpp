/*
 * Builds the offers' objects from authored data. Register reads three JSON files into the shared
 * descriptions below and registers the mascot and money bag builders, which read those
 * descriptions each time they run. BuildForScene then adds to a level what exists once: the
 * mascot's two points, the booster manager and the parking assistant. Register therefore has to
 * come first, or everything is built from defaults. Problems reads the same files into its own
 * copies and leaves the shared ones alone.
 */
#include "game/level/offers/offer_templates.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/json/json_read.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/particle_effect.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "game/level/offers/level_money_bags.h"
#include "game/level/offers/mascot.h"
#include "game/level/offers/money_bag.h"
#include "game/level/offers/movable_booster_manager.h"
#include "game/level/offers/parking_assistant.h"
#include "game/level/packaging_playfield.h"
#include "game/level/templates/station_parts.h"
#include "game/level/truck_area/truck_area.h"

using station_parts::Child;
using station_parts::ReadVec3;

namespace OfferTemplates {
namespace {

// Kept at file level because the registered builders are handed nothing but a parent.
MascotDesc gMascot;
MoneyBagDesc gMoneyBag;
OfferPlaces gPlaces;

void ReadCell(const engine::json::Json& in, const char* key, glm::ivec2& out, const std::string& where) {
    std::vector<int> cell;
    engine::json::Read(in, key, cell, where);
    // A missing key leaves the caller's default cell in place, and so does an empty list.
    if (cell.empty()) return;
    // Exactly two numbers are accepted: [2, 5] is row 2, column 5, while [2] or [2, -1] is
    // refused.
    if (cell.size() != 2 || cell[0] < 0 || cell[1] < 0)
        engine::json::ThrowOutOfRange(engine::json::Field(where, key),
                                      "a cell [row, column] of whole numbers from 0", in.at(key));
    // The row goes into x and the column into y, the order BuildForScene reads them in.
    out = {cell[0], cell[1]};
}

// Reads one file into `desc`; a problem names the file and field and leaves the defaults.
template <class Desc>
bool ReadFile(engine::Resources& resources, const char* file, Desc& desc, std::string& problem) {
    try {
        const auto json = resources.LoadJson(file);
        if (!json) {
            problem = std::string(file) + ": missing";
            return false;
        }
        // Read into a fresh object and moved over only when the whole file was good. A valid speed
        // followed by a bad colliderSize thus changes neither, instead of leaving a mix of
        // authored and default values.
        Desc read;
        read.Read(*json, file);
        desc = std::move(read);
        return true;
    } catch (const engine::json::JsonError& error) {
        problem = error.what();
        return false;
    }
}

// Builds the mascot without a product: Init, called by the manager's SpawnMascot, gives it one.
// Products, models and booster ids are taken over in file order, because one index is used for all
// three.
engine::GameObject* BuildMascot(engine::Transform* parent) {
    const MascotDesc& desc = gMascot;
    engine::GameObject* object = engine::GameObject::Create(MascotTemplate, parent);
    // Tapped on the booster layer while it offers itself; the claim moves it to the drag layer.
    object->layer = engine::LayerMask::NameToLayer("PlayfieldBooster");
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->center = desc.colliderCenter;
    collider->size = desc.colliderSize;
    collider->isTrigger = true;
    auto* mascot = object->AddComponent<Mascot>();
    mascot->raycastCollider = collider;
    mascot->speed = desc.speed;
    mascot->rotationSpeed = desc.rotationSpeed;
    mascot->products = desc.products;
    mascot->boosterIdStrings = desc.boosterIds;
    for (const std::string& model : desc.models) {
        engine::GameObject* shown = Child(object->transform(), model);
        shown->AddComponent<engine::Animator>();
        // Every model starts hidden, so that only the one belonging to the chosen product need be
        // switched on.
        shown->SetActive(false);
        mascot->models.emplace_back(shown);
    }
    mascot->loopingAura = Child(object->transform(), "LoopingAura")->AddComponent<engine::ParticleEffect>();
    mascot->loopingAura->Play();
    // Left silent here, unlike the aura: MovableObject plays it once the mascot has reached its
    // dock.
    mascot->particleFx = Child(object->transform(), "ArrivalFx")->AddComponent<engine::ParticleEffect>();
    mascot->hiremeBubble = Child(object->transform(), "HiremeBubble", desc.bubblePoint);
    mascot->onboardingTransform = Child(object->transform(), "OnboardingPoint")->transform();
    return object;
}

// The bag built here has no expiry running and still holds its default worth. Both are settled by
// MoneyBag::Init, which whoever creates a bag has to call.
engine::GameObject* BuildMoneyBag(engine::Transform* parent) {
    const MoneyBagDesc& desc = gMoneyBag;
    engine::GameObject* object = engine::GameObject::Create(MoneyBagTemplate, parent);
    object->layer = engine::LayerMask::NameToLayer(MoneyBag::Layer);
    object->tag = MoneyBag::Tag;
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->center = desc.colliderCenter;
    collider->size = desc.colliderSize;
    collider->isTrigger = true;
    object->AddComponent<MoneyBag>();
    Child(object->transform(), "Model")->AddComponent<engine::Animator>();
    return object;
}

// Not a registered template: BuildForScene calls this directly, and apart from the position all
// its measures are fixed here rather than read from a file.
ParkingAssistant* BuildParkingAssistant(engine::Transform* parent, glm::vec3 localPosition) {
    engine::GameObject* object = engine::GameObject::Create("ParkingAssistant", parent);
    object->transform()->localPosition = localPosition;
    object->layer = engine::LayerMask::NameToLayer("PlayfieldBooster");
    object->tag = "ParkingAssistant";
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->center = glm::vec3(0.0f, 0.6f, 0.0f);
    collider->size = glm::vec3(1.2f, 1.2f, 1.2f);
    collider->isTrigger = true;
    auto* assistant = object->AddComponent<ParkingAssistant>();
    assistant->assistantAnimator = Child(object->transform(), "Model")->AddComponent<engine::Animator>();
    assistant->hiremeBubble = Child(object->transform(), "HiremeBubble", {0.0f, 1.8f, 0.0f});
    assistant->auraFx = Child(object->transform(), "AuraFx")->AddComponent<engine::ParticleEffect>();
    assistant->zzzFx =
        Child(object->transform(), "ZzzFx", {0.0f, 1.6f, 0.0f})->AddComponent<engine::ParticleEffect>();
    // Stick0 stands at x = -0.4 and Stick1 at x = 0.4, both hidden at first.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* stick =
            Child(object->transform(), "Stick" + std::to_string(i), {i == 0 ? -0.4f : 0.4f, 0.8f, 0.0f});
        stick->SetActive(false);
        assistant->sticks.emplace_back(stick);
    }
    engine::GameObject* timer = Child(object->transform(), "Timer", {0.0f, 2.2f, 0.0f});
    auto* text = timer->AddComponent<engine::Text>();
    // The text must not catch a tap meant for the assistant beneath it.
    text->raycastTarget = false;
    assistant->timerText = text;
    timer->SetActive(false);
    object->SetActive(false); // shown with the sixth truck of a level
    return assistant;
}

} // namespace

// The three lists are not compared with each other here. Problems reports lists of unequal length,
// and the manager's Candidates checks its index before using a booster id.
void MascotDesc::Read(const engine::json::Json& in, const std::string& where) {
    using engine::json::Read;
    Read(in, "products", products, where);
    Read(in, "models", models, where);
    Read(in, "boosterIds", boosterIds, where);
    // The lower limit matters: at speed 0 the mascot would never reach its first point, and its
    // walk would not end. A rotation speed of 0 is allowed.
    engine::json::ReadInRange(in, "speed", speed, 0.01f, 1000.0f, "number from 0.01 to 1000", where);
    engine::json::ReadInRange(in, "rotationSpeed", rotationSpeed, 0.0f, 1000.0f, "number from 0 to 1000",
                              where);
    ReadVec3(in, "colliderCenter", colliderCenter, where);
    ReadVec3(in, "colliderSize", colliderSize, where);
    ReadVec3(in, "bubblePoint", bubblePoint, where);
    Read(in, "appearSound", appearSound, where);
}

void MoneyBagDesc::Read(const engine::json::Json& in, const std::string& where) {
    ReadVec3(in, "colliderCenter", colliderCenter, where);
    ReadVec3(in, "colliderSize", colliderSize, where);
    engine::json::Read(in, "dropSound", dropSound, where);
}

// Both times are in seconds, up to one day (86400). Their lower limit of 0.1 keeps the appearance
// loop pausing between its checks. A truck count of 0 is valid and lets a mascot come at the first
// check, before any truck was made.
void OfferPlaces::Read(const engine::json::Json& in, const std::string& where) {
    ReadCell(in, "mascotIdleCell", mascotIdleCell, where);
    ReadCell(in, "mascotStartCell", mascotStartCell, where);
    ReadCell(in, "parkingAssistantCell", parkingAssistantCell, where);
    engine::json::ReadInRange(in, "movableBoosterInterval", movableBoosterInterval, 0.1f, 86400.0f,
                              "number from 0.1 to 86400", where);
    engine::json::ReadInRange(in, "movableBoosterWaitTime", movableBoosterWaitTime, 0.1f, 86400.0f,
                              "number from 0.1 to 86400", where);
    engine::json::ReadInRange(in, "truckGenerationCount", truckGenerationCount, 0, 100000, where);
}

void Register() {
    engine::Engine& engine = engine::Engine::Current();
    std::string problem;
    // Reset before reading, so that calling this again with a file that now fails gives defaults
    // and not the values of the earlier call.
    gMascot = {};
    gMoneyBag = {};
    gPlaces = {};
    // Each file stands alone: one that fails is logged and keeps its defaults, while the other two
    // are still read. The builders are registered either way.
    if (!ReadFile(engine.resources(), MascotFile, gMascot, problem)) engine.log().Error("{0}", problem);
    if (!ReadFile(engine.resources(), MoneyBagFile, gMoneyBag, problem)) engine.log().Error("{0}", problem);
    if (!ReadFile(engine.resources(), PlacesFile, gPlaces, problem)) engine.log().Error("{0}", problem);
    engine.templates().Register(MascotTemplate, BuildMascot);
    engine.templates().Register(MoneyBagTemplate, BuildMoneyBag);
    MoneyBagDrop::Install(&LevelMoneyBags::Instance());
    ActiveOnboardingMascot::SetProvided(true);
}

// This is the shared object itself, not a copy, so a later Register changes what the caller sees.
const MascotDesc& MascotDescription() {
    return gMascot;
}

const OfferPlaces& Places() {
    return gPlaces;
}

// Gathers the problems of all three files instead of stopping at the first. The text in problem is
// used only right after a failed read, which has just set it.
std::vector<std::string> Problems(engine::Resources& resources) {
    std::vector<std::string> problems;
    std::string problem;
    MascotDesc mascot;
    if (!ReadFile(resources, MascotFile, mascot, problem)) {
        problems.push_back(problem);
    } else {
        // Checked only when the file could be read; otherwise the defaults would be judged as if
        // they had been authored. Three products with two models and three booster ids give one
        // problem, about the models.
        if (mascot.products.empty())
            problems.push_back(std::string(MascotFile) + ": products: expected a product id");
        if (mascot.models.size() != mascot.products.size())
            problems.push_back(std::string(MascotFile) + ": models: expected one model per product");
        if (mascot.boosterIds.size() != mascot.products.size())
            problems.push_back(std::string(MascotFile) + ": boosterIds: expected one booster id per product");
    }
    MoneyBagDesc bag;
    if (!ReadFile(resources, MoneyBagFile, bag, problem)) problems.push_back(problem);
    OfferPlaces places;
    if (!ReadFile(resources, PlacesFile, places, problem)) problems.push_back(problem);
    return problems;
}

// Meant to run once per scene, since each call adds another manager, another pair of points and
// another assistant.
void BuildForScene(PackagingPlayfield& field, TruckArea& area) {
    const OfferPlaces& places = gPlaces;
    auto cell = [&field](glm::ivec2 rowCol) { return field.GetGridLocalWorldPosition(rowCol.x, rowCol.y); };
    // The area sits at the playfield's origin, so board cells are its local points too.
    engine::GameObject* idle = engine::GameObject::Create("MascotIdlePoint", area.transform());
    idle->transform()->localPosition = cell(places.mascotIdleCell);
    // A half turn about the vertical axis. The start point copies it, so the mascot faces the same
    // way at both.
    idle->transform()->localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    area.mascotIdleTransform = idle->transform();
    engine::GameObject* start = engine::GameObject::Create("MascotStartPoint", area.transform());
    start->transform()->localPosition = cell(places.mascotStartCell);
    start->transform()->localRotation = idle->transform()->localRotation;
    area.mascotStartTransform = start->transform();

    // Init is not called here. Everything it and the appearance loop read has to be filled in
    // before it is, above all the template name, the times and the truck area.
    auto* manager = field.gameObject()->AddComponent<MovableBoosterManager>();
    manager->movableMascotPrefab = MascotTemplate;
    manager->movableBoosterInterval = places.movableBoosterInterval;
    manager->movableBoosterWaitTime = places.movableBoosterWaitTime;
    manager->truckGenerationCount = places.truckGenerationCount;
    // Taken from the same description BuildMascot uses, so an index found in the manager's lists
    // means the same product and booster in the mascot's own.
    manager->mascotProducts = gMascot.products;
    manager->mascotBoosterIds = gMascot.boosterIds;
    manager->truckArea = &area;
    field.boosterManager = manager;
    // The area gets the manager as well, because it reads the boosted products from it.
    area.BoosterManager = manager;

    ParkingAssistant* assistant = BuildParkingAssistant(area.transform(), cell(places.parkingAssistantCell));
    // The area keeps both the object, which is still inactive, and its component.
    area.parkingGuy = assistant->gameObject();
    area.parkingAssistant = assistant;
}

} // namespace OfferTemplates
