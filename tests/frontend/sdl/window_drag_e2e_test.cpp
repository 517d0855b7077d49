// The game as the window runs it, fed with the window's own mouse events: a press on the first waiting
// truck, a drag down to the dock row, along it and into the first dock's drop zone sends the truck,
// which is packed and pays. The same points drive the real window under X in the window test.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_startup.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/sdl/input_bridge.h"
#include "game/actors/truck.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(WindowDrag, TheFirstTruckDraggedOntoTheFirstDockIsSentPackedAndPaid) {
    auto engine = GameStartup::MakeThrowAwayEngine();
    engine->screen().width = 540;
    engine->screen().height = 960;
    GameManager* manager = GameStartup::Start(*engine);
    ASSERT_TRUE(GameStartup::WaitForLevel(*engine, *manager));
    for (int i = 0; i < 120; ++i) // the first trucks slide in
        engine->Step();

    frontend::InputBridge bridge(engine->input());
    const glm::vec2 window{540.0f, 960.0f};
    const frontend::ScreenMapping mapping(window, window, {0, 0, 540, 960});
    auto send = [&](const SDL_Event& e) {
        bridge.Handle(e, mapping, window);
        engine->Step();
    };
    const glm::ivec2 path[] = {{475, 240}, {475, 412}, {81, 412}, {81, 480}};
    send(Mouse(SDL_MOUSEBUTTONDOWN, path[0].x, path[0].y));
    for (std::size_t leg = 1; leg < std::size(path); ++leg)
        for (int i = 1; i <= 12; ++i) {
            const glm::ivec2 at = path[leg - 1] + (path[leg] - path[leg - 1]) * i / 12;
            send(Mouse(SDL_MOUSEMOTION, at.x, at.y));
        }
    send(Mouse(SDL_MOUSEBUTTONUP, path[3].x, path[3].y));

    std::vector<GridObjectTruckSupply*> docks = engine->FindObjectsOfType<GridObjectTruckSupply>();
    const bool sent =
        std::any_of(docks.begin(), docks.end(), [](auto* d) { return d->AssignedTruck() != nullptr; });
    EXPECT_TRUE(sent);
    for (int i = 0; i < 60 * 12; ++i)
        engine->Step();
    EXPECT_GT(CurrentGame::money(), 300.0);
}

} // namespace
