#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "game/state/game_manager_settings.h"
#include "game/state/level_data.h"
#include "game/state/packaging_level_data.h"

namespace {

// Each shipped level reads into the records and writes back to the same JSON, so no authored member is
// misspelt or dropped on the way in.
TEST(ShippedLevels, ReadAndWriteBackUnchanged) {
    engine::Engine engine;
    for (const std::string& name : GameManagerSettings{}.levelDataNames) {
        const std::string path = "Levels/" + name;
        const auto text = engine.resources().LoadText(path);
        ASSERT_TRUE(text) << path;
        const auto level = LevelData::FromText(*text, path);
        engine::json::Json written;
        level->ToJson(written);
        EXPECT_EQ(written, engine::json::Json::parse(*text)) << path;
    }
}

} // namespace
