#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/level/templates/grid_object_template_desc.h"

class GridObject;

namespace engine {
class GameObject;
}

// Adds a template's grid-object component to its freshly made object and reads the component's own
// tunables from desc.source; returns the component.
using GridObjectFactory =
    std::function<GridObject*(engine::GameObject& object, const GridObjectTemplateDesc& desc)>;

// The station layer registers the component each station template names ("GridObjectTruckSupply",
// "GridObjectDelivery", "GridObjectPackaging"). Until a name has a factory, its templates carry a plain
// GridObject standing in for the station. Factories hold no game state, so they survive engine resets.
void RegisterGridObjectComponent(const std::string& component, GridObjectFactory factory);
bool HasGridObjectComponent(const std::string& component);

// Registers every template of "Templates/GridObjects/" with the current engine under its file name.
// Returns (and logs) a line for each file that could not be read; those templates stay unregistered.
std::vector<std::string> RegisterGridObjectTemplates();
// The same for templates already read.
void RegisterGridObjectTemplates(const GridObjectTemplateFolder& folder);
