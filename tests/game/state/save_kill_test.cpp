// A child process saves the game in a loop and is killed with SIGKILL at a random moment; the store must
// always reopen cleanly with the last save it confirmed or the one it was writing, whole, and the save
// before it kept as the previous one. CRATEWORKS_KILL_ROUNDS sets the number of kills (a long run by hand).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/json/json.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/prefs/temp_folder.h"
#include "engine/resources/resources.h"
#include "game/state/game_data_store.h"

namespace {

engine::Engine::Options OptionsOver(const std::filesystem::path& file) {
    engine::Engine::Options options;
    options.prefs = engine::SqlitePreferenceStore::Open(file);
    return options;
}

GameData LargestLevel(engine::Engine& engine) {
    GameData game;
    game.levelData = LevelData::FromText(*engine.resources().LoadText("Levels/level6"), "Levels/level6");
    game.levelData->PopulateInactiveGridObjects();
    game.mapData =
        std::make_shared<MapData>(MapData::FromMapJson(*engine.resources().LoadJson("MapData"), "MapData"));
    return game;
}

// Saves games numbered on from what the store holds, reporting each number once its save returned.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportTo) {
    engine::Engine engine(OptionsOver(file));
    engine.log().SetConsoleLevel(static_cast<engine::LogLevel>(99));
    GameDataStore store;
    std::optional<GameData> game = store.Load();
    if (!game) game = LargestLevel(engine);
    for (;;) {
        ++game->keysCollected;
        if (!store.Save(*game)) _exit(3);
        if (write(reportTo, &game->keysCollected, sizeof game->keysCollected) < 0) _exit(4);
    }
}

int Rounds() {
    const char* text = std::getenv("CRATEWORKS_KILL_ROUNDS");
    return text ? std::max(1, std::atoi(text)) : 12;
}

TEST(SaveKillTest, AKilledSaveLeavesTheLastOrTheOneBeforeWhole) {
    TempFolder folder;
    const auto file = folder.path() / "prefs.sqlite3";
    engine::Random random(20261223);
    std::int32_t confirmed = 0;
    int inFlightKept = 0; // kills that came after a commit but before its confirmation
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            SaveForever(file, channel[1]);
        }
        close(channel[1]);
        std::int32_t number = 0;
        ASSERT_EQ(read(channel[0], &number, sizeof number), static_cast<ssize_t>(sizeof number))
            << "the child saved nothing";
        confirmed = number;
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 80000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        while (read(channel[0], &number, sizeof number) == static_cast<ssize_t>(sizeof number))
            confirmed = number;
        close(channel[0]);

        engine::Engine engine(OptionsOver(file));
        engine::LogCapture log(engine.log());
        auto& store = dynamic_cast<engine::SqlitePreferenceStore&>(engine.prefs());
        ASSERT_FALSE(store.recoveredFromCorruption()) << "round " << round;
        GameDataStore games;
        const std::optional<GameData> game = games.Load();
        ASSERT_TRUE(game.has_value()) << "round " << round;
        EXPECT_FALSE(store.HasKey(GameDataStore::UnreadableKey)) << "round " << round;
        inFlightKept += game->keysCollected == confirmed + 1;
        EXPECT_TRUE(game->keysCollected == confirmed || game->keysCollected == confirmed + 1)
            << "round " << round << ": stored " << game->keysCollected << ", confirmed " << confirmed;
        if (game->keysCollected > 1) {
            const GameData previous =
                GameData::FromText(store.GetString(GameDataStore::PreviousKey), GameDataStore::PreviousKey);
            EXPECT_EQ(previous.keysCollected, game->keysCollected - 1) << "round " << round;
        }
        EXPECT_FALSE(log.Contains("[PREFS]", engine::LogLevel::Error)) << "round " << round;
    }
    std::printf(
        "%d kills, %d saves confirmed in all, %d kills left a save that was done but not yet confirmed\n",
        rounds, confirmed, inFlightKept);
}

} // namespace
