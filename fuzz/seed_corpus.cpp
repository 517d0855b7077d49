#include "fuzz/seed_corpus.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/resources/resources.h"
#include "fuzz/fuzz_support.h"
#include "game/state/game_data.h"
#include "game/state/map_data.h"

namespace fuzz {

namespace {

std::vector<std::string> Texts(const std::vector<std::string>& paths, const std::string& prefix = "") {
    std::vector<std::string> texts;
    for (const std::string& path : paths)
        if (auto text = FuzzEngine().resources().LoadText(path)) texts.push_back(prefix + *text);
    return texts;
}

std::string SavedFirstLevel() {
    engine::Resources& resources = FuzzEngine().resources();
    GameData game;
    game.levelData = LevelData::FromText(resources.LoadText("Levels/level1").value_or("{}"), "Levels/level1");
    game.levelData->PopulateInactiveGridObjects();
    game.mapData = std::make_shared<MapData>(MapData::FromMapJson(
        engine::json::ParseFile(resources.LoadText("MapData").value_or("{}"), "MapData"), "MapData"));
    return game.ToText();
}

// A store written by the game, then the same file damaged the ways that once lost a session's saves.
std::vector<std::string> PreferenceFiles() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("crateworks-fuzz-seeds-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const auto file = folder / "prefs.sqlite3";
    {
        auto store = engine::SqlitePreferenceStore::Open(file);
        store->SetString("game-data", SavedFirstLevel().substr(0, 3000));
        store->SetInt("vibrate", 1);
        store->SetFloat("volume", 0.5f);
        store->Save();
    }
    std::vector<std::string> files{ReadFile(file)};
    std::string readOnly = files[0];
    readOnly[18] = 3; // a write format SQLite doesn't know: it opens the file read-only
    files.push_back(readOnly);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.string().c_str(), &db) == SQLITE_OK)
        sqlite3_exec(db, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;", nullptr,
                     nullptr, nullptr);
    sqlite3_close(db);
    files.push_back(ReadFile(file));
    std::filesystem::remove_all(folder);
    return files;
}

} // namespace

std::vector<std::string> SeedInputs(const std::string& target) {
    engine::Resources& resources = FuzzEngine().resources();
    if (target == "saved_game") return {SavedFirstLevel()};
    if (target == "level") return Texts(resources.ListFolder("Levels"));
    if (target == "map_products") {
        std::vector<std::string> seeds = Texts({"MapData"}, std::string(1, '\0'));
        for (std::string& product : Texts(resources.ListFolder("ProductDefinitions"), "\x01"))
            seeds.push_back(std::move(product));
        return seeds;
    }
    if (target == "item_templates") return Texts(resources.ListFolder("Items"));
    if (target == "stacking_config") return Texts({"Data/StackingConfig"});
    if (target == "expression")
        return {"coins >= 3",          "(coins >= 3) and not flag", "coins == !flag",
                "shop.level ^ 2 > 10", "max(coins, 2) / 0 < 1",     "a xor b || c && !d"};
    if (target == "tutorial_state")
        return {std::string(1, '\0') + R"({"_contextVars": {"coins": "3", "flag": "True", "x.y": "0.5"}})",
                "\x01"
                R"([{"_actionId": "tap_truck", "_startPlaytime": 12.5, "_metadata": {"step": 1}}])"};
    if (target == "prefs_file") return PreferenceFiles();
    return {};
}

} // namespace fuzz
