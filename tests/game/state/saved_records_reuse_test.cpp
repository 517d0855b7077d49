#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/json/json_read.h"
#include "engine/prefs/preference_store.h"
#include "game/state/game_data_store.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/packaging_level_data.h"
#include "sample_game.h"

namespace {

using engine::json::Json;

// How many records a save reads back, reading them as the store does.
std::size_t RecordsReadBack(SavedRecordsReuse& reuse) {
    std::size_t read = 0;
    EXPECT_TRUE(reuse.ReadBackChanged([&](const Json& tree) {
        read = tree["levelData"]["gridObjects"].size();
        GameData back;
        engine::json::ReadValue(tree, back, GameDataStore::GameDataKey);
        return true;
    }));
    return read;
}

class SavedRecordsReuseTest : public ::testing::Test {
protected:
    SavedRecordsReuseTest() { game.levelData->PopulateInactiveGridObjects(); }
    std::vector<GridObjectDataPtr>& Records() { return game.levelData->gridObjects; }

    engine::Engine engine;
    GameData game = MakeSampleGame();
    SavedRecordsReuse reuse;
};

// Each save prints exactly the whole tree's print, and reads back only the records that differ from the
// last kept save: changed members, nodes changed in place, another kind of record at the same place.
TEST_F(SavedRecordsReuseTest, PrintsAsTheLibraryAndReadsBackOnlyChangedRecords) {
    const std::size_t all = Records().size();
    auto& plain = Records()[0];
    auto* dock = dynamic_cast<GODataTruckSupply*>(Records()[1].get());
    ASSERT_NE(dock, nullptr);
    struct Step {
        const char* what;
        std::function<void()> change;
        std::size_t readBack;
    };
    const Step steps[] = {
        {"the first save", [] {}, all},
        {"a counter only", [&] { ++game.keysCollected; }, 0},
        {"the level's payload only", [&] { ++game.levelData->Packaging()->totalDeliveries; }, 0},
        {"a plain record's member", [&] { plain->isActive = !plain->isActive; }, 1},
        {"a node added", [&] { plain->actionNodes.push_back(std::make_shared<ActionNodeData>(1, 0)); }, 1},
        {"a node changed in place", [&] { plain->actionNodes[0]->productDefinitionName = "Pear"; }, 1},
        {"a dock's node changed in place", [&] { dock->actionNodes[0]->offsetX += 1; }, 1},
        {"a dock's level", [&] { dock->SetLevel(dock->Level() + 1); }, 1},
        {"a record replaced by an equal copy",
         [&] { plain = std::make_shared<GridObjectData>(plain->DeepCopy()); }, 0},
        {"two records swapped", [&] { std::swap(Records()[0], Records()[1]); }, 2},
        {"a record dropped at the end", [&] { Records().pop_back(); }, 0},
        {"a record added at the end",
         [&] { Records().push_back(std::make_shared<GridObjectData>(0, 0, 1, 1)); }, 1},
    };
    for (const Step& step : steps) {
        step.change();
        reuse.Prepare(game);
        EXPECT_FALSE(reuse.FirstNonFiniteNumber(GameDataStore::GameDataKey)) << step.what;
        EXPECT_EQ(reuse.Print(), game.ToText()) << step.what;
        EXPECT_EQ(RecordsReadBack(reuse), step.readBack) << step.what;
        reuse.Keep(game);
    }
}

// A save that does not go through is not kept: the next one still compares with the last kept one, and a
// read that throws leaves every tree in place for the print.
TEST_F(SavedRecordsReuseTest, ASaveNotKeptLeavesTheLastKeptOne) {
    reuse.Prepare(game);
    reuse.Print();
    RecordsReadBack(reuse);
    reuse.Keep(game);

    Records()[0]->col = 5;
    reuse.Prepare(game);
    EXPECT_THROW(reuse.ReadBackChanged([](const Json&) -> bool { throw std::runtime_error("bad"); }),
                 std::runtime_error);
    EXPECT_EQ(reuse.Print(), game.ToText()) << "the changed record's tree is back in place";

    reuse.Prepare(game);
    EXPECT_EQ(reuse.Print(), game.ToText());
    EXPECT_EQ(RecordsReadBack(reuse), 1u);
}

// A number JSON can't hold is found wherever it is, in a changed record or the rest of the game.
TEST_F(SavedRecordsReuseTest, FindsNumbersJsonCantHold) {
    game.levelData->Packaging()->camSize = std::numeric_limits<float>::infinity();
    reuse.Prepare(game);
    EXPECT_EQ(reuse.FirstNonFiniteNumber("game-data"), "game-data: levelData.gameData.camSize");
}

// Through the store: a save after another stores the same text a fresh print gives, and it still reads back.
TEST(SavedRecordsReuse, StoreWritesTheFullTextOfEverySave) {
    engine::Engine engine; // its store is in memory
    GameData game = MakeSampleGame();
    game.levelData->PopulateInactiveGridObjects();
    GameDataStore store;
    for (int save = 0; save < 3; ++save) {
        ++game.keysCollected;
        if (save == 2)
            game.levelData->gridObjects.front()->isActive = !game.levelData->gridObjects.front()->isActive;
        ASSERT_TRUE(store.Save(game));
        const std::string stored = engine.prefs().GetString(GameDataStore::GameDataKey);
        EXPECT_EQ(stored, game.ToText());
        EXPECT_EQ(GameData::FromText(stored, "game-data").ToText(), stored);
    }
}

} // namespace
