// The game as the window runs it, fed with the window's own mouse events: a press on the last waiting
// truck, a drag down to the dock row, along it and into the first dock's drop zone sends the truck,
// which is packed and pays; while the finger is on its way the line and the dock's highlight show. The
// points are where the tilted camera shows the truck, the dock row and the drop zone.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/screen.h"
#include "engine/presentation/line_renderer.h"
#include "frontend/sdl/input_bridge.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/screenshot.h"
#include "game/actors/progress_canvas.h"
#include "game/actors/truck.h"
#include "game/actors/truck_node.h"
#include "game/level/packaging_playfield.h"
#include "game/level/truck_area/truck_area.h"
#include "game/startup/game_startup.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {

namespace fs = std::filesystem;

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

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// What the window shows now, drawn offscreen.
Picture TakePicture() {
    const fs::path file =
        fs::temp_directory_path() / ("crateworks-drag-" + std::to_string(std::random_device{}()) + ".png");
    frontend::ScreenshotOptions options;
    options.contentDir = CRATEWORKS_CONTENT_DIR;
    EXPECT_EQ(frontend::WriteScreenshot(file.string(), options), "");
    Picture picture(IMG_Load(file.string().c_str()), &SDL_FreeSurface);
    fs::remove(file);
    if (picture) picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return picture;
}

glm::vec3 At(const Picture& picture, int x, int y) { // window point
    const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], picture->format, &r, &g, &b);
    return glm::vec3(r, g, b) / 255.0f;
}

bool Near(glm::vec3 a, glm::vec4 b) {
    return glm::length(a - glm::vec3(b)) < 0.15f;
}

// A world point's window point (top-left origin) on the 540 x 960 window.
glm::ivec2 WindowPointOf(glm::vec3 world) {
    const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {static_cast<int>(screen.x), 960 - static_cast<int>(screen.y)};
}

// Mid-drag, as the window shows it: the drawn line under the finger's way down from the truck, and the
// free dock's drop zone (just nearer than the dock) lit in the highlight colour.
void ExpectLineAndDockHighlightDrawn(glm::ivec2 onTheWayDown, glm::ivec2 inTheDropZone) {
    const Picture picture = TakePicture();
    ASSERT_TRUE(picture);
    const auto* line = engine::Engine::Current().FindObjectOfType<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    const glm::vec3 onLine = At(picture, onTheWayDown.x, onTheWayDown.y);
    EXPECT_TRUE(Near(onLine, line->startColor * line->materialColor));
    EXPECT_GT(glm::length(onLine - glm::vec3(frontend::palette::kFloor)), 0.15f);
    // The drop zone's pad: pale yellow, whatever its pulse. (No upgrade marker stands there: a fresh
    // game's docks show none until the first truck has reached one.)
    const glm::vec3 lit = At(picture, inTheDropZone.x, inTheDropZone.y);
    EXPECT_GT(lit.r, 0.85f);
    EXPECT_GT(lit.g, 0.75f);
    EXPECT_LT(lit.b, 0.7f);
}

TEST(WindowDrag, TheFirstTruckDraggedOntoTheFirstDockIsSentPackedAndPaid) {
    GameSession session(GameStartOptions{});
    engine::Engine* engine = &session.engine();
    engine->screen().width = 540;
    engine->screen().height = 960;
    ASSERT_TRUE(session.RunUntilLevelLoaded());
    for (int i = 0; i < 120; ++i) // the first trucks slide in
        engine->Step();

    frontend::InputBridge bridge(engine->input());
    const glm::vec2 window{540.0f, 960.0f};
    const frontend::ScreenMapping mapping(window, window, {0, 0, 540, 960});
    auto send = [&](const SDL_Event& e) {
        bridge.Handle(e, mapping, window);
        engine->Step();
    };
    // The truck waiting at the last place that has one, the first dock.
    auto* field = Lazy::PlayField.As<PackagingPlayfield>();
    ASSERT_TRUE(field && field->truckArea);
    TruckNode* waiting = nullptr;
    for (const auto& node : field->truckArea->Nodes())
        if (node && node->occupiedTruck && node->occupiedTruck->state == TruckState::WaitingForDraw)
            waiting = node.get();
    ASSERT_TRUE(waiting);
    TruckNode& place = *waiting;
    GridObjectTruckSupply* dock = nullptr;
    for (GridObjectTruckSupply* d : engine->FindObjectsOfType<GridObjectTruckSupply>())
        if (d->Purchased() && !d->Hidden() && (!dock || d->index < dock->index)) dock = d;
    ASSERT_TRUE(dock);
    const engine::BoxCollider& zone = *dock->_interactionTrigger;
    const glm::ivec2 from =
        WindowPointOf(place.occupiedTruck->transform()->TransformPoint({0.0f, 0.5f, 0.0f}));
    const glm::ivec2 to = WindowPointOf(zone.transform()->TransformPoint(zone.center * glm::vec3(1, 0, 1)));
    const int row = WindowPointOf(dock->transform()->position()).y;
    const glm::ivec2 path[] = {from, {from.x, row}, {to.x, row}, to};
    send(Mouse(SDL_MOUSEBUTTONDOWN, path[0].x, path[0].y));
    for (std::size_t leg = 1; leg < std::size(path); ++leg) {
        if (leg == 3) ExpectLineAndDockHighlightDrawn((path[0] + path[1]) / 2, to);
        for (int i = 1; i <= 12; ++i) {
            const glm::ivec2 at = path[leg - 1] + (path[leg] - path[leg - 1]) * i / 12;
            send(Mouse(SDL_MOUSEMOTION, at.x, at.y));
        }
    }
    send(Mouse(SDL_MOUSEBUTTONUP, path[3].x, path[3].y));

    std::vector<GridObjectTruckSupply*> docks = engine->FindObjectsOfType<GridObjectTruckSupply>();
    const bool sent =
        std::any_of(docks.begin(), docks.end(), [](auto* d) { return d->AssignedTruck() != nullptr; });
    EXPECT_TRUE(sent);
    // The place the truck left counts down towards its next truck: a bar where the truck waited.
    for (int i = 0; i < 30; ++i)
        engine->Step();
    {
        const Picture picture = TakePicture();
        ASSERT_TRUE(picture);
        ASSERT_TRUE(place.cooldownProgressTimer);
        const glm::ivec2 bar = WindowPointOf(place.cooldownProgressTimer->transform()->position());
        const glm::vec3 seen = At(picture, bar.x, bar.y);
        const bool back = std::max({seen.r, seen.g, seen.b}) < 0.3f; // the bar's dark track
        const bool fill = seen.g > seen.r + 0.2f && seen.g > seen.b + 0.2f;
        EXPECT_TRUE(back || fill);
    }
    for (int i = 0; i < 60 * 12; ++i)
        engine->Step();
    EXPECT_GT(CurrentGame::money(), 300.0);
}

} // namespace
