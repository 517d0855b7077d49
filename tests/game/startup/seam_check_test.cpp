#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/startup/game_startup.h"
#include "game/startup/seam_check.h"
#include "tutorial/game_tutorials/ftue.h"

namespace {

using Names = std::vector<std::string>;

// A bare engine has every seam empty; each is named, so none can pass unseen.
TEST(SeamCheck, ABareEngineNamesEverySeamLeftEmpty) {
    engine::Engine engine;
    const Names empty = EmptyStartSeams(engine, "Playfield");
    for (const char* name :
         {"GameManagerHooks::adPacingRules", "GameManagerHooks::itemPool", "GameManagerHooks::floatingTexts",
          "GameManagerHooks::userProperties", "template Truck", "playfield scene"})
        EXPECT_NE(std::find(empty.begin(), empty.end(), name), empty.end()) << name;
    const Names level = EmptyLevelSeams();
    for (const char* name : {"FTUE::Manager (the tutorial engine)", "FTUE step handlers"})
        EXPECT_NE(std::find(level.begin(), level.end(), name), level.end()) << name;
}

TEST(SeamCheck, TheFullStartUpLeavesNoSeamEmptyAndLoadsTheLevel) {
    GameSession session{GameStartOptions{}};
    engine::LogCapture log(session.engine().log());
    ASSERT_TRUE(session.RunUntilLevelLoaded());
    EXPECT_EQ(session.emptySeams(), Names{});
    EXPECT_TRUE(session.ok());
    EXPECT_FALSE(log.Contains("Nothing provides"));
    // The tutorial is real: its engine and steps are in place, and only the mascot's step waits for it.
    ASSERT_NE(FTUE::Instance()->Manager, nullptr);
    EXPECT_TRUE(FTUE::Instance()->HasSteps());
    for (const std::string& standIn : StandInSeams())
        if (standIn.find("tutorial") != std::string::npos || standIn.find("FTUE") != std::string::npos) {
            EXPECT_NE(standIn.find("ActiveOnboardingMascot"), std::string::npos) << standIn;
        }
    EXPECT_FALSE(log.Contains("No tutorial in this build"));
}

} // namespace
