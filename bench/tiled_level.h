// A shipped level made bigger in memory: its grid objects copied side by side in columns, every dock bought.
// A warehouse many times the size where only a part is busy shows whether idle things cost anything.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "game/level/packaging_playfield.h"
#include "game/state/lazy.h"

namespace tiled_level {

// The level file's text with `copies` copies of its grid objects, each `width` columns right of the one
// before, and every dock's level at least 1 (bought). Indices stay unique among objects of a kind: a copy's
// index is the original's plus the copy number times the kind's count.
inline std::string Tiled(const std::string& text, const std::string& file, int copies) {
    using engine::json::Json;
    Json level = engine::json::ParseFile(text, file);
    const int width = level.at("width").get<int>();
    using Kind = std::tuple<std::string, std::string, int>;
    auto kindOf = [](const Json& object) {
        return Kind{object.value("$type", std::string()), object.value("prefabName", std::string()),
                    object.value("gridObjectType", 0)};
    };
    std::map<Kind, int> counts;
    for (const Json& object : level.at("gridObjects")) {
        int& count = counts[kindOf(object)];
        count = std::max(count, object.value("index", 0) + 1);
    }
    Json tiled = Json::array();
    for (int copy = 0; copy < copies; ++copy) {
        for (Json object : level.at("gridObjects")) {
            object["col"] = object.at("col").get<int>() + copy * width;
            object["index"] = object.value("index", 0) + copy * counts[kindOf(object)];
            if (object.contains("_level") && object.at("_level").get<int>() < 1) object["_level"] = 1;
            tiled.push_back(std::move(object));
        }
    }
    level["gridObjects"] = std::move(tiled);
    level["width"] = width * copies;
    return level.dump();
}

// How many docks the level's text places.
inline int DockCount(const std::string& text, const std::string& file) {
    int docks = 0;
    const engine::json::Json level = engine::json::ParseFile(text, file);
    for (const auto& object : level.at("gridObjects"))
        if (object.contains("_level")) ++docks;
    return docks;
}

// Puts the tiled text over the level's asset, so the game loads it as if it were shipped; the count of
// docks it places, 0 when the level has no text.
inline int OverrideLevel(engine::Engine& engine, const std::string& path, int copies) {
    engine::Resources& resources = engine.resources();
    const auto text = resources.LoadText(path);
    if (!text) return 0;
    std::string tiled = Tiled(*text, path, copies);
    const int docks = DockCount(tiled, path);
    resources.OverrideText(path, path + ".json", std::move(tiled));
    return docks;
}

// Opens every loading bay of the level in play (the playfield starts with one, and milestones open the
// others one by one), so every dock bought is in service from now on. False without a playfield.
inline bool OpenEveryDock(int docks) {
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    if (!playfield) return false;
    playfield->servicePointCount.UpdateBaseValue(static_cast<double>(docks));
    return true;
}

} // namespace tiled_level
