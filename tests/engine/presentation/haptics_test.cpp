/*
 * Checks the haptics object reached through GetHaptics, using its record of played pulses and its
 * constant signal. While it is disabled, calls leave no trace in the record. A constant signal
 * ends when engine steps have used up its duration, on Stop, or on disabling. Its settings and
 * record start afresh with each new Engine.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/presentation/haptics.h"

using engine::Engine;
using engine::HapticKind;

TEST(Haptics, PlaysAndRecordsPulsesOnlyWhileEnabled) {
    Engine engine;
    auto& haptics = engine::GetHaptics();
    haptics.LightImpact();
    haptics.SetEnabled(false);
    haptics.Success();
    haptics.Failure();
    haptics.Constant(0.5f, 0.1f, 10.0f);
    EXPECT_FALSE(haptics.IsConstantPlaying());
    haptics.SetEnabled(true);
    haptics.Failure();
    // Only the pulses before and after the disabled stretch count; those requested in between are
    // not made up for later.
    ASSERT_EQ(haptics.played().entries().size(), 2u);
    EXPECT_EQ(haptics.played().entries()[0].kind, HapticKind::LightImpact);
    EXPECT_EQ(haptics.played().entries()[1].kind, HapticKind::Failure);
}

TEST(Haptics, ConstantSignalRunsForItsDurationUntilStoppedOrDisabled) {
    Engine engine;
    auto& haptics = engine::GetHaptics();
    haptics.Constant(0.5f, 0.1f, 1.0f);
    EXPECT_EQ(haptics.played().back().amplitude, 0.5f);
    for (int i = 0; i < 30; ++i)
        engine.Step(1.0 / 60.0);
    EXPECT_TRUE(haptics.IsConstantPlaying());
    // The first 30 steps cover 0.5 s. These bring the total to 61 steps, about 1.017 s, one more
    // than the duration of 1 s needs, so rounding can't decide the result.
    for (int i = 0; i < 31; ++i)
        engine.Step(1.0 / 60.0);
    EXPECT_FALSE(haptics.IsConstantPlaying());

    haptics.Constant(0.5f, 0.1f, 10.0f);
    haptics.Stop();
    EXPECT_FALSE(haptics.IsConstantPlaying());
    haptics.Constant(0.5f, 0.1f, 10.0f);
    haptics.SetEnabled(false); // switching vibration off stops what is running
    haptics.SetEnabled(true);
    EXPECT_FALSE(haptics.IsConstantPlaying());
}

TEST(Haptics, ANewEngineStartsEnabledWithNothingPlayed) {
    {
        Engine engine;
        engine::GetHaptics().SetEnabled(false);
        engine::GetHaptics().SetFallbackPreset(HapticKind::Success);
    }
    {
        Engine engine;
        engine::GetHaptics().LightImpact();
    }
    // The engines before this one are already destroyed; they left haptics disabled, another
    // preset chosen and a pulse recorded, and none of that may show here.
    Engine engine;
    EXPECT_TRUE(engine::GetHaptics().enabled());
    EXPECT_TRUE(engine::GetHaptics().played().empty());
    EXPECT_EQ(engine::GetHaptics().fallbackPreset(), HapticKind::LightImpact);
}
