/*
 * Checks how engine time turns into tween progress: delay and duration, game time against real
 * time, the first step of a new tween, pausing, and the default ease. Each test advances the
 * engine in steps of 0.1 s and reads the value at chosen moments. Values midway are compared with
 * a tolerance because the steps add up with rounding, while end values are compared exactly, since
 * a finished tween must land on its target.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_test_support.h"
#include "engine/tween/tweens.h"

using engine::Ease;
using engine::Engine;
using engine::Tweens;
using tween_test::FloatTween;
using tween_test::StepFrames;

TEST(TweenTiming, RunsForItsDurationAfterItsDelay) {
    Engine engine;
    float value = 0.0f;
    int completions = 0;
    FloatTween(value, 10.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completions; });
    StepFrames(engine, 5, 0.1); // inside the delay
    EXPECT_EQ(value, 0.0f);
    StepFrames(engine, 5, 0.1);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    // 1.4 s in total, less the 0.5 s delay, leaves 0.9 of the run, one frame short of the end.
    StepFrames(engine, 4, 0.1);
    EXPECT_NEAR(value, 9.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    StepFrames(engine, 1, 0.1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    StepFrames(engine, 3, 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(TweenTiming, TimeScaleZeroFreezesGameTimeTweensOnly) {
    Engine engine;
    engine.time().timeScale = 0.0;
    float game = 0.0f, real = 0.0f, realDelayed = 0.0f, gameDelayed = 0.0f;
    bool gameDelayedStarted = false;
    auto gameTween = FloatTween(game, 1.0f, 1.0f);
    FloatTween(real, 1.0f, 1.0f).SetUpdate(true);
    // After 1.5 s of real time the 1 s delay has passed and half of the run is done.
    FloatTween(realDelayed, 1.0f, 1.0f).SetUpdate(true).SetDelay(1.0f);
    FloatTween(gameDelayed, 1.0f, 1.0f).SetDelay(0.1f).OnStart([&] { gameDelayedStarted = true; });

    StepFrames(engine, 15, 0.1);
    EXPECT_EQ(game, 0.0f);
    EXPECT_TRUE(gameTween.IsActive());
    EXPECT_FALSE(gameDelayedStarted); // the delay counts in game time too
    EXPECT_EQ(real, 1.0f);
    EXPECT_NEAR(realDelayed, 0.5f, 1e-4f); // its delay passed in real time

    engine.time().timeScale = 2.0;
    StepFrames(engine, 5, 0.1); // one game second
    EXPECT_EQ(game, 1.0f);
    EXPECT_TRUE(gameDelayedStarted);
    // One game second less the 0.1 s delay leaves 0.9 of the 1 s run.
    EXPECT_NEAR(gameDelayed, 0.9f, 1e-4f);
}

// A tween made during a frame (here in Update) gets its first step in the next frame, so its duration
// counts from the frame it was made in.
TEST(TweenTiming, ATweenMadeDuringAFrameStartsInTheNextOne) {
    Engine engine;
    struct Maker : engine::Component {
        float value = 0.0f;
        bool made = false;
        void Update() override {
            // Update runs every frame; without this guard each frame would start another tween on
            // the same value.
            if (made) return;
            made = true;
            FloatTween(value, 1.0f, 0.5f);
        }
    };
    auto* maker = engine::GameObject::Create("maker")->AddComponent<Maker>();
    engine.Step(0.1);
    EXPECT_TRUE(maker->made);
    EXPECT_EQ(maker->value, 0.0f);
    engine.Step(0.1);
    // One step of 0.1 s out of 0.5 s; the frame that made the tween added nothing.
    EXPECT_NEAR(maker->value, 0.2f, 1e-5f);
    StepFrames(engine, 4, 0.1);
    EXPECT_EQ(maker->value, 1.0f);
}

TEST(TweenTiming, PauseHoldsTheTweenWherePlayResumesIt) {
    Engine engine;
    float value = 0.0f;
    auto tween = FloatTween(value, 1.0f, 1.0f);
    StepFrames(engine, 3, 0.1);
    tween.Pause();
    // A paused tween stays active, so it is not dropped and its handle can resume it.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    StepFrames(engine, 5, 0.1);
    EXPECT_NEAR(value, 0.3f, 1e-5f);
    tween.Play();
    // Three frames ran before the pause, so seven more fill the 1 s.
    StepFrames(engine, 7, 0.1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenTiming, DefaultEaseIsOutQuad) {
    Engine engine;
    float value = 0.0f;
    // Built directly because FloatTween sets a linear ease, which would give 0.5 at half time;
    // OutQuad gives 1 - 0.5^2 = 0.75.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    StepFrames(engine, 5, 0.1);
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}
