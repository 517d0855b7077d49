#include "engine/time/clock.h"

namespace engine {

VirtualClock::VirtualClock(DateTime startUtc, double utcOffsetHours)
    : utc_(startUtc), offsetHours_(utcOffsetHours) {
    utc_.kind = DateTimeKind::Utc;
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
