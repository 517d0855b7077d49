/*
 * Measures the money from one crate three times on the first dock: without a booster, with one
 * running there, and after it has finished. Each measurement sends a new truck through the whole
 * packing run, so the multiplier is checked in the earnings as well as in GetProductMultiplier.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/image.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/level/truck_area/truck_area.h"
#include "level1_fixture.h"

namespace stations_test {
namespace {

class ProductBoostTest : public Level1Test {
protected:
    // A product booster for the level's raw product, as later levels ship them.
    std::shared_ptr<BoosterUpgrade> AddProductBooster(const std::string& name) {
        const std::string id = Raw()->Data().ProductID();
        auto booster = std::make_shared<BoosterUpgrade>();
        // The product's id is the effect's condition, which ties the booster to that product. The
        // modifiers list is empty, so the factor of 3 does not come from this text.
        booster->FromJson(nlohmann::ordered_json::parse(
                              R"({"_id": ")" + name + R"(", "_effects": [{"name": "boost",
            "condition": ")" + id +
                              R"(", "modifiers": [], "forceGlobal": false}], "_price": 0, "duration": 60})"),
                          "test booster");
        playfield()->LevelData()->availableBoosters.push_back(booster);
        return booster;
    }
    double MoneyForOneCrate() {
        GridObjectTruckSupply& dock = Dock(0);
        const double before = CurrentGame::money();
        engine::Ref<Truck> truck(SendTruck(dock.PackingCount()));
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_TRUE(RunUntil([&] { return !truck; }, 30.0));
        return CurrentGame::money() - before;
    }
};

// A product booster started on a dock triples what that product's crates earn there until it finishes;
// one aimed at another dock changes nothing here.
TEST_F(ProductBoostTest, ABoostedProductEarnsTripleOnItsDockUntilTheBoosterEnds) {
    GridObjectTruckSupply& dock = Dock(0);
    const std::string id = Raw()->Data().ProductID();
    const double plain = MoneyForOneCrate();
    // At 0 the tripled amount would equal the plain one and the comparison below would prove
    // nothing.
    ASSERT_GT(plain, 0.0);
    BoosterDataPtr elsewhere = playfield()->StartBooster(AddProductBooster("boost_other_dock"), 1);
    EXPECT_EQ(dock.GetProductMultiplier(id), 1.0);
    // Finished before the next one starts, so one booster at most is active while money is
    // measured.
    playfield()->OnBoosterFinished(elsewhere);

    BoosterDataPtr here = playfield()->StartBooster(AddProductBooster("boost_" + id), 0);
    EXPECT_EQ(dock.GetProductMultiplier(id), 3.0);
    EXPECT_TRUE(dock._boostIndicator->gameObject()->activeSelf());
    EXPECT_DOUBLE_EQ(MoneyForOneCrate(), 3.0 * plain);

    playfield()->OnBoosterFinished(here);
    EXPECT_EQ(dock.GetProductMultiplier(id), 1.0);
    EXPECT_FALSE(dock._boostIndicator->gameObject()->activeSelf());
    EXPECT_DOUBLE_EQ(MoneyForOneCrate(), plain);
}

} // namespace
} // namespace stations_test
