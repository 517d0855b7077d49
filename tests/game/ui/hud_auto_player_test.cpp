#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_hit_test.h"
#include "game/level/offers/parking_assistant.h"
#include "game/level/truck_area/truck_area.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/autoplay/hud_auto_player.h"
#include "game/ui/level_flow/map_popup.h"
#include "hud_loop.h"

namespace {

int Count(const std::vector<HudAutoPlayer::Action>& actions, const std::string& prefix) {
    return static_cast<int>(std::count_if(actions.begin(), actions.end(),
                                          [&prefix](const auto& a) { return a.what.rfind(prefix, 0) == 0; }));
}

// With deliveries coming in (as the trucks would bring them), the HUD player claims the gifts, buys the
// upgrades cheapest first, collects the key and travels to the second city, through taps alone.
TEST(HudAutoPlayer, PlaysTheFirstCityToTheSecondThroughTheHud) {
    HudLoop game;
    HudAutoPlayer player(*game.hud);
    CurrentGame::SetMoney(5000.0);
    bool arrived = false;
    for (int frame = 0; frame < 60 * 120 && !arrived; ++frame) {
        if (frame % 30 == 0 && game.manager->currentGameData.levelNo == 0 &&
            game.playfield()->LevelData()->totalDeliveries < 60)
            game.playfield()->IncrementDeliveryCount(1);
        player.Tick();
        game.engine.Step();
        arrived = game.playfield() && game.playfield()->LevelData() &&
                  game.playfield()->LevelData()->cityName == "Lyon";
    }
    ASSERT_TRUE(arrived);
    const auto& actions = player.actions();
    EXPECT_EQ(Count(actions, "gift "), 3);
    EXPECT_EQ(Count(actions, "upgrade "), 5);
    EXPECT_EQ(Count(actions, "key"), 1);
    EXPECT_EQ(Count(actions, "travel to Lyon"), 1);
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.front().what, "upgrade truck_cooldown_1") << "the cheapest first";
    EXPECT_EQ(game.manager->currentGameData.levelNo, 1);
}

} // namespace

namespace {

TEST(HudAutoPlayer, BuysDockLevelsByTappingTheDockWhenAsked) {
    HudLoop game;
    HudAutoPlayer::Options options;
    options.buyUpgrades = false;
    options.buyDockLevels = true;
    HudAutoPlayer player(*game.hud, options);
    CurrentGame::SetMoney(1000.0);
    for (int frame = 0; frame < 60 * 20; ++frame) {
        player.Tick();
        game.engine.Step();
    }
    GridObjectTruckSupply* dock = game.Docks()[0];
    EXPECT_GT(dock->TSData()->Level(), 2);
    EXPECT_EQ(Count(player.actions(), "dock 0 level "), dock->TSData()->Level() - 1);
    EXPECT_LT(CurrentGame::money(), dock->NextLevelPrice()) << "it buys until the money runs short";
}

} // namespace

namespace {

// The key collected, the map open over the playfield and, behind it, the parking assistant asking to be
// hired: the map's city is entered. An offer the map covers can't be tapped, and it must not keep the
// player from the city (it did: the assistant came first at every plan and its tap failed at once).
TEST(HudAutoPlayer, AnOfferBehindTheOpenMapDoesNotKeepItFromTheNextCity) {
    HudLoop game;
    HudAutoPlayer player(*game.hud);
    CurrentGame::SetMoney(5000.0);
    bool mapOpened = false;
    bool arrived = false;
    for (int frame = 0; frame < 60 * 120 && !arrived; ++frame) {
        if (frame % 30 == 0 && game.manager->currentGameData.levelNo == 0 &&
            game.playfield()->LevelData()->totalDeliveries < 60)
            game.playfield()->IncrementDeliveryCount(1);
        if (!mapOpened && game.playfield()->LevelData()->isKeyCollected) {
            // Right after the key is in hand, before the player's next plan: the assistant shows up on the
            // playfield and the map opens over it, as the game opens it with a key from the second city on.
            auto* assistant = dynamic_cast<ParkingAssistant*>(game.area()->parkingAssistant);
            ASSERT_NE(assistant, nullptr);
            assistant->gameObject()->SetActive(true);
            assistant->Refresh();
            ASSERT_EQ(assistant->state(), ParkingAssistantState::Free);
            ASSERT_NE(MapPopup::show(), nullptr);
            game.engine.Step();
            const auto* body = assistant->gameObject()->GetComponentInChildren<engine::BoxCollider>();
            ASSERT_NE(body, nullptr);
            const glm::vec3 world = body->transform()->TransformPoint(body->center);
            ASSERT_TRUE(
                engine::IsScreenPointOverUi(glm::vec2(engine::Camera::main()->WorldToScreenPoint(world))))
                << "the map does not cover the assistant";
            mapOpened = true;
        }
        player.Tick();
        game.engine.Step();
        arrived = game.playfield() && game.playfield()->LevelData() &&
                  game.playfield()->LevelData()->cityName == "Lyon";
    }
    ASSERT_TRUE(mapOpened) << "the key was never collected";
    EXPECT_TRUE(arrived) << "the map stayed open on the first city";
    EXPECT_EQ(Count(player.actions(), "travel to Lyon"), 1);
    EXPECT_EQ(Count(player.actions(), "assistant"), 0) << "an offer under the map can't be reached";
}

} // namespace
