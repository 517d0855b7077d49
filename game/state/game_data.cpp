/*
 * Turns a saved game into JSON text and back, with the level and map nested inside it. A key
 * changed in ToJson must change in FromJson too, or saves lose that field.
 */
#include "game/state/game_data.h"

#include "engine/json/json_read.h"
#include "engine/json/json_release.h"
#include "engine/json/json_write.h"

namespace json = engine::json;

void GameData::ToJson(json::Json& out) const {
    json::Write(out, "levelNo", levelNo);
    json::Write(out, "isLevelStarted", isLevelStarted);
    json::Write(out, "levelData", levelData);
    json::Write(out, "mapData", mapData);
    json::Write(out, "keysCollected", keysCollected);
}

void GameData::FromJson(const json::Json& in, const std::string& where) {
    json::Read(in, "levelNo", levelNo, where);
    json::Read(in, "isLevelStarted", isLevelStarted, where);
    json::Read(in, "levelData", levelData, where);
    json::Read(in, "mapData", mapData, where);
    json::Read(in, "keysCollected", keysCollected, where);
}

std::string GameData::ToText() const {
    return json::ToJsonValue(*this).dump();
}

GameData GameData::FromText(std::string_view text, const std::string& where) {
    json::Json parsed = json::ParseFile(text, where);
    GameData game;
    json::ReadValue(parsed, game, where);
    // Released only once the game has been filled from it. If reading throws, this line is skipped
    // and no half-filled game is returned.
    json::ReleaseTree(parsed);
    return game;
}
