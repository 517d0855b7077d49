#include <gtest/gtest.h>

#include "game/actors/truck.h"
#include "game/actors/truck_node.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/autoplay/hud_auto_player.h"
#include "hud_loop.h"

namespace {

// A truck at its place, waiting to be drawn, and a bought dock free to take it.
Truck* WaitingTruck(HudLoop& game) {
    for (const auto& node : game.area()->truckNodes)
        if (Truck* truck = node->occupiedTruck.get(); truck && truck->state == TruckState::WaitingForDraw)
            return truck;
    return nullptr;
}
// The first in grid order, from the playfield's own list: asked every frame a truck waits, where a lookup
// over all components would cost more than the frame.
GridObjectTruckSupply* FreeDock(HudLoop& game) {
    GridObjectTruckSupply* first = nullptr;
    for (const auto& ref : game.playfield()->truckSupplyGridObjects)
        if (GridObjectTruckSupply* dock = ref.get();
            dock && dock->Activated() && dock->Purchased() && !dock->Hidden() && !dock->AssignedTruck() &&
            !dock->isPackaging() && (!first || dock->index < first->index))
            first = dock;
    return first;
}

// The first city played from a fresh game the whole way: trucks are drawn onto free docks with a finger,
// the HUD player claims gifts, buys upgrades and dock levels, collects the key and enters the second city.
TEST(CityPlayed, AFreshGameReachesTheSecondCityWithDrawnTrucksAndTheHudAlone) {
    HudLoop game;
    HudAutoPlayer::Options options;
    options.buyDockLevels = true;
    HudAutoPlayer player(*game.hud, options);
    const auto inLyon = [&game] {
        PackagingPlayfield* playfield = game.playfield();
        return playfield && playfield->LevelData() && playfield->LevelData()->cityName == "Lyon";
    };
    const double limit = 30.0 * 60.0;
    while (game.engine.time().time < limit && !inLyon()) {
        if (!player.busy() && game.manager->currentGameData.levelNo == 0)
            if (Truck* truck = WaitingTruck(game))
                if (GridObjectTruckSupply* dock = FreeDock(game)) game.DrawTruckTo(*truck, *dock);
        player.Tick();
        game.engine.Step();
    }
    ASSERT_TRUE(inLyon()) << "after " << game.engine.time().time / 60.0 << " minutes";
    RecordProperty("simulated_minutes", std::to_string(game.engine.time().time / 60.0));
    const auto has = [&player](const std::string& what) {
        for (const auto& a : player.actions())
            if (a.what.rfind(what, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("gift "));
    EXPECT_TRUE(has("upgrade "));
    EXPECT_TRUE(has("dock "));
    EXPECT_TRUE(has("key"));
}

} // namespace
