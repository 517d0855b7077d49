// The game as the window starts it: on the machine's clock, through the loader scene, whose splash covers
// the window until the game scene is in and then fades out over it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/window_command.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/screen.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/prefs/temp_folder.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"
#include "frontend/sdl/screenshot.h"
#include "game/startup/game_startup.h"
#include "game/state/game_manager.h"
#include "services/core/session_tracker.h"
#include "window_fixture.h"

namespace {

using windowtest::At;
using windowtest::Near;
using windowtest::Picture;

// The splash's backdrop colour.
const glm::vec3 kBackdrop{0.14f, 0.18f, 0.27f};

// Microseconds since 1970 become ticks by a factor of ten, so one second adds 10,000,000 ticks to
// those of the 1970 start date. Both are UTC, so no zone offset enters the sum.
engine::DateTime MachineUtcNow() {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return {engine::DateTime::FromCivil(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc).ticks + micros * 10,
            engine::DateTimeKind::Utc};
}

// The folder exists as soon as the fixture does, but the session stays null until Start, so a test
// can fill the folder first and must not call engine() before then. Members are destroyed in
// reverse order: the session ends before its folder does, so keep the folder declared first.
class WindowStart : public ::testing::Test {
protected:
    // The window's game over the test's data folder.
    GameSession& Start() {
        session = std::make_unique<GameSession>(WindowCommand::StartOptions(folder.path().string()));
        engine().screen().width = windowtest::WindowGame::kWidth;
        engine().screen().height = windowtest::WindowGame::kHeight;
        return *session;
    }
    engine::Engine& engine() { return session->engine(); }
    // The splash outlives the loader scene while it fades.
    bool SplashShown() {
        // Looks through the root objects of all scenes, not just the active one, because the
        // splash can still be there after the loader scene has gone. A canvas placed under a
        // parent object would not be found.
        for (engine::Scene* scene : engine().scenes().AllScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                if (root->name() == "SplashCanvas") return true;
        return false;
    }
    void RunSeconds(double seconds) {
        // Counts 60 frames to a second and cuts off any fraction of a frame: 1.5 seconds is 90
        // steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
            engine().Step();
    }
    Picture TakePicture() {
        // The name is fixed, so a second picture in the same test replaces the first on disk; the
        // first stays valid because it has already been loaded into its own surface.
        const std::filesystem::path file = folder.path() / "frame.png";
        frontend::ScreenshotOptions options;
        options.contentDir = CRATEWORKS_CONTENT_DIR;
        EXPECT_EQ(frontend::WriteScreenshot(file.string(), options), "");
        Picture picture(IMG_Load(file.string().c_str()), &SDL_FreeSurface);
        // At reads each pixel as one 32-bit value, which this format guarantees whatever the PNG
        // held. A failed load leaves the picture null, so callers assert it before sampling.
        if (picture) picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        return picture;
    }

    TempFolder folder;
    std::unique_ptr<GameSession> session;
};

TEST_F(WindowStart, RunsOnTheMachinesUtcAndLocalClocks) {
    Start();
    const engine::DateTime utc = engine().clock().UtcNow();
    EXPECT_NEAR(utc.SecondsSince(MachineUtcNow()), 0.0, 5.0) << utc.ToString();
    const std::time_t now = std::time(nullptr);
    // tm_gmtoff is in seconds east of UTC, so a zone at 19,800 gives 5.5 hours. Dividing by a
    // double keeps such half hours.
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(engine().clock().UtcOffsetHours(), static_cast<double>(local.tm_gmtoff) / 3600.0);
    ASSERT_TRUE(session->RunUntilLevelLoaded());
    EXPECT_NEAR(engine().clock().UtcNow().SecondsSince(MachineUtcNow()), 0.0, 5.0)
        << "the frames played do not move it";
}

TEST_F(WindowStart, APlayerBackAfterThreeDaysIsOnDayThree) {
    {
        // The first login has to be stored before Start, since the test checks the result without
        // stepping a frame. The inner block closes this store before the session is created.
        auto store = engine::SqlitePreferenceStore::Open(engine::PreferenceFilePath(folder.path()));
        store->SetString(Kiln::Core::SessionTracker::FirstLoginKey,
                         std::to_string(MachineUtcNow().AddDays(-3.0).ToBinary()));
        ASSERT_TRUE(store->Save());
    }
    Start();
    EXPECT_TRUE(engine().prefs().HasKey("kiln-retention-d3-reported"));
    EXPECT_FALSE(engine().prefs().HasKey("kiln-retention-d0-reported"));
}

TEST_F(WindowStart, TheSplashCoversTheWindowUntilTheGameIsInThenFadesOverIt) {
    Start();
    engine().Step();
    EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "Loader");
    EXPECT_EQ(session->gameManager(), nullptr) << "the game scene waits behind the splash";
    EXPECT_TRUE(SplashShown());
    RunSeconds(1.0); // the logo has faded in
    Picture splash = TakePicture();
    ASSERT_TRUE(splash);
    // The corner and money points lie on plain backdrop while the splash is up, and the middle is
    // the centre of the 540 x 960 window, where the logo is.
    const glm::ivec2 corner{20, 20}, middle{270, 480}, money{60, 40};
    EXPECT_TRUE(Near(At(splash, corner), kBackdrop)) << "the backdrop covers the window";
    EXPECT_TRUE(Near(At(splash, money), kBackdrop)) << "no HUD shows through";
    EXPECT_FALSE(Near(At(splash, middle), kBackdrop)) << "the logo is drawn in the middle";

    ASSERT_TRUE(session->RunUntilLevelLoaded());
    ASSERT_NE(session->gameManager(), nullptr);
    RunSeconds(1.5); // the fade's delay and length
    EXPECT_FALSE(SplashShown()) << "the splash is gone";
    Picture game = TakePicture();
    ASSERT_TRUE(game);
    // The corner and the money point matched the backdrop earlier, so a different colour there now
    // shows that the game is drawn in its place.
    for (const glm::ivec2 at : {corner, middle, money})
        EXPECT_FALSE(Near(At(game, at), kBackdrop)) << at.x << "," << at.y;
}

} // namespace
