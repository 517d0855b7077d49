/*
 * Exercises HudGame::Pay in a started game and on a bare engine, judging it by its return value,
 * CurrentGame's money and the change events.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/state/current_game.h"
#include "game/state/game_fixture.h"
#include "game/ui/level_shop/hud_game.h"

namespace {

using Change = std::pair<double, double>;

TEST(HudGamePay, PaysThroughTheGameManagerAndRefusesWhatTheMoneyDoesNotCover) {
    GameRun run;
    run.Start();
    CurrentGame::SetMoney(100.0);
    std::vector<Change> changes;
    CurrentGame::CurrencyChanged.Subscribe(
        [&changes](double previous, double current) { changes.emplace_back(previous, current); });

    EXPECT_TRUE(HudGame::Pay(40.0));
    // The first payment leaves 60.0, so 60.01 is a cent too much; the list below shows that a
    // refusal raises no event.
    EXPECT_FALSE(HudGame::Pay(60.01)) << "more than the money";
    EXPECT_TRUE(HudGame::Pay(60.0)) << "the whole money";
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 0.0);
    EXPECT_EQ(changes, (std::vector<Change>{{100.0, 60.0}, {60.0, 0.0}})) << "one change per payment";
}

TEST(HudGamePay, WithoutAGameManagerNothingIsPaid) {
    engine::Engine engine;
    // CurrentGame is static, so money set here would outlast the test without a reset.
    CurrentGame::Reset();
    CurrentGame::SetMoney(100.0);
    EXPECT_FALSE(HudGame::Pay(10.0));
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 100.0);
    CurrentGame::Reset();
}

} // namespace
