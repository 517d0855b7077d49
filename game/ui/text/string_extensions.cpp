/*
 * Turns counts and durations into display text. Both timer texts go through WholeSecondsOf first,
 * so their formatting works on whole seconds from 0 up to 9e15. Counts take rounded digits from
 * FormatOptionalDecimals, then get commas and a sign.
 */
#include "game/ui/text/string_extensions.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/economy/boosters/booster_tracker.h"
#include "game/ui/text/money_text.h"

namespace {

long long WholeSecondsOf(double seconds) {
    // The negated test also catches NaN, which fails the comparison and so gives 0.
    if (!(seconds > 0.0)) return 0;
    // Capped before the cast, because a double beyond the range of long long, infinity included,
    // has no valid conversion.
    return static_cast<long long>(std::floor(std::min(seconds, 9.0e15)));
}

} // namespace

std::string StringExtensions::ToCommaSeparatedText(double n) {
    if (std::isnan(n)) return "0";
    const bool negative = n < 0.0;
    std::string digits = std::isinf(n) ? "INF" : FormatOptionalDecimals(std::fabs(n), 0);
    // Goes from right to left so the remaining positions stay valid: 1234567 gets a comma at 4,
    // then at 1.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0 && digits != "INF"; i -= 3)
        digits.insert(static_cast<std::size_t>(i), 1, ',');
    // The sign is decided after rounding, so -0.4 shows "0" and not "-0".
    return negative && digits != "0" ? "-" + digits : digits;
}

std::string StringExtensions::ToDottedTimerStringForSeconds(double seconds, bool shorten) {
    const long long total = WholeSecondsOf(seconds);
    if (shorten && total < 3600) return fmt::format("{0:02}:{1:02}", total / 60, total % 60);
    return BoosterTracker::FormatRemaining(static_cast<double>(total));
}

std::string StringExtensions::ToTimerStringForSeconds(double seconds) {
    long long rest = WholeSecondsOf(seconds);
    std::string out;
    const auto append = [&out](std::string part) {
        if (!out.empty()) out += ' ';
        out += part;
    };
    if (rest >= 3600) {
        const long long hours = rest / 3600;
        append(fmt::format("{0} {1}", hours, hours == 1 ? "Hr" : "Hrs"));
        rest %= 3600;
    }
    if (rest >= 60) {
        const long long minutes = rest / 60;
        append(fmt::format("{0} {1}", minutes, minutes == 1 ? "Min" : "Mins"));
        rest %= 60;
    }
    if (rest > 0) append(fmt::format("{0} Sec", rest));
    return out;
}
