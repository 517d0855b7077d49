// The draw list of a running level: every cell of the grid, each dock by its state, trucks in their
// product's colour with four wheels and a target where a finger finds them, the lit drop zones while a
// truck is held, and the playfield's offers with their rings and sticks.
#include "frontend/render/scene_extractor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/presentation/animator.h"
#include "frontend/render/draw_list.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/scene_index.h"
#include "game/actors/truck.h"
#include "game/level/offers/mascot.h"
#include "game/level/offers/money_bag.h"
#include "game/level/offers/parking_assistant.h"
#include "game/level/truck_area/truck_area.h"
#include "game/playfield/play_field.h"
#include "game/products/product_definition_qz.h"
#include "game/startup/game_startup.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_delivery.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {

using frontend::DrawList;
using frontend::Model;

// GoogleTest builds a new fixture for each test, so each one starts its own session, loads the
// level and steps it before the body runs. That is why a test here may press fingers, switch
// objects on or shrink them without putting anything back.
class SceneExtractorTest : public ::testing::Test {
protected:
    // A constructor cannot use ASSERT, which returns early, so a level that fails to load is
    // recorded as a failure and the test body still runs.
    SceneExtractorTest() : session_(std::make_unique<GameSession>(GameStartOptions{})) {
        EXPECT_TRUE(session_->RunUntilLevelLoaded());
        // Steps the loaded level on before anything is looked at. Later tests need trucks to exist
        // by now, and one of them to be waiting for a finger.
        for (int i = 0; i < 120; ++i)
            engine().Step();
    }
    engine::Engine& engine() { return session_->engine(); }
    // Index and list are both built anew and no step is taken, so the result is the scene as it
    // stands at the call. Two calls around one change therefore differ by that change alone.
    DrawList Extract() {
        DrawList list;
        frontend::ExtractScene(frontend::SceneIndex::Build(), list);
        return list;
    }
    // Positions come back out of float matrices, so they are compared within a thousandth of a
    // unit and not for equality.
    static bool Near(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-3f; }

    std::unique_ptr<GameSession> session_;
};

// The four ground models together must add up to the cell count, so a cell left without a tile or
// given a second one shifts the sum. Walls are counted apart and cannot stand in for a missing
// tile.
TEST_F(SceneExtractorTest, EveryCellOfTheGridHasItsTile) {
    const PlayField* field = Lazy::PlayField.As<PlayField>();
    ASSERT_TRUE(field);
    const DrawList list = Extract();
    // Takes the grid to have at least one row and all its rows to be as long as the first.
    const std::size_t cells = field->gridArea.size() * field->gridArea.front().size();
    EXPECT_EQ(list.instances(Model::Floor).size() + list.instances(Model::FloorMarked).size() +
                  list.instances(Model::Road).size() + list.instances(Model::RoadEdge).size(),
              cells);
    EXPECT_GT(list.instances(Model::FloorMarked).size(), 0u); // the docks' parking lane
    EXPECT_GT(list.instances(Model::Road).size(), 0u);        // the trucks' strip
    EXPECT_GT(list.instances(Model::Wall).size(), 0u);
}

TEST_F(SceneExtractorTest, DocksShowTheirStateWhereTheyStand) {
    const DrawList list = Extract();
    int shown = 0;
    // Goes from the game's docks to the drawn ones: each visible dock must have a model of the
    // right kind at its middle, whatever order the list is in.
    for (const GridObjectTruckSupply* dock : engine().FindObjectsOfType<GridObjectTruckSupply>()) {
        if (dock->Hidden()) continue;
        ++shown;
        // A bought dock is expected at its first stage, which holds only while no dock in this
        // fresh session has been upgraded.
        const Model expected = dock->Purchased() ? Model::DockStage0 : Model::DockForSale;
        // Placed by its first cell, drawn around the middle of its two by two cells.
        const glm::vec3 centre = dock->transform()->TransformPoint({0.5f, 0.0f, 0.5f});
        // The fourth column of a glm matrix is its translation, so transform[3] is where the
        // instance stands.
        bool found = false;
        for (const auto& instance : list.instances(expected))
            found = found || Near(glm::vec3(instance.transform[3]), centre);
        EXPECT_TRUE(found) << "dock " << dock->index;
    }
    EXPECT_GT(shown, 0);
    // The loop above would not notice a model too many, such as one for a hidden dock. With three
    // docks shown, the two kinds must come to exactly three.
    EXPECT_EQ(list.instances(Model::DockStage0).size() + list.instances(Model::DockForSale).size(),
              static_cast<std::size_t>(shown));
}

TEST_F(SceneExtractorTest, TrucksCarryTheirProductsColourOnFourWheelsAndCanBeAimedAt) {
    const DrawList list = Extract();
    const auto trucks = engine().FindObjectsOfType<Truck>();
    ASSERT_FALSE(trucks.empty());
    // Bodies and trucks must match in number before they are paired by position below; with three
    // trucks the wheels then come to twelve.
    ASSERT_EQ(list.instances(Model::TruckBody).size(), trucks.size());
    EXPECT_EQ(list.instances(Model::Wheel).size(), trucks.size() * 4);
    for (const Truck* truck : trucks) {
        const glm::vec3 at = truck->transform()->position();
        const glm::vec4 color = frontend::ProductColor(truck->product->Data().ProductID());
        bool body = false;
        // One and the same instance has to match in both place and colour. The tint is compared
        // exactly, so the extractor must pass the palette's colour on unchanged.
        for (const auto& instance : list.instances(Model::TruckBody))
            body = body || (Near(glm::vec3(instance.transform[3]), at) && instance.tint == color);
        EXPECT_TRUE(body);
        bool target = false;
        // The truck's own position must lie inside a truck target's box on all three axes, edges
        // included.
        for (const frontend::Target& t : list.targets())
            target = target ||
                     (t.kind == frontend::Target::Kind::Truck && glm::all(glm::lessThanEqual(t.lo, at)) &&
                      glm::all(glm::greaterThanEqual(t.hi, at)));
        EXPECT_TRUE(target);
    }
}

// Compares three counts taken while the finger is down: docks able to take the truck by their own
// state, zones drawn, and zones offered as targets.
TEST_F(SceneExtractorTest, AHeldTruckLightsTheDropZonesOfTheDocksThatCanTakeIt) {
    EXPECT_TRUE(Extract().instances(Model::DropZone).empty());
    // A finger on a waiting truck, where the camera shows it.
    const Truck* held = nullptr;
    // There is no break, so the last waiting truck found is the one held; any waiting truck would
    // do.
    for (const Truck* truck : engine().FindObjectsOfType<Truck>())
        if (truck->state == TruckState::WaitingForDraw) held = truck;
    ASSERT_TRUE(held);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    // Aims half a unit above the truck's origin and projects that point through the main camera,
    // since the input takes screen positions. The finger is not lifted again, so the truck is
    // still held when the scene is extracted.
    engine().input().PressFinger(
        0, glm::vec2(camera->WorldToScreenPoint(held->transform()->TransformPoint({0, 0.5f, 0}))));
    engine().Step();
    engine().Step();
    int lit = 0;
    // Each dock adds one if it is visible, bought and has no truck assigned, and nothing
    // otherwise.
    for (const GridObjectTruckSupply* dock : engine().FindObjectsOfType<GridObjectTruckSupply>())
        lit += !dock->Hidden() && dock->Purchased() && !dock->AssignedTruck();
    // Without a free dock the comparisons below would pass with zero on both sides and prove
    // nothing.
    ASSERT_GT(lit, 0);
    const DrawList list = Extract();
    EXPECT_EQ(list.instances(Model::DropZone).size(), static_cast<std::size_t>(lit));
    int zones = 0;
    for (const frontend::Target& t : list.targets())
        zones += t.kind == frontend::Target::Kind::DropZone;
    EXPECT_EQ(zones, lit);
    for (const auto& instance : list.instances(Model::DropZone))
        EXPECT_GT(instance.glow, 0.5f);
}

// Reduces the rail pieces and the stations' parking places to distinct z values and compares the
// two sets, so stations in one line must share a single track.
TEST_F(SceneExtractorTest, TheTrainsTrackRunsOnceThroughWhereEachStationsTrainParks) {
    const DrawList list = Extract();
    ASSERT_GT(list.instances(Model::Rails).size(), 0u);
    std::vector<float> lines;
    // Pieces within a quarter of a unit in z count as one track, represented by the first piece
    // met. Pieces at 12.0, 12.1 and 18.0 give two lines, 12.0 and 18.0.
    for (const auto& piece : list.instances(Model::Rails)) {
        const float z = piece.transform[3].z;
        if (std::none_of(lines.begin(), lines.end(),
                         [&](float other) { return std::abs(other - z) < 0.25f; }))
            lines.push_back(z);
    }
    std::vector<float> parks;
    for (const GridObjectDelivery* station : engine().FindObjectsOfType<GridObjectDelivery>()) {
        ASSERT_FALSE(station->trainWaypoints.empty());
        const float z = station->trainWaypoints[0]->position().z;
        // Much tighter than the grouping above: the train's first waypoint must lie on the track
        // itself, not merely near it.
        EXPECT_TRUE(
            std::any_of(lines.begin(), lines.end(), [&](float line) { return std::abs(line - z) < 1e-3f; }));
        // Groups with the same quarter unit as the rails, so both counts mean the same thing:
        // stations at 12, 12 and 18 make two parks and call for two tracks.
        if (std::none_of(parks.begin(), parks.end(),
                         [&](float other) { return std::abs(other - z) < 0.25f; }))
            parks.push_back(z);
    }
    EXPECT_EQ(lines.size(), parks.size()) << "one track per line of stations";
}

// The parking assistant calls with a gold ring until hired; parking, it waves two sticks instead. A money
// bag stands where its jump has it, and goes with its object; a mascot on offer stands in its ring.
TEST_F(SceneExtractorTest, OffersShowWithTheirCallAndTheirWork) {
    const std::vector<TruckArea*> areas = engine().FindObjectsOfType<TruckArea>();
    ASSERT_FALSE(areas.empty());
    const TruckArea* area = areas.front();
    // The area's field has a more general type, so the cast also checks that this level's
    // assistant is of the kind whose state is set below.
    auto* assistant = dynamic_cast<ParkingAssistant*>(area->parkingAssistant);
    ASSERT_TRUE(assistant);
    // Switched on by hand, so the test does not depend on when the game would bring the assistant
    // out.
    assistant->gameObject()->SetActive(true);
    const DrawList calling = Extract();
    ASSERT_EQ(calling.instances(Model::ParkingAssistant).size(), 1u);
    EXPECT_TRUE(Near(glm::vec3(calling.instances(Model::ParkingAssistant)[0].transform[3]),
                     assistant->transform()->position()));
    EXPECT_EQ(calling.instances(Model::Aura).size(), 1u);
    // Sticks are drawn with the general block model, which other things may use too, so only the
    // increase over this count is checked.
    const std::size_t blocks = calling.instances(Model::Block).size();

    // No step runs between setting the state and extracting, so the ring's disappearance and the
    // two extra blocks come from the state alone.
    assistant->SetState(ParkingAssistantState::Running);
    const DrawList parking = Extract();
    EXPECT_TRUE(parking.instances(Model::Aura).empty());
    EXPECT_EQ(parking.instances(Model::Block).size(), blocks + 2) << "its two sticks";

    auto* object = engine::GameObject::Create("MoneyBag");
    object->AddComponent<MoneyBag>();
    object->transform()->SetPosition({2.0f, 0.7f, 5.0f});
    // Extracted before any step, so the bag is still exactly where it was put.
    const DrawList bag = Extract();
    ASSERT_EQ(bag.instances(Model::MoneyBag).size(), 1u);
    EXPECT_TRUE(Near(glm::vec3(bag.instances(Model::MoneyBag)[0].transform[3]), {2.0f, 0.7f, 5.0f}));
    object->SetActive(false);
    EXPECT_TRUE(Extract().instances(Model::MoneyBag).empty());

    // A mascot waiting to be claimed stands in a ring; a shrunk one is gone.
    auto* mascot = engine::GameObject::Create("Mascot")->AddComponent<Mascot>();
    mascot->transform()->SetPosition({4.0f, 0.0f, 6.0f});
    const DrawList offered = Extract();
    ASSERT_EQ(offered.instances(Model::Mascot).size(), 1u);
    EXPECT_TRUE(Near(glm::vec3(offered.instances(Model::Mascot)[0].transform[3]), {4.0f, 0.0f, 6.0f}));
    // The assistant is still running and has no ring, so the single ring left is the mascot's.
    EXPECT_EQ(offered.instances(Model::Aura).size(), 1u);
    // The object stays active here; a scale of zero alone must take it off the list.
    mascot->transform()->localScale = glm::vec3(0.0f);
    EXPECT_TRUE(Extract().instances(Model::Mascot).empty());
}

} // namespace
