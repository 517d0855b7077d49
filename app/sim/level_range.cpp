/*
 * Splits the text at its first dash and parses each side as a whole decimal number.
 */
#include "app/sim/level_range.h"

#include "engine/core/charconv.h"

namespace {
// The `rest == end` test refuses trailing characters, so "3x" fails.
bool ParseLevel(const char* begin, const char* end, int& value) {
    const auto [rest, error] = std::from_chars(begin, end, value);
    return error == std::errc() && rest == end && value >= 1;
}
} // namespace

std::optional<LevelRange> ParseLevelRange(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const std::size_t dash = text.find('-');
    LevelRange range;
    if (dash == std::string::npos) {
        if (!ParseLevel(begin, end, range.first)) return std::nullopt;
        range.last = range.first;
        return range;
    }
    // "-3" fails on its empty left side, and "2-5-7" on "5-7".
    if (!ParseLevel(begin, begin + dash, range.first) || !ParseLevel(begin + dash + 1, end, range.last) ||
        range.last < range.first)
        return std::nullopt;
    return range;
}
