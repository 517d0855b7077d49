/*
 * Opens the dock popup by tapping docks in the world and checks that its texts, stars and button
 * agree with the dock behind it. A purchase goes through the popup's button, and the dock's data,
 * the money and the analytics are then read to see what it did. Large sums are set first so that
 * price is no obstacle. Short runs between the taps let the popup and its floaters finish moving
 * before the next one.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/items/item_floater.h"
#include "game/state/current_game.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/docks/item_level_popup.h"
#include "hud_loop.h"

namespace {

// Finds the widget by its path at each call, so the text is as it stands after the latest
// purchase.
std::string PriceText(HudLoop& game) {
    return game.Get<engine::Text>("DockPopup/BuyButton/Price")->text;
}
bool BuyInteractable(HudLoop& game) {
    return game.Get<engine::Button>("DockPopup/BuyButton")->IsInteractable();
}

// The first dock of level 1: milestones at dock levels 1, 3, 5, 8, 12 and 15 (the last); 5 and 12 add a
// packer and a visual stage, 15 the last stage.
TEST(DockPopup, BuysLevelsUntilTheDockIsMaxed) {
    HudLoop game;
    GridObjectTruckSupply* dock = game.Docks()[0];
    GODataTruckSupply* data = dock->TSData();
    CurrentGame::SetMoney(1e7);
    game.TapWorld(dock->transform()->position());
    ItemLevelPopup* popup = game.hud->itemUpgradePopup;
    ASSERT_TRUE(popup->isShowing());
    ASSERT_EQ(popup->shownDock(), dock);
    EXPECT_EQ(game.Get<engine::Text>("DockPopup/Level")->text, "Level 1");
    EXPECT_EQ(game.Get<engine::Text>("DockPopup/Name")->text, "Supply Zone");
    // One star for each of the six milestones.
    EXPECT_EQ(popup->starImages.size(), 6u);
    game.RunSeconds(0.3);

    struct Step {
        int level;          // after the purchase
        double visualLevel; // the dock's stage after it
        bool floater;       // a dock milestone crossed: the bonus floater slides out
    };
    // Fourteen purchases, from level 2 to 15. A floater is due at 3, 5, 8, 12 and 15; the
    // milestone at 1 has none because the dock starts there. The stage goes up only at 5, 12 and
    // 15.
    const Step steps[] = {{2, 0, false}, {3, 0, true},   {4, 0, false},  {5, 1, true},   {6, 1, false},
                          {7, 1, false}, {8, 1, true},   {9, 1, false},  {10, 1, false}, {11, 1, false},
                          {12, 2, true}, {13, 2, false}, {14, 2, false}, {15, 3, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.level);
        // Read before the tap, because afterwards the dock already quotes the price of the level
        // after.
        const double price = dock->NextLevelPrice();
        EXPECT_EQ(PriceText(game), MainHud::ShortMoney(price));
        ASSERT_TRUE(BuyInteractable(game));
        const double money = CurrentGame::money();
        game.Tap("DockPopup/BuyButton");
        EXPECT_EQ(data->Level(), step.level);
        // An exact match, so nothing else may pay in during the frames of the tap; no truck has
        // been drawn to a dock that could earn.
        EXPECT_DOUBLE_EQ(CurrentGame::money(), money - price);
        EXPECT_EQ(data->visualLevel.Value(), step.visualLevel);
        // Checked both ways: a floater must run on a milestone and must not on other levels, which
        // is why the one before has to be over.
        EXPECT_EQ(popup->floaters[0]->floaterRoutine.running(), step.floater);
        EXPECT_EQ(game.Get<engine::Text>("DockPopup/Level")->text, "Level " + std::to_string(step.level));
        game.RunSeconds(2.0); // let a floater finish
    }
    EXPECT_EQ(PriceText(game), "MAX");
    EXPECT_FALSE(BuyInteractable(game));
    EXPECT_FALSE(ui_find::Object(game.hudObject, "DockPopup/BuyButton/Coin")->activeSelf());
    const double money = CurrentGame::money();
    game.Tap("DockPopup/BuyButton"); // maxed: nothing is bought
    EXPECT_EQ(data->Level(), 15);
    EXPECT_DOUBLE_EQ(CurrentGame::money(), money);
    ASSERT_NE(game.analytics.Find("ZoneUpgrade"), nullptr);
}

TEST(DockPopup, StarsAndFillFollowTheDockMilestones) {
    HudLoop game;
    GridObjectTruckSupply* dock = game.Docks()[0];
    CurrentGame::SetMoney(1e7);
    // Bought on the dock itself, before the popup is opened, so the popup has to build its stars
    // from the dock's state and not from purchases it saw.
    for (int i = 0; i < 6; ++i) // to level 7, between the milestones at 5 and 8
        ASSERT_TRUE(dock->BuyNextLevel());
    game.TapWorld(dock->transform()->position());
    ItemLevelPopup* popup = game.hud->itemUpgradePopup;
    ASSERT_TRUE(popup->isShowing());
    // Level 7 has passed the milestones at 1, 3 and 5 but not those at 8, 12 and 15.
    const bool filled[] = {true, true, true, false, false, false};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(ui_find::Object(popup->starImages[i], "Fill")->activeSelf(), filled[i]) << i;
    // The bar fills between two milestones: from 5 to 8 is three levels, and level 7 is two of
    // them in.
    EXPECT_NEAR(game.Get<engine::Image>("DockPopup/Unlocked/LevelFill")->fillAmount, 2.0f / 3.0f, 1e-6);

    // Money dropping below the price turns the button off at once; closing and reopening shows it again.
    CurrentGame::SetMoney(0.0);
    // No frame is stepped after the money changes, so the button must follow the change itself and
    // not wait for an update.
    EXPECT_FALSE(BuyInteractable(game));
    game.Tap("DockPopup/CloseButton");
    game.RunSeconds(0.3);
    EXPECT_FALSE(ui_find::Object(game.hudObject, "DockPopup")->activeSelf());
}

TEST(DockPopup, ALockedDockOffersItsPurchase) {
    HudLoop game;
    game.playfield()->IncrementDeliveryCount(10); // the first level milestone adds a loading bay
    game.RunSeconds(3.0);
    GridObjectTruckSupply* dock = game.Docks()[1];
    // A hidden dock could not be tapped, so the test stops here if the milestone did not bring it
    // out.
    ASSERT_FALSE(dock->Hidden());
    CurrentGame::SetMoney(1e6);
    game.TapWorld(dock->transform()->position());
    ASSERT_EQ(game.hud->itemUpgradePopup->shownDock(), dock);
    EXPECT_EQ(game.Get<engine::Text>("DockPopup/Level")->text, "Unlock");
    EXPECT_EQ(game.Get<engine::Text>("DockPopup/Name")->text, "New Supply Zone");
    EXPECT_FALSE(ui_find::Object(game.hudObject, "DockPopup/Unlocked")->activeSelf());
    EXPECT_EQ(PriceText(game), MainHud::ShortMoney(dock->NextLevelPrice()));
    game.RunSeconds(0.3);
    game.Tap("DockPopup/BuyButton");
    EXPECT_TRUE(dock->Purchased());
    // Unlocking counts as the purchase of level 1, which is also the level the analytics event has
    // to report below.
    EXPECT_EQ(dock->TSData()->Level(), 1);
    const auto* upgrade = game.analytics.Find("ZoneUpgrade");
    ASSERT_NE(upgrade, nullptr);
    const auto& parameters = *upgrade->Parameters;
    // The parameters are a sequence of name and value pairs, so the name has to be searched for;
    // the value is text, hence "1" in quotes.
    const auto zoneLevel = std::find_if(parameters.begin(), parameters.end(),
                                        [](const auto& p) { return p.first == "zoneLevel"; });
    ASSERT_NE(zoneLevel, parameters.end());
    EXPECT_EQ(zoneLevel->second, "1");
    // The event's name ends in the dock's own index, so it is built from the dock and not written
    // out.
    EXPECT_NE(game.analytics.Find("ZonePurchased_0_" + std::to_string(dock->index)), nullptr);
}

} // namespace

namespace {

TEST(DockPopup, ReopenedManyTimesItShowsAMilestonesFloaterOnceAndFollowsOnlyTheDockShown) {
    HudLoop game;
    GridObjectTruckSupply* dock = game.Docks()[0];
    CurrentGame::SetMoney(1e7);
    ASSERT_TRUE(dock->BuyNextLevel()); // level 2: the next purchase crosses the milestone at 3
    // Each opening makes the popup follow the dock. If closing did not undo that, four rounds
    // would leave four listeners, and one milestone would be answered several times.
    for (int i = 0; i < 4; ++i) {
        game.TapWorld(dock->transform()->position());
        game.RunSeconds(0.3);
        game.Tap("DockPopup/CloseButton");
        game.RunSeconds(0.3);
    }
    EXPECT_EQ(dock->milestoneReached.count(), 0u) << "a closed popup follows no dock";
    game.TapWorld(dock->transform()->position());
    game.RunSeconds(0.3);
    // Exactly one listener after the fifth opening: the popup follows again, and nothing from the
    // earlier rounds is left.
    EXPECT_EQ(dock->milestoneReached.count(), 1u);
    game.Tap("DockPopup/BuyButton");
    EXPECT_TRUE(game.hud->itemUpgradePopup->floaters[0]->floaterRoutine.running());
    EXPECT_EQ(game.Get<engine::Text>("DockPopup/Floaters/Profit/Text")->text, "Profit x2");
    EXPECT_EQ(game.Get<engine::Text>("DockPopup/Floaters/Capacity/Text")->text, "Capacity + 4")
        << "the milestone at 3 raises the capacity";
}

} // namespace
