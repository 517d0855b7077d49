// A fresh game's lessons, each played through touches as a newcomer plays them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "game/items/upgrade_indicator.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/docks/item_level_popup.h"
#include "game/ui/level_flow/map_button.h"
#include "game/ui/level_flow/map_button_popup.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/ui/widgets/text_sizer.h"
#include "tutorial/guides/guide_base.h"
#include "tutorial/guides/tutorial_guides.h"
#include "tutorial_session.h"

namespace {

using Kiln::FTUE::TutorialGuides;

// Counts the shoutouts held under the tutorial's own entry. No entry at all counts as zero, so the
// tests can ask before a lesson starts and after it ends.
std::size_t ShoutoutsShown() {
    const auto* entry = TutorialGuides::Instance()->Entry(FTUE::Instance());
    return entry ? entry->GuideCount() : 0;
}

// Returns the running game's own level data, not a copy: one test writes the delivery count
// through it, another reads the purchases from it.
PackagingLevelData& Level(TutorialSession& game) {
    return *game.Manager().currentGameData.levelData->Packaging();
}

TEST(TutorialLessons, TheFirstTruckDraggedToADockEndsTheDragLesson) {
    TutorialSession game;
    ASSERT_TRUE(game.RunUntil([&] { return game.HandShown(); }, 10.0)) << "a waiting truck brings the hand";
    EXPECT_TRUE(game.Flag("drag_tutorial"));
    EXPECT_TRUE(game.ScrollLocked());
    EXPECT_FALSE(game.Flag("drag_completed"));
    EXPECT_TRUE(game.Flag("upgrades_disabled"));
    // The same tap is made again at the end of the test, where it does open the popup. The pair
    // shows that the lesson, and not a missed tap point, keeps the popup closed here.
    game.TapScreen(game.Screen(game.Dock(0)->transform()->position()));
    EXPECT_FALSE(game.Hud().itemUpgradePopup->isShowing()) << "dock taps wait for the first truck";

    game.DoTheDrag();
    EXPECT_NE(game.Dock(0)->AssignedTruck(), nullptr);
    // DoTheDrag returns one frame after the finger lifts, so this check and the two below it allow
    // the lesson no more time than that to clean up.
    EXPECT_TRUE(game.Flag("drag_completed"));
    EXPECT_FALSE(game.HandShown()) << "the hand goes at once";
    EXPECT_FALSE(game.ScrollLocked()) << "scrolling comes back at once";
    // This flag outlasts drag_completed: the drop ends the lesson, but the dock taps return only
    // once the truck has driven up, so it needs a wait of its own.
    ASSERT_TRUE(game.RunUntil([&] { return !game.Flag("upgrades_disabled"); }, 10.0))
        << "the truck's arrival at the dock gives the dock taps back";
    game.RunSeconds(8.0); // more trucks wait: the lesson does not come back
    EXPECT_FALSE(game.HandShown());
    game.TapScreen(game.Screen(game.Dock(0)->transform()->position()));
    EXPECT_TRUE(game.Hud().itemUpgradePopup->isShowing());
}

TEST(TutorialLessons, ADockLevelAffordableAfterTheDragOpensTheUpgradesAndTheBuyIsRecorded) {
    TutorialSession game;
    game.DoTheDrag();
    ASSERT_TRUE(game.RunUntil([&] { return game.Flag("milestone_tutorial"); }, 20.0));
    // Two more frames let what follows from the milestone flag settle before the other flags are
    // read.
    game.Run(2);
    EXPECT_TRUE(game.Flag("global_upgrades_enabled"));
    EXPECT_FALSE(game.Flag("milestone_button_clicked"));

    game.TapScreen(game.Screen(game.Dock(0)->transform()->position()));
    // Gives the popup time to open. Tap aims at the middle of the button as it stands at that
    // moment, so a panel still on its way could be missed.
    game.RunSeconds(0.4);
    game.Tap("DockPopup/BuyButton");
    // A dock starts at level 1, so a single purchase brings it to 2.
    EXPECT_EQ(game.Dock(0)->TSData()->Level(), 2);
    EXPECT_TRUE(game.Flag("milestone_button_clicked"));
    EXPECT_TRUE(game.Flag("upgrade_indicator_clicked")) << "the tap on the dock";
}

TEST(TutorialLessons, TheUpgradesLessonLeadsFromTheButtonToARowAndEndsWithThePurchase) {
    TutorialSession game;
    game.DoTheDrag();
    ASSERT_TRUE(game.RunUntil([&] { return game.Flag("milestone_tutorial"); }, 20.0));
    game.TapScreen(game.Screen(game.Dock(0)->transform()->position()));
    game.RunSeconds(0.4);
    game.Tap("DockPopup/BuyButton");
    // The dock popup is closed again so that the bottom bar is free for the next lesson.
    game.Tap("DockPopup/CloseButton");
    game.RunSeconds(0.5);

    CurrentGame::SetMoney(450.0); // one upgrade of the first row's 400 and more
    ASSERT_TRUE(game.RunUntil([&] { return game.Lifted(game.Hud().upgradesButton); }, 2.0));
    EXPECT_TRUE(game.Flag("global_tutorial"));
    // Must stop the test on failure, since the next line takes the entry and its first guide
    // without checking either.
    ASSERT_EQ(ShoutoutsShown(), 1u);
    const auto& shoutout = TutorialGuides::Instance()->Entry(FTUE::Instance())->guides.front();
    EXPECT_NE(shoutout->gameObject()->GetComponent<TextSizer>(), nullptr) << "sized as the game's panels are";
    EXPECT_TRUE(game.Highlighter().CoverShown());
    // This point opened the dock popup earlier in the test, so only the cover can be what stops
    // the tap now.
    game.TapScreen(game.Screen(game.Dock(0)->transform()->position()));
    EXPECT_FALSE(game.Hud().itemUpgradePopup->gameObject()->activeInHierarchy()) << "the cover takes the tap";

    game.Tap("Bottom/UpgradesButton");
    UpgradePopup& popup = *game.Hud().upgradesPopup;
    EXPECT_TRUE(popup.isShowing());
    EXPECT_TRUE(game.Flag("global_upgrade_indicator_clicked"));
    // The first shoutout and the lifted button both go with the tap; the lesson moves on to a row
    // inside the popup.
    EXPECT_EQ(ShoutoutsShown(), 0u);
    EXPECT_FALSE(game.Lifted(game.Hud().upgradesButton));
    game.RunSeconds(0.5);
    // Guards the front() below, which is undefined on an empty list.
    ASSERT_FALSE(popup.upgradeItems.empty());
    UpgradeItem* row = popup.upgradeItems.front();
    ASSERT_TRUE(game.Lifted(row)) << "the first row, which the money buys";
    // Copied before the tap, so the check on the purchase does not depend on what the row holds
    // afterwards.
    const std::string id = row->id;

    game.TapWidget(row->upgradeButton->gameObject());
    const auto& bought = Level(game).purchasedUpgrades;
    EXPECT_NE(std::find(bought.begin(), bought.end(), id), bought.end());
    EXPECT_TRUE(game.Flag("global_upgrade_button_clicked"));
    game.RunSeconds(0.5);
    // The lesson has to give back everything it took: no element stays lifted and no cover stays
    // up, or the close button below could not be reached.
    EXPECT_TRUE(game.Highlighter().LiftedElements().empty());
    EXPECT_FALSE(game.Highlighter().CoverShown());
    game.Tap("UpgradesPopup/Inside/CloseButton");
    EXPECT_FALSE(popup.isShowing()) << "the popup closes as ever";
}

// No truck is drawn in this test, so the map lesson and the completed tutorial must follow from
// the key alone, without the drag lesson being done first.
TEST(TutorialLessons, TheFirstKeyLeadsThroughTheMapIntoTheNextCityAndCompletesTheTutorial) {
    TutorialSession game;
    // Written straight into the level data in place of sixty played deliveries. Nothing announces
    // such a write, so the bar has to be refreshed by hand to take it in.
    Level(game).totalDeliveries = 60;
    game.Hud().milestoneBar->Refresh();
    game.RunSeconds(3.0);
    CurrentGame::SetMoney(2100.0);
    game.Tap("Top/MilestoneBar/NextLevelButton");
    game.RunSeconds(0.4);
    game.Tap("ConstructionPopup/Inside/CollectButton");
    EXPECT_TRUE(game.Flag("map_tutorial"));
    EXPECT_TRUE(game.Flag("map_enabled"));
    engine::Button* mapButton = game.Hud().mapButton;
    ASSERT_TRUE(game.RunUntil([&] { return game.Lifted(mapButton); }, 1.0));
    EXPECT_EQ(ShoutoutsShown(), 1u);

    game.Tap("Top/MapButton");
    // Asked for only after the tap, and checked for null because everything below goes through it.
    MapPopup* map = MapPopup::Current();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(game.Flag("map_button_clicked"));
    EXPECT_FALSE(mapButton->gameObject()->activeSelf()) << "hidden under the map until the next city";
    EXPECT_EQ(ShoutoutsShown(), 0u);
    game.RunSeconds(0.4);
    // Cities count from zero, so entry 1 is the second city, the same number that levelNo must
    // reach below.
    MapButton* city = map->mapButtons.at(1);
    EXPECT_TRUE(game.Lifted(city));
    game.TapWidget(city->gameObject());
    EXPECT_TRUE(game.Flag("map_popup_button_clicked"));
    EXPECT_FALSE(game.Lifted(city));
    game.RunSeconds(0.4);
    MapButtonPopup* panel = map->mapButtonPopup;
    // The highlight is on the panel's inner rectangle where it has one, and otherwise on the
    // panel's own.
    EXPECT_TRUE(game.Highlighter().IsHighlighted(
        panel->insideRect ? panel->insideRect : panel->gameObject()->GetComponent<engine::RectTransform>()));

    game.TapWidget(panel->buyButton->gameObject());
    // All three conditions are needed: the level number alone could change before the new city has
    // loaded and has a playfield to work with.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            return game.Manager().currentGameData.levelNo == 1 && game.Manager().levelLoaded() &&
                   game.Playfield();
        },
        10.0));
    game.Run(2);
    EXPECT_TRUE(game.Flag("next_level_clicked"));
    EXPECT_TRUE(FTUE::Instance()->Completed());
    game.RunSeconds(0.5);
    // Entering the new city must not carry over a lifted element or a cover from the old one.
    EXPECT_TRUE(game.Highlighter().LiftedElements().empty());
    EXPECT_FALSE(game.Highlighter().CoverShown());
    EXPECT_TRUE(game.Hud().mapButton->gameObject()->activeSelf()) << "the map stays reachable";
}

TEST(TutorialLessons, PausingSavesTheFlagsSetSinceTheLastSave) {
    TutorialSession game;
    game.RunSeconds(0.5);
    // Reads the store afresh at each call, so it gives the saved text and not the flags in memory
    // that Flag() reads.
    const auto stored = [&] {
        return game.engine.prefs().GetString(Kiln::FTUE::FTUEManager::FTUEContextKey);
    };
    game.Tap("Bottom/UpgradesButton"); // opening the upgrades sets a flag, and nothing saves it yet
    ASSERT_TRUE(game.Flag("global_upgrade_indicator_clicked"));
    // Looks for the bare name, so it would fail if the flag had been stored with any value. The
    // check after the pause is stricter and wants the value "True" next to the name.
    EXPECT_EQ(stored().find("global_upgrade_indicator_clicked"), std::string::npos);
    game.engine.SendApplicationPause(true);
    EXPECT_NE(stored().find(R"("global_upgrade_indicator_clicked":"True")"), std::string::npos);
}

} // namespace
