#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Number texts in the invariant culture: "." as the decimal point whatever the process locale, and the
// shortest text that reads back to the same value ("300", "12.5").
std::string FormatInvariant(double value);
std::string FormatInvariant(float value);
// Accepts surrounding blanks and a leading '+'; empty for anything else, for infinities and NaN.
std::optional<double> ParseInvariantDouble(std::string_view text);
// The text without leading and trailing white space.
std::string_view TrimBlanks(std::string_view text);

} // namespace engine
