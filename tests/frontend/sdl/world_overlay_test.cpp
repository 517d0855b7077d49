// Feedback over the HUD between drawn frames: money spent (anything bought) starts a sparkle at the money
// counter that dies out, money earned starts none.
#include "frontend/sdl/world_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "frontend/render/motion_state.h"
#include "frontend/sdl/scene_index.h"
#include "game/startup/game_startup.h"
#include "game/state/current_game.h"

namespace {

TEST(WorldOverlay, MoneySpentSparklesAtTheCounterAndTheSparkleDiesOut) {
    GameSession session(GameStartOptions{});
    ASSERT_TRUE(session.RunUntilLevelLoaded());
    frontend::MotionState motion;
    const auto track = [&] { frontend::WorldOverlay::TrackCoins(frontend::SceneIndex::Build(), motion); };
    track();
    EXPECT_TRUE(motion.spends.empty()) << "the first look only learns the money";
    const double money = CurrentGame::money();
    CurrentGame::SetMoney(money + 50.0);
    track();
    EXPECT_TRUE(motion.spends.empty()) << "earned, not spent";
    CurrentGame::SetMoney(money - 10.0);
    track();
    EXPECT_EQ(motion.spends.size(), 1u);
    for (int i = 0; i < 90; ++i)
        session.engine().Step();
    track();
    EXPECT_TRUE(motion.spends.empty()) << "gone after a second and a half";
}

} // namespace
