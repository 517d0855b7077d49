/*
 * Exercises action nodes as parts of initialized grid objects: holding and freeing them, adding up
 * pieces of work into whole actions, running a piece over game time, and being listed by type in
 * the shared action registry. The fixture starts an engine, creates two actors and resets the
 * registry before each test. MakeStation then builds a grid object whose Init collects its nodes,
 * and the tests drive those nodes directly, watching their events, the log and the registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/actors/actor.h"
#include "game/playfield/grid/action_manager.h"
#include "game/playfield/grid/action_node.h"
#include "game/playfield/grid/actor_progress_display.h"
#include "game/playfield/grid/grid_object.h"
#include "game/products/product_definition_qz.h"
#include "game/state/lazy.h"

namespace {

// The member initializers create the game objects, so constructing this struct needs a running
// engine.
struct TwoActors {
    Actor* first() const { return a; }
    Actor* second() const { return b; }
    Actor* a = engine::GameObject::Create("Actor A")->AddComponent<Actor>();
    Actor* b = engine::GameObject::Create("Actor B")->AddComponent<Actor>();
};

class ActionNodeTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the engine is already up. Init empties the registry's
    // lists, so nodes from another test can't be counted here.
    ActionNodeTest() { Lazy::ActionManager()->Init(); }

    // A grid object at (row, col) carrying nodes of the given types, initialized.
    GridObject* MakeStation(int row, int col, std::vector<ActionType> types,
                            const std::string& name = "Station") {
        // The order matters: the nodes and their types have to be in place before Init, which
        // gathers them into actionNodes and registers each under its type.
        engine::GameObject* object = engine::GameObject::Create(name);
        for (ActionType type : types)
            object->AddComponent<ActionNode>()->actionType = type;
        auto* station = object->AddComponent<GridObject>();
        station->rowIdx = row;
        station->colIdx = col;
        // GridObjectData takes the column before the row, the reverse of this helper's own
        // parameters.
        station->Init(nullptr, std::make_shared<GridObjectData>(col, row, 1, 1));
        return station;
    }
    // totalActionCount is set after Init, so it can differ per test without another station
    // builder.
    ActionNode* MakeNode(int totalActionCount = 0) {
        ActionNode* node = MakeStation(0, 0, {ActionType::EmployeeSupplyActionNode})->actionNodes[0];
        node->totalActionCount = totalActionCount;
        return node;
    }

    // Declared before actors_ because members are built in order and TwoActors creates game
    // objects. Destruction runs the other way, so the engine goes last.
    engine::Engine engine_;
    TwoActors actors_;
};

TEST_F(ActionNodeTest, OccupancyCountsEveryHoldEvenBySameActor) {
    ActionNode* node = MakeNode();
    Actor* actor = actors_.first();
    EXPECT_FALSE(node->IsOccupied());
    node->OccupyNode(actor);
    EXPECT_TRUE(node->IsOccupied());
    // A second hold by the same actor is added as its own entry instead of being merged, which is
    // why the count below is 2.
    node->OccupyNode(actor, true, true);
    EXPECT_EQ(node->occupyingActors.size(), 2u);
    EXPECT_TRUE(node->isAvailable);

    node->FreeNode(actor);
    EXPECT_TRUE(node->IsOccupied()) << "one FreeNode takes off one hold";
    EXPECT_TRUE(node->isAvailable) << "availability only changes when asked";
    // The second actor holds nothing, so the list stays at one entry, yet the flags still switch
    // isAvailable off.
    node->FreeNode(actors_.second(), true, false);
    EXPECT_EQ(node->occupyingActors.size(), 1u) << "freeing a non-holder removes nothing";
    EXPECT_FALSE(node->isAvailable);
    EXPECT_FALSE(node->IsFree());

    // Takes off the last hold and switches availability back on. IsFree was false while a hold
    // remained and the node was unavailable, and turns true here.
    node->FreeNode(actor, true, true);
    EXPECT_FALSE(node->IsOccupied());
    EXPECT_TRUE(node->IsFree());

    node->occupationCapacity = 2;
    node->OccupyNode(actor);
    node->OccupyNode(actors_.second());
    EXPECT_TRUE(node->IsOccupied());
    // ClearNode drops the holds of both actors in one call, with no need to name them.
    node->ClearNode();
    EXPECT_TRUE(node->occupyingActors.empty());
}

// Progress belongs to the node and not to the actor, so with a total of 3 the pieces by A, B and A
// complete one action.
TEST_F(ActionNodeTest, PiecesByDifferentActorsAddUpToOneAction) {
    ActionNode* node = MakeNode(3);
    node->productDefinition = std::make_shared<ProductDefinitionQZ>();
    std::vector<std::string> events;
    node->ActionPieceCompleted.Subscribe([&](const ActionEventParams& p) {
        EXPECT_EQ(p.type, ActionType::EmployeeSupplyActionNode);
        EXPECT_EQ(p.product, node->productDefinition);
        EXPECT_EQ(p.originNode, nullptr);
        events.push_back(std::string("piece ") + (p.originActor == actors_.first() ? "A" : "B"));
    });
    node->ActionCompleted.Subscribe([&](const ActionEventParams& p) {
        events.push_back(std::string("done ") + (p.originActor == actors_.first() ? "A" : "B"));
    });

    node->CompleteActionPiece(actors_.first());
    node->CompleteActionPiece(actors_.second());
    EXPECT_EQ(events, (std::vector<std::string>{"piece A", "piece B"}));
    EXPECT_EQ(node->completedActionCount(), 2);
    // The third piece raises its piece event first and the completion event after it, which names
    // the actor who did the last piece. The counter then returns to 0, ready for the next action.
    node->CompleteActionPiece(actors_.first());
    EXPECT_EQ(events, (std::vector<std::string>{"piece A", "piece B", "piece A", "done A"}));
    EXPECT_EQ(node->completedActionCount(), 0);

    // 0 or 1: every piece is a whole action.
    for (int total : {0, 1}) {
        ActionNode* single = MakeNode(total);
        int done = 0;
        single->ActionCompleted.Subscribe([&](const ActionEventParams&) { ++done; });
        single->CompleteActionPiece(actors_.first());
        single->CompleteActionPiece(actors_.first());
        EXPECT_EQ(done, 2) << total;
    }
}

TEST_F(ActionNodeTest, StartActionRunsOnePieceOverGameTimeWithTheActorsProgress) {
    // The installed display is shared by the whole process. It is saved here and put back at the
    // end, because the one installed below captures this test's locals by reference and must not
    // outlive them.
    const ActorProgressDisplay::Shower installed = ActorProgressDisplay::Installed();
    std::vector<std::string> progress;
    ActorProgressDisplay::Install([&](Actor&, float duration) -> ActorProgressDisplay::Hider {
        // Tenths of a second as a whole number keep the text exact: 0.5 becomes "show 5".
        progress.push_back("show " + std::to_string(static_cast<int>(duration * 10)));
        return [&] { progress.push_back("hide"); };
    });
    ActionNode* node = MakeNode(1);
    int done = 0;
    node->ActionCompleted.Subscribe([&](const ActionEventParams&) { ++done; });

    engine::LogCapture log(engine_.log());
    // The display is shown and the routine is running as soon as this returns, before any frame
    // has been stepped.
    const engine::RoutineHandle handle = node->StartAction(actors_.first(), 0.5f);
    EXPECT_TRUE(log.Contains("GridName: Station"));
    EXPECT_TRUE(handle.running());
    EXPECT_EQ(node->actionRoutine, handle);
    EXPECT_EQ(progress, (std::vector<std::string>{"show 5"}));

    for (int frame = 0; frame < 20; ++frame)
        engine_.Step(1.0 / 60.0);
    EXPECT_EQ(done, 0) << "a third of the duration";
    // 40 frames of 1/60 s make about 0.67 s, past the 0.5 s duration, so the piece is done, the
    // display hidden and the node's routine handle cleared.
    for (int frame = 0; frame < 20; ++frame)
        engine_.Step(1.0 / 60.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(progress, (std::vector<std::string>{"show 5", "hide"}));
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(node->actionRoutine.empty());

    ActorProgressDisplay::Install(nullptr);
    // 0.1 s is 6 frames, so the 10 stepped below are enough.
    node->StartAction(actors_.first(), 0.1f);
    for (int frame = 0; frame < 10; ++frame)
        engine_.Step(1.0 / 60.0);
    EXPECT_EQ(done, 2) << "without a display the piece still completes";
    ActorProgressDisplay::Install(installed);
}

TEST_F(ActionNodeTest, GridIdxAddsTheOffsetsToTheOwnersCell) {
    // The node's cell is (row, column): 4 + 1 = 5 and 7 - 1 = 6.
    ActionNode* node = MakeStation(4, 7, {ActionType::ForkliftDeliverActionNode})->actionNodes[0];
    node->rowOffsetIdx = 1;
    node->colOffsetIdx = -1;
    EXPECT_EQ(node->gridIdx(), glm::ivec2(5, 6));
}

TEST_F(ActionNodeTest, RegistryListsNodesByTypeUntilTheNextInitOrTheirDestruction) {
    engine::LogCapture log(engine_.log());
    GridObject* dock = MakeStation(
        1, 1, {ActionType::ForkliftEmployeeSupplyActionNode, ActionType::TruckArriveWithHelperNode});
    GridObject* other = MakeStation(2, 2, {ActionType::ForkliftEmployeeSupplyActionNode});
    EXPECT_TRUE(log.Contains("ForkliftEmployeeSupplyActionNode init"));

    ActionManager* registry = Lazy::ActionManager();
    ASSERT_EQ(registry->ActionListDictionary.size(), static_cast<std::size_t>(ActionTypeCount));
    const auto& supply = registry->Nodes(ActionType::ForkliftEmployeeSupplyActionNode);
    ASSERT_EQ(supply.size(), 2u);
    EXPECT_EQ(supply[0], dock->actionNodes[0]);
    EXPECT_EQ(supply[1], other->actionNodes[0]);

    // The repeated Init is ignored, so the null data does no harm and the dock's nodes aren't
    // listed twice.
    dock->Init(nullptr, nullptr);
    EXPECT_EQ(supply.size(), 2u) << "a grid object initializes once";

    // Destroying the dock takes its nodes out of the registry at once, without a step. The other
    // station's node stays listed.
    engine_.DestroyImmediate(dock->gameObject());
    ASSERT_EQ(registry->Nodes(ActionType::ForkliftEmployeeSupplyActionNode).size(), 1u);
    EXPECT_TRUE(registry->Nodes(ActionType::TruckArriveWithHelperNode).empty());

    // The other station is still alive, but Init drops its node from the lists too. The dictionary
    // keeps one list per action type.
    registry->Init();
    EXPECT_TRUE(registry->Nodes(ActionType::ForkliftEmployeeSupplyActionNode).empty());
    EXPECT_EQ(registry->ActionListDictionary.size(), static_cast<std::size_t>(ActionTypeCount));
}

TEST_F(ActionNodeTest, GridObjectBaseLogsHideAndRevealAndPointsUiAtItself) {
    GridObject* station = MakeStation(0, 0, {}, "Dock 3");
    engine::LogCapture log(engine_.log());
    station->Hide(false);
    station->Reveal();
    EXPECT_TRUE(log.Contains("Dock 3 hidden"));
    EXPECT_TRUE(log.Contains("Dock 3 revealed"));
    EXPECT_EQ(station->UITarget(), station->transform());
    EXPECT_TRUE(station->actionNodes.empty());
}

} // namespace
