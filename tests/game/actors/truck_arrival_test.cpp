#include <gtest/gtest.h>

#include <functional>

#include "e2e/loop/loop_game.h"
#include "engine/tween/tweens.h"

namespace {

// How a waiting truck is sent to the level's first dock.
struct Route {
    const char* name;
    std::function<void(LoopGame&, Truck&)> send;
};

// A truck reports its arrival 0.2 s into its 0.6 s final approach, which goes on while the dock starts
// unloading it: the truck is still moving when it arrives and parks 0.4 s later.
TEST(TruckArrival, IsReportedTwoTenthsIntoTheFinalApproachOnEitherRoute) {
    const Route routes[] = {
        {"drawn", [](LoopGame& game, Truck& truck) { game.DrawTruckTo(truck, *game.Docks()[0]); }},
        {"assisted", [](LoopGame&, Truck& truck) { truck.FindPathWithHelper(); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        LoopGame game;
        game.Start();
        ASSERT_TRUE(game.RunUntil([&] { return IsWaitingTruck(game.TruckAt(0)); }, 2.0));
        engine::Ref<Truck> truck = game.TruckAt(0);
        double arrivedAt = -1.0;
        bool movingOnArrival = false;
        truck->ArrivedAtSupply.Subscribe([&] {
            arrivedAt = game.engine.time().time;
            movingOnArrival = engine::Tweens::IsTweening(truck->transform());
        });
        route.send(game, *truck);
        ASSERT_TRUE(game.RunUntil([&] { return arrivedAt >= 0.0; }, 30.0));
        EXPECT_EQ(truck->state, TruckState::Unloading);
        EXPECT_TRUE(movingOnArrival) << "the approach goes on after the arrival";
        ASSERT_TRUE(game.RunUntil([&] { return !engine::Tweens::IsTweening(truck->transform()); }, 1.0));
        EXPECT_NEAR(game.engine.time().time - arrivedAt, 0.4, 1.5 / 60.0);
        EXPECT_LT(glm::length(truck->transform()->position() - game.Docks()[0]->truckTransform()->position()),
                  0.01f);
    }
}

} // namespace
