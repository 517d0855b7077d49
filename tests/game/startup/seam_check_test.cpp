#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/startup/game_startup.h"
#include "game/startup/seam_check.h"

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
    EXPECT_FALSE(EmptyLevelSeams().empty());
}

TEST(SeamCheck, TheFullStartUpLeavesNoSeamEmptyAndLoadsTheLevel) {
    GameSession session{GameStartOptions{}};
    engine::LogCapture log(session.engine().log());
    ASSERT_TRUE(session.RunUntilLevelLoaded());
    EXPECT_EQ(session.emptySeams(), Names{});
    EXPECT_TRUE(session.ok());
    EXPECT_FALSE(log.Contains("Nothing provides"));
}

} // namespace
