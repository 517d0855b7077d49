#pragma once
#include <optional>
#include <string>
#include <string_view>

// Number texts in the invariant culture: "." as the decimal point whatever the process locale, and the
// shortest text that reads back to the same value ("300", "12.5").
std::string FormatInvariant(double value);
std::string FormatInvariant(float value);
// Accepts surrounding blanks and a leading '+'; empty for anything else, for infinities and NaN.
std::optional<double> ParseInvariantDouble(std::string_view text);
