#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/prefs/preference_store.h"
#include "game/state/game_data_store.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/packaging_level_data.h"
#include "sample_game.h"

namespace {

using engine::json::Json;

// What a save reads back, reading it as the store does: how many records, and which of the payload's lists
// and objects.
struct ReadBack {
    std::size_t records = 0;
    std::vector<std::string> payloadParts;
};
ReadBack ReadBackOf(SavedRecordsReuse& reuse) {
    ReadBack read;
    EXPECT_TRUE(reuse.ReadBackChanged([&](const Json& tree) {
        read.records = tree["levelData"]["gridObjects"].size();
        for (const auto& [key, value] : tree["levelData"]["gameData"].items())
            if (value.is_structured()) read.payloadParts.push_back(key);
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
// last kept save (changed members, nodes changed in place, another kind of record at the same place) and
// the payload's counters with only its changed lists and objects.
TEST_F(SavedRecordsReuseTest, PrintsAsTheLibraryAndReadsBackOnlyChangedParts) {
    const std::size_t all = Records().size();
    std::vector<std::string> allParts;
    const Json whole = engine::json::ToJsonValue(game);
    for (const auto& [key, value] : whole["levelData"]["gameData"].items())
        if (value.is_structured()) allParts.push_back(key);
    using Parts = std::vector<std::string>;
    auto& plain = Records()[0];
    auto* dock = dynamic_cast<GODataTruckSupply*>(Records()[1].get());
    ASSERT_NE(dock, nullptr);
    PackagingLevelData& payload = *game.levelData->Packaging();
    struct Step {
        const char* what;
        std::function<void()> change;
        std::size_t records;
        Parts payloadParts;
    };
    const Step steps[] = {
        {"the first save", [] {}, all, allParts},
        {"a counter only", [&] { ++game.keysCollected; }, 0, {}},
        {"the payload's counter", [&] { ++payload.totalDeliveries; }, 0, {}},
        {"a payload list", [&] { payload.purchasedUpgrades.push_back("faster"); }, 0, {"purchasedUpgrades"}},
        {"a plain record's member", [&] { plain->isActive = !plain->isActive; }, 1, {}},
        {"a node added",
         [&] { plain->actionNodes.push_back(std::make_shared<ActionNodeData>(1, 0)); },
         1,
         {}},
        {"a node changed in place", [&] { plain->actionNodes[0]->productDefinitionName = "Pear"; }, 1, {}},
        {"a dock's node changed in place", [&] { dock->actionNodes[0]->offsetX += 1; }, 1, {}},
        {"a dock's level", [&] { dock->SetLevel(dock->Level() + 1); }, 1, {}},
        {"a record replaced by an equal copy",
         [&] { plain = std::make_shared<GridObjectData>(plain->DeepCopy()); },
         0,
         {}},
        {"two records swapped", [&] { std::swap(Records()[0], Records()[1]); }, 2, {}},
        {"a record dropped at the end", [&] { Records().pop_back(); }, 0, {}},
        {"a record added at the end",
         [&] { Records().push_back(std::make_shared<GridObjectData>(0, 0, 1, 1)); },
         1,
         {}},
    };
    for (const Step& step : steps) {
        step.change();
        reuse.Prepare(game);
        EXPECT_FALSE(reuse.FirstNonFiniteNumber(GameDataStore::GameDataKey)) << step.what;
        EXPECT_EQ(reuse.Print(), game.ToText()) << step.what;
        const ReadBack read = ReadBackOf(reuse);
        EXPECT_EQ(read.records, step.records) << step.what;
        EXPECT_EQ(read.payloadParts, step.payloadParts) << step.what;
        reuse.Keep(game);
    }
}

// A save that does not go through is not kept: the next one still compares with the last kept one, and a
// read that throws leaves every tree in place for the print.
TEST_F(SavedRecordsReuseTest, ASaveNotKeptLeavesTheLastKeptOne) {
    reuse.Prepare(game);
    reuse.Print();
    ReadBackOf(reuse);
    reuse.Keep(game);

    Records()[0]->col = 5;
    game.levelData->Packaging()->claimedMilestoneLevels.push_back(9);
    reuse.Prepare(game);
    EXPECT_THROW(reuse.ReadBackChanged([](const Json&) -> bool { throw std::runtime_error("bad"); }),
                 std::runtime_error);
    EXPECT_EQ(reuse.Print(), game.ToText()) << "the changed parts are back in place";

    reuse.Prepare(game);
    EXPECT_EQ(reuse.Print(), game.ToText());
    const ReadBack read = ReadBackOf(reuse);
    EXPECT_EQ(read.records, 1u);
    EXPECT_EQ(read.payloadParts, std::vector<std::string>{"claimedMilestoneLevels"});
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
