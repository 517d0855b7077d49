// `crateworks screenshot` shoots a new player's game: --fresh from its start, --until-step at the moment
// a tutorial step shows (the bots play up to it), and refuses what it can't shoot.
#include <CLI/CLI.hpp>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/exit_codes.h"
#include "app/screenshot_command.h"
#include "app/sim/temporary_folder.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

class NewcomerScreenshot : public ::testing::Test {
protected:
    // The command as the command line gives it; the exit code, or -1 when the line does not parse.
    int Shoot(const std::string& options) {
        CLI::App app;
        ScreenshotCommand command;
        command.Register(app);
        try {
            app.parse("screenshot " + options, false);
        } catch (const CLI::ParseError&) {
            return -1;
        }
        return command.Run();
    }
    windowtest::Picture Picture() {
        windowtest::Picture picture(IMG_Load(out.string().c_str()), &SDL_FreeSurface);
        if (picture) picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        return picture;
    }

    TemporaryFolder folder{"crateworks-newcomer-shot"};
    fs::path out = folder.path() / "shot.png";
};

TEST_F(NewcomerScreenshot, ANewGameIsShotWithoutALevelAndAStepAtTheMomentItShows) {
    ASSERT_EQ(Shoot("--fresh --seconds 0.5 --out " + out.string()), exit_code::Ok);
    EXPECT_TRUE(fs::exists(out));
    fs::remove(out);

    // The upgrades lesson: the cover darkens the floor, the upgrades button shows over it in its colour.
    ASSERT_EQ(Shoot("--until-step global_tutorial --seconds 0.6 --out " + out.string()), exit_code::Ok);
    const windowtest::Picture picture = Picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 540);
    const glm::vec3 floor = windowtest::At(picture, {270, 620});
    EXPECT_LT(floor.r + floor.g + floor.b, 0.9f) << "under the cover";
    const glm::vec3 button = windowtest::At(picture, {40, 930});
    EXPECT_GT(windowtest::Saturation(button), 0.4f) << "the lifted upgrades button in its own colour";
}

TEST_F(NewcomerScreenshot, RefusesALevelWithANewGameAndAStepTheTutorialLacks) {
    EXPECT_EQ(Shoot("--fresh --level 2 --seconds 1 --out " + out.string()), -1);
    EXPECT_EQ(Shoot("--until-step drag_tutorial --level 3 --out " + out.string()), -1);
    EXPECT_EQ(Shoot("--until-step no_such_step --out " + out.string()), exit_code::Usage);
    EXPECT_EQ(Shoot("--seconds 1 --out " + out.string()), exit_code::Usage) << "a level or a new game";
    EXPECT_EQ(Shoot("--fresh --out " + out.string()), exit_code::Usage) << "--seconds, but for a step";
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
