/*
 * Drives the engine's Input with scripted fingers, keys and pointer moves and checks what
 * handlers, buttons and a scroll view make of them. A test queues input, steps the engine one
 * frame at a time, then reads the polled state or the events a log has collected. Queued input has
 * no effect until a step, so the number of steps is part of what is tested. The tests that need
 * something under the finger build a canvas first; the others run on an empty scene.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_fixtures.h"

using namespace engine;
using uitest::OnScreen;

namespace {

// Keeps the finger events in the order they arrive, with a copy of the finger as it was at that
// moment. The handlers capture this, so a log must stay where it was built for as long as its
// engine is stepped.
struct FingerLog {
    std::vector<std::string> events;
    std::vector<Finger> downs, ups, taps;

    explicit FingerLog(Input& input) {
        input.onFingerDown.Subscribe([this](const Finger& f) {
            events.push_back("down");
            downs.push_back(f);
        });
        input.onFingerUp.Subscribe([this](const Finger& f) {
            events.push_back("up");
            ups.push_back(f);
        });
        input.onFingerTap.Subscribe([this](const Finger& f) {
            events.push_back("tap");
            taps.push_back(f);
        });
    }
};

// At 60 frames per second, 15 steps make a quarter of a second, which is how the held times below
// are counted.
void Steps(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i)
        engine.Step(1.0 / 60.0);
}

} // namespace

TEST(Input, ScriptedTapClicksTheButtonUnderItExactlyOnce) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine);
    auto ok = uitest::MakeButton(canvas->transform(), {0, 0});
    Input& input = engine.input();
    FingerLog log(input);

    input.Tap(OnScreen({10, 10}));
    EXPECT_EQ(ok->clicks, 0); // nothing happens before the next frame
    // One frame is enough for a tap, so the two extra frames show that it is not clicked again.
    Steps(engine, 3);
    EXPECT_EQ(ok->clicks, 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up", "tap"}));
    ASSERT_EQ(log.taps.size(), 1u);
    EXPECT_TRUE(log.taps[0].IsOverGui());

    // Press on the button, release off it (or the reverse): no click.
    input.Drag(OnScreen({0, 0}), OnScreen({0, 400}), 2);
    // A drag of n moves takes n + 2 frames: the press, the moves and the release. Two drags of 2
    // moves therefore need the 8 steps below.
    input.Drag(OnScreen({0, 400}), OnScreen({0, 0}), 2);
    Steps(engine, 8);
    EXPECT_EQ(ok->clicks, 1);

    // The count must stay at 1 even though the finger goes down and up right on the button.
    ok->button->interactable = false;
    input.Tap(OnScreen({0, 0}));
    Steps(engine, 1);
    EXPECT_EQ(ok->clicks, 1);
}

TEST(Input, ButtonClickRunsAfterTheFingerEventsThatSawTheUi) {
    // A close button that hides its popup must not let the same tap reach the playfield below.
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine);
    auto close = uitest::MakeButton(canvas->transform(), {0, 0});
    // Hides the button while its own click is being handled, so anything worked out later in the
    // frame would find no interface under the finger.
    close->button->onClick.Subscribe([&] { close->button->gameObject()->SetActive(false); });
    FingerLog log(engine.input());
    engine.input().Tap(OnScreen({0, 0}));
    Steps(engine, 1);
    ASSERT_EQ(log.taps.size(), 1u);
    EXPECT_EQ(close->clicks, 1);
    // Asked after the button is gone: true here means the answer was settled before the click ran
    // and is kept in the copied finger.
    EXPECT_TRUE(log.taps[0].IsOverGui());
    EXPECT_TRUE(log.ups[0].IsOverGui());
}

// Each row runs on a fresh engine and presses for one frame, moves for heldFrames frames, then
// releases. A tap is refused for a long hold or for travel, and the finger-up event comes in
// either case.
TEST(Input, TapNeedsAShortPressThatStaysPut) {
    struct Case {
        const char* name;
        int heldFrames; // frames between the press and the release frame, at 60 per second
        float travel;   // pixels, moved halfway and back
        bool returns;
        bool tap;
    };
    const Case cases[] = {
        {"same frame", 0, 0, false, true},      {"short and still", 10, 0, false, true},
        {"quarter second", 14, 0, false, true}, // released 15 frames after the press
        {"held too long", 30, 0, false, false}, {"small wobble", 10, 15, false, true},
        {"drag", 10, 60, false, false},         {"out and back", 10, 60, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FingerLog log(engine.input());
        Input& input = engine.input();
        const glm::vec2 start(300, 300);
        input.PressFinger(0, start);
        Steps(engine, 1);
        // With heldFrames 0 the loop is skipped and the release comes in the frame right after the
        // press.
        for (int f = 1; f <= c.heldFrames; ++f) {
            const float k = static_cast<float>(f) / static_cast<float>(std::max(c.heldFrames, 1));
            // For "out and back" along rises to 1 and falls again: at f = 5 of 10 the finger is 60
            // px away, at f = 10 it is back at the start. The case fails if just the end position
            // is compared with the press. Rows that do not return end at their full travel.
            const float along = c.returns ? (k < 0.5f ? 2 * k : 2 - 2 * k) : k;
            input.MoveFinger(0, start + glm::vec2(c.travel * along, 0));
            Steps(engine, 1);
        }
        input.ReleaseFinger(0);
        Steps(engine, 1);
        EXPECT_EQ(log.taps.size(), c.tap ? 1u : 0u);
        EXPECT_EQ(log.ups.size(), 1u);
        // No canvas exists here, so nothing can lie under the finger.
        EXPECT_FALSE(log.ups[0].IsOverGui());
    }
}

TEST(Input, FingerRemembersWhetherItStartedOverTheUi) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine);
    uitest::MakeImage(canvas->transform(), {0, 0}, {100, 100});
    Input& input = engine.input();
    FingerLog log(input);

    input.PressFinger(0, OnScreen({0, 0}));
    Steps(engine, 1);
    ASSERT_EQ(log.downs.size(), 1u);
    EXPECT_TRUE(log.downs[0].startedOverGui);
    EXPECT_TRUE(log.downs[0].IsOverGui());

    // 500 is far outside the 100 by 100 image. The current answer turns false while startedOverGui
    // keeps what was true at the press.
    input.MoveFinger(0, OnScreen({0, 500}));
    Steps(engine, 1);
    ASSERT_EQ(input.GetFingers().size(), 1u);
    EXPECT_FALSE(input.GetFingers()[0]->IsOverGui());
    EXPECT_TRUE(input.GetFingers()[0]->startedOverGui);
    EXPECT_TRUE(input.GetFingers(true).empty()); // the camera ignores fingers that began on the HUD
    EXPECT_EQ(input.screenDelta(true), glm::vec2(0.0f));
    EXPECT_EQ(input.screenDelta(), glm::vec2(0, 500));
    EXPECT_FALSE(input.IsPointerOverUi());

    // A held finger answers for the interface as it is after the latest frame with input.
    uitest::MakeImage(canvas->transform(), {0, 500}, {100, 100}, "opened over the finger");
    // The finger itself does not move. Moving the pointer elsewhere gives the frame some input,
    // which is what makes the held finger's answer be taken again.
    input.MovePointer(OnScreen({300, 300}));
    Steps(engine, 1);
    EXPECT_TRUE(input.GetFingers()[0]->IsOverGui());
}

TEST(Input, ScreenDeltaAveragesTheCountedFingers) {
    for (bool multiTouch : {true, false}) {
        SCOPED_TRACE(multiTouch ? "multi-touch on" : "multi-touch off");
        Engine engine;
        Input& input = engine.input();
        input.multiTouchEnabled = multiTouch;
        FingerLog log(input);
        input.PressFinger(0, {100, 100});
        input.PressFinger(1, {500, 500});
        Steps(engine, 1);
        EXPECT_EQ(input.screenDelta(), glm::vec2(0.0f)); // a fresh press has not moved yet
        input.MoveFinger(0, {100, 140});
        input.MoveFinger(1, {500, 580});
        Steps(engine, 1);
        // Finger 0 moved 40 and finger 1 moved 80, so the average is 60. With multi-touch off
        // finger 1 is not counted and the 40 stands alone.
        EXPECT_EQ(input.screenDelta(), multiTouch ? glm::vec2(0, 60) : glm::vec2(0, 40));
        Steps(engine, 1);
        EXPECT_EQ(input.screenDelta(), glm::vec2(0.0f)); // no movement this frame
        EXPECT_EQ(input.GetFingers().size(), multiTouch ? 2u : 1u);
        EXPECT_EQ(log.downs.size(), multiTouch ? 2u : 1u);

        // With multi-touch off the second finger stays ignored even after the first lifts.
        input.ReleaseFinger(0);
        Steps(engine, 1);
        input.MoveFinger(1, {500, 600});
        Steps(engine, 1);
        EXPECT_EQ(input.GetFingers().size(), multiTouch ? 1u : 0u);
        input.ReleaseFinger(1);
        Steps(engine, 1);
        // The ignored finger had no down event, so its release must not produce an up event
        // either.
        EXPECT_EQ(log.ups.size(), multiTouch ? 2u : 1u);
    }
}

// PressKey lets go by itself in the frame after the press, while HoldKey lasts until ReleaseKey.
// Both wait for the next step like the finger input.
TEST(Input, KeysArePressedForOneFrameAndHeldUntilReleased) {
    Engine engine;
    Input& input = engine.input();
    input.PressKey(Key::Space);
    input.HoldKey(Key::LeftShift);
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    Steps(engine, 1);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::LeftShift));
    EXPECT_FALSE(input.GetKeyDown(Key::X));
    Steps(engine, 1);
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKeyDown(Key::LeftShift));
    EXPECT_TRUE(input.GetKey(Key::LeftShift));
    input.HoldKey(Key::LeftShift); // a repeat while held is no new press
    Steps(engine, 1);
    EXPECT_FALSE(input.GetKeyDown(Key::LeftShift));
    input.ReleaseKey(Key::LeftShift);
    Steps(engine, 1);
    EXPECT_FALSE(input.GetKey(Key::LeftShift));
}

TEST(Input, DragMovesThePointerFrameByFrame) {
    Engine engine;
    Input& input = engine.input();
    FingerLog log(input);
    std::vector<glm::vec2> seen;
    std::vector<bool> pressedThisFrame;
    // Samples the pointer from inside a frame, as game code would. The first sample already shows
    // the press, so input is applied before components update.
    struct Probe : Component {
        std::function<void()> tick;
        void Update() override { tick(); }
    };
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    // Must be set before the first step, because Update calls tick unconditionally and an empty
    // std::function throws.
    probe->tick = [&] {
        seen.push_back(input.pointerPosition());
        pressedThisFrame.push_back(input.GetPointerDown());
    };
    input.Drag({0, 0}, {0, 300}, 3);
    // Press at 0, moves to 100, 200 and 300, release at 300: five frames. The sixth step below has
    // no input and finds the pointer where it was left.
    EXPECT_EQ(input.pendingFrames(), 5u);
    Steps(engine, 6);
    EXPECT_EQ(seen, (std::vector<glm::vec2>{{0, 0}, {0, 100}, {0, 200}, {0, 300}, {0, 300}, {0, 300}}));
    EXPECT_EQ(pressedThisFrame, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(input.GetPointer());
    EXPECT_EQ(input.pendingFrames(), 0u);
}

TEST(Input, InputQueuedByAHandlerWaitsForTheNextFrame) {
    Engine engine;
    Input& input = engine.input();
    FingerLog log(input);
    input.onFingerDown.Subscribe([&](const Finger& f) {
        // Without the index check the press of finger 1 would queue another press from its own
        // handler.
        if (f.index == 0) input.PressFinger(1, {9, 9});
    });
    input.PressFinger(0, {1, 1});
    Steps(engine, 1);
    EXPECT_EQ(log.downs.size(), 1u);
    Steps(engine, 1);
    ASSERT_EQ(log.downs.size(), 2u);
    EXPECT_EQ(log.downs[1].index, 1);
}

TEST(Input, DraggingAScrollViewScrollsItInsteadOfClicking) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine);
    RectTransform* view = uitest::MakeRect(canvas->transform(), {0, 0}, {400, 400}, "view");
    auto* scroll = view->gameObject()->AddComponent<ScrollView>();
    RectTransform* content = uitest::MakeRect(view->transform(), {0, 0}, {400, 1200}, "content");
    // Hangs the content from the top middle of the view, so that it starts scrolled to the top,
    // which is position 1.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.0f};
    scroll->content = content;
    auto item = uitest::MakeButton(content->transform(), {0, -200}, {300, 150}, "city");
    auto* itemRect = item->button->gameObject()->GetComponent<RectTransform>();
    itemRect->anchorMin =
        itemRect->anchorMax = {0.5f, 1.0f}; // 200 below the content's top: the view's middle
    ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    // The finger goes down in the middle of the item, so the press alone could have become a
    // click. Four moves plus press and release fill the 6 steps.
    engine.input().Drag(OnScreen({0, 0}), OnScreen({0, 200}), 4);
    Steps(engine, 6);
    EXPECT_EQ(item->clicks, 0);
    // 200 px of an 800 px range, all of it applied although the first 10 px were within the threshold.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);

    // The item has moved up with the content, so its place is read again. The tap shows that the
    // drag has not left the button unable to click.
    const glm::vec2 itemCentre = itemRect->screenRect().center();
    engine.input().Tap(itemCentre);
    Steps(engine, 1);
    EXPECT_EQ(item->clicks, 1);
}
