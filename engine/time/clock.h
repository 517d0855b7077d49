#pragma once
#include "engine/time/date_time.h"

namespace engine {

// Where "now" comes from. The engine advances the clock with each frame's real time, so a virtual
// clock moves booster end times and session days without sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime UtcNow() const = 0;
    virtual DateTime Now() const = 0; // local time
    virtual void Advance(double /*realSeconds*/) {}
    // Local time minus UTC, in hours; packing local date-times needs it.
    virtual double UtcOffsetHours() const { return Now().SecondsSince(UtcNow()) / 3600.0; }
};

// The machine's clock and time zone; frames do not move it.
class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override;
    DateTime Now() const override;
    // The zone's own offset at this instant, not the gap between two readings of the clock.
    double UtcOffsetHours() const override;
};

// A clock that only moves when told to: by each frame, or by Skip for jumps in time.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(DateTime startUtc = DateTime::FromCivil(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc),
                          double utcOffsetHours = 0.0);
    DateTime UtcNow() const override { return utc_; }
    DateTime Now() const override;
    double UtcOffsetHours() const override { return offsetHours_; }
    void Advance(double realSeconds) override;
    void Skip(double seconds) { Advance(seconds); }
    void Set(DateTime utc) {
        utc_ = utc;
        utc_.kind = DateTimeKind::Utc; // UtcNow must pack as UTC whatever kind the caller built
    }
    void SetUtcOffsetHours(double hours) { offsetHours_ = hours; }

private:
    DateTime utc_;
    double offsetHours_;
    double carryTicks_ = 0.0; // the part of a tick earlier advances left over
};

} // namespace engine
