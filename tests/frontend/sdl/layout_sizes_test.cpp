// The picture laid out for the screens a player brings: a phone's 540 x 960 and 1080 x 1920, and a short
// landscape window (which shows the game's portrait view between bars). On each, every widget drawn lies
// inside the view, no two buttons overlap, and the waiting trucks show where a finger can reach them
// (on screen and not under the interface).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_hit_test.h"
#include "frontend/sdl/frame_description.h"
#include "frontend/sdl/screenshot.h"
#include "game/playfield/camera_control/grid_editor_controller.h"
#include "game/sim/input_tape.h"
#include "game/sim/simulation.h"
#include "game/stations/grid_object_delivery.h"
#include "tests/frontend/unplayed_level.h"

namespace {

namespace fs = std::filesystem;

struct WindowSize {
    int width, height;
};

bool Inside(const engine::Rect& r, glm::vec2 size, float slack) {
    return r.min.x >= -slack && r.min.y >= -slack && r.max().x <= size.x + slack &&
           r.max().y <= size.y + slack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    return hi.x > lo.x + 1.0f && hi.y > lo.y + 1.0f;
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const glm::vec2 lo = glm::min(a.min, b.min), hi = glm::max(a.max(), b.max());
    return {lo, hi - lo};
}

TEST(LayoutSizes, WidgetsInsideButtonsApartAndTrucksReachableOnPhonesAndALandscapeWindow) {
    const fs::path file =
        fs::temp_directory_path() / ("crateworks-layout-" + std::to_string(std::random_device{}()) + ".png");
    for (const WindowSize size : {WindowSize{540, 960}, WindowSize{1080, 1920}, WindowSize{960, 540}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        Simulation run(UnplayedLevel(2, 60 * 4)); // nobody plays: the first trucks wait
        ASSERT_TRUE(run.Start()) << run.error();
        frontend::ScreenshotOptions options;
        options.width = size.width;
        options.height = size.height;
        options.contentDir = CRATEWORKS_CONTENT_DIR;
        const frontend::Viewport view = frontend::PictureView(options);
        engine::Engine& engine = run.engine();
        engine.screen().width = view.width;
        engine.screen().height = view.height;
        run.Run();
        engine.Step(Simulation::kFrameSeconds); // the widgets lay out for the size
        frontend::FrameDescription drawn;
        options.description = &drawn;
        ASSERT_EQ(frontend::WriteScreenshot(file.string(), options), "");
        fs::remove(file);

        const glm::vec2 screen(static_cast<float>(view.width), static_cast<float>(view.height));
        EXPECT_LE(view.width, size.width);
        EXPECT_LE(view.height, size.height);
        std::map<int, engine::Rect> buttons;
        for (const frontend::DrawnWidget& widget : drawn.widgets()) {
            EXPECT_TRUE(Inside(widget.rect, screen, 1.0f))
                << "\"" << widget.text << widget.sprite << "\" at " << widget.rect.min.x << ","
                << widget.rect.min.y << " size " << widget.rect.size.x << "x" << widget.rect.size.y;
            if (widget.button == 0) continue;
            auto [it, fresh] = buttons.try_emplace(widget.button, widget.rect);
            if (!fresh) it->second = Union(it->second, widget.rect);
        }
        EXPECT_GE(buttons.size(), 3u) << "the HUD's buttons";
        for (auto a = buttons.begin(); a != buttons.end(); ++a)
            for (auto b = std::next(a); b != buttons.end(); ++b)
                EXPECT_FALSE(Overlap(a->second, b->second)) << "buttons " << a->first << " and " << b->first;

        int reachable = 0;
        for (const frontend::DrawnShape& shape : drawn.shapes()) {
            if (shape.kind != frontend::DrawnShape::Kind::Truck) continue;
            const glm::vec2 centre = shape.bounds.center();
            if (Inside({centre, glm::vec2(0.0f)}, screen, 0.0f) && !engine::IsScreenPointOverUi(centre))
                ++reachable;
        }
        EXPECT_GE(reachable, 2) << "the two waiting trucks";
    }
}

// Scrolled as far down as the scroll goes, every delivery station of every level shows in the free view:
// on screen, and not under a button or the top bar, so a newcomer sees where the crates go.
TEST(LayoutSizes, EveryDeliveryStationShowsInTheFreeViewAtTheLowerScrollLimit) {
    for (const WindowSize size : {WindowSize{540, 960}, WindowSize{1080, 1920}, WindowSize{960, 540}})
        for (int level = 1; level <= 6; ++level) {
            SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height << ", level " << level);
            Simulation run(UnplayedLevel(level, 1));
            ASSERT_TRUE(run.Start()) << run.error();
            frontend::ScreenshotOptions options;
            options.width = size.width;
            options.height = size.height;
            const frontend::Viewport view = frontend::PictureView(options);
            engine::Engine& engine = run.engine();
            engine.screen().width = view.width;
            engine.screen().height = view.height;
            auto controllers = engine.FindObjectsOfType<GridEditorController>();
            ASSERT_EQ(controllers.size(), 1u);
            GridEditorController& scroller = *controllers.front();
            // A long upward drag, as a finger makes it, brings the nearest rows in until the limit holds.
            for (int i = 0; i < 40; ++i)
                scroller.Translate({0.0f, -200.0f});
            for (int i = 0; i < 120; ++i)
                engine.Step(Simulation::kFrameSeconds);
            EXPECT_FLOAT_EQ(scroller.cameraFollow()->position().z, scroller.cameraMinZ);
            const engine::Camera& camera = *scroller.MainRenderCamera();
            const glm::vec2 screen(static_cast<float>(view.width), static_cast<float>(view.height));
            const auto stations = engine.FindObjectsOfType<GridObjectDelivery>();
            EXPECT_FALSE(stations.empty());
            for (const GridObjectDelivery* station : stations) {
                // The station itself and where its train stops for the crates.
                ASSERT_FALSE(station->trainWaypoints.empty());
                for (const glm::vec3 world : {station->transform()->TransformPoint({0.5f, 0.5f, 0.5f}),
                                              station->trainWaypoints.front()->position()}) {
                    const glm::vec2 at(camera.WorldToScreenPoint(world));
                    EXPECT_TRUE(Inside({at, glm::vec2(0.0f)}, screen, 0.0f) &&
                                !engine::IsScreenPointOverUi(at))
                        << "drawn at " << at.x << "," << at.y;
                }
            }
        }
}

} // namespace
