#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Kiln::FTUE {

// Text forms of tutorial values, independent of the process locale.
// "True"/"False" in any letter case, surrounding white space allowed.
std::optional<bool> ParseBoolText(std::string_view text);
// A decimal number with a point as separator (exponent allowed), surrounding white space allowed.
std::optional<double> ParseNumberText(std::string_view text);
// Shortest text that reads back to the same number ("2.5", "3", "-0.125").
std::string FormatNumberText(double value);
inline std::string FormatBoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace Kiln::FTUE
