/*
 * Runs the app from its loader scene and measures when the game scene is built, depending on when
 * remote configuration becomes ready. The fixture registers a recording game scene and reaches the
 * remote configuration and analytics modules through KilnCore. Run makes the configuration ready
 * at a chosen moment and returns the build time: about 2 s when the splash decides, the moment of
 * readiness when that falls between splash and timeout, and about 5 s when the timeout decides.
 * The last test steps the frames itself to look at the splash lying over the game and fading away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "game/app_start/app_loader.h"
#include "game/app_start/app_scenes.h"
#include "services/core/kiln_core.h"
#include "services/testing/recording_services.h"
#include "services/testing/service_fixture.h"
#include "services/testing/test_modules.h"

using Kiln::Core::KilnCore;
using Kiln::Core::KilnModuleKey;
using testing_support::ManualRemoteConfigModule;
using testing_support::RecordingAnalyticsModule;

namespace {

// Stands for the game: notes when its scene is built.
class RecordingGameScene final : public IGameScene {
public:
    std::string SceneName() const override { return "Game"; }
    void Build(engine::Scene&) override {
        engine::GameObject::Create("GameRoot");
        // Engine time, not time since the start; Run subtracts its own start.
        builtAt = engine::Engine::Current().time().time;
    }
    std::optional<double> builtAt;
};

class AppStart : public ::testing::Test, public testing_support::ServiceFixture {
protected:
    // The order matters: services are authored before the engine is made, and the engine must
    // exist before the core object and the scenes can be added to it.
    void SetUp() override {
        testing_support::AuthorRecordingServices(*this);
        engine = MakeEngine();
        log = std::make_unique<engine::LogCapture>(engine->log());
        core = engine::GameObject::Create("KilnCore")->AddComponent<KilnCore>();
        RegisterAppScenes(engine->scenes(), game);
    }
    ManualRemoteConfigModule& Remote() {
        return *dynamic_cast<ManualRemoteConfigModule*>(
            core->Modules().Find(KilnModuleKey::RemoteConfigManager));
    }
    RecordingAnalyticsModule& Events() {
        return *dynamic_cast<RecordingAnalyticsModule*>(
            core->Modules().Find(KilnModuleKey::AnalyticsManager));
    }
    // Runs the app from the loader scene; remote configuration becomes ready at `readyAt` seconds (never when
    // empty). Returns when the game scene was built, in seconds after the start.
    std::optional<double> Run(std::optional<double> readyAt) {
        // Readiness at 0 is set before the loader scene loads, so the loader finds the
        // configuration ready from its first moment. Later times are handled between frames below.
        if (readyAt && *readyAt == 0.0) Remote().BecomeReady();
        engine->scenes().LoadScene(LoaderSceneName);
        engine::HeadlessRunner runner(*engine);
        const double start = engine->time().time;
        // Runs the full 10 s even after the game is built, well past the 5 s timeout, so a late or
        // repeated timeout event would be counted too.
        while (engine->time().time - start < 10.0) {
            // Checked before the step, so the coming frame already sees the configuration. Asking
            // IsInitalized first keeps a ready module from being made ready again.
            if (readyAt && !Remote().IsInitalized() && engine->time().time - start >= *readyAt)
                Remote().BecomeReady();
            runner.Step();
        }
        if (!game.builtAt) return std::nullopt;
        return *game.builtAt - start;
    }

    // Declared before the engine and so destroyed after it, since the registered scenes refer to
    // this object.
    RecordingGameScene game;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::LogCapture> log;
    KilnCore* core = nullptr;
};

// The tests allow three of these, 0.05 s, between the expected moment and the build.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(AppStart, ConfigurationReadyBeforeTheSplashEndsActivatesRightAfterTheSplash) {
    const auto activated = Run(0.0);
    ASSERT_TRUE(activated);
    EXPECT_NEAR(*activated, 2.0, 3 * kFrame);
    EXPECT_TRUE(log->Contains("[SPLASH] Remote initialized while splash is running."));
    EXPECT_EQ(Events().Count("RemoteConfigTimedOut"), 0u);
}

TEST_F(AppStart, ConfigurationReadyDuringTheSplashAlsoWaitsForTheSplash) {
    // Ready at 1 s, halfway through the splash, yet the game still appears at 2 s.
    const auto activated = Run(1.0);
    ASSERT_TRUE(activated);
    EXPECT_NEAR(*activated, 2.0, 3 * kFrame);
    EXPECT_EQ(Events().Count("RemoteConfigTimedOut"), 0u);
}

TEST_F(AppStart, ConfigurationReadyAfterTheSplashActivatesAtTheNextFrames) {
    // 3.2 s lies after the splash ends at 2 s and before the timeout at 5 s, so only readiness can
    // decide the moment.
    const auto activated = Run(3.2);
    ASSERT_TRUE(activated);
    // The tolerance below would also accept a build slightly too early; this line rules that out.
    EXPECT_GE(*activated, 3.2);
    EXPECT_NEAR(*activated, 3.2, 3 * kFrame);
    EXPECT_TRUE(log->Contains("[SPLASH] Waiting for"));
    EXPECT_TRUE(log->Contains("[SPLASH] Remote conf initialized bypassing timeout."));
    EXPECT_EQ(Events().Count("RemoteConfigTimedOut"), 0u);
}

TEST_F(AppStart, ConfigurationNeverReadyActivatesAtTheTimeoutAndReportsItOnce) {
    const auto activated = Run(std::nullopt);
    ASSERT_TRUE(activated);
    EXPECT_NEAR(*activated, 5.0, 3 * kFrame);
    EXPECT_TRUE(log->Contains("[SPLASH] Remote config timeout. Scene loading"));
    EXPECT_EQ(Events().Count("RemoteConfigTimedOut"), 1u);
}

TEST_F(AppStart, TheGameWaitsBehindTheSplashWhichThenFadesOverIt) {
    engine->scenes().LoadScene(LoaderSceneName);
    auto* loader = engine->FindObjectOfType<AppLoader>();
    ASSERT_NE(loader, nullptr);
    engine::HeadlessRunner runner(*engine);
    runner.StepSeconds(1.0);
    ASSERT_NE(loader->sceneLoadOp(), nullptr);
    EXPECT_FLOAT_EQ(loader->sceneLoadOp()->progress, 0.9f); // loaded, held back
    EXPECT_FALSE(game.builtAt);
    engine::Image* logo = loader->_logo.get();
    EXPECT_GT(logo->transform()->localScale.x, 1.0f); // the splash plays
    EXPECT_FLOAT_EQ(logo->color.a, 1.0f);

    Remote().BecomeReady();
    // 1.0 + 1.1 = 2.1 s, just past the end of the splash, so the game is built while the splash is
    // still opaque.
    runner.StepSeconds(1.1);
    ASSERT_TRUE(game.builtAt);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "Game");
    EXPECT_EQ(engine->scenes().GetSceneByName(LoaderSceneName), nullptr);
    auto* splash = engine->FindObjectOfType<engine::CanvasGroup>();
    ASSERT_NE(splash, nullptr); // survives the loader scene, over the game
    EXPECT_FLOAT_EQ(splash->alpha, 1.0f);
    // From 2.1 s on, the splash is half faded at 2.8 s and gone by 3.1 s.
    runner.StepSeconds(0.5 + 0.2);
    EXPECT_GT(splash->alpha, 0.0f);
    EXPECT_LT(splash->alpha, 1.0f);
    runner.StepSeconds(0.3);
    // The splash object itself must be gone, not merely transparent.
    EXPECT_EQ(engine->FindObjectOfType<engine::CanvasGroup>(true), nullptr);
}

} // namespace
