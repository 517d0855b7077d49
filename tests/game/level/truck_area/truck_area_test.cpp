/*
 * Checks how a level's truck area makes trucks, loads them and refills its places, inside a whole
 * running game. Some tests let frames run and look at which truck stands at which place; others
 * call GenerateTruck directly on the last place and destroy each truck at once, to see a long
 * series without waiting. The fixture hands over a game whose first two trucks already wait. Tests
 * that need the moment before that, or another level, start their own game. Effects and boosters
 * act through the playfield, so they must be added after it is loaded.
 */
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/loop/loop_game.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/economy/effects/effect.h"
#include "game/economy/effects/effects_system.h"
#include "game/products/product_definition_qz.h"
#include "game/state/packaging_level_data.h"

namespace {

// Boosts one product of the level.
class OneBoostedProduct final : public IBoostedProductSource {
public:
    // Keeps a plain pointer without owning it, so the level's product list must outlive this
    // object.
    explicit OneBoostedProduct(ProductDefinitionQZ* product_) : product(product_) {}
    std::vector<ProductDefinitionQZ*> BoostedProducts() const override { return {product}; }
    void Init() override {}
    ProductDefinitionQZ* product;
};

// Takes the place of the level's parking assistant and counts how often it is set up. It sends no
// truck anywhere.
class CountingAssistant final : public IParkingAssistant {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

// A fresh level 1 with its first two trucks waiting.
class TruckAreaTest : public testing::Test {
protected:
    TruckAreaTest() {
        game.Start();
        // EXPECT rather than ASSERT, because gtest's fatal checks return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(game.RunUntil(
            [&] { return IsWaitingTruck(game.TruckAt(0)) && IsWaitingTruck(game.TruckAt(1)); }, 2.0));
    }
    LoopGame game;
};

} // namespace

TEST_F(TruckAreaTest, FirstNineteenTrucksCarryTheScriptedLoadsThenWholeCratesAtRandom) {
    TruckArea& area = *game.area();
    CountingAssistant assistant;
    area.parkingAssistant = &assistant;
    // The two waiting trucks were the first ones made, so their loads open the list and index i
    // stays the load of truck i + 1.
    std::vector<int> loads = {game.TruckAt(0)->itemCount, game.TruckAt(1)->itemCount};
    TruckNode* spare = area.truckNodes.back().get();
    // Makes 38 more trucks, 40 in all: 19 scripted loads and 21 drawn ones. The sixth truck, which
    // sets up the assistant, is the fourth made here, after the counting one was put in.
    while (loads.size() < 40) {
        Truck* truck = area.GenerateTruck(spare);
        ASSERT_NE(truck, nullptr);
        loads.push_back(truck->itemCount);
        // Every truck of the loop gets the same place, so each is removed before the next is made.
        game.engine.DestroyImmediate(truck->gameObject());
    }
    const std::vector<int> scripted(TruckArea::scriptedTruckCountsList,
                                    TruckArea::scriptedTruckCountsList + TruckArea::kScriptedTruckCount);
    EXPECT_EQ(std::vector<int>(loads.begin(), loads.begin() + 19), scripted);
    std::vector<int> later(loads.begin() + 19, loads.end());
    for (int load : later)
        EXPECT_TRUE(load == 8 || load == 12 || load == 16) << load << ": 2-4 crates of 4 on the first levels";
    // If the three loads are equally likely, 21 draws without a single 16 happen about twice in
    // 10,000 runs.
    EXPECT_GT(std::count(later.begin(), later.end(), 16), 0) << "the draw covers the whole range";
    EXPECT_EQ(assistant.inits, 1) << "the sixth truck sets the parking assistant up, once";
    // The total covers all 40 trucks, including the two from the start, and destroying a truck
    // takes nothing off it. The 64-bit zero makes the sum run in the counter's width.
    EXPECT_EQ(area.itemsLoaded, std::accumulate(loads.begin(), loads.end(), std::int64_t{0}));
}

// Follows one place through a full turn: occupied, freed, empty while the interval runs, then
// filled by a different truck that knows the same level.
TEST_F(TruckAreaTest, EveryTruckItMakesWorksForItsLevelAndFreesItsPlaceToTheArea) {
    const IStationLevel* level = game.playfield();
    Truck* first = game.TruckAt(0);
    EXPECT_EQ(first->Level(), level);
    EXPECT_EQ(game.TruckAt(1)->Level(), level);
    first->FreeAreaNode(); // the place's countdown starts; a new truck fills it after the interval
    EXPECT_EQ(game.TruckAt(0), nullptr);
    // The half second on top leaves room for the countdown to end and the new truck to be made.
    game.RunSeconds(game.area()->truckGenerationInterval.Value() + 0.5);
    ASSERT_NE(game.TruckAt(0), nullptr);
    // `first` is only compared from here on, never dereferenced, as that truck may be gone by now.
    EXPECT_NE(game.TruckAt(0), first);
    EXPECT_EQ(game.TruckAt(0)->Level(), level);
}

TEST_F(TruckAreaTest, RaisingTheTruckCountFillsThatPlaceAtOnce) {
    ASSERT_EQ(game.TruckAt(2), nullptr);
    auto lane = std::make_shared<Kiln::EffectsSystem::Effect>(
        "Truck lane", std::vector<Kiln::EffectsSystem::Modifier>{
                          {"truck_area_count", 1.0, Kiln::EffectsSystem::Modifier::Type::Fixed}});
    // The level starts with two places in use, and the fixed modifier adds one: 2 + 1 = 3, so
    // index 2 opens and index 3 stays shut. No frame runs before the checks, so the place has to
    // be filled within this call.
    Kiln::EffectsSystem::EffectsSystem::AddEffect(lane, game.playfield());
    EXPECT_NE(game.TruckAt(2), nullptr);
    EXPECT_EQ(game.TruckAt(3), nullptr);
}

// The initial fill reads the truck count again at every place; a count raised meanwhile has already
// filled the new place, which must not get a second truck.
TEST(TruckAreaFill, ACountRaisedDuringTheInitialFillLeavesOneTruckPerPlace) {
    // Does not use the fixture, which waits until both first trucks stand ready. Here the count
    // must rise while the second place is still empty.
    LoopGame game;
    game.Start();
    ASSERT_NE(game.TruckAt(0), nullptr);
    ASSERT_EQ(game.TruckAt(1), nullptr) << "the fill is still running";
    auto lane = std::make_shared<Kiln::EffectsSystem::Effect>(
        "Truck lane", std::vector<Kiln::EffectsSystem::Modifier>{
                          {"truck_area_count", 1.0, Kiln::EffectsSystem::Modifier::Type::Fixed}});
    Kiln::EffectsSystem::EffectsSystem::AddEffect(lane, game.playfield());
    // A Ref, since the truck is compared again after two seconds of frames.
    engine::Ref<Truck> opened = game.TruckAt(2);
    ASSERT_TRUE(opened) << "the new place is filled at once";
    game.RunSeconds(2.0);

    EXPECT_EQ(game.TruckAt(2), opened.get());
    std::vector<Truck*> placed;
    for (int place = 0; place <= 2; ++place) {
        ASSERT_NE(game.TruckAt(place), nullptr) << place;
        // Looks at the link from the other side: the truck itself must name the place it was found
        // at.
        EXPECT_EQ(game.TruckAt(place)->assignedNode(), game.area()->truckNodes[place].get()) << place;
        placed.push_back(game.TruckAt(place));
    }
    EXPECT_EQ(game.TruckAt(3), nullptr);
    // A second truck on a place would hide the first from TruckAt, so all trucks in the scene are
    // counted as well.
    EXPECT_EQ(game.engine.FindObjectsOfType<Truck>().size(), placed.size()) << "no truck without a place";
    // Also catches an extra truck that was made and already removed.
    EXPECT_EQ(game.area()->trucksGenerated, 3);
}

TEST_F(TruckAreaTest, TheParkingAssistantSendsTheFullestWaitingTruckOverTheGrid) {
    PackagingPlayfield& field = *game.playfield();
    engine::Ref<Truck> fullest = game.TruckAt(0);
    engine::Ref<Truck> smaller = game.TruckAt(1);
    // The loads must differ, or which truck counts as the fullest would be open.
    ASSERT_GT(fullest->itemCount, smaller->itemCount);
    field.StartBooster(field.LevelData()->availableBoosters.front(), -1); // the level's parking assistant
    ASSERT_TRUE(game.RunUntil([&] { return fullest->state != TruckState::WaitingForDraw; }, 8.0));
    EXPECT_EQ(game.Docks()[0]->AssignedTruck(), fullest.get());
    EXPECT_EQ(smaller->state, TruckState::WaitingForDraw) << "one dock only: the smaller truck keeps waiting";
    // The Ref is tested first because frames run between the checks and the truck could be
    // destroyed meanwhile.
    ASSERT_TRUE(game.RunUntil([&] { return fullest && fullest->state == TruckState::Unloading; }, 30.0))
        << "drives from the entry cell to the dock";
    game.RunSeconds(0.4); // the final approach ends 0.4 s after the arrival
    EXPECT_LT(glm::length(fullest->transform()->position() - game.Docks()[0]->truckTransform()->position()),
              0.05f);
}

TEST(TruckAreaBoost, WhileAProductIsBoostedEveryOtherTruckCarriesIt) {
    LoopGame game;
    GameManager* manager = game.Start();
    // Level numbers count from zero. The number and its data are set together, before the
    // playfield is loaded from them.
    manager->currentGameData.levelNo = 2; // the third city has three products
    manager->currentGameData.levelData = manager->GetLevelData(2);
    manager->LoadPlayfield(true);
    game.Run(20);
    // Area and products are fetched after the load, so they belong to the new playfield and not to
    // the one Start made.
    TruckArea& area = *game.area();
    const auto& products = *game.playfield()->LevelData()->products;
    ASSERT_GE(products.size(), 3u);
    OneBoostedProduct boost(products[1].get());
    area.BoosterManager = &boost;
    // Trucks made while the level loaded may have moved this count. From zero the boosted product
    // falls on the even i: 0, 2, 4 and so on.
    area.boosterProductGenerationCount = 0;
    int boostedOnOddTrucks = 0;
    for (int i = 0; i < 40; ++i) {
        Truck* truck = area.GenerateTruck(area.truckNodes.back().get());
        ASSERT_NE(truck, nullptr);
        if (i % 2 == 0)
            EXPECT_EQ(truck->product.get(), boost.product) << "truck " << i;
        else if (truck->product.get() == boost.product)
            ++boostedOnOddTrucks;
        game.engine.DestroyImmediate(truck->gameObject());
    }
    // 20 of the 40 trucks have an odd i. Fewer than 20 boosted ones means at least one of them
    // drew another product, while some may still draw the boosted one by chance.
    EXPECT_LT(boostedOnOddTrucks, 20) << "the other trucks draw from every available product";
}
