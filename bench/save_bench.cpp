// Cost of one save of the largest shipped level (building the text, checking it reads back, and the
// store's transaction on a real file) and of loading it back, the store's open included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/resources/resources.h"
#include "game/state/game_data.h"
#include "game/state/game_data_store.h"
#include "game/state/map_data.h"

namespace {

// The largest shipped level, as authored or (withFillers) with the inactive record of every free cell the
// playfield adds once the level has been played.
GameData LargestLevelGame(engine::Engine& engine, bool withFillers) {
    GameData game;
    game.levelData = LevelData::FromText(*engine.resources().LoadText("Levels/level6"), "Levels/level6");
    if (withFillers) game.levelData->PopulateInactiveGridObjects();
    auto map = std::make_shared<MapData>();
    *map = MapData::FromMapJson(*engine.resources().LoadJson("MapData"), "MapData");
    game.mapData = map;
    return game;
}

void BM_SaveLargestLevel(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("crateworks-save-bench-" + std::to_string(getpid()));
    engine::Engine::Options options;
    options.prefs = engine::SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
    engine::Engine engine(std::move(options));
    GameData game = LargestLevelGame(engine, state.range(0) != 0);
    GameDataStore store;
    // A run's first save has nothing to reuse; the autosaves after it are what a session pays for.
    store.Save(game);
    for (auto _ : state) {
        ++game.keysCollected; // every save writes a changed game
        benchmark::DoNotOptimize(store.Save(game));
    }
    state.counters["text_bytes"] = static_cast<double>(game.ToText().size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveLargestLevel)->Arg(0)->Arg(1)->ArgName("fillers")->Unit(benchmark::kMicrosecond);

// A file holding the largest level's saved game, in a folder of its own.
std::filesystem::path StoreWithLargestLevel(const std::string& name, bool withFillers) {
    const auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    const auto file = folder / "prefs.sqlite3";
    engine::Engine::Options options;
    options.prefs = engine::SqlitePreferenceStore::Open(file);
    engine::Engine engine(std::move(options));
    GameDataStore().Save(LargestLevelGame(engine, withFillers));
    return file;
}

// A start of the game: the store on disk opened (its checks with it) and the saved game read from it. Each
// iteration also closes the store the one before opened (the log's checkpoint and its disk flushes).
void BM_LoadLargestLevel(benchmark::State& state) {
    const auto file = StoreWithLargestLevel("crateworks-load-bench", state.range(0) != 0);
    engine::Engine engine;
    for (auto _ : state) {
        engine.SetPreferenceStore(engine::SqlitePreferenceStore::Open(file));
        benchmark::DoNotOptimize(GameDataStore().Load());
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_LoadLargestLevel)->Arg(0)->Arg(1)->ArgName("fillers")->Unit(benchmark::kMicrosecond);

// Exactly a start: the open and the load, the closing of the store left out of the measure.
void BM_OpenAndLoadLargestLevel(benchmark::State& state) {
    const auto file = StoreWithLargestLevel("crateworks-start-bench", state.range(0) != 0);
    engine::Engine engine;
    for (auto _ : state) {
        engine.SetPreferenceStore(engine::SqlitePreferenceStore::Open(file));
        benchmark::DoNotOptimize(GameDataStore().Load());
        state.PauseTiming();
        engine.SetPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
        state.ResumeTiming();
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_OpenAndLoadLargestLevel)->Arg(0)->Arg(1)->ArgName("fillers")->Unit(benchmark::kMicrosecond);

// What the save's check cost when it parsed the text again.
void BM_TextReadBack(benchmark::State& state) {
    engine::Engine engine;
    const GameData game = LargestLevelGame(engine, state.range(0) != 0);
    const std::string text = game.ToText();
    for (auto _ : state)
        benchmark::DoNotOptimize(GameData::FromText(text, "game-data"));
}
BENCHMARK(BM_TextReadBack)->Arg(0)->Arg(1)->ArgName("fillers")->Unit(benchmark::kMicrosecond);

} // namespace
