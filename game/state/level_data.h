#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/state/game_specific_level_data.h"
#include "game/state/grid_bounds.h"
#include "game/state/grid_object_data.h"

class PackagingLevelData;

// One level: a width x height grid, its placement records and the game's payload.
class LevelData {
public:
    std::int32_t width = 0;  // columns 0..width-1
    std::int32_t height = 0; // rows 0..height-1
    std::vector<GridObjectDataPtr> gridObjects;
    std::shared_ptr<GameSpecificLevelData> gameData;

    LevelData() = default;
    LevelData(std::int32_t width_, std::int32_t height_, std::shared_ptr<GameSpecificLevelData> payload)
        : width(width_), height(height_), gameData(std::move(payload)) {}

    // A level with no cells (or a size no reader accepts) is invalid and is never saved.
    bool HasCells() const {
        return width > 0 && height > 0 && width <= GridBounds::MaxSide && height <= GridBounds::MaxSide;
    }
    // The payload as this game's, or null.
    PackagingLevelData* Packaging() const;

    // Appends a walkable, inactive 1x1 record for every cell (row by row) that no record has as its origin.
    void PopulateInactiveGridObjects();

    // {"width", "height", "gridObjects", "gameData"}; docks and the payload carry "$type".
    void ToJson(engine::json::Json& out) const;
    // Built like the constructor from "width" and "height", then "gridObjects" and "gameData" are set.
    // Throws engine::json::JsonError (or another std::exception from a record's reader) naming the field.
    void FromJson(const engine::json::Json& in, const std::string& where);
    // A whole level file's text; throws as FromJson (and for text that isn't JSON).
    static std::shared_ptr<LevelData> FromText(std::string_view text, const std::string& where);
};

using LevelDataPtr = std::shared_ptr<LevelData>;
