/*
 * Checks how a stack places its items, leans with speed, and passes items to other stacks at once
 * or by flight. Tests add crates 0.5 high, step the engine and compare local positions, owners,
 * children of the stack's parent and the events raised. Ownership and counts change as soon as an
 * item is sent, while its placement waits for the landing, so the tests look both before and after
 * the frames run.
 */
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "items_fixture.h"

namespace items_test {
namespace {

using StackTest = ItemsTest;

TEST_F(StackTest, MaxIndicatorHeldOpenByTwoKeysClosesAfterBoth) {
    auto* stack = MakeStack<StackVisualizer>("Dock");
    engine::GameObject* marker = engine::GameObject::Create("Max", stack->transform());
    marker->SetActive(false);
    stack->_maxIndicator = marker;
    stack->_useMaxIndicator = true;
    for (int i = 0; i < 3; ++i)
        stack->AddItem(crate, nullptr, false, false, false);
    // Only the addresses serve as keys. Both values are 0, so the two holders can be told apart by
    // nothing else.
    const int dock = 0, booster = 0;

    stack->ToggleMax(true, &dock);
    EXPECT_TRUE(marker->activeSelf());
    // Three crates of 0.5 reach 1.5 and the marker floats 0.5 above them, at 2.0.
    EXPECT_FLOAT_EQ(marker->transform()->localPosition.y, 0.5f + 3 * 0.5f);
    Frames(10); // part way through the pop
    stack->ToggleMax(true, &booster);
    // The first key lets go while the second still holds, so the pop has to run on to full scale
    // instead of turning into a close.
    stack->ToggleMax(false, &dock);
    Frames(30);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(stack->_maxIndicatorOpen);
    EXPECT_EQ(marker->transform()->localScale, glm::vec3(1.0f));

    stack->ToggleMax(false, &booster);
    EXPECT_FALSE(stack->_maxIndicatorOpen);
    // The state closes at once, but the object stays active until its shrink has ended; 20 frames
    // give it a third of a second.
    Frames(20);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(marker->transform()->localScale, glm::vec3(0.0f));

    stack->_useMaxIndicator = false;
    // With the indicator switched off, opening it must leave the marker inactive.
    stack->ToggleMax(true, &dock);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(StackTest, CarriedPileLeansWithSpeedAndStraightensAtRest) {
    auto* stack = MakeStack<StackVisualizer>("Forklift");
    constexpr int n = 4;
    for (int i = 0; i < n; ++i)
        stack->AddItem(crate, nullptr, false, false, false);
    const auto& config = stack->StackingConfig();
    auto depthOf = [&](int i) { return stack->Items()[i].obj->transform()->localPosition.z; };

    Frames(1);
    for (int frame = 0; frame < 7; ++frame) { // faster than MaxSpeed: the measure is capped
        // Moves 2 * 4 / 60, about 0.133 units a frame. That is 8 units a second, twice the cap of
        // 4.
        stack->transform()->localPosition.x += 2.0f * config.MaxSpeed * static_cast<float>(kFrame);
        engine.Step(kFrame);
    }
    EXPECT_FLOAT_EQ(stack->Speed, config.MaxSpeed);
    for (int i = 0; i < n; ++i) {
        // With four items, a straight curve and a lean of 0.5, the depths are 0, -0.125, -0.25 and
        // -0.375. The bottom item stays put, and the share i / n never reaches 1, so even the top
        // one stays short of the full lean.
        const float expected = -config.StackLeanCurve.Evaluate(static_cast<float>(i) / n) * config.MaxLean;
        EXPECT_NEAR(depthOf(i), expected, 1e-5f) << i;
        EXPECT_FLOAT_EQ(stack->Items()[i].obj->transform()->localPosition.y, 0.5f * static_cast<float>(i));
    }
    EXPECT_LT(depthOf(n - 1), 0.0f);

    Frames(6);
    EXPECT_FLOAT_EQ(stack->Speed, 0.0f);
    for (int i = 0; i < n; ++i)
        EXPECT_FLOAT_EQ(depthOf(i), 0.0f) << i;
}

// The pile is laid out only when its entries or its lean change, and the speed is measured only while
// the stack piles: each change below must still reach the items.
TEST_F(StackTest, APileAtRestFollowsEveryChangeOfItsEntriesAndLayout) {
    auto* stack = MakeStack<GridStacker>("Load");
    Item* lower = stack->AddItem(crate, nullptr, false, false, false);
    stack->AddItem(crate, nullptr, false, false, false);
    Item* upper = stack->AddItem(crate, nullptr, false, false, false);
    Frames(10); // at rest: the lean is gone and nothing changes from frame to frame
    // Two crates of 0.5 lie below it.
    EXPECT_FLOAT_EQ(upper->transform()->localPosition.y, 1.0f);

    stack->RemoveItem(lower, nullptr, false, false);
    Frames(1);
    EXPECT_FLOAT_EQ(upper->transform()->localPosition.y, 0.5f) << "the pile closed the gap";

    stack->_gridSize = {2, 1}; // the grid places the items...
    Frames(1);
    EXPECT_NE(upper->transform()->localPosition, glm::vec3(0.0f, 0.5f, 0.0f));
    // ...while the carrier drives off far: a pile again measures from where it then stands.
    stack->transform()->localPosition.x += 100.0f;
    // A grid size of zero turns the stacker back into a pile.
    stack->_gridSize = {0, 0};
    Frames(1);
    // Measured from the place where the pile last stood, 100 units in one frame would read as the
    // full speed of 4 and lean the items.
    EXPECT_FLOAT_EQ(stack->Speed, 0.0f) << "the distance driven as a grid read as speed";
    EXPECT_EQ(upper->transform()->localPosition, glm::vec3(0.0f, 0.5f, 0.0f))
        << "the pile took its items back";
}

TEST_F(StackTest, RemovingAProductTakesTheUpperItemAndMissingOnesChangeNothing) {
    auto* stack = MakeStack<StackVisualizer>("Truck");
    // Its height of 1 differs from the crate's 0.5, so the cursor check below can tell which item
    // was taken.
    const auto other = MakeProduct("Other", {1, 1, 1});
    Item* lower = stack->AddItem(crate, nullptr, false, false, false);
    stack->AddItem(other, nullptr, false, false, false);
    Item* upper = stack->AddItem(crate, nullptr, false, false, false);
    const auto missing = MakeProduct("Missing", {1, 1, 1});
    auto* elsewhere = MakeStack<StackVisualizer>("Elsewhere");

    EXPECT_EQ(stack->RemoveItem(missing, nullptr, false, false), nullptr);
    EXPECT_FALSE(stack->SendItemTo(missing, elsewhere, false, false, false));
    EXPECT_EQ(stack->ItemCount(), 3);

    // The search runs from the top: of the two crates the upper one goes, and the other product
    // between them stays.
    EXPECT_EQ(stack->RemoveItem(crate, nullptr, false, false), upper);
    EXPECT_FALSE(upper->OwnerInventory);
    EXPECT_EQ(stack->LastItem(), other);
    // What remains is a crate of 0.5 and a box of 1.0, so the next item would stand at 1.5.
    EXPECT_EQ(stack->StackCursor()->localPosition.y, 0.5f + 1.0f);
    EXPECT_EQ(stack->Items()[0].obj.get(), lower);
}

TEST_F(StackTest, FlightLandsTheItemOnTheTargetStack) {
    auto* dock = MakeStack<GridStacker>("Dock");
    dock->_gridSize = {2, 2};
    auto* forklift = MakeStack<StackVisualizer>("Forklift", {6.0f, 0.0f, 0.0f});
    dock->AddItem(crate, nullptr, false, false, false);
    // One frame lets the grid place the crate before its start position is read.
    Frames(1);
    Item* item = dock->Items()[0].obj.get();
    const glm::vec3 start = item->transform()->position();

    int added = 0, finished = 0, callbacks = 0;
    forklift->ItemAdded.Subscribe([&](Item*, int count) { added = count; });
    // The comparison adds 1 only for the very item that was sent, so a landing reported for
    // another item would leave the count at 0.
    forklift->ItemAddAnimFinished.Subscribe([&](Item* landed) { finished += landed == item; });
    ASSERT_TRUE(dock->SendItemTo(crate, forklift, true, true, false,
                                 [&](Item* landed) { callbacks += landed == item; }));
    EXPECT_EQ(dock->ItemCount(), 0);
    // ItemAdded has fired by the time the call returns, long before the landing, and the new owner
    // is set as well.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(item->OwnerInventory.get(), forklift);

    Frames(15); // half way: over the middle, on the arc
    const glm::vec3 mid = item->transform()->position();
    EXPECT_FALSE(forklift->Items()[0].placed);
    EXPECT_FALSE(forklift->AllItemsPlaced());
    // The bounds are loose on purpose: they ask for a raised item well between both ends, not for
    // an exact point on the arc.
    EXPECT_GT(mid.y, 1.0f);
    EXPECT_GT(mid.x, start.x + 1.0f);
    EXPECT_LT(mid.x, 6.0f - 1.0f);

    forklift->transform()->localPosition.z = 2.0f; // the flight follows a moving target
    // 35 frames in all, about 0.58 s, are just past the flight's 0.5 s.
    Frames(20);
    EXPECT_TRUE(forklift->Items()[0].placed);
    EXPECT_TRUE(forklift->AllItemsPlaced());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(item->transform()->parent(), forklift->StackParent());
    // On landing the item becomes a child of the target, so it shares the z = 2 that the forklift
    // moved to during the flight.
    EXPECT_EQ(item->transform()->localPosition, glm::vec3(0.0f));
    EXPECT_EQ(item->transform()->position(), glm::vec3(6.0f, 0.0f, 2.0f));
    EXPECT_EQ(forklift->StackCursor()->localPosition.y, 0.5f);
}

TEST_F(StackTest, GridFlightsLandInTheirOwnSlotsAndTempTargetsGo) {
    auto* dock = MakeStack<GridStacker>("Dock");
    dock->_gridSize = {2, 1};
    auto* box = engine::GameObject::Create("Box");
    box->transform()->localPosition = {0.0f, 1.0f, -4.0f};
    Item* a = dock->AddItem(crate, box->transform(), true, true, false);
    Item* b = dock->AddItem(crate, box->transform(), true, true, false);
    // Flying items are not yet children of the stack. Each has a temporary target there instead,
    // which marks the slot it is heading for.
    EXPECT_EQ(dock->StackParent()->childCount(), 3u); // cursor and two targets
    FinishFlights();
    EXPECT_EQ(a->transform()->localPosition, dock->SlotPosition(0));
    EXPECT_EQ(b->transform()->localPosition, dock->SlotPosition(1));
    // The number is the same as before, but the targets are gone and the landed items have taken
    // their place.
    EXPECT_EQ(dock->StackParent()->childCount(), 3u); // cursor and two items
    EXPECT_EQ(dock->StackCursor()->localPosition, dock->SlotPosition(2));
}

TEST_F(StackTest, TakingAnItemStillInFlightLandsItFirst) {
    auto* dock = MakeStack<StackVisualizer>("Dock");
    auto* forklift = MakeStack<StackVisualizer>("Forklift", {3.0f, 0.0f, 0.0f});
    bool landed = false;
    Item* item = dock->AddItem(crate, nullptr, true, false, false, [&](Item*) { landed = true; });
    Frames(5);
    // Only 5 of the 30 frames have passed. Sending the item on has to end the first flight within
    // this call, callback included.
    ASSERT_TRUE(dock->SendItemTo(crate, forklift, true, false, false));
    EXPECT_TRUE(landed); // the worker waiting for the landing is not left hanging
    FinishFlights();
    EXPECT_EQ(item->transform()->parent(), forklift->StackParent());
    // A leftover target of the broken-off flight would show up as a second child.
    EXPECT_EQ(dock->StackParent()->childCount(), 1u); // only the cursor
}

TEST_F(StackTest, AnimatedClearShrinksItemsBackIntoThePool) {
    auto* stack = MakeStack<StackVisualizer>("Truck");
    Item* a = stack->AddItem(crate, nullptr, false, false, false);
    Item* b = stack->AddItem(crate, nullptr, false, false, false);
    int removed = 0;
    stack->ItemRemoved.Subscribe([&](Item*, int) { ++removed; });
    stack->ClearItems(true, false);
    EXPECT_EQ(stack->ItemCount(), 0);
    EXPECT_EQ(removed, 2);
    // The stack has let go of the items already, but they stay in use until they have shrunk, so
    // the pool cannot hand them out early.
    EXPECT_TRUE(a->InUse);
    Frames(20);
    for (Item* item : {a, b}) {
        EXPECT_FALSE(item->InUse);
        EXPECT_FALSE(item->gameObject()->activeSelf());
    }
    // The clear shrank the items, so a reused one must get the scale of its template back.
    EXPECT_EQ(ItemPool::GetItem(crate)->transform()->localScale, glm::vec3(1.0f));
}

} // namespace
} // namespace items_test
