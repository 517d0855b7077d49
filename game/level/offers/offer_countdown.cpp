/*
 * Turns seconds into countdown text and measures the time left to a UTC end time on the engine's
 * clock.
 */
#include "game/level/offers/offer_countdown.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/time/clock.h"

namespace OfferCountdown {

std::string Format(double seconds) {
    // Rounds down: 59.9 reads 00:59, and 3725.9 becomes 3725, shown as 1:02:05.
    const auto total = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
    const long long hours = total / 3600, minutes = (total / 60) % 60, rest = total % 60;
    if (hours == 0) return fmt::format("{0:02}:{1:02}", minutes, rest);
    return fmt::format("{0}:{1:02}:{2:02}", hours, minutes, rest);
}

engine::DateTime Now() {
    return engine::Engine::Current().clock().UtcNow();
}

double Remaining(const engine::DateTime& endUtc) {
    return endUtc.SecondsSince(Now());
}

} // namespace OfferCountdown
