// A child process saves the game in a loop and is killed with SIGKILL at a random moment; the store must
// always reopen cleanly with the last save it confirmed or the one it was writing, whole, and the save
// before it kept as the previous one. A second child plays (earns every frame, buys now and then) and is
// killed at a random moment of play, to measure how much play a kill costs at most.
// CRATEWORKS_KILL_ROUNDS sets the number of kills of each (a long run by hand).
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
#include "game/state/current_game.h"
#include "game/state/game_data_store.h"
#include "game/state/packaging_level_data.h"
#include "game_fixture.h"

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

// One frame of play as the playing child reports it once the frame has run.
struct PlayReport {
    std::int64_t frame = 0;
    std::int32_t purchases = 0;
};

// A purchase every 45 s of play: long stretches of play with no purchase, so the autosave alone bounds
// what a kill there costs.
constexpr int kFramesPerPurchase = 45 * 60;
constexpr double kEarnedPerFrame = 1.0;
constexpr double kPrice = 0.5; // below a frame's earning, so the money tells the frame

// Plays a fresh game on the real game manager: earns every frame, buys every kFramesPerPurchase frames
// (the purchase recorded in the level, the price spent), and reports each frame once it has run.
[[noreturn]] void PlayForever(const std::filesystem::path& file, int reportTo) {
    GameRun run(engine::SqlitePreferenceStore::Open(file));
    run.engine.log().SetConsoleLevel(static_cast<engine::LogLevel>(99));
    GameManager* manager = run.Start();
    PlayReport report;
    for (;;) {
        ++report.frame;
        manager->EarnCurrency(kEarnedPerFrame, {}, false);
        if (report.frame % kFramesPerPurchase == 0) {
            manager->currentGameData.levelData->Packaging()->purchasedUpgrades.push_back(
                "bought-" + std::to_string(report.frame));
            if (!manager->ChangeCurrency(-kPrice)) _exit(3);
            ++report.purchases;
        }
        run.engine.Step();
        if (write(reportTo, &report, sizeof report) < 0) _exit(4);
    }
}

// Kills the child when the test leaves, whatever way it leaves.
struct KillOnExit {
    pid_t child;
    ~KillOnExit() {
        if (child <= 0) return;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
};

TEST(SaveKillTest, AKillInPlayCostsAtMostThirtySecondsAndNoPurchase) {
    TempFolder folder;
    engine::Random random(20270105);
    const int rounds = Rounds();
    const std::int64_t bound = static_cast<std::int64_t>(GameManager::AutosaveSeconds * 60.0) + 1;
    std::int64_t worstLost = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto file = folder.path() / ("play-" + std::to_string(round) + ".sqlite3");
        // Anywhere in the first three autosave periods, across two purchases.
        const std::int64_t killAfter = random.Range(1, static_cast<int>(3 * bound));
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            PlayForever(file, channel[1]);
        }
        close(channel[1]);
        PlayReport played, report;
        {
            KillOnExit killer{child};
            while (played.frame < killAfter &&
                   read(channel[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report))
                played = report;
            ASSERT_EQ(played.frame, killAfter) << "the child stopped playing";
        }
        while (read(channel[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report))
            played = report;
        close(channel[0]);

        engine::Engine engine(OptionsOver(file));
        GameDataStore games;
        const std::optional<GameData> game = games.Load();
        ASSERT_TRUE(game.has_value()) << "round " << round;
        CurrentGame::LoadMoney();
        const auto purchases =
            static_cast<std::int32_t>(game->levelData->Packaging()->purchasedUpgrades.size());
        const double frames =
            (CurrentGame::money() - GameManager::LevelStartMoney + purchases * kPrice) / kEarnedPerFrame;
        const auto stored = static_cast<std::int64_t>(frames);
        ASSERT_EQ(static_cast<double>(stored), frames) << "round " << round << ": the money is no frame's";
        EXPECT_EQ(purchases, stored / kFramesPerPurchase)
            << "round " << round << ": the money and the purchases come from one frame";
        EXPECT_GE(purchases, played.purchases)
            << "round " << round << ": a purchase whose frame ended was lost";
        const std::int64_t lost = std::max<std::int64_t>(0, played.frame - stored);
        EXPECT_LE(lost, bound) << "round " << round;
        worstLost = std::max(worstLost, lost);
    }
    std::printf("%d kills in play: a kill cost at most %.2f s of play (%lld frames), no purchase lost\n",
                rounds, static_cast<double>(worstLost) / 60.0, static_cast<long long>(worstLost));
}

} // namespace
