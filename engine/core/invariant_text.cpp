#include "engine/core/invariant_text.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/charconv.h"

namespace engine {

namespace {
// The shortest digits that read back to the same value, in plain decimal form ("1000000", "0.00025")
// unless the general format would use an exponent: below 0.0001, or past the digits the type holds
// (printf's %g rule at full precision). Shortest-first alone would print a million as "1e+06".
template <class T>
std::string Shortest(T value, int significantDigits) {
    char text[400]; // room for the longest plain form a finite double can take
    const auto scientific = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const std::string_view written(text, static_cast<std::size_t>(scientific.ptr - text));
    const auto e = written.find('e');
    if (!std::isfinite(value) || e == std::string_view::npos) return std::string(written);
    int exponent = 0;
    std::from_chars(written.data() + e + 1 + (written[e + 1] == '+'), written.data() + written.size(),
                    exponent);
    if (exponent < -4 || exponent >= significantDigits) return std::string(written);
    const auto plain = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, plain.ptr);
}
} // namespace

std::string FormatInvariant(double value) {
    return Shortest(value, std::numeric_limits<double>::max_digits10);
}

std::string FormatInvariant(float value) {
    return Shortest(value, std::numeric_limits<float>::max_digits10);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::optional<double> ParseInvariantDouble(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace engine
