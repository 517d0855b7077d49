/*
 * Checks where shout-out bubbles end up on screen, how their arrows aim and how they get their
 * size, with the real guide singleton in a headless engine. The fixture makes a camera and a
 * target, and tests add guides under one owner key, then measure bubble, arrow tip and target in
 * screen pixels with y growing upwards. Offsets are given in canvas units instead, so expected
 * positions are converted with the canvas scale.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tutorial/focus/canvas_highlighter.h"
#include "tutorial/guides/guide_templates.h"
#include "tutorial/guides/shoutout.h"
#include "tutorial/guides/shoutout_text.h"
#include "tutorial/guides/tutorial_guides.h"
#include "tutorial/kit_test_support.h"

using Kiln::FTUE::ArrowDirection;
using Kiln::FTUE::CanvasHighlighter;
using Kiln::FTUE::Shoutout;
using Kiln::FTUE::TutorialGuides;
using kit_test::ExpectNear;

namespace {

// The focus canvas is 2000 units high: on the 1920-pixel screen a unit is 0.96 pixels.
constexpr float kFocusScale = 0.96f;

// Members are built in this order: the camera helper sizes the screen and makes the main camera
// before the guide singleton is fetched. Only the address of step matters, as the owner key, and
// its value is never read.
struct Shoutouts : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    engine::Camera* camera = kit_test::TopDownCamera(engine);
    TutorialGuides* guides = TutorialGuides::Instance();
    engine::Transform* target = engine::GameObject::Create("Dock")->transform();
    int step = 0;

    // Steps one frame before returning, so callers measure a bubble that has been through an
    // update.
    Shoutout* WorldShoutout(bool isFixed = false) {
        auto* s = static_cast<Shoutout*>(
            guides->AddShoutout(&step, target, "Drag the truck here", 80.0f, true, isFixed));
        runner.Step();
        return s;
    }
    glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }
};

} // namespace

TEST_F(Shoutouts, AWorldShoutoutFollowsItsTargetAndStaysInsideTheSafeArea) {
    engine.screen().safeAreaInsets.top = 90.0f; // a notch
    Shoutout* s = WorldShoutout();
    ASSERT_TRUE(s->Following());
    const engine::Rect safe = engine.screen().safeArea();

    struct Case {
        const char* name;
        glm::vec3 at;
        ArrowDirection arrow;
        bool aimsExactly; // the bubble has room to put its arrow right over the target
    };
    // The safe top edge is at 1920 - 90 = 1830. Under the notch the target is at y 960 + 4.6 * 192
    // = 1843.2, above that edge, so the bubble has to go below it and point up. At the left edge x
    // is 540 - 2.7 * 192 = 21.6, too close for a centred bubble.
    const Case cases[] = {
        {"centre", {0.0f, 0.0f, 0.0f}, ArrowDirection::Down, true},
        {"up and right", {1.0f, 0.0f, 2.0f}, ArrowDirection::Down, true},
        {"at the left edge", {-2.7f, 0.0f, 0.0f}, ArrowDirection::Down, false},
        {"at the right edge", {2.7f, 0.0f, -1.0f}, ArrowDirection::Down, false},
        {"under the notch", {0.5f, 0.0f, 4.6f}, ArrowDirection::Up, true},
        {"at the bottom", {0.0f, 0.0f, -4.9f}, ArrowDirection::Down, true},
        {"off screen", {9.0f, 0.0f, 9.0f}, ArrowDirection::Up, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One shout-out serves all the cases, so each move is a jump from the last position, and
        // the first frame after it must already be inside.
        target->SetPosition(c.at);
        // Over a second, so the bubble bobs through its whole swing.
        for (int frame = 0; frame < 60; ++frame) {
            runner.Step();
            ASSERT_TRUE(kit_test::Inside(s->BubbleScreenRect(), safe))
                << "frame " << frame << ": bubble at " << s->BubbleScreenRect().min.x << ","
                << s->BubbleScreenRect().min.y;
        }
        // The target point itself is not clamped: off screen it is still expected at (2268, 2688).
        const glm::vec2 screen = ScreenOf(c.at);
        ExpectNear(s->TargetScreen(), screen, 0.05f);
        EXPECT_EQ(s->Arrow(), c.arrow);
        const glm::vec2 tip = s->ArrowTipScreen();
        const engine::Rect bubble = s->BubbleScreenRect();
        if (c.aimsExactly) {
            EXPECT_NEAR(tip.x, screen.x, 0.05f);
            if (c.arrow == ArrowDirection::Down) {
                EXPECT_GT(tip.y, screen.y);
                EXPECT_GT(bubble.min.y, tip.y);
            } else {
                EXPECT_LT(tip.y, screen.y);
                EXPECT_LT(bubble.max().y, tip.y);
            }
        } else {
            // Pushed in from the edge: the arrow leans from the bubble's middle towards the target.
            EXPECT_LT(std::abs(tip.x - screen.x), std::abs(bubble.center().x - screen.x));
        }
    }
}

TEST_F(Shoutouts, AFixedShoutoutIsPlacedOnceAndNeverFollows) {
    target->SetPosition({1.0f, 0.0f, 1.0f});
    Shoutout* s = WorldShoutout(true);
    EXPECT_FALSE(s->Following());
    const engine::Rect before = s->BubbleScreenRect();
    // Following would take the target's x from 540 + 192 = 732 to 540 - 2 * 192 = 156, but the
    // point taken at the start has to stay.
    target->SetPosition({-2.0f, 0.0f, -3.0f});
    runner.Step(10);
    EXPECT_NEAR(s->BubbleScreenRect().center().x, before.center().x, 0.01f);
    EXPECT_NEAR(s->TargetScreen().x, ScreenOf({1.0f, 0.0f, 1.0f}).x, 0.05f);
}

TEST_F(Shoutouts, AWidgetShoutoutStandsOverItsWidgetAndKeepsItsTemplatesLook) {
    // The HUD has 2 pixels a unit against the focus canvas's 0.96, so an offset applied in the
    // wrong units shows: 100 units would come to 200 pixels, not 96.
    engine::Canvas* hud = kit_test::HudCanvas();
    auto* button = kit_test::Widget("Upgrades", hud->transform(), {120.0f, -300.0f}, {100.0f, 60.0f});
    struct Case {
        const char* name;
        bool useArrow;
        float fontSize;
        float expectedFont;
    };
    // A font size of -1 keeps the template's 32, while 44 replaces it.
    for (const Case& c :
         {Case{"template size, no arrow", false, -1.0f, 32.0f}, Case{"own size", true, 44.0f, 44.0f}}) {
        SCOPED_TRACE(c.name);
        auto* s = static_cast<Shoutout*>(
            guides->AddUIShoutout(&step, glm::vec3(0.0f), button, "Buy an upgrade", 100.0f, 0.0f,
                                  engine::TextAlignment::Center, c.useArrow, c.fontSize));
        runner.Step();
        EXPECT_TRUE(s->isFixed);
        EXPECT_FALSE(s->Following());
        EXPECT_EQ(s->Arrow(), c.useArrow ? ArrowDirection::Down : ArrowDirection::None);
        EXPECT_EQ(s->_shoutoutObject->shoutoutText->fontSize, c.expectedFont);
        // Its foot is 100 focus units over the button's pivot; across, it is centred by its anchors.
        const engine::Rect box = s->_parentRT->screenRect();
        EXPECT_NEAR(box.min.y, button->screenPosition().y + 100.0f * kFocusScale, 0.05f);
        EXPECT_NEAR(box.center().x, engine.screen().width * 0.5f, 0.05f);
        guides->ClearGuides(&step);
    }
}

TEST_F(Shoutouts, ScreenConversionsLandOnTheFocusCanvas) {
    const float scale = CanvasHighlighter::Instance()->FocusCanvas()->scaleFactor;
    ASSERT_NEAR(scale, kFocusScale, 1e-5f);
    engine::Canvas* hud = kit_test::HudCanvas(); // 960 units high: 2 pixels a unit
    runner.Step();
    const glm::vec3 world(1.0f, 0.0f, -2.0f);
    const glm::vec2 pixels = ScreenOf(world); // (732, 576)
    struct Case {
        const char* name;
        glm::vec3 got;
        glm::vec3 expected;
    };
    // The offset goes to y alone, after the division by the canvas scale: the world point gives
    // 732 / 0.96 = 762.5 and 576 / 0.96 + 10 = 610. Its z is the distance of 30 from the camera,
    // scaled the same way to 31.25. A widget point is not divided at all, so its y is just 4 + 2 =
    // 6.
    const Case cases[] = {
        {"world",
         Shoutout::FromWorldPos(world, 10.0f),
         {pixels.x / scale, pixels.y / scale + 10.0f, 30.0f / scale}},
        {"viewport",
         Shoutout::FromViewportPos({0.25f, 0.75f, 0.0f}, -5.0f),
         {270.0f / scale, 1440.0f / scale - 5.0f, 0.0f}},
        {"widget point", Shoutout::FromUIPos({3.0f, 4.0f, 5.0f}, 2.0f), {3.0f, 6.0f, 5.0f}},
        {"over another canvas",
         Shoutout::GetScreenPos(world, 1.0f, hud),
         {pixels.x / 2.0f, pixels.y / 2.0f + 1.0f, 15.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.got, c.expected, 0.01f);
    }
}

TEST_F(Shoutouts, TheBubbleIsSizedByTheGameSizerWhenOneIsGiven) {
    // Without one the bubble wraps long text within its widest size and grows downwards instead.
    Shoutout* plain = WorldShoutout();
    const float shortHeight = plain->_parentRT->rect().height();
    guides->ClearGuides(&step);
    // No frame is stepped here, so the wrapped size must be ready when AddShoutout returns.
    auto* wrapped = static_cast<Shoutout*>(guides->AddShoutout(
        &step, target, "Drag the truck from the road onto the glowing dock to unload its boxes", 80.0f));
    EXPECT_LE(wrapped->_parentRT->rect().width(), wrapped->_shoutoutObject->maxWidth + 0.01f);
    EXPECT_GT(wrapped->_parentRT->rect().height(), shortHeight);
    guides->ClearGuides(&step);

    int sized = 0;
    // The hook has to be registered before the shout-out that should use it is added. It gets the
    // newly built parts and gives them a sizer, which then decides the box.
    Kiln::FTUE::RegisterGuideTemplates(engine.templates(), {[&sized](Kiln::FTUE::ShoutoutText& parts) {
                                           engine::Ref<engine::RectTransform> box(
                                               parts.gameObject()->GetComponent<engine::RectTransform>());
                                           parts.textSizer = [&sized, box] {
                                               ++sized;
                                               box->SetSize({500.0f, 200.0f});
                                           };
                                       }});
    Shoutout* s = WorldShoutout();
    // The count covers both the adding and the frame that WorldShoutout steps, so the sizer must
    // not run a second time there.
    EXPECT_EQ(sized, 1);
    ExpectNear(s->_parentRT->rect().size, {500.0f, 200.0f});
}
