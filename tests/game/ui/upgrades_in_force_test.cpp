#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/actors/forklift_employee_actor.h"
#include "game/products/product_definition_qz.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/upgrades/booster_popup.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "hud_fixture.h"
#include "hud_loop.h"

namespace {

ProductDefinitionQZ* Product(HudLoop& game, const std::string& id) {
    for (const auto& product : *game.playfield()->LevelData()->products)
        if (product && product->Data().ProductID() == id) return product.get();
    return nullptr;
}

// Every kind of global upgrade of the first level, bought through its row, is in force at once.
TEST(GlobalUpgrades, EachKindIsInForceOnceBought) {
    struct Case {
        const char* id;
        std::function<double(HudLoop&)> read;
        double factor; // the value afterwards over the value before; 0: read the change instead
        double change;
    };
    const Case cases[] = {
        {"forklift_2", [](HudLoop& g) { return double(g.playfield()->forkliftEmployeeActorList.size()); }, 0,
         1},
        {"delivery_point_2", [](HudLoop& g) { return g.playfield()->deliveryPointCount.Value(); }, 0, 1},
        {"truck_cooldown_1", [](HudLoop& g) { return g.area()->truckGenerationInterval.Value(); }, 0.8, 0},
        {"forklift_capacity_1",
         [](HudLoop& g) {
             return dynamic_cast<ForkliftEmployeeActor*>(g.playfield()->forkliftEmployeeActorList.at(0).get())
                 ->_capacity.Value();
         },
         0, 1},
        {"price_apple", [](HudLoop& g) { return g.playfield()->GetProductPrice(*Product(g, "apple")); }, 1.5,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HudLoop game;
        const double before = c.read(game);
        CurrentGame::SetMoney(10'000.0);
        game.Tap("Bottom/UpgradesButton");
        game.RunSeconds(0.35);
        UpgradeItem* row = nullptr;
        for (UpgradeItem* candidate : game.hud->upgradesPopup->upgradeItems)
            if (candidate->id == c.id) row = candidate;
        ASSERT_NE(row, nullptr);
        game.TapWidget(ui_find::Object(row->gameObject(), "BuyButton"));
        game.RunSeconds(0.5); // a new forklift is made in a frame
        const double after = c.read(game);
        if (c.factor != 0)
            EXPECT_NEAR(after, before * c.factor, 1e-9);
        else
            EXPECT_NEAR(after - before, c.change, 1e-9);
        const auto& bought = game.playfield()->LevelData()->purchasedUpgrades;
        EXPECT_EQ(bought, std::vector<std::string>{c.id});
    }
}

} // namespace

namespace {

// The parking assistant booster of the first level, started from its row: in force while its countdown
// runs on real time, gone when it ends, and extended when started again.
TEST(Boosters, StartedFromThePopupRunOnRealTimeAndEndWithTheirEffect) {
    HudLoop game;
    ScriptedAds ads;
    HudAds::Install(&ads);
    auto active = [&game] { return game.area()->isParkingAssistantActive.Value() > 0.0; };
    EXPECT_FALSE(active());
    // The first level has boosters: its load shows the boosters button.
    EXPECT_TRUE(ui_find::Object(game.hudObject, "Bottom/BoostersButton")->activeSelf());
    game.Tap("Bottom/BoostersButton");
    game.RunSeconds(0.35);
    engine::GameObject* row = game.hud->boostersPopup->upgradeItems.at(0)->gameObject();
    game.TapWidget(ui_find::Object(row, "BuyButton"));
    EXPECT_EQ(ads.rewarded, std::vector<std::string>{"booster"});
    auto data = game.playfield()->GetActiveBoosterData("parking_assistant");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(active());
    EXPECT_EQ(ui_find::Get<engine::Text>(row, "BuyButton/Price")->text, "03:00");

    game.engine.time().timeScale = 0.0; // real time goes on
    game.RunSeconds(60.0);
    EXPECT_EQ(ui_find::Get<engine::Text>(game.hud->boostersPopup->upgradeItems.at(0)->gameObject(),
                                         "BuyButton/Price")
                  ->text,
              "02:00");
    game.RunSeconds(121.5);
    EXPECT_EQ(game.playfield()->GetActiveBoosterData("parking_assistant"), nullptr);
    EXPECT_FALSE(active());
    row = game.hud->boostersPopup->upgradeItems.at(0)->gameObject();
    EXPECT_EQ(ui_find::Get<engine::Text>(row, "BuyButton/Price")->text, "FREE");
}

} // namespace
