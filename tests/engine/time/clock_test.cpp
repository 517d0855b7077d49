#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// Within a tick: frames are carried in fractions of ticks, the clock shows whole ones.
constexpr double WithinATick = 1.5 / DateTime::TicksPerSecond;

engine::Engine::Options WithClock(double utcOffsetHours) {
    engine::Engine::Options options;
    options.clock = std::make_unique<engine::VirtualClock>(
        DateTime::FromCivil(2026, 3, 1, 23, 0, 0, DateTimeKind::Utc), utcOffsetHours);
    return options;
}

TEST(VirtualClock, MovesWithEngineFrames) {
    engine::Engine e;
    const DateTime start = e.clock().UtcNow();
    e.Step(0.5);
    EXPECT_DOUBLE_EQ(e.clock().UtcNow().SecondsSince(start), 0.5);
    for (int i = 0; i < 60; ++i)
        e.Step(1.0 / 60.0);
    EXPECT_NEAR(e.clock().UtcNow().SecondsSince(start), 1.5, WithinATick);
    EXPECT_EQ(e.clock().UtcNow().kind, DateTimeKind::Utc);
}

TEST(VirtualClock, FramesThatAreNotWholeTicksDoNotDrift) {
    engine::VirtualClock clock;
    const DateTime start = clock.UtcNow();
    const int framesPerHour = 60 * 3600;
    for (int i = 0; i < framesPerHour; ++i)
        clock.Advance(1.0 / 60.0);
    EXPECT_NEAR(clock.UtcNow().SecondsSince(start), 3600.0, WithinATick);
}

TEST(VirtualClock, LocalNowAppliesTheOffset) {
    engine::Engine e(WithClock(2.0));
    const DateTime local = e.clock().Now();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_DOUBLE_EQ(local.SecondsSince(e.clock().UtcNow()), 2 * 3600.0);
    EXPECT_DOUBLE_EQ(e.clock().UtcOffsetHours(), 2.0);
    // 23:00 UTC is already the next day east of UTC.
    EXPECT_EQ(local.Day(), 2);
    EXPECT_EQ(local.Hour(), 1);
    e.Step(0.25);
    EXPECT_DOUBLE_EQ(e.clock().Now().SecondsSince(local), 0.25);
    // Packed in its own zone, local now decodes to the same wall time.
    const std::int64_t packed = e.clock().Now().ToBinary(e.clock().UtcOffsetHours());
    EXPECT_EQ(DateTime::FromBinary(packed, e.clock().UtcOffsetHours()), e.clock().Now());
}

TEST(VirtualClock, SkipAndSetKeepUtcNowUtc) {
    engine::VirtualClock clock(DateTime::FromCivil(2026, 1, 1), -4.0); // a start of any kind is taken as UTC
    EXPECT_EQ(clock.UtcNow().kind, DateTimeKind::Utc);
    clock.Skip(86400.0 * 3);
    EXPECT_EQ(clock.UtcNow().Day(), 4);
    clock.Set(DateTime::FromCivil(2027, 2, 3)); // unspecified kind
    EXPECT_EQ(clock.UtcNow().kind, DateTimeKind::Utc);
    EXPECT_TRUE(static_cast<std::uint64_t>(clock.UtcNow().ToBinary()) & (1ull << 62));
    EXPECT_EQ(clock.Now().Day(), 2); // 2027-02-02 20:00 at UTC-4
}

TEST(Time, ScaleChangesGameTimeOnlyWhileRealTimeAndTheClockKeepMoving) {
    for (double scale : {0.0, 0.5, 2.0}) {
        SCOPED_TRACE(scale);
        engine::Engine e;
        const DateTime start = e.clock().UtcNow();
        e.time().timeScale = scale;
        for (int i = 0; i < 4; ++i)
            e.Step(0.25);
        const engine::Time& t = e.time();
        EXPECT_DOUBLE_EQ(t.time, scale * 1.0);
        EXPECT_DOUBLE_EQ(t.deltaTime, scale * 0.25);
        EXPECT_DOUBLE_EQ(t.unscaledTime, 1.0);
        EXPECT_DOUBLE_EQ(t.unscaledDeltaTime, 0.25);
        EXPECT_DOUBLE_EQ(t.realtimeSinceStartup, 1.0);
        EXPECT_EQ(t.frameCount, 4);
        EXPECT_DOUBLE_EQ(e.clock().UtcNow().SecondsSince(start), 1.0);
    }
}

} // namespace
