// Picture and input agree: on every level, a tap where a dock's model is drawn on screen (the middle of
// its bounds, through the tilted camera) opens that dock's popup.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_hit_test.h"
#include "frontend/render/draw_list.h"
#include "frontend/render/model_file.h"
#include "frontend/render/scene_extractor.h"
#include "frontend/sdl/scene_index.h"
#include "game/level/tutorial_calls.h"
#include "game/sim/input_tape.h"
#include "game/sim/simulation.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/docks/item_level_popup.h"
#include "game/ui/hud/main_hud.h"
#include "tests/frontend/unplayed_level.h"

namespace {

using frontend::Model;

// The middle of a model's bounds, in its own space.
glm::vec3 ModelCentre(Model model) {
    frontend::MeshData mesh;
    std::string error;
    // The directory comes from a compile-time definition, so the test reads the same model files
    // wherever it is run from.
    const std::string path = std::string(CRATEWORKS_CONTENT_DIR) + "/Models/" +
                             std::string(frontend::ModelFileName(model)) + ".gltf";
    // A failed load is recorded but doesn't stop the function: ASSERT_TRUE needs a void function,
    // and this one returns a value.
    EXPECT_TRUE(frontend::LoadModelFile(path, mesh, error)) << error;
    // The bounds start inside out, so the first vertex sets both corners. With no vertices at all,
    // 1e9 and -1e9 cancel and the centre comes out as the origin.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : mesh.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return (lo + hi) * 0.5f;
}

// Where each dock is drawn on screen: its model's instance nearest the dock.
std::map<const GridObjectTruckSupply*, glm::vec2> DrawnDockCentres(const engine::Camera& camera) {
    frontend::DrawList list;
    frontend::ExtractScene(frontend::SceneIndex::Build(), list);
    std::map<const GridObjectTruckSupply*, glm::vec2> centres;
    for (const GridObjectTruckSupply* dock :
         engine::Engine::Current().FindObjectsOfType<GridObjectTruckSupply>()) {
        // A hidden dock gets no entry, so the caller never taps it.
        if (dock->Hidden()) continue;
        // One best distance serves all five dock models: whichever stage or sale model is nearest
        // wins, and each nearer instance overwrites the point stored before it.
        float best = 1e9f;
        for (Model model :
             {Model::DockStage0, Model::DockStage1, Model::DockStage2, Model::DockStage3, Model::DockForSale})
            for (const frontend::ModelInstance& instance : list.instances(model)) {
                // The w of 1 makes the instance's translation apply, which carries the centre from
                // model space to world space. Nearness is then judged from the instance's origin,
                // the fourth column, while the point stored is the projected centre.
                const glm::vec3 centre(instance.transform * glm::vec4(ModelCentre(model), 1.0f));
                const float d =
                    glm::distance(glm::vec3(instance.transform[3]), dock->transform()->position());
                if (d < best) {
                    best = d;
                    centres[dock] = glm::vec2(camera.WorldToScreenPoint(centre));
                }
            }
    }
    return centres;
}

TEST(DockTaps, ATapWhereADockIsDrawnOpensThatDocksPopupOnEveryLevel) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        Simulation run(UnplayedLevel(level, 60 * 3)); // nobody plays
        ASSERT_TRUE(run.Start()) << run.error();
        engine::Engine& engine = run.engine();
        // These sizes match the limits the tap loop uses below to skip docks that are off screen.
        engine.screen().width = 540;
        engine.screen().height = 960;
        run.Run();
        // A new game holds the docks' taps until the first drag is taught; the lesson is not what this
        // checks.
        TutorialCalls::SetData("upgrades_disabled", false);
        engine.Step(Simulation::kFrameSeconds);
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        auto& popup = *Lazy::mainHud.As<MainHud>()->itemUpgradePopup;
        int tapped = 0;
        // The points are worked out once, before the first tap, so they hold only while the camera
        // and the docks stay where they are between taps.
        for (const auto& [dock, at] : DrawnDockCentres(*camera)) {
            // A point covered by UI is skipped, as the press would belong to the UI there and not
            // to the dock.
            if (at.x < 0 || at.y < 0 || at.x > 540 || at.y > 960 || engine::IsScreenPointOverUi(at)) continue;
            // Press and release fall in different frames, so the game sees the finger down for a
            // step before it lifts.
            engine.input().PressFinger(0, at);
            engine.Step(Simulation::kFrameSeconds);
            engine.input().ReleaseFinger(0, at);
            for (int i = 0; i < 3; ++i)
                engine.Step(Simulation::kFrameSeconds);
            EXPECT_TRUE(popup.isShowing()) << "dock " << dock->index << " at " << at.x << "," << at.y;
            EXPECT_EQ(popup.shownDock(), dock) << "dock " << dock->index;
            popup.HidePopup();
            // Gives the popup time to go away. The UI check runs afresh for each dock, and a popup
            // still in place could cover the next one and have it skipped.
            for (int i = 0; i < 30; ++i)
                engine.Step(Simulation::kFrameSeconds);
            ++tapped;
        }
        // Without this, a level whose docks were all skipped would pass with nothing tapped.
        EXPECT_GT(tapped, 0);
    }
}

} // namespace
