/*
 * Builds one fixed game in memory for tests: a level with three grid objects and a packaging
 * payload, plus a map of three cities. MakeSampleGame puts it together from MakeDock and
 * MakePayload, which both use MakeEffect for the effects inside milestones and upgrades. Each call
 * allocates new objects and reads no clock or random source, so a test may change its game without
 * touching another's. Several values refer to each other by id, level or index and have to change
 * together.
 */
#include "sample_game.h"

#include "engine/time/date_time.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/packaging_level_data.h"

using namespace Kiln::EffectsSystem;
using namespace Kiln::Idle::Milestones;

namespace {

// Wraps exactly one modifier per effect. Without a condition the optional stays empty, which
// differs from holding an empty string.
EffectPtr MakeEffect(const std::string& name, const std::string& stat, double amount, Modifier::Type type,
                     std::optional<std::string> condition = {}, bool forceGlobal = false) {
    return std::make_shared<Effect>(name, std::vector<Modifier>{{stat, amount, type}}, std::move(condition),
                                    forceGlobal);
}

std::shared_ptr<GODataTruckSupply> MakeDock() {
    auto dock = std::make_shared<GODataTruckSupply>();
    dock->col = 4;
    dock->row = 30;
    dock->itemWidth = 2;
    dock->itemHeight = 2;
    dock->index = 1;
    dock->rotation = Direction::Left;
    dock->isActive = true;
    dock->prefabName = "LoadingDock";
    auto pickUp = std::make_shared<ActionNodeData>(-1, 0);
    pickUp->actionType = ActionType::ForkliftEmployeeSupplyActionNode;
    auto parking = std::make_shared<ActionNodeData>(2, 1);
    parking->actionType = ActionType::TruckArriveWithHelperNode;
    parking->productDefinitionName = "Apple";
    dock->actionNodes = {pickUp, parking};
    // The pairs are level and value: 2.0 at level 1, 0.8 at level 15.
    dock->cratePackingDuration = LevelStat(15, {{1, 2.0}, {15, 0.8}});
    dock->packagingRewardMultiplier = LevelStat(15, {{1, 1.0}, {15, 2.5}}, "lastValue * 1.1");
    // The formula is passed as text. With the last point, 40 at level 1, as its inputs, level 3
    // gives 40 * 1.2^2 = 57.6.
    dock->upgradeCost = LevelStat(20, {{0, 150.0}, {1, 40.0}}, "lastValue * pow(1.2, level - lastLevel)");
    dock->capacity = FixedStat(6);
    dock->workerCount = FixedStat(2);
    dock->maxTruckSize = FixedStat(12);
    dock->visualLevel = FixedStat(1);
    // The second entry has an empty reward list and a forced global effect, so the two entries
    // differ in shape as well as in numbers.
    dock->milestones = MilestoneContainer(
        {MilestoneEntry(3, {Reward("Money", 80.0f)},
                        {MakeEffect("Stack", "packaging_capacity", 2, Modifier::Type::Fixed)}),
         MilestoneEntry(5, {},
                        {MakeEffect("Fame", "glb_price_mult", 0.05, Modifier::Type::Fixed, {}, true)})});
    // Comes after the stats and milestones are assigned. Level 3 exactly meets the first milestone
    // and stays below the second, at 5.
    dock->SetLevel(3);
    return dock;
}

std::shared_ptr<PackagingLevelData> MakePayload() {
    auto data = std::make_shared<PackagingLevelData>();
    data->_productData = std::vector<ProductData>{{"apple", "Apple"}, {"banana", "Banana"}};
    data->_milestoneContainer = std::make_shared<MilestoneContainer>(std::vector<MilestoneEntry>{
        MilestoneEntry(10, {Reward("Money", 150.5f)},
                       {MakeEffect("Bay", "service_point_count", 1, Modifier::Type::Fixed)}),
        MilestoneEntry(25, {Reward("Money", 1500.0f), Reward("Key", 1.0f)})});
    // A fixed UTC instant, so whether the boosters are still running depends on the time a test
    // compares it with. The second one ends 30 seconds later, at 12:05:30.
    const auto end = engine::DateTime::FromCivil(2026, 1, 1, 12, 5, 0, engine::DateTimeKind::Utc);
    auto chosen = std::make_shared<BoosterData>("boost_apple", end);
    // One booster sets its index as text and the other as a number, so the sample holds both
    // forms.
    chosen->SetIndexText(4);
    auto random = std::make_shared<BoosterData>("packing_rush", end.AddSeconds(30));
    random->SetIndexNumber(2);
    data->_activeBoosters = {chosen, random};
    data->availableUpdgrades = {
        std::make_shared<ShopUpgrade>(
            "forklift_2", "Extra forklift", "Hire a driver.",
            EffectList{MakeEffect("Forklift", "forklift_count", 1, Modifier::Type::Fixed)}, 400, "forklift"),
        std::make_shared<ShopUpgrade>(
            "price_apple", "Premium apples", "More money.",
            EffectList{MakeEffect("Profit", "product_profit", 1.5, Modifier::Type::Multiplier,
                                  std::string("apple"))},
            450, "price")};
    auto assistant = std::make_shared<BoosterUpgrade>(
        "parking_assistant", "Parking assistant", "Parks trucks.",
        EffectList{MakeEffect("Assistant", "parking_assistant", 1, Modifier::Type::Fixed)}, 0, "parking");
    assistant->duration = 180.0f;
    assistant->rewarded = false;
    assistant->pickRandomSupply = false;
    assistant->stackableDuration = false;
    data->availableBoosters = {assistant};
    // Must match the id of an upgrade listed above; the other, price_apple, stays unbought.
    data->purchasedUpgrades = {"forklift_2"};
    data->nextLevelPrice = 1500.25;
    data->camSize = 14.5f;
    // 10 is the level of the first milestone above, which leaves the one at 25 unclaimed.
    data->claimedMilestoneLevels = {10};
    data->cityName = "Porto";
    data->nextCityName = "Lyon";
    data->cityFlag = "flag_pt";
    data->nextCityFlag = "flag_fr";
    data->isKeyCollected = true;
    data->totalDeliveries = 27;
    return data;
}

} // namespace

GameData MakeSampleGame() {
    auto level = std::make_shared<LevelData>(13, 36, MakePayload());
    auto wall = std::make_shared<GridObjectData>(0, 30, 1, 1);
    wall->isWalkable = false;
    wall->prefabName = "Wall";
    auto forklift = std::make_shared<GridObjectData>(2, 16, 1, 1);
    forklift->gridObjectType = GridObjectType::ForkliftEmployee;
    forklift->rotation = Direction::Down;
    // The dock is stored beside plain grid objects through a shared pointer to their common type,
    // so its own fields are reachable only through its real type.
    level->gridObjects = {wall, MakeDock(), forklift};

    auto map = std::make_shared<MapData>();
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_shared<MapItemData>();
        item->index = i;
        // Gives index 0 Finished, 1 Current and 2 Locked, so exactly one city is current.
        item->state = i == 0 ? MapItemState::Finished : i == 1 ? MapItemState::Current : MapItemState::Locked;
        item->PriceType = i == 2 ? MapItemPriceType::Gold : MapItemPriceType::Silver;
        item->price = 1 + i;
        item->name = "City" + std::to_string(i);
        map->mapItemDataList.push_back(item);
    }

    GameData game;
    // Equals the index of the map item marked Current.
    game.levelNo = 1;
    game.levelData = level;
    game.mapData = map;
    game.keysCollected = 2;
    return game;
}
