/*
 * Checks the small motions that the guides are built from, by recomputing the expected pose after
 * each frame from the same formula and comparing it with the transform. The fixture's fixed frame
 * time makes that possible, since the components run on game time. AnimCurve is plain arithmetic
 * and is tested without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "tutorial/guides/motion/anim_curve.h"
#include "tutorial/guides/motion/recording_hand.h"
#include "tutorial/guides/motion/simple_float.h"
#include "tutorial/guides/motion/simple_rotate.h"
#include "tutorial/guides/motion/simple_scale.h"
#include "tutorial/kit_test_support.h"

using Kiln::FTUE::Utils::AnimCurve;
using Kiln::FTUE::Utils::RecordingHand;
using Kiln::FTUE::Utils::SimpleFloat;
using Kiln::FTUE::Utils::SimpleRotate;
using Kiln::FTUE::Utils::SimpleScale;
using kit_test::ExpectNear;

namespace {

// Every frame lasts 0.05 seconds, so counts of frames below convert directly: 10 frames are half a
// second.
struct Motion : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessRunner runner{engine, 0.05};
    // The time since the engine began rather than since a component was added, which is the clock
    // the motions are expected to follow.
    float Now() { return static_cast<float>(engine.time().time); }
};

} // namespace

TEST(AnimCurveTest, JoinsKeysAndWrapsAsAuthored) {
    // The keys span 0 to 2 and are joined by straight lines, so at 1.5 the value is halfway
    // between 1 and 0.5, which is 0.75.
    const std::vector<AnimCurve::Key> keys{{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.5f}};
    struct Case {
        AnimCurve::Wrap wrap;
        float time;
        float value;
    };
    // Clamp holds the end keys, so 9 gives the last value, 0.5. Loop carries a time round by the
    // span of 2: 2.5 becomes 0.5, and -0.5 becomes 1.5. PingPong runs back from the end: 2.5 is
    // read at 1.5, giving 0.75, and 3.5 at 0.5, giving 0.5.
    const Case cases[] = {
        {AnimCurve::Wrap::Clamp, -1.0f, 0.0f},    {AnimCurve::Wrap::Clamp, 0.5f, 0.5f},
        {AnimCurve::Wrap::Clamp, 1.5f, 0.75f},    {AnimCurve::Wrap::Clamp, 9.0f, 0.5f},
        {AnimCurve::Wrap::Loop, 2.5f, 0.5f},      {AnimCurve::Wrap::Loop, -0.5f, 0.75f},
        {AnimCurve::Wrap::PingPong, 2.5f, 0.75f}, {AnimCurve::Wrap::PingPong, 3.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.wrap) << " at " << c.time);
        EXPECT_NEAR(AnimCurve(keys, c.wrap).Evaluate(c.time), c.value, 1e-5f);
    }
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimCurve().Evaluate(3.0f), 0.0f);
}

TEST_F(Motion, AFloatBobsAlongItsDirectionOnGameTime) {
    auto* go = engine::GameObject::Create("Arrow");
    // A start away from the origin shows that the float is added to the authored position instead
    // of replacing it.
    go->transform()->localPosition = {1.0f, 2.0f, 3.0f};
    auto* floater = go->AddComponent<SimpleFloat>();
    floater->_floatMag = 0.5f;
    floater->_floatFreq = 3.0f;
    floater->_floatingOffset = 0.25f;
    floater->_direction = {0.0f, 0.0f, 1.0f};
    floater->magnitudeFactor = 2.0f;
    for (int i = 0; i < 12; ++i) {
        runner.Step();
        // The magnitude factor scales the offset as well as the wave, so the displacement lies
        // between 2 * (0.25 - 0.5) = -0.5 and 2 * (0.25 + 0.5) = 1.5.
        const float expected = 2.0f * (0.25f + std::sin(Now() * 3.0f) * 0.5f);
        ExpectNear(go->transform()->localPosition, {1.0f, 2.0f, 3.0f + expected}, 1e-4f);
    }
    // Stopped game time stops the bob.
    engine.time().timeScale = 0.0;
    // Held as a copy, since the transform's own value would change along with any further
    // movement.
    const glm::vec3 held = go->transform()->localPosition;
    runner.Step(5);
    ExpectNear(go->transform()->localPosition, held);
}

TEST_F(Motion, ACurvedFloatSquashesAndGlowsWithItsCurve) {
    engine::Canvas* hud = kit_test::HudCanvas();
    auto* rect = kit_test::Widget("Marker", hud->transform(), {10.0f, 20.0f}, {50.0f, 50.0f});
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = {0.0f, 0.0f, 1.0f, 1.0f};
    auto* floater = rect->gameObject()->AddComponent<SimpleFloat>();
    floater->OverrideWithAnimCurve = true;
    // The curve climbs from 0 to 1 and back. At a quarter of game time the climb takes four
    // seconds, so the twenty frames below move it by 0.25.
    floater->_floatingCurve = AnimCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}, AnimCurve::Wrap::PingPong);
    floater->_floatMag = 40.0f;
    floater->_floatFreq = std::numbers::pi_v<float>; // the curve runs at a quarter of game time
    floater->_animateScale = true;
    floater->_animateColor = true;
    floater->_glowColor = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 20; ++i) {
        runner.Step();
        const float c =
            AnimCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}, AnimCurve::Wrap::PingPong).Evaluate(Now() * 0.25f);
        SCOPED_TRACE(c);
        // A widget floats by its anchored position.
        ExpectNear(rect->anchoredPosition, {10.0f, 20.0f + 40.0f * c}, 1e-3f);
        // The squash has a floor of 0.2, which keeps the marker from vanishing at the curve's low
        // point. A curve value of 0.1 gives a scale of 0.2, and 0.25 gives 0.25.
        EXPECT_NEAR(rect->transform()->localScale.y, std::max(c, 0.2f), 1e-4f);
        // The image's own red is 0 and the glow's is 1, so the red channel reads directly as the
        // share of glow: 0.9 where the curve is at 0.1.
        EXPECT_NEAR(image->color.r, 1.0f - c, 1e-4f); // brightest where the curve is lowest
    }
}

TEST_F(Motion, APulseScalesAboutItsStartAndEasesBackWhenRemoved) {
    auto* go = engine::GameObject::Create("Button");
    go->transform()->localScale = glm::vec3(2.0f);
    auto* pulse = go->AddComponent<SimpleScale>();
    pulse->_scaleMag = 0.1f;
    pulse->_scaleFreq = 4.0f;
    pulse->_scaleOffset = 1.0f;
    pulse->_aspect = {1.0f, 0.5f, 1.0f};
    for (int i = 0; i < 8; ++i) {
        runner.Step();
        // The pulse multiplies the starting scale of 2, and the aspect halves it on y. With k
        // between 0.9 and 1.1, x and z stay within 1.8 to 2.2 and y within 0.9 to 1.1.
        const float k = 1.0f + std::sin(Now() * 4.0f) * 0.1f;
        ExpectNear(go->transform()->localScale, glm::vec3(2.0f * k, 1.0f * k, 2.0f * k), 1e-4f);
    }
    // Only the component is destroyed. The object lives on, and its scale has to find its way back
    // without the pulse.
    engine.Destroy(pulse);
    runner.Step();
    EXPECT_NE(go->transform()->localScale, glm::vec3(2.0f)); // still on its way back
    runner.StepSeconds(SimpleScale::RestoreSeconds);
    ExpectNear(go->transform()->localScale, glm::vec3(2.0f));
}

TEST_F(Motion, ARotatorTurnsAtItsSpeedAboutAWorldAxis) {
    auto* go = engine::GameObject::Create("Coin");
    go->transform()->SetEulerAngles({0.0f, 0.0f, 30.0f}); // tilted: world axes, not its own
    auto* rotate = go->AddComponent<SimpleRotate>();
    rotate->_rotatingSpd = 90.0f;
    runner.Step(); // starts
    // Taken after the first frame, so the start does not count towards the measured turn.
    const glm::quat before = go->transform()->rotation();
    runner.Step(10); // half a second
    // Multiplying by the inverse on the right leaves the turn in world axes. The other order would
    // express it in the coin's own axes, which are tilted by 30 degrees.
    const glm::quat turned = go->transform()->rotation() * glm::inverse(before);
    // 90 degrees a second over ten frames of 0.05 seconds makes 45 degrees, all of it about y.
    ExpectNear(glm::degrees(glm::eulerAngles(turned)), {0.0f, 45.0f, 0.0f}, 0.05f);
}

TEST_F(Motion, TheRecordingHandSitsUnderThePointerAndSqueezesOnEachPress) {
    engine::Canvas* hud = kit_test::HudCanvas();
    auto* rect = kit_test::Widget("Hand", hud->transform(), {}, {60.0f, 60.0f});
    auto* hand = rect->gameObject()->AddComponent<RecordingHand>();
    hand->offset = {10.0f, 0.0f, 0.0f};
    runner.Step();
    engine.input().MovePointer({300.0f, 400.0f});
    runner.Step();
    // The offset is added in screen pixels, so the pointer's 300 becomes 310, and FingerDrop
    // lowers the hand below the pointer.
    ExpectNear(hand->ScreenPosition(), {310.0f, 400.0f - RecordingHand::FingerDrop}, 0.01f);
    EXPECT_FALSE(hand->Clicking());

    // The finger lands somewhere else than the pointer was, so the hand has to jump there as well
    // as squeeze.
    engine.input().PressFinger(0, {500.0f, 900.0f});
    runner.Step(3); // the press, then a tenth of a second: squeezed
    EXPECT_TRUE(hand->Clicking());
    EXPECT_NEAR(rect->transform()->localScale.x, hand->clickedScale, 1e-3f);
    ExpectNear(hand->ScreenPosition(), {510.0f, 900.0f - RecordingHand::FingerDrop}, 0.01f);
    // Another 0.3 seconds with the finger still down: the squeeze belongs to the moment of the
    // press, so holding must neither prolong nor repeat it.
    runner.Step(6); // held: no second squeeze, and the first one is over
    EXPECT_FALSE(hand->Clicking());
    EXPECT_NEAR(rect->transform()->localScale.x, 1.0f, 1e-3f);
}
