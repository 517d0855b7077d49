#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/state/game_manager_settings.h"
#include "game/state/product_definition_file.h"

namespace engine {
class Resources;
}

// What `crateworks validate` checks in the shipped content: the product definitions, item templates, the
// stacking configuration, the city map and every level file with its templates and routes, the tutorial
// configuration, and that every sprite and sound clip a layout, template, level or the game's code names is
// shipped. Each problem names its file and field ("Levels/level2: gameData.availableUpdgrades[3]._id:
// ...").
struct ContentValidatorOptions {
    std::vector<std::string> levelNames = GameManagerSettings{}.levelDataNames;
    std::string mapPath = GameManagerSettings{}.mapJsonResourcePath;
    // The playfield template's own "forklift_count" before any effect.
    int baseForkliftCount = 1;
};

struct FileReport {
    std::string file; // resource path, e.g. "Levels/level1"
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

struct ContentReport {
    // product definitions, item templates, stacking configuration, the map, the levels, then any file
    // only the playfield checks name (grid-object templates), the tutorial configuration, then the
    // layouts, templates and "game code" the asset check reads
    std::vector<FileReport> files;
    bool ok() const;
    std::size_t problemCount() const;
    // One line per file: "<file>: ok", or one line per problem.
    std::vector<std::string> Lines() const;
};

// The product definitions by asset name, as the level checks see them.
using ProductDefinitionFiles = std::map<std::string, ProductDefinitionFile>;

// Needs a current engine: the levels' templates are registered on it for the route checks.
ContentReport ValidateContent(engine::Resources& resources, const ContentValidatorOptions& options = {});
