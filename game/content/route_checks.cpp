/*
 * Finds out whether trucks and forklifts can get to where a level sends them. The grid object
 * templates are loaded and registered first, because both the name check and the collection of
 * targets resolve names through the current engine. For each level the action nodes of templates
 * and records become targets, the entry cell and the forklift spawns become sources, and a path
 * search on the level's walkability grid is run for each pair that matters. Levels that cannot be
 * loaded are passed over.
 */
#include "game/content/route_checks.h"

#include <exception>
#include <optional>

#include "game/content/truck_entry.h"

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "game/level/templates/grid_object_templates.h"
#include "game/playfield/grid/action_type_names.h"
#include "game/playfield/grid/level_walkability.h"
#include "game/playfield/pathfinding/astar.h"

namespace {

std::string RecordField(std::size_t index) {
    return "gridObjects[" + std::to_string(index) + "]";
}

std::string Cell(int row, int col) {
    return "row " + std::to_string(row) + ", col " + std::to_string(col);
}

// A start cell with the text that names it in a problem.
struct RouteSource {
    std::string label;
    int row;
    int col;
};

// A cell to be reached. Its coordinates are absolute, with the offsets already added to the
// record's position.
struct RouteTarget {
    std::string field; // names the node within the level
    ActionType type;
    int row;
    int col;
};

bool NeedsEntryRoute(ActionType type) {
    return type == ActionType::TruckArriveWithHelperNode;
}

// Forklifts carry crates from the docks' pick-up cells to the delivery points; they never drive to where
// the trucks park.
bool NeedsForkliftRoute(ActionType type) {
    // Pick-up and delivery cells are both tested from the forklift spawns; a route from one to the
    // other is not searched for.
    return type == ActionType::ForkliftDeliverActionNode ||
           type == ActionType::ForkliftEmployeeSupplyActionNode;
}

// The first template with the name wins. The result points into the given vector, so the vector
// must stay unchanged while it is used.
const GridObjectTemplateDesc* FindSpec(const std::vector<GridObjectTemplateDesc>& templates,
                                       const std::string& name) {
    for (const auto& desc : templates)
        if (desc.name == name) return &desc;
    return nullptr;
}

// A record can bring nodes in two ways, from its template and from its own list, and both are
// collected. Nodes of types that need no route are included too; CheckLevelRoutes sorts those out.
std::vector<RouteTarget> CollectTargets(const LevelData& level,
                                        const std::vector<GridObjectTemplateDesc>& templates) {
    std::vector<RouteTarget> targets;
    const engine::Resources& resources = engine::Engine::Current().resources();
    for (std::size_t i = 0; i < level.gridObjects.size(); ++i) {
        const GridObjectData* record = level.gridObjects[i].get();
        if (!record || record->gridObjectType != GridObjectType::GridObject) continue;
        const std::string templateName = resources.FindTemplate(record->prefabName);
        // Without a template the record's own nodes are skipped as well. The missing name is
        // reported by CheckGridObjectTemplateNames.
        if (templateName.empty()) continue;
        const std::string at = RecordField(i);
        if (const GridObjectTemplateDesc* desc = FindSpec(templates, templateName))
            for (std::size_t n = 0; n < desc->actionNodes.size(); ++n) {
                const ActionNodeTemplate& node = desc->actionNodes[n];
                // A record at row 3, column 5 whose template node has offsets (1, -2) gives a
                // target at row 4, column 3.
                targets.push_back(
                    {at + " (prefabName '" + record->prefabName + "') template node " + std::to_string(n),
                     node.actionType, record->row + node.rowOffsetIdx, record->col + node.colOffsetIdx});
            }
        // Here offsetX moves along rows and offsetY along columns, despite what the letters
        // suggest.
        for (std::size_t n = 0; n < record->actionNodes.size(); ++n) {
            const ActionNodeData* node = record->actionNodes[n].get();
            if (!node) continue;
            targets.push_back({at + ".actionNodes[" + std::to_string(n) + "]", node->actionType,
                               record->row + node->offsetX, record->col + node->offsetY});
        }
    }
    return targets;
}

bool Inside(const LevelData& level, int row, int col) {
    return row >= 0 && col >= 0 && row < level.height && col < level.width;
}

} // namespace

// Needs a current engine with the templates registered; without them the lookups would have
// nothing to match. Forklift records are not grid objects and are left out.
std::vector<std::string> CheckGridObjectTemplateNames(const LevelData& level, const std::string& file) {
    std::vector<std::string> problems;
    const engine::Resources& resources = engine::Engine::Current().resources();
    for (std::size_t i = 0; i < level.gridObjects.size(); ++i) {
        const GridObjectData* record = level.gridObjects[i].get();
        if (!record || record->gridObjectType != GridObjectType::GridObject) continue;
        if (resources.FindTemplate(record->prefabName).empty())
            problems.push_back(file + ": " + RecordField(i) + " (prefabName '" + record->prefabName +
                               "'): no such template");
    }
    return problems;
}

// Adds at most one problem per target, listing the sources that cannot reach it. An empty result
// does not prove that routes exist: a level without forklift spawns has no forklift routes to
// test.
std::vector<std::string> CheckLevelRoutes(const LevelData& level, const std::string& file,
                                          const std::vector<GridObjectTemplateDesc>& templates) {
    std::vector<std::string> problems;
    if (level.width <= 0 || level.height <= 0) return problems; // the level checks report the size

    std::vector<RouteSource> forklifts;
    for (std::size_t i = 0; i < level.gridObjects.size(); ++i) {
        const GridObjectData* record = level.gridObjects[i].get();
        if (record && record->gridObjectType == GridObjectType::ForkliftEmployee)
            forklifts.push_back(
                {"forklift spawn " + RecordField(i) + " (" + Cell(record->row, record->col) + ")",
                 record->row, record->col});
    }
    // Left empty when the entry cell is outside the grid, so no search starts from an invalid
    // cell. CheckGrid reports that case.
    const std::optional<RouteSource> entry =
        Inside(level, TruckEntry::Row, TruckEntry::Col)
            ? std::optional<RouteSource>(
                  RouteSource{"the entry cell (" + Cell(TruckEntry::Row, TruckEntry::Col) + ")",
                              TruckEntry::Row, TruckEntry::Col})
            : std::nullopt;

    // Built once and used for all searches of this level, after the size is known to be positive.
    NodeGrid grid = BuildLevelNodeGrid(level);
    Astar astar(grid);
    // The vectors carry the row in x and the column in y. Swapping them would search from the
    // wrong cells. An empty path means there is no route.
    auto reachable = [&](const RouteSource& from, const RouteTarget& to) {
        return !astar.FindPath(glm::vec2(from.row, from.col), glm::vec2(to.row, to.col)).empty();
    };

    for (const RouteTarget& target : CollectTargets(level, templates)) {
        // Holds pointers to the entry and to the forklift list, both complete before this loop and
        // alive until it ends.
        std::vector<const RouteSource*> sources;
        if (NeedsEntryRoute(target.type) && entry) sources.push_back(&*entry);
        if (NeedsForkliftRoute(target.type))
            for (const RouteSource& forklift : forklifts)
                sources.push_back(&forklift);
        if (sources.empty()) continue;

        // The bracket is left open on purpose: each message below closes it, after adding "not
        // walkable" where that applies.
        const std::string head = file + ": " + target.field + " (" + ActionTypeName(target.type) + " at " +
                                 Cell(target.row, target.col);
        // Has to come before the search and before the grid is indexed below, as both need a cell
        // inside the grid.
        if (!Inside(level, target.row, target.col)) {
            problems.push_back(head + "): the cell is outside the grid, no route reaches it");
            continue;
        }
        // With two spawns of which one is cut off, the problem names that one alone.
        std::string unreachableFrom;
        for (const RouteSource* source : sources)
            if (!reachable(*source, target))
                unreachableFrom += (unreachableFrom.empty() ? "" : ", ") + source->label;
        if (unreachableFrom.empty()) continue;
        // Tells two causes apart: the target cell itself is blocked, or it is free but walled off
        // from the source.
        const bool walkable =
            grid[static_cast<std::size_t>(target.row)][static_cast<std::size_t>(target.col)].Walkable;
        problems.push_back(head + (walkable ? "" : ", not walkable") + "): no route from " + unreachableFrom);
    }
    return problems;
}

// Problems of the template folder come first, then those of each level in the given order, names
// before routes.
std::vector<std::string> CheckPlayfieldContent(engine::Resources& resources,
                                               const std::vector<std::string>& levelNames) {
    const GridObjectTemplateFolder folder = LoadGridObjectTemplateDescs(resources);
    RegisterGridObjectTemplates(folder);
    std::vector<std::string> problems = folder.problems;
    for (const std::string& name : levelNames) {
        const std::string file = "Levels/" + name;
        const auto text = resources.LoadText(file);
        // A level that is absent, or fails to parse below, adds nothing here, and the remaining
        // levels are still checked.
        if (!text) continue;
        LevelDataPtr level;
        try {
            level = LevelData::FromText(*text, file);
        } catch (const std::exception&) {
            continue;
        }
        if (!level) continue;
        auto names = CheckGridObjectTemplateNames(*level, file);
        auto routes = CheckLevelRoutes(*level, file, folder.descs);
        problems.insert(problems.end(), names.begin(), names.end());
        problems.insert(problems.end(), routes.begin(), routes.end());
    }
    return problems;
}
