/*
 * Checks the on-screen guides that lead a player to something: pointers, direction arrows and a
 * hand miming a drag. Each test gets a guide from TutorialGuides, moves the objects it refers to,
 * steps frames and compares where the guide ended up. Guides update as frames run, so a moved
 * target shows only after a step.
 */
#include <gtest/gtest.h>

#include "tutorial/guides/direction_arrow.h"
#include "tutorial/guides/drag_hand.h"
#include "tutorial/guides/motion/simple_float.h"
#include "tutorial/guides/pointer_arrow.h"
#include "tutorial/guides/tutorial_guides.h"
#include "tutorial/kit_test_support.h"

using Kiln::FTUE::DirectionArrow;
using Kiln::FTUE::DragHand;
using Kiln::FTUE::PointerArrow;
using Kiln::FTUE::TutorialGuides;
using kit_test::ExpectNear;

namespace {

// The engine comes first because the other members' initialisers create objects in it. The address
// of step stands for the owner of the guides: it is passed when adding them and again when
// clearing them, and the number itself is not used.
struct Arrows : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    engine::Camera* camera = kit_test::TopDownCamera(engine);
    TutorialGuides* guides = TutorialGuides::Instance();
    engine::Transform* truck = engine::GameObject::Create("Truck")->transform();
    engine::Transform* dock = engine::GameObject::Create("Dock")->transform();
    int step = 0;
};

} // namespace

TEST_F(Arrows, APointerStaysOverItsTargetObjectButIsPlacedOnceOverAPoint) {
    truck->SetPosition({1.0f, 0.0f, 2.0f});
    // The two overloads differ in what they keep: a transform is followed from frame to frame,
    // while a point is used once for placing.
    auto* following = static_cast<PointerArrow*>(guides->AddPointer(&step, truck, 1.5f));
    auto* placed = static_cast<PointerArrow*>(guides->AddPointer(&step, glm::vec3(-3.0f, 0.0f, 1.0f), 1.5f));
    // The floater hangs yOffset over the arrow, and bobs about that.
    ExpectNear(following->_floater->transform()->localPosition, {0.0f, 1.5f, 0.0f});
    EXPECT_TRUE(following->Following());
    EXPECT_FALSE(placed->Following());

    truck->SetPosition({4.0f, 0.0f, -1.0f});
    runner.Step(2);
    ExpectNear(following->transform()->position(), {4.0f, 0.0f, -1.0f});
    ExpectNear(placed->transform()->position(), {-3.0f, 0.0f, 1.0f});
    // Taking away the 1.5 rest height leaves the bob alone, which may reach _floatMag either way.
    const float bob = following->_floater->transform()->localPosition.y - 1.5f;
    EXPECT_LE(std::abs(bob), following->_floater->_floatMag + 1e-4f);

    // Disposing ends the following, so the arrow stays at (4, 0, -1) when the truck moves away.
    // Its object can still be read two frames later.
    following->Dispose();
    truck->SetPosition({0.0f, 0.0f, 0.0f});
    runner.Step(2);
    ExpectNear(following->transform()->position(), {4.0f, 0.0f, -1.0f});
}

TEST_F(Arrows, ADirectionArrowTurnsToItsTargetAndCalmsDownAsItNears) {
    auto* arrow = static_cast<DirectionArrow*>(guides->AddDirection(&step, truck, dock, 1.0f));
    struct Case {
        float distance;
        bool visible;
        float bob; // the floater's magnitude factor
    };
    // The bob is full at 8 and beyond, half at 4 and gone at 2. At 1.5 the arrow still shows but
    // hangs still, and at 0.5 it is hidden.
    for (const Case& c : {Case{12.0f, true, 1.0f}, Case{8.0f, true, 1.0f}, Case{4.0f, true, 0.5f},
                          Case{2.0f, true, 0.0f}, Case{1.5f, true, 0.0f}, Case{0.5f, false, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        truck->SetPosition({2.0f, 0.0f, 1.0f});
        // With the dock 3 higher, the last case is about 3.04 away in a straight line but only 0.5
        // along the ground, and the arrow must hide by the latter.
        dock->SetPosition({2.0f, 3.0f, 1.0f + c.distance}); // height does not count as distance
        runner.Step();
        ExpectNear(arrow->transform()->position(), truck->position());
        EXPECT_EQ(arrow->Visible(), c.visible);
        // The turn and the bob of a hidden arrow are left unchecked.
        if (!c.visible) continue;
        EXPECT_NEAR(arrow->_floater->magnitudeFactor, c.bob, 1e-5f);
        // Height does count for the direction: at distance 4 the arrow points along (0, 0.6, 0.8).
        ExpectNear(arrow->transform()->forward(), glm::normalize(dock->position() - truck->position()));
    }
}

TEST_F(Arrows, TheDragHandShowsTheDragBetweenTheLivePointsOnScreen) {
    truck->SetPosition({-1.0f, 0.0f, -2.0f});
    dock->SetPosition({2.0f, 0.0f, 3.0f});
    auto* hand = static_cast<DragHand*>(guides->AddDragHand(&step, truck, dock));
    // Projects the position at the time of the call, so after the dock has moved the same
    // expression gives its new place on screen.
    const auto screen = [&](engine::Transform* t) {
        return glm::vec2(camera->WorldToScreenPoint(t->position()));
    };
    // The drag starts where the press lands, just over the truck, and ends on the dock.
    const float unit = 0.96f; // focus canvas pixels per unit
    // The start lies above the truck's screen point by startLift less pressDrop, converted from
    // canvas units to pixels.
    ExpectNear(hand->StartScreen(),
               screen(truck) + glm::vec2(0.0f, (hand->startLift - hand->pressDrop) * unit), 0.05f);
    ExpectNear(hand->EndScreen(), screen(dock), 0.05f);
    EXPECT_EQ(hand->phase(), DragHand::Phase::Waiting);
    EXPECT_FALSE(hand->_hand->gameObject()->activeSelf());

    runner.StepUntil([&] { return hand->phase() == DragHand::Phase::Dragging; }, 60 * 5);
    EXPECT_TRUE(hand->_hand->gameObject()->activeInHierarchy());
    // The hand is read on the frame where the new phase is first seen, so it may be a pixel off,
    // while the computed ends are held to 0.05.
    ExpectNear(hand->HandScreen(), hand->StartScreen(), 1.0f);
    // The dock moves while the hand is on its way: it still ends up on the dock.
    dock->SetPosition({0.0f, 0.0f, 4.0f});
    runner.StepUntil([&] { return hand->phase() == DragHand::Phase::Holding; }, 60 * 5);
    ExpectNear(hand->HandScreen(), screen(dock), 1.0f);
    ExpectNear(hand->EndScreen(), screen(dock), 0.05f);
    // And it comes round again.
    runner.StepUntil([&] { return hand->phase() == DragHand::Phase::Appearing; }, 60 * 5);
    EXPECT_EQ(hand->phase(), DragHand::Phase::Appearing);

    // Clearing by the same address the hand was added with removes it. The search for any DragHand
    // runs after one more frame.
    guides->ClearGuides(&step);
    runner.Step();
    EXPECT_EQ(engine.FindObjectOfType<DragHand>(), nullptr);
}
