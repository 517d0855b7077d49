/*
 * Drives the HUD from a completed milestone bar through the key, the map and the city panel into
 * the next level, on a HudRun whose shop and ads merely record. The tests write deliveries, money,
 * level numbers and map states straight into the game's data, then tap widgets and let frames pass
 * while popups animate. Running state is read from the manager's currentGameData and from
 * MapPopup::Current(), saved state from the preference store. Further tests cover the last city,
 * an unreadable level, a stopped time scale, the map's framing and the celebration of the key.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/presentation/audio_source.h"
#include "engine/presentation/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/state/game_data.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/level_flow/map_button.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "game/ui/text/money_text.h"
#include "hud_fixture.h"
#include "tutorial/game_tutorials/ftue.h"

namespace {

// What must hold of any saved game, at any moment: the level's data is the city the level number names,
// and every city opened by a key either still has its key in hand or was bought with it.
void ExpectConsistentSave(const engine::PreferenceStore& prefs, const std::string& step) {
    SCOPED_TRACE(step);
    const std::string text = prefs.GetString("game-data");
    ASSERT_FALSE(text.empty());
    GameData saved = GameData::FromText(text, "game-data");
    // Level number and level data are stored side by side, so a save taken halfway through a level
    // change would show here as a number naming one city and data holding another.
    const MapItemData* city = saved.mapData->ItemAt(saved.levelNo);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(saved.levelData->Packaging()->cityName, city->name);
    int opened = 0, bought = 0;
    for (const auto& item : saved.mapData->mapItemDataList) {
        // The comparisons add 0 or 1. Finished and Current cities count in neither sum, so a city
        // drops out of the balance once it is entered.
        opened += item->state == MapItemState::Unlocked || item->state == MapItemState::Purchased;
        bought += item->state == MapItemState::Purchased;
    }
    // With the key just collected this is 1 + 0 = 1; once it is spent, 0 + 1 = 1; once Lyon is
    // Current, 0 + 0 = 0. A key lost or spent twice breaks the equality.
    EXPECT_EQ(saved.keysCollected + bought, opened);
}

MapItemState StateOf(HudRun& run, int city) {
    return run.manager->currentGameData.mapData->ItemAt(city)->state;
}

// Needs an open map, since Current() is null otherwise; the city index counts from zero, so 1 is
// Lyon.
engine::GameObject* CityButton(int city) {
    return MapPopup::Current()->mapButtons.at(static_cast<std::size_t>(city))->gameObject();
}

TEST(LevelFlow, KeyMapAndCityPanelLeadToTheNextLevelWithASafeSaveAtEveryStep) {
    // The run takes ownership of the store; the raw pointer stays to read what has been saved, and
    // is good for as long as the run lives.
    auto* store = new engine::MemoryPreferenceStore();
    HudRun run{std::unique_ptr<engine::PreferenceStore>(store)};
    run.hud->milestoneBar->Init("", "");
    ExpectConsistentSave(*store, "level started");

    run.level().totalDeliveries = 60;
    // The count was written into the level data behind the bar's back, so the bar has to be told
    // to read it again.
    run.hud->milestoneBar->Refresh();
    run.RunSeconds(3.0); // the completion brings in the next-level button
    // The key's price is the level file's (the last milestone's reward, the same amount).
    const double key = run.level().nextLevelPrice;
    ASSERT_LT(key, 2100.0) << "the money below is meant to cover the key";
    // Half the price, so the popup opens in its refusing state whatever the level file asks.
    CurrentGame::SetMoney(key / 2.0);
    run.Tap("Top/MilestoneBar/NextLevelButton");
    auto* collect = run.Get<engine::Button>("ConstructionPopup/Inside/CollectButton");
    EXPECT_TRUE(run.Part("ConstructionPopup/Inside/DisableText")->activeSelf());
    EXPECT_FALSE(collect->IsInteractable());
    EXPECT_EQ(run.TextOf("ConstructionPopup/Inside/Price"), MoneyText::Short(key));
    CurrentGame::SetMoney(2100.0);
    // No frame runs between setting the money and this check, so the popup has to respond to the
    // change itself rather than at its next update.
    EXPECT_TRUE(collect->IsInteractable()) << "earning the money opens the key at once";
    EXPECT_FALSE(run.Part("ConstructionPopup/Inside/DisableText")->activeSelf());

    run.Tap("ConstructionPopup/Inside/CollectButton");
    EXPECT_TRUE(run.level().isKeyCollected);
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 2100.0) << "the amounts are thresholds";
    EXPECT_EQ(run.manager->currentGameData.keysCollected, 1);
    EXPECT_EQ(StateOf(run, 0), MapItemState::Finished);
    EXPECT_EQ(StateOf(run, 1), MapItemState::Unlocked);
    EXPECT_EQ(MapPopup::Current(), nullptr) << "the first level's key doesn't open the map";
    EXPECT_TRUE(run.Part("Top/MapButton")->activeSelf());
    ExpectConsistentSave(*store, "key collected");
    run.RunSeconds(0.4);
    EXPECT_FALSE(run.Part("ConstructionPopup")->activeInHierarchy());

    run.Tap("Top/MapButton");
    ASSERT_NE(MapPopup::Current(), nullptr);
    run.RunSeconds(0.4); // the map grows on real time
    run.TapAt(CityButton(1));
    engine::GameObject* panel = ui_find::Object(MapPopup::Current()->gameObject(), "Inside/CityPanel");
    ASSERT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(ui_find::Get<engine::Text>(panel, "Name")->text, "Lyon");
    EXPECT_EQ(ui_find::Get<engine::Text>(panel, "Level")->text, "Level 2");
    EXPECT_EQ(ui_find::Get<engine::Text>(panel, "BuyButton/Label")->text, "1");
    run.RunSeconds(0.2);
    run.TapAt(ui_find::Object(panel, "BuyButton"));
    EXPECT_EQ(run.manager->currentGameData.keysCollected, 0);
    EXPECT_EQ(StateOf(run, 1), MapItemState::Purchased);
    ExpectConsistentSave(*store, "key spent");

    // A copy by value: the loop below goes on overwriting the store, while this one keeps the
    // moment between spending the key and entering the city.
    const engine::MemoryPreferenceStore keySpent(*store);

    // The lock animation, the celebration, the level change and the load, with a pause (which saves) in
    // every frame: each save is one whole city, the old one with its money or the new one at 300.
    std::unique_ptr<engine::MemoryPreferenceStore> celebrating;
    int framesInOld = 0, framesInNew = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        run.Run(1);
        // The pause serves to force a save. No resume follows, and the next Run still moves the
        // game on.
        run.engine.SendApplicationPause(true);
        const std::string step = "frame " + std::to_string(frame);
        ExpectConsistentSave(*store, step);
        const int savedLevel = GameData::FromText(store->GetString("game-data"), "game-data").levelNo;
        // Money and game data lie under separate keys, so each could be valid alone and still
        // belong to different cities; this ties them together.
        EXPECT_EQ(store->GetString("MoneyDouble"), savedLevel == 0 ? "2100" : "300") << step;
        // The counter rises only while the save is still of the old city, and its hundredth such
        // frame is copied once, well inside the celebration.
        if (savedLevel == 0 && ++framesInOld == 100)
            celebrating = std::make_unique<engine::MemoryPreferenceStore>(*store);
        framesInNew += savedLevel == 1;
    }
    // More than 100 also means that the copy for the last part of the test was taken before the
    // city changed.
    EXPECT_GT(framesInOld, 100) << "the celebration plays in the old city";
    EXPECT_GT(framesInNew, 0);
    EXPECT_EQ(run.manager->currentGameData.levelNo, 1);
    EXPECT_EQ(run.level().cityName, "Lyon");
    EXPECT_EQ(run.level().totalDeliveries, 0);
    EXPECT_EQ(StateOf(run, 1), MapItemState::Current);
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 300.0);
    EXPECT_EQ(MapPopup::Current(), nullptr);
    ExpectConsistentSave(*store, "next level loaded");

    // Stopped right after the key was spent, a new start finds the city bought, ready to play.
    HudRun again{std::make_unique<engine::MemoryPreferenceStore>(keySpent)};
    // Buying a city and entering it are separate steps, so the level number is still 0 although
    // Lyon is paid for.
    EXPECT_EQ(again.manager->currentGameData.levelNo, 0);
    EXPECT_EQ(again.manager->currentGameData.mapData->ItemAt(1)->state, MapItemState::Purchased);
    EXPECT_TRUE(again.level().isKeyCollected);

    // Stopped during the celebration, a new start plays the old city under its own title.
    ASSERT_TRUE(celebrating);
    HudRun during{std::move(celebrating)};
    EXPECT_EQ(during.manager->currentGameData.levelNo, 0);
    EXPECT_EQ(during.level().cityName, "Porto");
    during.hud->milestoneBar->Init("", "");
    EXPECT_EQ(during.TextOf("Top/MilestoneBar/Title"), "Level 1: Porto");
    // CurrentGame is static, so this reads the money of the game started last: 2100 from the
    // copied save, not the 300 the first run ended with.
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 2100.0);
    EXPECT_EQ(during.manager->currentGameData.mapData->ItemAt(1)->state, MapItemState::Purchased);
}

TEST(LevelFlow, OnLaterLevelsTheKeyOpensTheMapAtTheGroupOfTheCityItOpened) {
    HudRun run;
    auto& game = run.manager->currentGameData;
    // The number and the data are set as a pair, because the game doesn't derive one from the
    // other when they are written directly.
    game.levelNo = 2;
    game.levelData = run.manager->GetLevelData(2);
    // Far above what the level asks, as is the money below, so the test doesn't hang on the
    // figures in the level file.
    run.level().totalDeliveries = 100'000;
    CurrentGame::SetMoney(1e9);
    run.hud->milestoneBar->Init("", "");
    run.RunSeconds(3.0);
    run.Tap("Top/MilestoneBar/NextLevelButton");
    run.Tap("ConstructionPopup/Inside/CollectButton");
    MapPopup* map = MapPopup::Current();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(StateOf(run, 3), MapItemState::Unlocked);
    // The key of level index 2 reaches index 3, the first city of the second group of three.
    EXPECT_TRUE(map->glows[1]->activeSelf());
    // Groups count from zero: city 3 gives 3 / 3 = 1, so the locks are off groups 0 and 1, and the
    // next one is still locked and unlit.
    EXPECT_FALSE(map->lockImages[0]->activeSelf());
    EXPECT_FALSE(map->lockImages[1]->activeSelf());
    EXPECT_TRUE(map->lockImages[2]->activeSelf());
    EXPECT_FALSE(map->glows[2]->activeSelf());
    run.TapAt(ui_find::Object(map->gameObject(), "Inside/CloseButton"));
    run.RunSeconds(0.4);
    EXPECT_EQ(MapPopup::Current(), nullptr);
}

TEST(LevelFlow, TheLastCitysKeyIsCollectedWithoutOpeningAnyCity) {
    auto* store = new engine::MemoryPreferenceStore();
    HudRun run{std::unique_ptr<engine::PreferenceStore>(store)};
    auto& game = run.manager->currentGameData;
    game.levelNo = 5;
    game.levelData = run.manager->GetLevelData(5);
    // Cities 0 to 4 are behind the player and 5 is in play, which leaves no city for a key to
    // open.
    for (int i = 0; i < 5; ++i)
        game.mapData->ItemAt(i)->state = MapItemState::Finished;
    game.mapData->ItemAt(5)->state = MapItemState::Current;
    run.level().totalDeliveries = 100'000;
    CurrentGame::SetMoney(1e9);
    run.hud->milestoneBar->Init("", "");
    run.RunSeconds(3.0);
    // Capturing starts just before the key is collected, so the message found below comes from
    // these taps and not from the start of the game.
    engine::LogCapture log(run.engine.log());
    run.Tap("Top/MilestoneBar/NextLevelButton");
    run.Tap("ConstructionPopup/Inside/CollectButton");
    EXPECT_TRUE(run.level().isKeyCollected);
    EXPECT_EQ(game.levelNo, 5);
    // No city was opened, so a counted key could never be spent and would upset the balance that
    // ExpectConsistentSave checks: 0 + 0 = 0.
    EXPECT_EQ(game.keysCollected, 0);
    EXPECT_EQ(game.mapData->ItemAt(5)->state, MapItemState::Current);
    EXPECT_EQ(MapPopup::Current(), nullptr);
    EXPECT_TRUE(log.Contains("is the last one"));
    ExpectConsistentSave(*store, "last key");
    // The popup can be opened again after the key is taken; it then shows the check mark and a
    // dead button, so the key can't be collected twice.
    run.Tap("Top/MilestoneBar/NextLevelButton");
    EXPECT_TRUE(run.Part("ConstructionPopup/Inside/CollectButton/Check")->activeSelf());
    EXPECT_FALSE(run.Get<engine::Button>("ConstructionPopup/Inside/CollectButton")->IsInteractable());
}

} // namespace

namespace {

TEST(LevelFlow, ACityWhoseLevelCannotBeReadIsNotEnteredAndNothingChanges) {
    GameManagerSettings settings;
    // The first name starts the game as usual; the second is the level that the map's city 1 leads
    // to, and it can't be loaded.
    settings.levelDataNames = {"level1", "missing_level"};
    auto* store = new engine::MemoryPreferenceStore();
    HudRun run{std::unique_ptr<engine::PreferenceStore>(store), settings};
    auto& game = run.manager->currentGameData;
    // Set directly, skipping key and purchase, so the press on the panel's button below goes
    // straight to entering the city.
    game.mapData->ItemAt(1)->state = MapItemState::Purchased;
    run.level().isKeyCollected = true; // the map button shows once the key is in hand
    run.hud->ShowMapButton(false);
    run.Tap("Top/MapButton");
    ASSERT_NE(MapPopup::Current(), nullptr);
    run.RunSeconds(0.4);
    run.TapAt(CityButton(1));
    run.RunSeconds(0.2);
    engine::LogCapture log(run.engine.log());
    run.TapAt(ui_find::Object(MapPopup::Current()->gameObject(), "Inside/CityPanel/BuyButton"));
    // Long enough for a celebration and a level change to show up if the refusal had not stopped
    // them.
    run.RunSeconds(3.0);
    EXPECT_TRUE(log.Contains("has no level that can be read"));
    EXPECT_EQ(game.levelNo, 0);
    EXPECT_EQ(run.level().cityName, "Porto");
    EXPECT_EQ(game.mapData->ItemAt(1)->state, MapItemState::Purchased) << "still bought, to try again";
}

} // namespace

namespace {

TEST(LevelFlow, TheMapOpensAndClosesOnRealTimeWhileTheGameIsPaused) {
    HudRun run;
    run.level().isKeyCollected = true;
    run.hud->ShowMapButton(false); // shown all the same: the key is in hand
    // With a time scale of zero, animation on game time stands still, so the map can reach full
    // size below only on real time.
    run.engine.time().timeScale = 0.0;
    run.Tap("Top/MapButton");
    MapPopup* map = MapPopup::Current();
    ASSERT_NE(map, nullptr);
    run.RunSeconds(0.35);
    EXPECT_FLOAT_EQ(map->insideBgr->transform()->localScale.x, 1.0f);
    run.Tap("Top/MapButton"); // the map covers its button: a second press opens no second map
    EXPECT_EQ(MapPopup::Current(), map);
    // The same pointer from Current() doesn't rule out a second map object, so the instances are
    // counted too.
    EXPECT_EQ(run.engine.FindObjectsOfType<MapPopup>(true).size(), 1u);
    run.TapAt(ui_find::Object(map->gameObject(), "Inside/CloseButton"));
    run.RunSeconds(0.4);
    EXPECT_EQ(MapPopup::Current(), nullptr);
    EXPECT_TRUE(run.engine.FindObjectsOfType<MapPopup>(true).empty()) << "destroyed once closed";
}

} // namespace

namespace {

// The outer rectangle comes first. Edges may stick out by half a pixel to absorb rounding: against
// an outer left edge of 0, an inner edge at -0.4 passes and one at -0.6 fails.
bool Inside(const engine::Rect& outer, const engine::Rect& inner) {
    constexpr float kSlack = 0.5f; // pixels
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}
engine::Rect ScreenRectOf(engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>()->screenRect();
}

// Whatever the city and the window, the map opens with the city in play and the next one in its view,
// the view lies on the map, and no group of three cities is drawn past the map's last city.
TEST(LevelFlow, TheMapOpensOnTheCityInPlayAndTheNextOneAndShowsNothingPastItsCities) {
    // One portrait and one landscape window, each tried with all six cities in a fresh game, so no
    // scroll position carries over.
    const glm::ivec2 screens[] = {{540, 960}, {1000, 700}};
    for (const glm::ivec2 screen : screens)
        for (int levelNo = 0; levelNo < 6; ++levelNo) {
            SCOPED_TRACE("level " + std::to_string(levelNo + 1) + " at " + std::to_string(screen.x) + "x" +
                         std::to_string(screen.y));
            HudRun run;
            // HudRun's constructor has already set 540 x 960 and started, so the size is replaced
            // afterwards and a frame is run before the map button is measured for the tap.
            run.engine.screen().width = screen.x;
            run.engine.screen().height = screen.y;
            auto& game = run.manager->currentGameData;
            game.levelNo = levelNo;
            game.levelData = run.manager->GetLevelData(levelNo);
            run.hud->ShowMapButton(true);
            run.Run(1);
            run.Tap("Top/MapButton");
            MapPopup* map = MapPopup::Current();
            ASSERT_NE(map, nullptr);
            run.RunSeconds(0.4);
            const engine::Rect view = ScreenRectOf(map->scrollRect->gameObject());
            // The view has to lie within the map's background; otherwise scrolling to a city near
            // either end would show what is beyond it.
            EXPECT_TRUE(Inside(ScreenRectOf(map->insideBgr->gameObject()), view));
            EXPECT_TRUE(Inside(view, ScreenRectOf(CityButton(levelNo))));
            // The last city, at index 5, has no next one to look for.
            if (levelNo + 1 < 6) EXPECT_TRUE(Inside(view, ScreenRectOf(CityButton(levelNo + 1))));
            int groupsShown = 0;
            for (engine::Transform* group :
                 ui_find::Object(map->gameObject(), "Inside/Scroll/Content/Groups")->transform()->children())
                groupsShown += group->gameObject()->activeSelf();
            EXPECT_EQ(groupsShown, 2) << "six cities, two groups of three";
        }
}

// Counts how often the clip is in the record of one-shots on the HUD's own audio source; sounds
// played from other objects aren't seen.
int OneShots(HudRun& run, const std::string& clip) {
    int n = 0;
    for (const auto& shot : run.hudObject->GetComponent<engine::AudioSource>()->oneShots().entries())
        n += shot.clip == clip;
    return n;
}

// Expects a game in the first city, whose goal is 60 deliveries and whose key 2100 covers. It
// returns two frames after the collecting tap, early enough for the caller to find the burst still
// playing.
void CollectTheKey(HudRun& run) {
    run.hud->milestoneBar->Init("", "");
    run.level().totalDeliveries = 60;
    run.hud->milestoneBar->Refresh();
    run.RunSeconds(3.0);
    CurrentGame::SetMoney(2100.0);
    run.Tap("Top/MilestoneBar/NextLevelButton");
    run.RunSeconds(0.35);
    run.Tap("ConstructionPopup/Inside/CollectButton");
}

// The key is celebrated where it was shown, with a burst and a fanfare; then a bubble by the map button,
// which pulses, points the way to the city the key opened until the player sets off for it.
TEST(LevelFlow, CollectingTheKeyCelebratesAndAPromptPointsAtTheMapUntilThePlayerSetsOff) {
    HudRun run;
    // FTUE is a shared instance, so the test sets it up itself rather than rely on what an earlier
    // one left behind.
    FTUE::Instance()->Initialize(Kiln::FTUE::FTUEConfig{});
    FTUE::Instance()->SetCompleted(true); // a player the tutorial no longer leads
    // Measured before the key is collected, because the popup closes afterwards and the burst is
    // compared with where the icon stood.
    const engine::Rect key = ScreenRectOf(run.Part("ConstructionPopup/Inside/KeyIcon"));
    CollectTheKey(run);
    engine::GameObject* burstObject = ui_find::Optional(run.hudObject, "KeyBurst");
    ASSERT_NE(burstObject, nullptr);
    auto* burst = burstObject->GetComponent<engine::ParticleEffect>();
    EXPECT_EQ(burst->playCount(), 1);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_NEAR(ScreenRectOf(burstObject).center().x, key.center().x, 1.0f);
    EXPECT_NEAR(ScreenRectOf(burstObject).center().y, key.center().y, 1.0f);
    EXPECT_EQ(OneShots(run, HudSounds::KeyCollected), 1);
    run.RunSeconds(1.3);
    EXPECT_FALSE(burst->isPlaying()) << "a burst, not a fountain";

    engine::GameObject* bubble = ui_find::Optional(run.hudObject, "Top/MapPrompt/Bubble");
    engine::Transform* mapButton = run.Part("Top/MapButton")->transform();
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->activeInHierarchy());
    EXPECT_EQ(run.TextOf("Top/MapPrompt/Bubble/Text"), "Lyon unlocked! Open the map");
    // The pulse has no fixed value at a given moment, so two samples 0.2 seconds apart are
    // compared.
    const float scale = mapButton->localScale.x;
    run.RunSeconds(0.2);
    EXPECT_NE(mapButton->localScale.x, scale) << "the map button pulses";

    run.Tap("Top/MapPrompt/Bubble"); // the bubble opens the map too
    ASSERT_NE(MapPopup::Current(), nullptr);
    EXPECT_FALSE(bubble->activeInHierarchy()) << "nothing to point at under the map";
    // The pulse must end at rest and not freeze in mid-swing, or the button would stay the wrong
    // size under the map.
    EXPECT_FLOAT_EQ(mapButton->localScale.x, 1.0f);
    run.RunSeconds(0.4);
    run.TapAt(ui_find::Object(MapPopup::Current()->gameObject(), "Inside/CloseButton"));
    run.RunSeconds(0.4);
    EXPECT_TRUE(bubble->activeInHierarchy()) << "closed without going: it points again";

    run.Tap("Top/MapButton");
    run.RunSeconds(0.4);
    run.TapAt(CityButton(1));
    run.RunSeconds(0.2);
    run.TapAt(ui_find::Object(MapPopup::Current()->gameObject(), "Inside/CityPanel/BuyButton"));
    // Stops as soon as the level number changes, or after 240 frames. The bubble is checked in
    // every frame on the way, since a brief flash would be missed by a check at the end.
    for (int frame = 0; frame < 4 * 60 && run.manager->currentGameData.levelNo == 0; ++frame) {
        run.Run(1);
        ASSERT_FALSE(bubble->activeInHierarchy()) << "on the way, frame " << frame;
    }
    run.RunSeconds(1.0);
    EXPECT_EQ(run.level().cityName, "Lyon");
    EXPECT_FALSE(bubble->activeInHierarchy());
}

TEST(LevelFlow, WhileATutorialLeadsItsMapStepPointsTheWayInsteadOfThePrompt) {
    HudRun run;
    // Unlike in the test above, the tutorial isn't marked completed, and that alone holds the
    // prompt back.
    FTUE::Instance()->Initialize(Kiln::FTUE::FTUEConfig{});
    CollectTheKey(run);
    run.RunSeconds(0.5);
    engine::GameObject* burst = ui_find::Optional(run.hudObject, "KeyBurst");
    ASSERT_NE(burst, nullptr);
    // The celebration doesn't depend on the tutorial; just the prompt gives way to it.
    EXPECT_EQ(burst->GetComponent<engine::ParticleEffect>()->playCount(), 1);
    engine::GameObject* bubble = ui_find::Optional(run.hudObject, "Top/MapPrompt/Bubble");
    ASSERT_NE(bubble, nullptr);
    // The bubble exists and is inactive, so the prompt is held back rather than never built.
    EXPECT_FALSE(bubble->activeInHierarchy());
}

} // namespace
