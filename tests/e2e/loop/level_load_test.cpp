#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/economy/boosters/shop_upgrade.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "loop_game.h"

namespace {

// Index of the first log line containing `text`; the line count when there is none.
std::size_t FirstLine(const std::vector<engine::LogLine>& lines, const std::string& text) {
    auto it = std::find_if(lines.begin(), lines.end(), [&text](const engine::LogLine& line) {
        return line.text.find(text) != std::string::npos;
    });
    return static_cast<std::size_t>(it - lines.begin());
}

} // namespace

TEST(LoopRestart, QuittingMidLevelBringsEverythingBackWithItsEffectsBeforeTheStations) {
    std::unique_ptr<engine::MemoryPreferenceStore> saved;
    double moneyAtQuit = 0.0;
    {
        LoopGame game;
        game.Start();
        PackagingPlayfield& field = *game.playfield();
        ASSERT_TRUE(game.RunUntil([&] { return IsWaitingTruck(game.TruckAt(0)); }, 2.0));
        game.engine.input().PressKey(engine::Key::Space); // developer money
        game.engine.input().PressKey(engine::Key::D);     // developer deliveries: 50
        game.Run(4);
        ASSERT_EQ(field.LevelData()->totalDeliveries, 50);
        GridObjectTruckSupply& dock = *game.Docks()[0];
        ASSERT_TRUE(dock.BuyNextLevel()) << "the dock popup's buy";
        const ShopUpgrade* forklift = nullptr;
        for (const auto& upgrade : field.LevelData()->availableUpdgrades)
            if (upgrade->Id() == "forklift_2") forklift = upgrade.get();
        ASSERT_NE(forklift, nullptr);
        ASSERT_TRUE(game.manager->ChangeCurrency(-forklift->Price())); // the upgrades popup pays, then claims
        field.ClaimShopUpgrade(*forklift);
        game.Run(2);
        moneyAtQuit = CurrentGame::money();
        game.engine.SendApplicationQuit();
        saved = game.SavedData();
    }

    LoopGame game(std::move(saved));
    engine::LogCapture log(game.engine.log());
    game.Start();
    PackagingPlayfield& field = *game.playfield();
    EXPECT_DOUBLE_EQ(CurrentGame::money(), moneyAtQuit);
    EXPECT_EQ(field.LevelData()->totalDeliveries, 50);
    EXPECT_EQ(game.Docks()[0]->TSData()->Level(), 2);
    EXPECT_EQ(field.LevelData()->purchasedUpgrades, std::vector<std::string>{"forklift_2"});
    // One forklift of the playfield, one bought, one from the 25-delivery milestone.
    EXPECT_EQ(field.forkliftEmployeeActorList.size(), 3u);
    EXPECT_FALSE(game.Docks()[1]->Hidden()) << "the 10-delivery milestone's loading bay";

    const auto& lines = log.lines();
    const std::size_t upgradeApplied = FirstLine(lines, "[EFFECT] Applied Upgrade: forklift_2");
    const std::size_t firstStation = FirstLine(lines, " activated");
    ASSERT_LT(upgradeApplied, lines.size());
    ASSERT_LT(firstStation, lines.size());
    EXPECT_LT(upgradeApplied, firstStation) << "effects are in force before any station is created";
}

class LoopShippedLevel : public testing::TestWithParam<int> {};

TEST_P(LoopShippedLevel, LoadsWithItsDocksAndTrucks) {
    const int levelNo = GetParam();
    LoopGame game;
    engine::LogCapture log(game.engine.log());
    GameManager* manager = game.Start();
    if (levelNo > 0) {
        manager->currentGameData.levelNo = levelNo;
        manager->currentGameData.levelData = manager->GetLevelData(levelNo);
        ASSERT_TRUE(manager->currentGameData.levelData);
        manager->LoadPlayfield(true);
        game.Run(20);
    }
    PackagingPlayfield* field = game.playfield();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->LevelData(), nullptr);
    std::size_t dockRecords = 0;
    for (const auto& record : field->currentLevelData->gridObjects)
        if (record && record->prefabName == "LoadingDock") ++dockRecords;
    EXPECT_EQ(game.Docks().size(), dockRecords);
    EXPECT_FALSE(field->ActiveDocks().empty()) << "every level starts with a bought dock";
    EXPECT_FALSE(field->forkliftEmployeeActorList.empty());
    // The camera looks straight down on a portrait screen: the grid's whole width must be in view.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const int column : {0, field->currentLevelData->width - 1}) {
        const glm::vec3 screen = camera->WorldToScreenPoint(field->GetGridWorldPosition(0, column));
        EXPECT_GE(screen.x, 0.0f) << "column " << column << " is off the left edge";
        EXPECT_LE(screen.x, static_cast<float>(camera->pixelWidth()))
            << "column " << column << " is off the right edge";
    }
    EXPECT_TRUE(game.RunUntil(
        [&] { return IsWaitingTruck(game.TruckAt(0)) && IsWaitingTruck(game.TruckAt(1)); }, 2.0));
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(AllSix, LoopShippedLevel, testing::Range(0, 6));
