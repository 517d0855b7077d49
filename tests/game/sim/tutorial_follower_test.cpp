// The simulator's players and the tutorial: what the tutorial lifts is tapped, a covered truck is left alone,
// and a run lists the lessons it was shown.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/level/input/package_player.h"
#include "game/sim/simulation.h"
#include "game/sim/tutorial_follower.h"
#include "game/state/lazy.h"
#include "tutorial/focus/canvas_highlighter.h"
#include "tutorial/kit_test_support.h"

namespace {

using Kiln::FTUE::CanvasHighlighter;

struct Follower : ::testing::Test {
    engine::Engine engine;
    engine::RectTransform* panel = nullptr;
    int buys = 0, closes = 0, elsewhere = 0;

    void SetUp() override {
        engine.screen().width = 1080;
        engine.screen().height = 1920;
        engine::Canvas* hud = kit_test::HudCanvas();
        panel = kit_test::Widget("Panel", hud->transform(), {0.0f, 0.0f}, {500.0f, 200.0f});
        // The close control comes first in the panel, as popups lay theirs out.
        Button("CloseButton", panel->transform(), {-150.0f, 0.0f}, closes);
        Button("BuyButton", panel->transform(), {150.0f, 0.0f}, buys);
        Button("Other", hud->transform(), {0.0f, -600.0f}, elsewhere);
        engine.Step();
    }
    engine::Button* Button(const char* name, engine::Transform* parent, glm::vec2 at, int& clicks) {
        auto* rt = kit_test::Widget(name, parent, at, {120.0f, 80.0f});
        rt->gameObject()->AddComponent<engine::Image>();
        auto* button = rt->gameObject()->AddComponent<engine::Button>();
        button->onClick.Subscribe([&clicks] { ++clicks; });
        return button;
    }
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
            engine.Step();
    }
};

TEST_F(Follower, TapsWhatIsLiftedNeverItsCloseControlAndNothingElse) {
    TutorialFollower follower(0);
    EXPECT_FALSE(follower.Tick(engine.input())) << "nothing is lifted: the other players go on";

    CanvasHighlighter::Instance()->HighlightElement(false, {panel});
    RunSeconds(0.5);
    EXPECT_TRUE(follower.Tick(engine.input()));
    engine.Step();
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_TRUE(follower.Tick(engine.input())) << "waits for the tap's answer";
    engine.Step();
    EXPECT_EQ(buys, 1);

    panel->transform()->Find("BuyButton")->gameObject()->GetComponent<engine::Button>()->interactable = false;
    RunSeconds(TutorialFollower::kThinkSeconds + 0.1);
    EXPECT_FALSE(follower.Tick(engine.input())) << "a lifted panel with nothing to press holds nobody up";
    EXPECT_EQ(follower.taps(), 1);
}

// A truck under the tutorial's cover (or a popup) can't be reached, so the bot does not press on it.
TEST(WarehouseBotCover, LeavesACoveredTruckAloneAndDragsItOnceUncovered) {
    SimulationConfig config;
    config.frames = 60 * 60;
    Simulation sim(config);
    ASSERT_TRUE(sim.Start()) << sim.error();
    engine::Engine& engine = sim.engine();
    WarehouseBot bot;
    std::int64_t frame = 0;
    auto* input = Lazy::packagePlayer.As<PackagePlayer>();
    ASSERT_NE(input, nullptr);
    CanvasHighlighter::Instance()->ToggleCover(true, {}, false);
    for (; frame < 600; ++frame) {
        EXPECT_FALSE(bot.Tick(frame, engine.input()));
        engine.Step();
    }
    EXPECT_EQ(bot.dragsStarted(), 0);
    EXPECT_EQ(input->playerState, PlayerState::Idle);

    CanvasHighlighter::Instance()->ToggleCover(false, {}, false);
    engine.Step();
    // It looks again a moment later, as a player glances back (not in every frame), and drags then.
    const std::int64_t uncovered = frame;
    while (!bot.Tick(frame, engine.input()) && frame <= uncovered + WarehouseBot::kLookAgainFrames) {
        engine.Step();
        ++frame;
    }
    engine.Step();
    EXPECT_EQ(bot.dragsStarted(), 1);
    EXPECT_LE(frame, uncovered + WarehouseBot::kLookAgainFrames);
    EXPECT_EQ(input->playerState, PlayerState::Drawing);
}

} // namespace
