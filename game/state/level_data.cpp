/*
 * Stores a level as JSON, rebuilds it from JSON and fills the cells that have no record. FromText
 * parses a whole file and passes the tree to FromJson, which resets the level before reading its
 * records and payload.
 */
#include "game/state/level_data.h"

#include <set>
#include <typeinfo>
#include <utility>

#include "engine/json/json_read.h"
#include "engine/json/json_release.h"
#include "engine/json/json_write.h"
#include "game/state/grid_bounds.h"
#include "game/state/packaging_level_data.h"
#include "game/state/record_types.h"

namespace json = engine::json;

PackagingLevelData* LevelData::Packaging() const {
    // Asked many times a frame; the exact type answers without walking the class tree.
    GameSpecificLevelData* data = gameData.get();
    // typeid on a null pointer's target throws, so the null test must come first; a null payload
    // then passes through dynamic_cast as null.
    if (data && typeid(*data) == typeid(PackagingLevelData)) return static_cast<PackagingLevelData*>(data);
    return dynamic_cast<PackagingLevelData*>(data);
}

void LevelData::PopulateInactiveGridObjects() {
    // Only origins count, not the area a record covers. In a 2x2 grid whose single record starts
    // at row 0, column 1, records are added for (0,0), (1,0) and (1,1), given as row and column.
    std::set<std::pair<std::int32_t, std::int32_t>> origins;
    for (const auto& record : gridObjects)
        if (record) origins.emplace(record->row, record->col);
    for (std::int32_t row = 0; row < height; ++row)
        for (std::int32_t col = 0; col < width; ++col)
            if (!origins.count({row, col}))
                gridObjects.push_back(std::make_shared<GridObjectData>(col, row, 1, 1));
}

void LevelData::ToJson(json::Json& out) const {
    RegisterStateRecordTypes();
    json::Write(out, "width", width);
    json::Write(out, "height", height);
    json::Write(out, "gridObjects", gridObjects);
    json::Write(out, "gameData", gameData);
}

void LevelData::FromJson(const json::Json& in, const std::string& where) {
    RegisterStateRecordTypes();
    std::int32_t w = 0, h = 0;
    json::ReadInRange(in, "width", w, 0, GridBounds::MaxSide, where);
    json::ReadInRange(in, "height", h, 0, GridBounds::MaxSide, where);
    *this = LevelData(w, h, nullptr);
    // The assignment above has already dropped the old records and payload, so nothing of a
    // previous level mixes with what is read here.
    json::Read(in, "gridObjects", gridObjects, where);
    json::Read(in, "gameData", gameData, where);
}

std::shared_ptr<LevelData> LevelData::FromText(std::string_view text, const std::string& where) {
    auto level = std::make_shared<LevelData>();
    json::Json parsed = json::ParseFile(text, where);
    json::ReadValue(parsed, *level, where);
    json::ReleaseTree(parsed);
    return level;
}
