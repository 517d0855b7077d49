/*
 * Steps a bare engine by hand to check a panel that slides in from below and a text that counts
 * seconds. The panel is shown, shown again mid-way and hidden, while an unrelated tween proves
 * that a restart stops only the panel's own movement. Both components need a first step before
 * they are used.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/animated_panels.h"

namespace {

TEST(AnimatedPanels, ASecondShowStartsAgainWithoutStoppingTheRestOfTheGame) {
    engine::Engine engine;
    engine::HeadlessRunner runner(engine);
    auto* other = engine::GameObject::Create("truck");
    // Five seconds is far longer than the test steps in all, so this tween can only be missing at
    // the end if something stopped it.
    engine::DOScale(other->transform(), 2.0f, 5.0f); // something else of the game in motion
    auto* go = engine::GameObject::Create("panel");
    go->AddComponent<engine::RectTransform>();
    auto* panel = go->AddComponent<UIComingFromDown>();
    runner.Step();
    EXPECT_FALSE(go->activeSelf()) << "hidden until shown";
    EXPECT_FLOAT_EQ(go->GetComponent<engine::RectTransform>()->anchoredPosition.y, -2000.0f);

    panel->ShowPopup();
    runner.StepSeconds(0.1);
    panel->ShowPopup(); // again, mid-way: from the start
    EXPECT_FLOAT_EQ(go->GetComponent<engine::RectTransform>()->anchoredPosition.y, -2000.0f);
    // Counted from the second show: the panel needs its whole slide again and still has to arrive
    // within this time.
    runner.StepSeconds(0.35);
    EXPECT_NEAR(go->GetComponent<engine::RectTransform>()->anchoredPosition.y, 0.0f, 1e-3);
    EXPECT_TRUE(engine::Tweens::IsTweening(other->transform()));

    panel->HidePopup();
    runner.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(go->GetComponent<engine::RectTransform>()->anchoredPosition.y, -2000.0f);
    EXPECT_TRUE(go->activeSelf()) << "hidden below the screen, still active";
}

TEST(AnimatedPanels, SecondsTimerCountsUpUnpadded) {
    engine::Engine engine;
    engine::HeadlessRunner runner(engine);
    auto* go = engine::GameObject::Create("timer");
    auto* text = go->AddComponent<engine::Text>();
    auto* timer = go->AddComponent<SecondsTimer>();
    timer->timerText = text;
    runner.Step();
    // The first step already counts one second, so the text never shows "0:0" here.
    EXPECT_EQ(text->text, "0:1");
    runner.StepSeconds(1.1);
    EXPECT_EQ(text->text, "0:2");
    timer->timer = 64;
    runner.StepSeconds(1.1);
    // From 64 one more tick makes 65, which is one minute and five seconds.
    EXPECT_EQ(text->text, "1:5");
}

} // namespace
