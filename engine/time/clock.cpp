#include "engine/time/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

VirtualClock::VirtualClock(DateTime startUtc, double utcOffsetHours)
    : utc_(startUtc), offsetHours_(utcOffsetHours) {
    utc_.kind = DateTimeKind::Utc;
}

void VirtualClock::Advance(double realSeconds) {
    // A frame is rarely a whole number of ticks (1/60 s is 166666.67); rounding each one would make the
    // clock gain 7 ms an hour at 60 frames a second, so the fraction is carried to the next advance.
    const double exact = realSeconds * static_cast<double>(DateTime::TicksPerSecond) + carryTicks_;
    const double whole = std::floor(exact);
    carryTicks_ = exact - whole;
    utc_.ticks += static_cast<std::int64_t>(whole);
}

DateTime VirtualClock::Now() const {
    DateTime local = utc_.AddSeconds(offsetHours_ * 3600.0);
    local.kind = DateTimeKind::Local;
    return local;
}

namespace {

// One reading of the machine's clock: UTC now and the local zone's offset from UTC at that instant, so
// local time and the offset always agree.
struct Reading {
    DateTime utc;
    long offsetSeconds = 0;
};

Reading ReadSystemClock() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    const DateTime epoch = DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {{epoch.ticks + micros * 10, DateTimeKind::Utc}, local.tm_gmtoff};
}

} // namespace

DateTime SystemClock::UtcNow() const {
    return ReadSystemClock().utc;
}

DateTime SystemClock::Now() const {
    const Reading reading = ReadSystemClock();
    return {reading.utc.ticks + reading.offsetSeconds * DateTime::TicksPerSecond, DateTimeKind::Local};
}

double SystemClock::UtcOffsetHours() const {
    return static_cast<double>(ReadSystemClock().offsetSeconds) / 3600.0;
}

} // namespace engine
