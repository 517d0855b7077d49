/*
 * Plays the first city to its end through HudLoop, travels to the second, then starts another game
 * from the saved data. Deliveries go straight to the playfield and the money is set by hand, while
 * the key, the map and the purchase are reached by taps. The steps build on one another:
 * completion brings the button to the key's popup, the collected key gives access to the map, and
 * buying the city there starts the level change.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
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

bool Shown(HudLoop& game, const std::string& path) {
    // Reads the part's own flag, so a part under an inactive parent still counts as shown.
    return ui_find::Object(game.hudObject, path)->activeSelf();
}

// What a city's completion leaves on the bar, which stays up from one level to the next.
void ExpectBarAsALevelStarts(HudLoop& game, const std::string& when) {
    SCOPED_TRACE(when);
    LevelMilestoneBar* bar = game.hud->milestoneBar;
    EXPECT_FALSE(bar->completed());
    EXPECT_FALSE(bar->nextLevelButtonPulsing);
    EXPECT_FALSE(Shown(game, "Top/MilestoneBar/Tooltip")) << "no \"Level complete!\"";
    EXPECT_FALSE(Shown(game, "Top/MilestoneBar/Bar/CompleteFill"));
    EXPECT_FALSE(Shown(game, "Top/MilestoneBar/NextLevelButton")) << "nothing to go on to yet";
    // Completion tints this button with nextLevelHitGlowColor, as the end of the test expects, so
    // both its colour and its scale have to be back at rest for a new level.
    auto* next = game.Get<engine::Image>("Top/MilestoneBar/NextLevelButton");
    EXPECT_EQ(next->color, bar->nextLevelDefaultColor);
    EXPECT_FLOAT_EQ(next->transform()->localScale.x, 1.0f);
}

// The first city played to its end on the real playfield: the bar fills from the level's deliveries,
// the key opens the second city, the map takes the player there, and the new level is what the saved
// game holds, with a milestone bar of its own.
TEST(LevelChange, FromTheLastDeliveryToTheNextCityOnTheRealPlayfield) {
    HudLoop game;
    EXPECT_EQ(Text(game, "Top/MilestoneBar/Title"), "Level 1: Porto");
    EXPECT_EQ(Text(game, "Top/MilestoneBar/Bar/Rate"), "0 / 60");
    EXPECT_FALSE(ui_find::Object(game.hudObject, "Bottom/IncomeBoostButton")->activeSelf())
        << "no income boost on the first level";
    ExpectBarAsALevelStarts(game, "Porto");

    game.playfield()->IncrementDeliveryCount(60); // as sixty deliveries would
    EXPECT_EQ(Text(game, "Top/MilestoneBar/Bar/Rate"), "60 / 60");
    EXPECT_TRUE(game.hud->milestoneBar->completed());
    // The rate text follows the deliveries at once, but the pulsing button comes in over time.
    game.RunSeconds(3.0);
    EXPECT_TRUE(game.hud->milestoneBar->nextLevelButtonPulsing);
    EXPECT_TRUE(Shown(game, "Top/MilestoneBar/Tooltip"));

    // Enough for the key, which takes none of it: the 300 read later is Lyon's own starting money,
    // not the rest of 2100.
    CurrentGame::SetMoney(2100.0);
    game.Tap("Top/MilestoneBar/NextLevelButton");
    // A tap goes to the middle of the widget's rectangle at that moment, so the popup gets time to
    // settle first.
    game.RunSeconds(0.35);
    game.Tap("ConstructionPopup/Inside/CollectButton");
    game.RunSeconds(0.35);
    game.Tap("Top/MapButton");
    ASSERT_NE(MapPopup::Current(), nullptr);
    game.RunSeconds(0.4);
    game.TapWidget(MapPopup::Current()->mapButtons.at(1)->gameObject());
    game.RunSeconds(0.2);
    game.TapWidget(ui_find::Object(MapPopup::Current()->gameObject(), "Inside/CityPanel/BuyButton"));
    // The playfield is fetched again at each poll and may be null during the change, so no pointer
    // to Porto's is kept across the wait.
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
    ExpectBarAsALevelStarts(game, "Lyon");
    game.playfield()->IncrementDeliveryCount(120);
    game.RunSeconds(3.0);
    EXPECT_TRUE(Shown(game, "Top/MilestoneBar/NextLevelButton")) << "Lyon's own completion";
    EXPECT_EQ(game.Get<engine::Image>("Top/MilestoneBar/NextLevelButton")->color,
              game.hud->milestoneBar->nextLevelHitGlowColor);

    // Level numbers count from zero, so the saved 1 is the "Level 2" of the title.
    HudLoop again(game.SavedData());
    EXPECT_EQ(again.manager->currentGameData.levelNo, 1);
    EXPECT_EQ(again.playfield()->LevelData()->cityName, "Lyon");
    EXPECT_EQ(again.manager->currentGameData.mapData->ItemAt(1)->state, MapItemState::Current);
    EXPECT_EQ(again.manager->currentGameData.mapData->ItemAt(0)->state, MapItemState::Finished);
}

} // namespace
