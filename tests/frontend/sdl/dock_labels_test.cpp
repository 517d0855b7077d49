// What the docks say over themselves: a dock for sale shows its price where it is drawn (and breathes once
// it can be paid), a hidden one shows nothing, and a truck dragged onto a dock that can't take it brings up
// a notice at that dock that fades within about a second.
#include "frontend/sdl/dock_labels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/screen.h"
#include "engine/presentation/line_renderer.h"
#include "engine/ui/text.h"
#include "frontend/render/draw_list.h"
#include "frontend/render/motion_state.h"
#include "frontend/render/scene_extractor.h"
#include "frontend/sdl/scene_index.h"
#include "game/actors/truck.h"
#include "game/items/grid_stacker.h"
#include "game/level/packaging_playfield.h"
#include "game/sim/input_tape.h"
#include "game/sim/simulation.h"
#include "game/state/current_game.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/stations/truck_supply_loader.h"
#include "game/ui/hud/main_hud.h"
#include "tests/frontend/unplayed_level.h"

namespace {

using frontend::DockLabel;

// Level 2 a few seconds in, nobody playing: its first dock bought, the others not yet revealed.
class DockLabelsTest : public ::testing::Test {
protected:
    DockLabelsTest() : run_(Config()) {
        EXPECT_TRUE(run_.Start()) << run_.error();
        engine().screen().width = 540;
        engine().screen().height = 960;
        run_.Run();
        for (GridObjectTruckSupply* dock : engine().FindObjectsOfType<GridObjectTruckSupply>())
            if (dock->index == 1) second = dock;
    }
    static SimulationConfig Config() { return UnplayedLevel(2, 60 * 4); }
    engine::Engine& engine() { return run_.engine(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine().Step(Simulation::kFrameSeconds);
            frontend::ExtractScene(frontend::SceneIndex::Build(), list, &motion);
        }
    }
    std::vector<DockLabel> Labels(DockLabel::Kind kind) {
        std::vector<DockLabel> found;
        for (DockLabel& label : frontend::CollectDockLabels(frontend::SceneIndex::Build(), motion))
            if (label.kind == kind && label.dock == second) found.push_back(std::move(label));
        return found;
    }
    void Reveal() {
        Lazy::PlayField.As<PackagingPlayfield>()->servicePointCount.UpdateBaseValue(2.0);
        Step();
        ASSERT_FALSE(second->Hidden());
        ASSERT_FALSE(second->Purchased());
    }
    // A finger drags a waiting truck onto the second dock's drop zone, a step a frame, and lets go.
    void DragATruckOntoTheSecondDock() {
        const engine::Camera& camera = *engine::Camera::main();
        const Truck* waiting = nullptr;
        for (const Truck* truck : engine().FindObjectsOfType<Truck>())
            if (truck->state == TruckState::WaitingForDraw) waiting = truck;
        ASSERT_NE(waiting, nullptr);
        const engine::BoxCollider& zone = *second->_interactionTrigger;
        const glm::vec2 from(
            camera.WorldToScreenPoint(waiting->transform()->position() + glm::vec3(0, 0.6f, 0)));
        const glm::vec2 to(camera.WorldToScreenPoint(zone.transform()->TransformPoint(zone.center)));
        engine().input().PressFinger(0, from);
        Step();
        for (int i = 1; i <= 24; ++i) {
            engine().input().MoveFinger(0, glm::mix(from, to, static_cast<float>(i) / 24.0f));
            Step();
        }
        engine().input().ReleaseFinger(0, to);
        Step();
    }

    Simulation run_;
    GridObjectTruckSupply* second = nullptr;
    frontend::DrawList list;
    frontend::MotionState motion;
};

TEST_F(DockLabelsTest, ADockForSaleShowsItsPriceWhereItIsDrawnAndBreathesOnceItCanBePaid) {
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->Hidden());
    EXPECT_TRUE(Labels(DockLabel::Kind::Price).empty()) << "a dock not revealed says nothing";
    Reveal();
    const double price = second->NextLevelPrice();
    ASSERT_GT(price, 0.0);
    CurrentGame::SetMoney(price - 1.0);
    Step();
    auto tags = Labels(DockLabel::Kind::Price);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].text, MainHud::ShortMoney(price));
    EXPECT_FALSE(tags[0].affordable);
    // Over the dock's drawn model, seen from the camera: within the pad's drawn footprint on screen.
    const auto& drawn = list.instances(frontend::Model::DockForSale);
    ASSERT_FALSE(drawn.empty());
    const engine::Camera& camera = *engine::Camera::main();
    const float ppu = 960.0f / (2.0f * camera.orthographicSize);
    const glm::vec2 at(camera.WorldToScreenPoint(tags[0].world));
    float nearest = 1e9f;
    for (const frontend::ModelInstance& instance : drawn)
        nearest = std::min(
            nearest,
            glm::distance(at, glm::vec2(camera.WorldToScreenPoint(glm::vec3(instance.transform[3])))));
    EXPECT_LT(nearest, 0.9f * ppu) << "the tag hangs over the pad (a pad reaches a unit from its middle)";
    EXPECT_TRUE(at.x > 0 && at.y > 0 && at.x < 540 && at.y < 960);

    CurrentGame::SetMoney(price);
    float smallest = 1e9f, largest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Step();
        tags = Labels(DockLabel::Kind::Price);
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_TRUE(tags[0].affordable);
        smallest = std::min(smallest, tags[0].grow);
        largest = std::max(largest, tags[0].grow);
    }
    EXPECT_GT(largest - smallest, 0.04f) << "an affordable tag pulses";
}

TEST_F(DockLabelsTest, ATruckDroppedOnADockForSaleOrABusyOneBringsUpANoticeThatFades) {
    ASSERT_NE(second, nullptr);
    Reveal();
    DragATruckOntoTheSecondDock();
    Step(6); // faded in
    auto notices = Labels(DockLabel::Kind::Notice);
    ASSERT_EQ(notices.size(), 1u) << "the line's refusal at the dock for sale";
    EXPECT_EQ(notices[0].text, "Buy this dock first");
    EXPECT_GT(notices[0].alpha, 0.5f);
    const auto redRibbons = [&] {
        int red = 0;
        for (std::size_t i = 0; i < list.ribbonCount(); ++i)
            red += list.ribbon(i).startColor.r > 0.9f && list.ribbon(i).startColor.g < 0.2f;
        return red;
    };
    Step(24);
    EXPECT_EQ(redRibbons(), 1) << "the refused line still glows red after the game's quarter-second pulse";
    Step(46);
    EXPECT_TRUE(Labels(DockLabel::Kind::Notice).empty()) << "gone after a little over a second";
    EXPECT_EQ(redRibbons(), 0);

    // Bought, and taken by the first truck: the next one is refused as busy.
    CurrentGame::SetMoney(second->NextLevelPrice() + 1000.0);
    ASSERT_TRUE(second->BuyNextLevel());
    Step(10);
    DragATruckOntoTheSecondDock();
    Step(60 * 6); // its truck drives in; a new one waits
    ASSERT_NE(second->AssignedTruck(), nullptr);
    DragATruckOntoTheSecondDock();
    notices = Labels(DockLabel::Kind::Notice);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "Busy");
}

// The crate count hangs beside the dock, on the wall: never over its workers or its crates, at every stage.
TEST_F(DockLabelsTest, ADocksCrateCountHangsClearOfItsWorkersAndCrates) {
    GridObjectTruckSupply* first = nullptr;
    for (GridObjectTruckSupply* dock : engine().FindObjectsOfType<GridObjectTruckSupply>())
        if (dock->index == 0) first = dock;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Purchased());
    const engine::Camera& camera = *engine::Camera::main();
    const float ppu = 960.0f / (2.0f * camera.orthographicSize);
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(::testing::Message() << "stage " << stage);
        first->TSData()->visualLevel.UpdateBaseValue(stage);
        first->itemCountText->text = "12";
        Step(30);
        const auto labels = frontend::CollectDockLabels(frontend::SceneIndex::Build(), motion);
        const auto stock = std::find_if(labels.begin(), labels.end(), [&](const DockLabel& label) {
            return label.kind == DockLabel::Kind::Stock && label.dock == first;
        });
        ASSERT_NE(stock, labels.end());
        const glm::vec2 at(camera.WorldToScreenPoint(stock->world));
        // The middle of the crate stack and of each worker; the label's pill reaches about 0.45 units from
        // its centre, a worker or a crate about 0.25.
        std::vector<glm::vec3> covered{first->InvVisualizer()->transform()->position() +
                                       glm::vec3(0.0f, 0.5f, 0.0f)};
        for (const auto& worker : first->_packagingWorkers)
            if (worker) covered.push_back(worker->transform()->position() + glm::vec3(0.0f, 0.5f, 0.0f));
        for (const glm::vec3& thing : covered)
            EXPECT_GT(glm::distance(at, glm::vec2(camera.WorldToScreenPoint(thing))), 0.7f * ppu);
    }
}

} // namespace
