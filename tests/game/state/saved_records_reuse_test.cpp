#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/json/json_write.h"
#include "engine/prefs/preference_store.h"
#include "game/state/game_data_store.h"
#include "game/state/grid_object_data.h"
#include "game/state/level_data.h"
#include "sample_game.h"

namespace {

using engine::json::Json;

Json SaveTree(int money, int changedRecordValue) {
    Json records = Json::array();
    for (int i = 0; i < 4; ++i)
        records.push_back({{"cell", i},
                           {"name", "rack \"" + std::to_string(i) + "\""},
                           {"level", i == 2 ? changedRecordValue : 1}});
    return {{"levelNo", 3},
            {"levelData",
             {{"width", 8}, {"height", 9}, {"gridObjects", records}, {"gameData", {{"money", money}}}}},
            {"mapData", {{"cities", {1, 2.5, "x"}}}}};
}

// Each save prints exactly what the library prints, and only records that differ from the last kept save
// are read back; the tree comes back whole whatever the read does.
TEST(SavedRecordsReuse, PrintsAsTheLibraryAndReadsBackOnlyChangedRecords) {
    SavedRecordsReuse reuse;
    struct Save {
        int money, recordValue;
        std::size_t recordsRead;
    };
    // The first save reads everything; the second changes only the level's money; the third one record.
    for (const Save& save : {Save{10, 1, 4}, Save{11, 1, 0}, Save{11, 5, 1}}) {
        Json tree = SaveTree(save.money, save.recordValue);
        const Json original = tree;
        EXPECT_EQ(reuse.Print(tree), original.dump());
        std::size_t read = 99;
        EXPECT_TRUE(reuse.ReadBackChanged(tree, [&](const Json& changed) {
            read = changed["levelData"]["gridObjects"].size();
            EXPECT_EQ(changed["levelData"]["gameData"]["money"], save.money) << "the rest is read back";
            if (read == 1) {
                EXPECT_EQ(changed["levelData"]["gridObjects"][0]["level"], 5);
            }
            return true;
        }));
        EXPECT_EQ(read, save.recordsRead);
        EXPECT_EQ(tree, original);
        reuse.Keep(tree);
    }

    Json tree = SaveTree(12, 7);
    const Json original = tree;
    reuse.Print(tree);
    EXPECT_THROW(reuse.ReadBackChanged(tree, [](const Json&) -> bool { throw std::runtime_error("bad"); }),
                 std::runtime_error);
    EXPECT_EQ(tree, original) << "a read that throws leaves the tree whole";
    // That save was not kept: the next one still compares with the last kept one.
    EXPECT_EQ(reuse.Print(tree), original.dump());
    std::size_t read = 0;
    reuse.ReadBackChanged(tree, [&](const Json& changed) {
        read = changed["levelData"]["gridObjects"].size();
        return true;
    });
    EXPECT_EQ(read, 1u);

    const Json noLevel = {{"levelNo", 1}};
    EXPECT_EQ(reuse.Print(noLevel), noLevel.dump());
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
