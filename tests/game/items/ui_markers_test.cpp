/*
 * Tests two pieces of interface that run on timers: an indicator that pops in over a world point
 * and a floater that slides out, waits and returns. Each test starts an animation and steps a
 * counted number of frames to look at it before, during and after its phases. Several also
 * interrupt an animation, since a delayed step that still ran afterwards would bring the marker
 * back or move it again.
 */
#include "engine/camera/camera.h"
#include "engine/platform/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/items/item_floater.h"
#include "game/items/upgrade_indicator.h"
#include "items_fixture.h"

namespace items_test {
namespace {

using UiMarkersTest = ItemsTest;

TEST_F(UiMarkersTest, IndicatorFadedBeforeItsRevealStaysGone) {
    auto* canvas = engine::GameObject::Create("Hud");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    auto* go = engine::GameObject::Create("Indicator", canvas->transform());
    go->AddComponent<engine::RectTransform>();
    auto* indicator = go->AddComponent<UpgradeIndicator>();
    engine::Ref<engine::GameObject> ref(go);

    indicator->Show({1.0f, 0.0f, 2.0f}, 0.5f);
    // The indicator counts as open from the call on, although its reveal is still half a second
    // away.
    EXPECT_TRUE(indicator->Open());
    // 10 frames are about 0.17 s, so the fade comes while the reveal is still waiting.
    Frames(10);
    indicator->Fade(true);
    EXPECT_FALSE(indicator->Open());
    Frames(60); // past both the fade and the cancelled reveal
    // Fading with true destroys the object, which empties the reference; the next test fades with
    // false, which only deactivates it.
    EXPECT_FALSE(ref);
}

TEST_F(UiMarkersTest, IndicatorPopsInAfterItsDelay) {
    auto* go = engine::GameObject::Create("Indicator");
    go->SetActive(false);
    auto* indicator = go->AddComponent<UpgradeIndicator>();
    indicator->Show(0.5f);
    // 20 frames are 0.33 s, short of the 0.5 s delay; the 12 after them bring it to 0.53 s, just
    // past it.
    Frames(20);
    EXPECT_FALSE(go->activeSelf());
    Frames(12);
    EXPECT_TRUE(go->activeSelf());
    Frames(20);
    EXPECT_EQ(go->transform()->localScale, glm::vec3(1.0f));
    indicator->Fade(false);
    Frames(20);
    EXPECT_FALSE(go->activeSelf());
}

// The marker sits over its world point through whatever moves: the camera scrolling, the canvas's scale,
// the screen, or a write to its place by someone else; while nothing moves it is left where it is.
TEST_F(UiMarkersTest, IndicatorStaysOverItsWorldPointAsTheViewChanges) {
    engine::Engine::Current().screen().width = 540;
    engine::Engine::Current().screen().height = 960;
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    // Turned to look straight down from a height of 20, so moving the camera along z scrolls the
    // view over the ground.
    eye->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    eye->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = 8.0f;
    auto* hud = engine::GameObject::Create("Hud");
    auto* canvas = hud->AddComponent<engine::Canvas>();
    auto* canvasRect = hud->AddComponent<engine::RectTransform>();
    auto* go = engine::GameObject::Create("Indicator", hud->transform());
    auto* marker = go->AddComponent<engine::RectTransform>();
    auto* indicator = go->AddComponent<UpgradeIndicator>();
    const glm::vec3 dock{3.0f, 0.0f, 5.0f};
    indicator->Show(dock, 0.0f);
    // Worked out anew at each call from the current camera, screen and canvas; a value stored once
    // would be out of date after the first change.
    const auto expected = [&] {
        return canvasRect->ScreenToLocal(glm::vec2(camera->WorldToScreenPoint(dock)));
    };
    const auto near = [](glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-3f; };

    Frames(2);
    const glm::vec2 first = marker->anchoredPosition;
    EXPECT_TRUE(near(first, expected()));
    eye->transform()->SetPosition({0.0f, 20.0f, -4.0f}); // a scroll
    Frames(1);
    EXPECT_TRUE(near(marker->anchoredPosition, expected()));
    // Makes sure that the scroll really shifted the marker, so the check above did not pass on an
    // unchanged view.
    EXPECT_FALSE(near(marker->anchoredPosition, first));
    canvas->scaleFactor = 2.0f;
    Frames(1);
    EXPECT_TRUE(near(marker->anchoredPosition, expected()));
    engine::Engine::Current().screen().height = 1200;
    Frames(1);
    EXPECT_TRUE(near(marker->anchoredPosition, expected()));
    marker->anchoredPosition = {-999.0f, -999.0f};
    Frames(1);
    EXPECT_TRUE(near(marker->anchoredPosition, expected())) << "a place written elsewhere is put right";
}

TEST_F(UiMarkersTest, BonusFloaterSlidesOutHoldsAndReturns) {
    auto* go = engine::GameObject::Create("Floater");
    auto* rect = go->AddComponent<engine::RectTransform>();
    auto* label = go->AddComponent<engine::Text>();
    auto* floater = go->AddComponent<ItemFloater>();
    floater->bonusText = label;
    floater->openAnchoredX = 120.0f;

    floater->ShowBonusFloater("Profit x2", 0.0f, false);
    EXPECT_EQ(label->text, "Profit x2");
    Frames(30); // 0.5 s: slid out to the right side's mark
    // The right side opens towards negative x, so the mark of 120 becomes -120.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -120.0f);
    Frames(90); // 2.0 s after the slide began
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -120.0f);
    // 150 frames in all, 2.5 s after the start, by which time the floater is back and its routine
    // has ended.
    Frames(30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.0f);
    EXPECT_FALSE(floater->floaterRoutine.running());

    floater->ShowBonusFloater("Profit x3", 0.0f, true);
    Frames(12);
    // Comes 0.2 s into the slide. A routine that went on would have the floater away from 0 after
    // the next 30 frames.
    floater->Reset();
    Frames(30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.0f);
}

} // namespace
} // namespace items_test
