/*
 * Turns authored grid-object descriptions into templates that the engine builds by name.
 * Registration stores a closure holding its own copy of a description, and Build runs when that
 * closure is called: it creates the object, adds the authored action nodes, then hands over to the
 * factory found for the description's component. That lookup happens at build time, so a factory
 * added or erased after the templates were registered still affects objects built later. The
 * factory map is shared by the whole process.
 */
#include "game/level/templates/grid_object_templates.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/presentation/animator.h"
#include "engine/resources/resources.h"
#include "game/level/templates/station_factories.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/grid/facing.h"
#include "game/playfield/grid/grid_object.h"
#include "game/products/product_repo.h"

namespace {

// A function-local static is constructed on first use, so a registration made during another
// file's static initialization already finds a usable map.
std::map<std::string, GridObjectFactory>& Factories() {
    static std::map<std::string, GridObjectFactory> factories;
    return factories;
}

engine::GameObject* Build(const GridObjectTemplateDesc& desc, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(desc.name, parent);
    object->transform()->localRotation = EulerRotation(desc.eulerAngles);
    // The template's own nodes come before any node a placement record adds.
    for (const ActionNodeTemplate& authored : desc.actionNodes) {
        auto* node = object->AddComponent<ActionNode>();
        node->actionType = authored.actionType;
        node->rowOffsetIdx = authored.rowOffsetIdx;
        node->colOffsetIdx = authored.colOffsetIdx;
        node->occupationCapacity = authored.occupationCapacity;
        node->totalActionCount = authored.totalActionCount;
        node->showActionProgress = authored.showActionProgress;
        node->isAvailable = authored.isAvailable;
        node->productDefinition = ProductRepo::Get(authored.productDefinitionName, false);
    }
    const auto factory = Factories().find(desc.component);
    GridObject* gridObject =
        factory != Factories().end() ? factory->second(*object, desc) : object->AddComponent<GridObject>();
    // A factory may return null; the object is then still returned, just without a walkable flag
    // written.
    if (gridObject) gridObject->isWalkable = desc.isWalkable;
    if (desc.animator) object->AddComponent<engine::Animator>();
    return object;
}

} // namespace

// Registering a name again replaces its factory. An empty factory erases the name, which puts its
// templates back on the plain GridObject from the next build on.
void RegisterGridObjectComponent(const std::string& component, GridObjectFactory factory) {
    if (factory)
        Factories()[component] = std::move(factory);
    else
        Factories().erase(component);
}

bool HasGridObjectComponent(const std::string& component) {
    return Factories().count(component) > 0;
}

void RegisterGridObjectTemplates(const GridObjectTemplateFolder& folder) {
    RegisterStationTemplates();
    engine::Templates& templates = engine::Engine::Current().templates();
    for (const GridObjectTemplateDesc& desc : folder.descs)
        templates.Register(desc.name, [desc](engine::Transform* parent) { return Build(desc, parent); });
}

std::vector<std::string> RegisterGridObjectTemplates() {
    engine::Engine& engine = engine::Engine::Current();
    const GridObjectTemplateFolder folder = LoadGridObjectTemplateDescs(engine.resources());
    for (const std::string& problem : folder.problems)
        engine.log().Error("{0}", problem);
    RegisterGridObjectTemplates(folder);
    return folder.problems;
}
