/*
 * Checks how saved games and level texts turn into records and back into JSON. The save tests
 * start from MakeSampleGame, pass through ToText and FromText, and look at the records, the exact
 * order of stored keys and what survives a damaged booster. Level texts written inline show which
 * values missing members end up with and which bad values are refused with a message naming the
 * field. The last tests stay in memory: filling a grid, building the city list, and what copying a
 * record shares. Each test builds its own data.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/json/json_write.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/packaging_level_data.h"
#include "sample_game.h"

namespace {

using engine::json::Json;

// Keys come back in iteration order, so comparing the result with a list checks order and spelling
// as well as presence. A member added, renamed or moved fails the comparison.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

TEST(SavedGame, ReadingBackReproducesEveryStoredMember) {
    engine::Engine engine;
    const GameData original = MakeSampleGame();
    const std::string text = original.ToText();
    const GameData read = GameData::FromText(text, "game-data");

    // Every member of every record is written, so equal texts mean equal stored members.
    EXPECT_EQ(read.ToText(), text);

    ASSERT_TRUE(read.levelData);
    // The cast gives null if the reader built a plain GridObjectData here, which would lose the
    // level and milestones checked below. Record 0 is the opposite case: it must not come back as
    // a dock.
    const auto* dock = dynamic_cast<GODataTruckSupply*>(read.levelData->gridObjects.at(1).get());
    ASSERT_NE(dock, nullptr) << "the dock record keeps its derived type";
    EXPECT_EQ(dock->Level(), 3);
    EXPECT_EQ(dock->milestones.Milestones().size(), 2u);
    EXPECT_EQ(dock->actionNodes.at(1)->productDefinitionName, "Apple");
    EXPECT_EQ(dynamic_cast<GODataTruckSupply*>(read.levelData->gridObjects.at(0).get()), nullptr);

    const auto* payload = read.levelData->Packaging();
    ASSERT_NE(payload, nullptr);
    // Passes for a null list as well as an empty one, so the reader may leave either.
    EXPECT_FALSE(payload->products && !payload->products->empty()) << "products wait for the level load";
    ASSERT_EQ(payload->_activeBoosters.size(), 2u);
    // The sample holds one index as text and the other as an integer. Reading keeps each JSON type
    // as it was stored, while Index() gives an int for both, here 4 and 2.
    EXPECT_TRUE(payload->_activeBoosters[0]->metadata.at("index").is_string());
    EXPECT_TRUE(payload->_activeBoosters[1]->metadata.at("index").is_number_integer());
    EXPECT_EQ(payload->_activeBoosters[0]->Index(), 4);
    EXPECT_EQ(payload->_activeBoosters[1]->Index(), 2);
    EXPECT_EQ(payload->_activeBoosters[0]->endTimestamp,
              original.levelData->Packaging()->_activeBoosters[0]->endTimestamp);
}

TEST(SavedGame, ABoosterWithADamagedIndexIsSkippedAndTheRestOfTheSaveKept) {
    engine::Engine engine;
    // The capture has to exist before FromText runs, because the skipped booster is logged during
    // the read.
    engine::LogCapture log(engine.log());
    const GameData original = MakeSampleGame();
    Json tree = engine::json::ToJsonValue(original);
    // The first booster's index is text even in a good save, so it is the content that makes this
    // one unreadable, not the JSON type. The path edited here is the one the logged message must
    // name.
    tree["levelData"]["gameData"]["_activeBoosters"][0]["metadata"]["index"] = "dock four";
    const GameData read = GameData::FromText(tree.dump(), "game-data");

    const auto* payload = read.levelData->Packaging();
    // The list closes up after the skip: the booster with index 2, second in the sample, is now at
    // position 0.
    ASSERT_EQ(payload->_activeBoosters.size(), 1u);
    EXPECT_EQ(payload->_activeBoosters[0]->Index(), 2);
    // The message starts with the source name handed to FromText, followed by the path of the
    // member that failed.
    EXPECT_TRUE(log.Contains("[BOOSTER] Stored booster skipped: "
                             "game-data: levelData.gameData._activeBoosters[0].metadata.index",
                             engine::LogLevel::Error));
    EXPECT_EQ(read.levelNo, original.levelNo);
    EXPECT_EQ(payload->totalDeliveries, original.levelData->Packaging()->totalDeliveries);
}

TEST(SavedGame, StoredFormHasTheDocumentedShape) {
    engine::Engine engine;
    const Json saved = Json::parse(MakeSampleGame().ToText());
    EXPECT_EQ(Keys(saved), (std::vector<std::string>{"levelNo", "isLevelStarted", "levelData", "mapData",
                                                     "keysCollected"}));
    EXPECT_EQ(Keys(saved["levelData"]),
              (std::vector<std::string>{"width", "height", "gridObjects", "gameData"}));

    // This record's first key is "col": a plain record carries no "$type". Only derived kinds such
    // as the dock below write one, and it comes first.
    const Json& plain = saved["levelData"]["gridObjects"][0];
    EXPECT_EQ(Keys(plain), (std::vector<std::string>{"col", "row", "itemHeight", "itemWidth", "actionNodes",
                                                     "index", "rotation", "isActive", "isWalkable",
                                                     "prefabName", "gridObjectType"}));
    const Json& dock = saved["levelData"]["gridObjects"][1];
    EXPECT_EQ(Keys(dock).front(), "$type");
    EXPECT_EQ(dock["$type"], "GODataTruckSupply, Crateworks");
    EXPECT_EQ(dock["rotation"], 3) << "enumerations are numbers";
    EXPECT_EQ(dock["_level"], 3);
    EXPECT_TRUE(dock["cratePackingDuration"].contains("_levels"));

    const Json& payload = saved["levelData"]["gameData"];
    EXPECT_EQ(Keys(payload),
              (std::vector<std::string>{"$type", "_productData", "_milestoneContainer", "_activeBoosters",
                                        "availableUpdgrades", "availableBoosters", "purchasedUpgrades",
                                        "nextLevelPrice", "camSize", "claimedMilestoneLevels", "cityName",
                                        "nextCityName", "cityFlag", "nextCityFlag", "isKeyCollected",
                                        "totalDeliveries"}));
    EXPECT_EQ(payload["$type"], "PackagingLevelData, Crateworks");
    EXPECT_TRUE(payload["_activeBoosters"][0]["endTimestamp"].is_number_integer());
    EXPECT_EQ(Keys(saved["mapData"]["mapItemDataList"][0]),
              (std::vector<std::string>{"index", "state", "PriceType", "price", "name"}));
}

TEST(SavedGame, MissingMembersKeepConstructorValues) {
    engine::Engine engine;
    // The single grid object gives only "col" and the payload only "camSize", so every other value
    // checked below comes from construction. The unknown member is passed over without an error.
    const auto level = LevelData::FromText(
        R"({"width": 3, "height": 2, "gridObjects": [{"col": 1}],
            "gameData": {"$type": "PackagingLevelData, Crateworks", "camSize": 12, "unknownMember": [1, 2]}})",
        "Levels/test");
    const GridObjectData& record = *level->gridObjects.at(0);
    EXPECT_EQ(record.col, 1);
    EXPECT_FALSE(record.isWalkable) << "the reader's record starts not walkable";
    EXPECT_TRUE(record.actionNodes.empty());
    EXPECT_TRUE(GridObjectData(0, 0, 1, 1).isWalkable) << "a record built in code is walkable";

    const auto* payload = level->Packaging();
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->camSize, 12.0f);
    EXPECT_EQ(payload->cityName, "defaultCity");
    EXPECT_EQ(payload->nextCityFlag, "defaultNextFlag");
    // Absent is kept apart from empty: the product list has no value at all, while the milestone
    // container exists because the constructor made it.
    EXPECT_FALSE(payload->_productData.has_value());
    EXPECT_TRUE(payload->_milestoneContainer) << "the constructor's empty container stays";
}

TEST(SavedGame, UnreadableRecordsNameTheirField) {
    engine::Engine engine;
    // The field is a piece of text the error must contain, usually the path down to the bad
    // member. A payload without "$type" or a record of an unknown type is reported at the object
    // itself, as in "gridObjects[0]". The last case fails while the JSON is being parsed, and its
    // message must still name "height".
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"width": 1, "height": 1, "gameData": {"cityName": "x"}})", "gameData"},
        {R"({"width": 1, "height": 1, "gridObjects": [{"$type": "Truck, Crateworks"}]})", "gridObjects[0]"},
        {R"({"width": "wide"})", "width"},
        {R"({"width": 1, "gridObjects": [{"rotation": 9}]})", "gridObjects[0].rotation"},
        {R"({"width": 1, "gridObjects": [{"actionNodes": [{"actionType": 12}]}]})",
         "gridObjects[0].actionNodes[0].actionType"},
        // Sizes and indices are bounded before any grid is allocated or any index summed.
        {R"({"width": 100000, "height": 100000})", "width: expected integer from 0 to 256"},
        {R"({"width": -3, "height": 5})", "width: expected integer from 0 to 256"},
        {R"({"width": 5, "gridObjects": [{"row": 2147483647}]})", "gridObjects[0].row"},
        {R"({"width": 5, "gridObjects": [{"actionNodes": [{"offsetY": -2147483648}]}]})",
         "gridObjects[0].actionNodes[0].offsetY"},
        {R"({"width": 5, "gridObjects": [{"itemWidth": 1000000}]})", "gridObjects[0].itemWidth"},
        {R"({"width": 5, "height": 1e999})", "height: invalid JSON: number overflow"},
    };
    for (const Case& c : cases) {
        try {
            LevelData::FromText(c.text, "Levels/bad");
            // Reaching this line means nothing was thrown. The failure is recorded without
            // stopping, so the remaining cases still run.
            ADD_FAILURE() << "read without complaint: " << c.text;
        } catch (const std::exception& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Levels/bad"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

TEST(LevelDataTest, PopulateInactiveGridObjectsFillsEveryFreeOriginRowByRow) {
    LevelData level(3, 2, nullptr);
    level.gridObjects.push_back(
        std::make_shared<GridObjectData>(0, 0, 2, 2)); // covers (1,0) too, by footprint
    // Only a record's own origin makes a cell taken; its footprint does not. The 3 by 2 grid has 6
    // origins and one is used, so 5 records are added, even at (1,0), (0,1) and (1,1), which the 2
    // by 2 object covers.
    level.PopulateInactiveGridObjects();
    std::vector<std::pair<int, int>> added;
    // Starts at 1 because the new records are appended after the one placed by hand.
    for (std::size_t i = 1; i < level.gridObjects.size(); ++i) {
        const auto& record = *level.gridObjects[i];
        added.emplace_back(record.col, record.row);
        EXPECT_TRUE(record.isWalkable);
        EXPECT_FALSE(record.isActive);
        EXPECT_TRUE(record.prefabName.empty());
        EXPECT_EQ(record.itemWidth, 1);
    }
    // The column runs fastest: the rest of row 0 comes first, then the whole of row 1.
    EXPECT_EQ(added, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
}

TEST(LevelDataTest, CopiedGridObjectRecordSharesItsNodeRecords) {
    GridObjectData original(2, 3, 1, 1);
    original.actionNodes.push_back(std::make_shared<ActionNodeData>(1, -1));
    original.prefabName = "Wall";
    original.index = 5;
    GridObjectData copy(original);
    // Added after the copy was made, so a list shared between the two would show up as a second
    // node in the original.
    copy.actionNodes.push_back(std::make_shared<ActionNodeData>(0, 0));
    EXPECT_EQ(original.actionNodes.size(), 1u) << "the list is new";
    // Compares pointers, not contents. A node changed through the copy therefore changes in the
    // original too.
    EXPECT_EQ(copy.actionNodes[0], original.actionNodes[0]) << "the node records are shared";
    EXPECT_EQ(copy.prefabName, "Wall");
    EXPECT_EQ(copy.index, 5);
}

TEST(MapDataTest, MapJsonBecomesTheCityList) {
    const Json map = Json::parse(R"({"MapItems": [
        {"CityName": "Porto", "Type": "Gold", "Price": 2, "Extra": true},
        {"CityName": "Lyon", "Type": "silver", "Price": 1},
        {"CityName": "Oslo", "Type": "Silver", "Price": 3}]})");
    // Each entry's index is its position in the list, so the third city gets 2. The unknown
    // "Extra" member is ignored, and lower-case "silver" falls back to Gold.
    const MapData data = MapData::FromMapJson(map, "MapData");
    ASSERT_EQ(data.mapItemDataList.size(), 3u);
    const auto& first = *data.mapItemDataList[0];
    EXPECT_EQ(first.state, MapItemState::Current) << "the first city is current whatever its type";
    EXPECT_EQ(first.PriceType, MapItemPriceType::Gold);
    EXPECT_EQ(first.price, 2);
    EXPECT_EQ(first.name, "Porto");
    EXPECT_EQ(data.mapItemDataList[1]->PriceType, MapItemPriceType::Gold)
        << "only the exact text Silver is silver";
    EXPECT_EQ(data.mapItemDataList[1]->state, MapItemState::Locked);
    EXPECT_EQ(data.mapItemDataList[2]->PriceType, MapItemPriceType::Silver);
    EXPECT_EQ(data.mapItemDataList[2]->index, 2);
}

TEST(PackagingLevelDataTest, CopySharesProductsAndMilestonesOnly) {
    // The members set below differ from their constructor values, so the checks can tell a copied
    // value from a fresh one.
    PackagingLevelData original;
    original.products = std::make_shared<ProductDefinitionList>();
    original.cityName = "Porto";
    original.totalDeliveries = 9;
    original._productData = std::vector<ProductData>{{"apple", "Apple"}};
    const PackagingLevelData copy(original);
    EXPECT_EQ(copy.products, original.products);
    // Both sides hold the same container, so a change made to it through one payload is seen by
    // the other.
    EXPECT_EQ(copy._milestoneContainer, original._milestoneContainer);
    // Plain members are not carried over: the copy has the constructor's city name, a zero
    // delivery count and no product data.
    EXPECT_EQ(copy.cityName, "defaultCity");
    EXPECT_EQ(copy.totalDeliveries, 0);
    EXPECT_FALSE(copy._productData.has_value());
}

} // namespace
