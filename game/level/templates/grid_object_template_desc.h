#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/json.h"
#include "game/state/level_enums.h"

namespace engine {
class Resources;
}

// One action node a grid-object template carries, with its authored tunables.
struct ActionNodeTemplate {
    ActionType actionType = ActionType::Empty;
    std::int32_t rowOffsetIdx = 0;
    std::int32_t colOffsetIdx = 0;
    std::int32_t occupationCapacity = 1;
    std::int32_t totalActionCount = 0;
    bool showActionProgress = false;
    bool isAvailable = false;
    std::string productDefinitionName; // resolved to the product's working copy when built; empty for none

    // {"actionType", "rowOffsetIdx", "colOffsetIdx", "occupationCapacity", "totalActionCount",
    //  "showActionProgress", "isAvailable", "productDefinitionName"}; missing members keep the defaults.
    void FromJson(const engine::json::Json& in, const std::string& where);
};

// The authored tunables of one grid-object template, "Templates/GridObjects/<name>":
//   {"component": the grid-object component the template carries, "isWalkable", "eulerAngles": [x, y, z]
//    (the template's own tilt), "animator": whether it carries an animator, "actionNodes": [...]}
// Stations read their own further members from `source`.
struct GridObjectTemplateDesc {
    static constexpr const char* Folder = "Templates/GridObjects";

    std::string name; // the registered template name: the file's name
    std::string file; // resource path, for messages
    std::string component = "GridObject";
    bool isWalkable = false;
    glm::vec3 eulerAngles{0.0f};
    bool animator = false;
    std::vector<ActionNodeTemplate> actionNodes;
    engine::json::Json source; // the whole file

    // Throws engine::json::JsonError naming the field.
    void FromJson(const engine::json::Json& in, const std::string& where);
};

struct GridObjectTemplateFolder {
    std::vector<GridObjectTemplateDesc> descs; // by file name
    std::vector<std::string> problems;         // one line per file that could not be read, naming the field
};

// Every template file in the folder.
GridObjectTemplateFolder LoadGridObjectTemplateDescs(engine::Resources& resources);
