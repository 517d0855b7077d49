// Feedback over the HUD between drawn frames: money earned where it is made sends coins flying to the money
// counter (a delivery count's floater sends none), and money spent (anything bought) starts a sparkle at
// the counter; both die out.
#include "frontend/sdl/world_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "frontend/render/motion_state.h"
#include "frontend/sdl/scene_index.h"
#include "game/startup/game_startup.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"

namespace {

TEST(WorldOverlay, MoneySpentSparklesAtTheCounterAndTheSparkleDiesOut) {
    GameSession session(GameStartOptions{});
    ASSERT_TRUE(session.RunUntilLevelLoaded());
    frontend::MotionState motion;
    // The scene index is built afresh on each call, while motion is kept from call to call.
    // Nothing else is given motion, so its lists change only when track runs, not when the engine
    // steps.
    const auto track = [&] { frontend::WorldOverlay::TrackCoins(frontend::SceneIndex::Build(), motion); };
    track();
    EXPECT_TRUE(motion.spends.empty()) << "the first look only learns the money";
    const double money = CurrentGame::money();
    CurrentGame::SetMoney(money + 50.0);
    track();
    EXPECT_TRUE(motion.spends.empty()) << "earned, not spent";
    // The drop is measured from the last amount tracked: from 50 above the start to 10 below it,
    // 60 in all, which makes one sparkle.
    CurrentGame::SetMoney(money - 10.0);
    track();
    EXPECT_EQ(motion.spends.size(), 1u);
    for (int i = 0; i < 90; ++i)
        session.engine().Step();
    track();
    EXPECT_TRUE(motion.spends.empty()) << "gone after a second and a half";
}

TEST(WorldOverlay, MoneyEarnedSendsCoinsToTheCounterAndACountSendsNone) {
    GameSession session(GameStartOptions{});
    ASSERT_TRUE(session.RunUntilLevelLoaded());
    GameManager* manager = Lazy::gameManager.get();
    ASSERT_NE(manager, nullptr);
    frontend::MotionState motion;
    const auto track = [&] { frontend::WorldOverlay::TrackCoins(frontend::SceneIndex::Build(), motion); };
    track();
    // The count's floater starts at the same place as the earnings below, so position cannot be
    // what tells the two apart.
    manager->PlayXpParticles(1.0, {0.0f, 0.0f, 10.0f}, true);
    session.engine().Step();
    track();
    EXPECT_TRUE(motion.coins.empty()) << "a delivery count";
    manager->EarnCurrency(25.0, {0.0f, 0.0f, 10.0f}, true);
    session.engine().Step();
    track();
    ASSERT_EQ(motion.coins.size(), 3u);
    for (const auto& coin : motion.coins)
        EXPECT_GT(coin.to.y, coin.from.y) << "up to the counter at the top";
    // No frame has passed since the last call, so the same floater is met again; counting it twice
    // would give six coins instead of three.
    track();
    EXPECT_EQ(motion.coins.size(), 3u) << "a floater sends its coins once";
    // Sixty frames are one second of game time, after which the next track must find the flights
    // over.
    for (int i = 0; i < 60; ++i)
        session.engine().Step();
    track();
    EXPECT_TRUE(motion.coins.empty());
}

} // namespace
