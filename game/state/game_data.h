#pragma once
#include <memory>
#include <string>

#include "engine/json/json.h"
#include "game/state/level_data.h"
#include "game/state/map_data.h"

// The saved game: the current level with all its progress, the city map and the counters.
class GameData {
public:
    std::int32_t levelNo = 0;    // current level, 0 for the first; also the index into the map
    bool isLevelStarted = false; // written as false and never read
    LevelDataPtr levelData;
    MapDataPtr mapData;
    std::int32_t keysCollected = 0;

    // {"levelNo", "isLevelStarted", "levelData", "mapData", "keysCollected"}
    void ToJson(engine::json::Json& out) const;
    void FromJson(const engine::json::Json& in, const std::string& where);

    // The stored text: one line, no indentation.
    std::string ToText() const;
    // Throws engine::json::JsonError (or another std::exception from a record's reader) naming the field.
    static GameData FromText(std::string_view text, const std::string& where);
};
