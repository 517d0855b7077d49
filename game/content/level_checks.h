#pragma once
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/content/content_validator.h"
#include "game/state/level_data.h"

// A name as problems quote it: "Apple".
inline std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Checks of one level file. `file` is its resource path; problems are appended as full lines.
struct LevelCheckContext {
    std::string file;
    const ProductDefinitionFiles& products;
    int baseForkliftCount = 1;
    std::vector<std::string>& problems;

    void Add(const std::string& field, const std::string& message) const;
};

// "$type" members, on the raw JSON: the payload and the dock records.
void CheckLevelTypeNames(const engine::json::Json& level, const LevelCheckContext& context);
// Everything that needs the records read: grid, milestones, products, effects, forklifts, ids.
void CheckLevelRecords(const LevelData& level, const LevelCheckContext& context);
