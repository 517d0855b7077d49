#include <gtest/gtest.h>

#include "game/sim/input_tape.h"
#include "game/sim/warehouse_bot.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/autoplay/hud_auto_player.h"
#include "hud_loop.h"

namespace {

// The first city played from a fresh game the whole way: the warehouse bot drags trucks onto docks, the
// HUD player claims gifts, buys upgrades and dock levels, collects the key and enters the second city.
TEST(CityPlayed, AFreshGameReachesTheSecondCityWithTrucksAndTheHudAlone) {
    HudLoop game;
    WarehouseBot bot;
    HudAutoPlayer::Options options;
    options.buyDockLevels = true;
    options.finger = 1;
    HudAutoPlayer player(*game.hud, options);
    const auto inLyon = [&game] {
        PackagingPlayfield* playfield = game.playfield();
        return playfield && playfield->LevelData() && playfield->LevelData()->cityName == "Lyon";
    };
    std::int64_t frame = 0;
    for (; frame < 60 * 60 * 30 && !inLyon(); ++frame) {
        if (!player.busy())
            for (const PlayerAction& action : bot.Tick(frame))
                if (action.kind != PlayerActionKind::BuyDockLevel)
                    QueueFingerAction(game.engine.input(), action);
        player.Tick();
        game.engine.Step();
    }
    ASSERT_TRUE(inLyon()) << "after " << frame / 3600 << " minutes";
    const auto& actions = player.actions();
    const auto has = [&actions](const std::string& what) {
        for (const auto& a : actions)
            if (a.what.rfind(what, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("gift "));
    EXPECT_TRUE(has("upgrade "));
    EXPECT_TRUE(has("dock "));
    EXPECT_TRUE(has("key"));
    RecordProperty("simulated_minutes", std::to_string(frame / 3600.0));
}

} // namespace
