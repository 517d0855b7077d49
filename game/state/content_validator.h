#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/state/game_manager_settings.h"
#include "game/state/product_definition_file.h"

namespace engine {
class Resources;
}

// What `crateworks validate` checks in the shipped content: every level file, the city map and the
// product definitions. Each problem names its file and field ("Levels/level2:
// gameData.availableUpdgrades[3]._id:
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
    std::vector<FileReport> files; // product definitions, the map, then the levels
    bool ok() const;
    std::size_t problemCount() const;
    // One line per file: "<file>: ok", or one line per problem.
    std::vector<std::string> Lines() const;
};

// The product definitions by asset name, as the level checks see them.
using ProductDefinitionFiles = std::map<std::string, ProductDefinitionFile>;

ContentReport ValidateContent(engine::Resources& resources, const ContentValidatorOptions& options = {});
