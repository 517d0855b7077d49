/*
 * Checks the two clocks an engine can run on: a virtual one that moves by the length of each
 * frame, and the system one that follows the machine and ignores frames. Tests reach a clock
 * through the engine's options or drive it directly, then compare readings as differences in
 * seconds. Scaled game time is checked beside them, since the time scale must not touch the clock.
 * The system clock tests change the process's time zone for a while and compare with a separate
 * reading of the machine's time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// Within a tick: frames are carried in fractions of ticks, the clock shows whole ones.
constexpr double WithinATick = 1.5 / DateTime::TicksPerSecond;

// The late hour is chosen so that a small eastern offset crosses midnight: 23:00 on 1 March at +2
// is 01:00 on 2 March.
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
    // One sixtieth of a second is 166,666.67 ticks, not a whole number, so this sum is compared
    // within a tolerance while the half second above is compared exactly.
    EXPECT_NEAR(e.clock().UtcNow().SecondsSince(start), 1.5, WithinATick);
    EXPECT_EQ(e.clock().UtcNow().kind, DateTimeKind::Utc);
}

TEST(VirtualClock, FramesThatAreNotWholeTicksDoNotDrift) {
    engine::VirtualClock clock;
    const DateTime start = clock.UtcNow();
    // 216,000 frames. Dropping the two thirds of a tick left over in each would lose 144,000
    // ticks, or 14.4 ms, far outside the tolerance of 1.5 ticks.
    const int framesPerHour = 60 * 3600;
    for (int i = 0; i < framesPerHour; ++i)
        clock.Advance(1.0 / 60.0);
    EXPECT_NEAR(clock.UtcNow().SecondsSince(start), 3600.0, WithinATick);
}

TEST(VirtualClock, LocalNowAppliesTheOffset) {
    engine::Engine e(WithClock(2.0));
    const DateTime local = e.clock().Now();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    // SecondsSince subtracts the ticks as they stand, whatever the two kinds are, so a local and a
    // UTC reading of one instant differ by the offset.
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
    // Scales and steps are exact in binary, so the sums carry no rounding. At 0.5, four steps of
    // 0.25 s give a game time of 0.5 and a delta of 0.125.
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

// The process's time zone set to a POSIX zone string for the test's length.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        // Copied into a string at once, because the setenv below may overwrite the text getenv
        // points to. An empty optional records that TZ was not set at all, which the destructor
        // restores with unsetenv.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps the zone it last read, so it has to be told again after the variable
        // is put back.
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// A reference that does not go through SystemClock: microseconds since 1970 times 10, as a tick is
// a tenth of a microsecond, added to the ticks of 1970-01-01.
DateTime MachineUtcNow() {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return {DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ticks + micros * 10,
            DateTimeKind::Utc};
}

TEST(SystemClock, ReadsTheMachinesUtcAndTheLocalZoneWithItsOwnOffset) {
    struct Zone {
        const char* tz;
        double hours;
    };
    // POSIX zone strings count hours west of UTC as positive, the reverse of UtcOffsetHours:
    // XST-5:30 is +5.5 and YST9 is -9.
    for (const Zone zone : {Zone{"UTC0", 0.0}, Zone{"XST-5:30", 5.5}, Zone{"YST9", -9.0}}) {
        SCOPED_TRACE(zone.tz);
        ScopedZone scoped(zone.tz);
        const engine::SystemClock clock;
        const DateTime utc = clock.UtcNow();
        EXPECT_EQ(utc.kind, DateTimeKind::Utc);
        EXPECT_NEAR(utc.SecondsSince(MachineUtcNow()), 0.0, 1.0);
        // Exactly the zone's offset: two readings of the clock a few microseconds apart are not an offset.
        EXPECT_EQ(clock.UtcOffsetHours(), zone.hours);
        const DateTime local = clock.Now();
        EXPECT_EQ(local.kind, DateTimeKind::Local);
        EXPECT_NEAR(local.SecondsSince(utc), zone.hours * 3600.0, 1.0);
    }
}

TEST(SystemClock, FramesDoNotMoveIt) {
    engine::Engine::Options options;
    options.clock = std::make_unique<engine::SystemClock>();
    engine::Engine e(std::move(options));
    const DateTime before = MachineUtcNow();
    for (int i = 0; i < 3; ++i)
        e.Step(3600.0);
    EXPECT_NEAR(e.clock().UtcNow().SecondsSince(before), 0.0, 1.0) << "an hour-long frame is not an hour";
}

} // namespace
