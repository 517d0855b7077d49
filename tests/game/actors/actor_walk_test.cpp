// Actors walking routes of the shipped first level, driven frame by frame.
#include <cmath>
#include <set>
#include <utility>

#include "game/actors/actor_fixture.h"
#include "game/economy/effects/effect.h"

namespace actor_test {
namespace {

// Allows for moves ending on whole frames, while the expected times come from distance and speed.
constexpr double kTolerance = 3.0 / 60.0; // three frames

// Turns the local +z axis by the actor's rotation. A walk to higher columns ends facing (1, 0, 0),
// and a turn to a higher row faces (0, 0, 1).
glm::vec3 Forward(const Actor* a) {
    return a->transform()->localRotation * glm::vec3(0, 0, 1);
}

// One row of the table: 3 cells at 2 units/s take 1.5 s, the final turn makes it 1.6 s, and a
// doubled speed gives 3 / 4 = 0.75 s.
struct StraightWalkCase {
    const char* name;
    double speedMultiplier;
    std::optional<Actor::Cell> lookAt;
    double seconds;   // 3 cells of size 1 at 2 units/s, times the multiplier's share, plus 0.1 s final turn
    glm::vec3 facing; // at the end
};

TEST_F(ActorTest, StraightWalkTakesDistanceOverTheSpeedStat) {
    const StraightWalkCase cases[] = {
        {"plain", 1.0, std::nullopt, 1.5, {1, 0, 0}},
        {"final turn to a higher row", 1.0, Actor::Cell{kRow + 2, kCol + 3}, 1.6, {0, 0, 1}},
        {"effect doubles the speed", 2.0, std::nullopt, 0.75, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own walker at (11, 2), so no case starts from where the last one
        // ended.
        Actor* walker = MakeActor(c.name, kRow + 1, kCol);
        auto boost = std::make_shared<Kiln::EffectsSystem::Effect>();
        boost->modifiers.push_back(
            {"actorSpeed", c.speedMultiplier, Kiln::EffectsSystem::Modifier::Type::Multiplier});
        Kiln::EffectsSystem::EffectsSystem::AddEffect(boost,
                                                      field); // reaches the actor through the playfield

        // An empty lookAt asks for no final turn, so the walker keeps facing the way it walked.
        const engine::RoutineHandle move = walker->SetDestination(kRow + 1, kCol + 3, c.lookAt);
        ASSERT_TRUE(move.running());
        EXPECT_TRUE(Walking(walker));
        EXPECT_TRUE(log.Contains("DESTINATION SET: 11, 5"));

        // Half the time covers 1.5 cells in the plain case (0.75 s at 2), 1.6 with the final turn
        // (0.8 s at 2) and 1.5 when doubled (0.375 s at 4). All three fall between the first and
        // the second cell of the route.
        runner.StepSeconds(c.seconds / 2);
        // The placement names the last cell reached, so it stays at column 3 while the position is
        // already beyond it.
        EXPECT_EQ(walker->actorPlacementData, Actor::Cell(kRow + 1, kCol + 1)) << "one of three steps done";
        const float x = walker->transform()->localPosition.x;
        EXPECT_GT(x, CellPosition(kRow + 1, kCol + 1).x);
        EXPECT_LT(x, CellPosition(kRow + 1, kCol + 2).x);

        // SecondsUntilStopped counts only the frames it runs itself, so the half already walked is
        // added.
        EXPECT_NEAR(c.seconds / 2 + SecondsUntilStopped(move), c.seconds, kTolerance);
        EXPECT_EQ(walker->actorPlacementData, Actor::Cell(kRow + 1, kCol + 3));
        // Compared without a tolerance: the walk must end exactly on the cell's position, with no
        // frame error left over.
        EXPECT_EQ(walker->transform()->localPosition, CellPosition(kRow + 1, kCol + 3));
        EXPECT_FALSE(Walking(walker));
        EXPECT_TRUE(walker->moveToDestionationRoutine.empty());
        const glm::vec3 forward = Forward(walker);
        EXPECT_NEAR(forward.x, c.facing.x, 1e-3f);
        EXPECT_NEAR(forward.z, c.facing.z, 1e-3f);

        // The effect is held by the playfield and not by the walker. Left in place, it would also
        // change the speed of the next case's walker.
        Kiln::EffectsSystem::EffectsSystem::RemoveEffect(boost, field);
    }
}

// The path finder is asked for the route first, and the actor must then visit the same cells in
// the same order, in the time their distances call for.
TEST_F(ActorTest, WalksAroundTheDockWallCellByCellAtItsSpeed) {
    // From below the wall of row 30 to the open floor above it: the only way is the gap in the last column.
    actor = MakeActor("Walker", 33, 2);
    NodeStack expected = field->astarPathFinder->FindPath(field->GetGridNodePosition(33, 2),
                                                          field->GetGridNodePosition(kRow, kCol));
    ASSERT_FALSE(expected.empty());
    double seconds = 0.0;
    Actor::Cell previous{33, 2};
    std::vector<Actor::Cell> route;
    // The path is a stack with the next cell on top, so popping it gives the cells in walking
    // order.
    for (; !expected.empty(); expected.pop()) {
        const Actor::Cell cell{expected.top().row, expected.top().col};
        // Time is summed from real distances, since a diagonal step is longer: with cells of size
        // 1, about 0.71 s against 0.5 s for a straight one.
        seconds += glm::length(CellPosition(previous.x, previous.y) - CellPosition(cell.x, cell.y)) / 2.0;
        route.push_back(cell);
        previous = cell;
    }

    const engine::RoutineHandle move = actor->SetDestination(kRow, kCol);
    std::vector<Actor::Cell> visited;
    int frames = 0;
    // The limit of 3600 frames is one minute of game time, so a walk that never ends fails the
    // test instead of hanging it.
    while (move.running() && frames < 3600) {
        runner.Step();
        ++frames;
        const Actor::Cell at = actor->actorPlacementData;
        ASSERT_TRUE(field->gridArea[at.x][at.y].Walkable) << at.x << "," << at.y;
        // A cell is recorded only when it changes, since the actor keeps the same placement for
        // many frames during a step.
        if (visited.empty() || visited.back() != at) visited.push_back(at);
    }
    // After the first frame no step can be complete, so the first record is (33, 2). The path
    // finder's route does not contain it.
    visited.erase(visited.begin()); // the start cell
    EXPECT_EQ(visited, route);
    EXPECT_NEAR(frames * kFrame, seconds, kTolerance);
    EXPECT_EQ(actor->transform()->localPosition, CellPosition(kRow, kCol));
    // The playfield is centred on its origin, so the world position differs from the local one.
    EXPECT_EQ(actor->transform()->position(), field->GetGridWorldPosition(kRow, kCol));
}

// The first walk is cut off in the middle of a step. The second must start at once, and nothing of
// the first may take effect later.
TEST_F(ActorTest, NewDestinationInterruptsBetweenCellsAndPlansFromTheLastCellReached) {
    ActionNode* first = MakeNode(kRow, kCol + 6);
    int firstArrivals = 0;
    first->ActorArrived.Subscribe([&](Actor*) { ++firstArrivals; });
    const engine::RoutineHandle firstMove = actor->SetDestination(first, true);
    ASSERT_TRUE(firstMove.running());

    runner.StepSeconds(0.75); // one step done, half way through the second
    ASSERT_EQ(actor->actorPlacementData, Actor::Cell(kRow, kCol + 1));
    const glm::vec3 stoppedAt = actor->transform()->localPosition;

    // Backwards: two steps from the last cell reached, three from the cell it was heading to.
    const engine::RoutineHandle secondMove = actor->SetDestination(kRow, kCol - 1);
    // The old handle stops inside the SetDestination call, before another frame runs, so two moves
    // never drive the actor together.
    EXPECT_FALSE(firstMove.running());
    EXPECT_EQ(actor->moveToDestionationRoutine, secondMove);
    EXPECT_EQ(actor->transform()->localPosition, stoppedAt) << "killed where it stood, not snapped";
    EXPECT_GT(stoppedAt.x, CellPosition(kRow, kCol + 1).x);

    // Two steps of 0.5 s, counted from cell (10, 3). The actor really stands about 2.5 cells from
    // its goal, which at its speed would take 1.25 s, well outside the tolerance.
    EXPECT_NEAR(SecondsUntilStopped(secondMove), 1.0, kTolerance);
    EXPECT_EQ(actor->actorPlacementData, Actor::Cell(kRow, kCol - 1));
    EXPECT_FALSE(Walking(actor));
    // The first walk had about 2.25 s left, so 4 s is more than enough for a surviving remainder
    // to arrive or to move the actor.
    runner.StepSeconds(4.0);
    EXPECT_EQ(firstArrivals, 0) << "the interrupted move never arrives";
    EXPECT_EQ(actor->transform()->localPosition, CellPosition(kRow, kCol - 1));
}

// Covers both ways to arrive, at once on the actor's own cell and after a walk, each with and
// without trigArrive.
TEST_F(ActorTest, ArrivingAtActionNodes) {
    ActionNode* here = MakeNode(kRow, kCol);
    ActionNode* there = MakeNode(kRow + 2, kCol);
    std::vector<std::pair<ActionNode*, bool>> arrivals; // node, still walking when it heard the actor
    // The node is captured by value because the loop variable is gone by the time the event fires.
    for (ActionNode* node : {here, there})
        node->ActorArrived.Subscribe([&, node](Actor* a) {
            EXPECT_EQ(a, actor);
            arrivals.emplace_back(node, Walking(actor));
        });

    // No frame runs before the check below, so the event must have fired inside the call. The
    // empty handle says there is nothing to wait for.
    EXPECT_TRUE(actor->SetDestination(here, true).empty());
    ASSERT_EQ(arrivals.size(), 1u) << "already there: arrives at once";
    EXPECT_FALSE(arrivals[0].second) << "no walking flag for a move that isn't one";
    EXPECT_TRUE(actor->SetDestination(here, false).empty());
    EXPECT_EQ(arrivals.size(), 1u);

    const engine::RoutineHandle move = actor->SetDestination(there, true);
    EXPECT_NEAR(SecondsUntilStopped(move), 1.0, kTolerance);
    // An ASSERT, because the lines below index the second entry.
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[1].first, there);
    EXPECT_FALSE(arrivals[1].second) << "the walking flag is off before the node hears the actor";

    const engine::RoutineHandle quiet = actor->SetDestination(here, false);
    SecondsUntilStopped(quiet);
    EXPECT_EQ(actor->actorPlacementData, Actor::Cell(kRow, kCol));
    EXPECT_EQ(arrivals.size(), 2u) << "trigArrive false walks without arriving";
}

// An empty handle comes back both when there is no route and when the actor is already there; only
// the first logs an error.
TEST_F(ActorTest, NoRouteLeavesTheActorStandingWithAnEmptyHandle) {
    const Actor::Cell wall{30, 5}; // an unwalkable dock wall cell
    const glm::vec3 start = actor->transform()->localPosition;
    engine::RoutineHandle none = actor->SetDestination(wall.x, wall.y);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(log.Contains("node stack null. actor: (10, 2), nde: (30, 5)", engine::LogLevel::Error));
    EXPECT_FALSE(Walking(actor));

    ActionNode* walled = MakeNode(wall.x, wall.y);
    int arrivals = 0;
    walled->ActorArrived.Subscribe([&](Actor*) { ++arrivals; });
    // Stopping a running move for a target out of reach leaves it standing too.
    const engine::RoutineHandle move = actor->SetDestination(kRow + 3, kCol);
    // A quarter second at speed 2 is half a cell: enough to leave the start position, too little
    // to reach the next cell. That is why the placement is still (10, 2) below while the position
    // has changed.
    runner.StepSeconds(0.25);
    // The running walk is stopped even though the new target cannot be reached, so the actor does
    // not carry on to its old goal.
    none = actor->SetDestination(walled, true);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(move.running());
    EXPECT_FALSE(Walking(actor));
    EXPECT_TRUE(actor->moveToDestionationRoutine.empty());
    const glm::vec3 stoppedAt = actor->transform()->localPosition;
    runner.StepSeconds(2.0);
    EXPECT_EQ(actor->transform()->localPosition, stoppedAt);
    EXPECT_NE(stoppedAt, start);
    EXPECT_EQ(actor->actorPlacementData, Actor::Cell(kRow, kCol));
    EXPECT_EQ(arrivals, 0);

    // Its own cell is no move at all.
    log.Clear();
    // The log was cleared first because the walk started above writes the same "DESTINATION SET"
    // words.
    EXPECT_TRUE(actor->SetDestination(kRow, kCol).empty());
    EXPECT_FALSE(log.Contains("DESTINATION SET"));
    EXPECT_FALSE(Walking(actor));

    // A caller waiting on the empty handle goes on at the next frame.
    struct Waiter : engine::Component {
        // Stays -1 if the wait never ends, which cannot equal the expected frame.
        std::int64_t resumedFrame = -1;
        engine::Routine Wait(engine::RoutineHandle h) {
            co_await h;
            resumedFrame = engine::Engine::Current().time().frameCount;
        }
    };
    auto* waiter = actor->gameObject()->AddComponent<Waiter>();
    // Read before the routine starts, so frame + 1 rules out both resuming within the same frame
    // and waiting longer than one.
    const std::int64_t frame = engine.time().frameCount;
    waiter->StartRoutine(waiter->Wait(none));
    runner.Step();
    EXPECT_EQ(waiter->resumedFrame, frame + 1);
}

} // namespace
} // namespace actor_test
