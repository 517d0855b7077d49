#pragma once
#include <CLI/CLI.hpp>

#include <string>

// Checks of option values whose refusals say the allowed range in words, e.g.
// "--minutes: must be above 0 and at most 4320 (three simulated days)".
namespace option_check {

// A number `low` < x <= `high`; `note` (may be empty) says what `high` stands for.
CLI::Validator AboveAndAtMost(double low, double high, const std::string& note = "");
// A number `low` <= x <= `high`.
CLI::Validator FromTo(double low, double high, const std::string& note = "");
// A whole number `low` <= n <= `high`.
CLI::Validator WholeFromTo(long long low, long long high);
// A file name ending in `extension` (".png"), in any case.
CLI::Validator Extension(const std::string& extension);

} // namespace option_check
