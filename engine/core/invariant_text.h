#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Number texts in the invariant culture: "." as the decimal point whatever the process locale, and the
// shortest digits that read back to the same value, in plain decimal form ("300", "12.5", "1000000");
// an exponent only where the general format uses one (below 0.0001, or from 1e17 on for a double).
std::string FormatInvariant(double value);
std::string FormatInvariant(float value);
// Accepts surrounding blanks and a leading '+'; empty for anything else, for infinities and NaN.
std::optional<double> ParseInvariantDouble(std::string_view text);
// The text without leading and trailing white space.
std::string_view TrimBlanks(std::string_view text);

} // namespace engine
