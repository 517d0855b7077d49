#include "engine/time/clock.h"

#include <cmath>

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

} // namespace engine

#include <chrono>
#include <ctime>

namespace engine {

DateTime SystemClock::UtcNow() const {
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    DateTime epoch = DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return {epoch.ticks + since * 10, DateTimeKind::Utc};
}

DateTime SystemClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DateTime utc = UtcNow();
    DateTime result = utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
    result.kind = DateTimeKind::Local;
    return result;
}

} // namespace engine
