// The scenery never stands where anything moves: on every level it is all outside the grid (racks only on
// wall cells), clear of the trains' line through their stations and of the lane the trucks come in along
// beyond the road; the floor's paint lies flat under every model.
#include "frontend/render/scenery_extractor.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "frontend/render/draw_list.h"
#include "frontend/render/scene_extractor.h"
#include "frontend/sdl/scene_index.h"
#include "game/actors/truck_node.h"
#include "game/level/truck_area/truck_area.h"
#include "game/playfield/play_field.h"
#include "game/sim/input_tape.h"
#include "game/sim/simulation.h"
#include "game/stations/grid_object_delivery.h"
#include "tests/frontend/unplayed_level.h"

namespace {

using frontend::Model;

// Each level gets a simulation of its own. The forbidden places are worked out from the game's
// objects first, and the drawn scenery is then held against them.
TEST(Scenery, StandsOutsideTheGridClearOfTheTrainsAndTheIncomingTrucksOnEveryLevel) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        Simulation run(UnplayedLevel(level, 1));
        ASSERT_TRUE(run.Start()) << run.error();
        run.Run();
        engine::Engine& engine = run.engine();
        const auto fields = engine.FindObjectsOfType<PlayField>();
        ASSERT_EQ(fields.size(), 1u);
        const PlayField& field = *fields.front();
        const int rows = static_cast<int>(field.gridArea.size()),
                  cols = static_cast<int>(field.gridArea[0].size());
        // Grid positions are cell centres, so half a unit more on each side reaches the outer
        // edges. Centres running from 0 to 9 along an axis give a span from -0.5 to 9.5. The first
        // cell is taken to be the low corner and the last the high one.
        const glm::vec3 lo = field.GetGridWorldPosition(0, 0) - glm::vec3(0.5f, 0, 0.5f);
        const glm::vec3 hi = field.GetGridWorldPosition(rows - 1, cols - 1) + glm::vec3(0.5f, 0, 0.5f);
        std::vector<float> trainZ, truckX;
        for (const GridObjectDelivery* station : engine.FindObjectsOfType<GridObjectDelivery>())
            trainZ.push_back(station->trainWaypoints.front()->position().z);
        for (const TruckArea* area : engine.FindObjectsOfType<TruckArea>())
            for (const auto& node : area->Nodes())
                truckX.push_back(node->truckArriveTransform->position().x);
        // With either list empty the distance checks below would not run, and the level would pass
        // without having been tested.
        ASSERT_FALSE(trainZ.empty());
        ASSERT_FALSE(truckX.empty());

        frontend::DrawList list;
        frontend::ExtractScene(frontend::SceneIndex::Build(), list);
        int placed = 0;
        // Shelf racks are left out because they may stand on wall cells, which are inside the
        // grid's bounds.
        for (const Model model :
             {Model::Fence, Model::Plant, Model::Tree, Model::Office, Model::PalletStack, Model::Barrels})
            for (const frontend::ModelInstance& instance : list.instances(model)) {
                // Only the model's origin is tested, not its extent, so the distances below are
                // measured from the middle line to that point.
                const glm::vec3 at(instance.transform[3]);
                ++placed;
                const bool inside = at.x > lo.x && at.x < hi.x && at.z > lo.z && at.z < hi.z;
                EXPECT_FALSE(inside) << "model " << static_cast<int>(model) << " at " << at.x << "," << at.z;
                // Only z is compared, so the strip is kept clear along its whole length: a line at
                // z 20 rules out 19.2 to 20.8.
                for (const float z : trainZ)
                    EXPECT_GT(std::abs(at.z - z), 0.8f) << "on the trains' line at " << at.x << "," << at.z;
                // Past the grid's high z edge is where trucks drive in; elsewhere scenery may
                // share a truck's x.
                if (at.z > hi.z)
                    for (const float x : truckX)
                        EXPECT_GT(std::abs(at.x - x), 0.9f)
                            << "where trucks come in, at " << at.x << "," << at.z;
            }
        EXPECT_GT(placed, 20);
        EXPECT_FALSE(list.instances(Model::ShelfRack).empty());
        // For an unrotated model this matrix entry is the height scale: 1 leaves the paint as
        // modelled, and anything noticeably above would raise it.
        for (const frontend::ModelInstance& paint : list.instances(Model::Paint))
            EXPECT_LT(paint.transform[1][1], 1.01f) << "paint is flat";
    }
}

} // namespace
