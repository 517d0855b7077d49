#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/level_flow/map_button.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "hud_loop.h"

namespace {

std::string Text(HudLoop& game, const std::string& path) {
    return game.Get<engine::Text>(path)->text;
}

// The first city played to its end on the real playfield: the bar fills from the level's deliveries,
// the key opens the second city, the map takes the player there, and the new level is what the saved
// game holds.
TEST(LevelChange, FromTheLastDeliveryToTheNextCityOnTheRealPlayfield) {
    HudLoop game;
    EXPECT_EQ(Text(game, "Top/MilestoneBar/Title"), "Level 1: Porto");
    EXPECT_EQ(Text(game, "Top/MilestoneBar/Bar/Rate"), "0 / 60");
    EXPECT_FALSE(ui_find::Object(game.hudObject, "Bottom/IncomeBoostButton")->activeSelf())
        << "no income boost on the first level";

    game.playfield()->IncrementDeliveryCount(60); // as sixty deliveries would
    EXPECT_EQ(Text(game, "Top/MilestoneBar/Bar/Rate"), "60 / 60");
    EXPECT_TRUE(game.hud->milestoneBar->completed());
    game.RunSeconds(3.0);
    EXPECT_TRUE(game.hud->milestoneBar->nextLevelButtonPulsing);

    CurrentGame::SetMoney(2100.0);
    game.Tap("Top/MilestoneBar/NextLevelButton");
    game.RunSeconds(0.35);
    game.Tap("ConstructionPopup/Inside/CollectButton");
    game.RunSeconds(0.35);
    game.Tap("Top/MapButton");
    ASSERT_NE(MapPopup::Current(), nullptr);
    game.RunSeconds(0.4);
    game.TapWidget(MapPopup::Current()->mapButtons.at(1)->gameObject());
    game.RunSeconds(0.2);
    game.TapWidget(ui_find::Object(MapPopup::Current()->gameObject(), "Inside/CityPanel/BuyButton"));
    ASSERT_TRUE(game.RunUntil(
        [&game] {
            PackagingPlayfield* playfield = game.playfield();
            return playfield && playfield->LevelData() && playfield->LevelData()->cityName == "Lyon" &&
                   game.manager->levelLoaded();
        },
        10.0));
    game.RunSeconds(0.5);

    EXPECT_EQ(game.playfield()->LevelData()->cityName, "Lyon");
    EXPECT_EQ(Text(game, "Top/MilestoneBar/Title"), "Level 2: Lyon");
    EXPECT_EQ(Text(game, "Top/MilestoneBar/Bar/Rate"), "0 / 120");
    EXPECT_EQ(Text(game, "Top/Money/Text"), "300");
    EXPECT_TRUE(ui_find::Object(game.hudObject, "Bottom/IncomeBoostButton")->activeSelf());

    HudLoop again(game.SavedData());
    EXPECT_EQ(again.manager->currentGameData.levelNo, 1);
    EXPECT_EQ(again.playfield()->LevelData()->cityName, "Lyon");
    EXPECT_EQ(again.manager->currentGameData.mapData->ItemAt(1)->state, MapItemState::Current);
    EXPECT_EQ(again.manager->currentGameData.mapData->ItemAt(0)->state, MapItemState::Finished);
}

} // namespace
