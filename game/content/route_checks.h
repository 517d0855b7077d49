#pragma once
#include <string>
#include <vector>

#include "game/level/templates/grid_object_template_desc.h"
#include "game/state/level_data.h"

namespace engine {
class Resources;
}

// Checks of the playfield's side of the shipped content, for `crateworks validate`. Each problem is one
// line naming the file and the field: "Levels/level3: gridObjects[12] (prefabName 'Dok'): no such template".

// Every GridObject record names a template registered with the current engine. `file` is the level's
// resource path ("Levels/level3").
std::vector<std::string> CheckGridObjectTemplateNames(const LevelData& level, const std::string& file);

// The routes the actors depend on exist on the level's path-finding grid, searched with the game's path
// finder: each truck parking node (TruckArriveWithHelperNode) from the truck entry cell, and each crate
// pick-up (ForkliftEmployeeSupplyActionNode) and delivery node (ForkliftDeliverActionNode) from every
// forklift spawn cell (the ForkliftEmployee records). A record's
// nodes are its template's (from `templates`) followed by its own. Records without a template are left to
// CheckGridObjectTemplateNames.
std::vector<std::string> CheckLevelRoutes(const LevelData& level, const std::string& file,
                                          const std::vector<GridObjectTemplateDesc>& templates);

// The grid-object template files, then both checks above for every level "Levels/<name>", with the
// templates registered on the current engine. Levels that are missing or don't read are left to the
// level checks.
std::vector<std::string> CheckPlayfieldContent(engine::Resources& resources,
                                               const std::vector<std::string>& levelNames);
