/*
 * Turns floating-point values into text and back with std::to_chars and std::from_chars, so both
 * directions follow the same grammar.
 */
#include "game/state/invariant_number.h"

#include <charconv>
#include <cmath>

namespace {

template <class T>
std::string Shortest(T value) {
    // The longest double takes 24 characters, as in -2.2250738585072014e-308, so the text fits and
    // printed.ec needs no check.
    char text[64];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    return std::string(text, printed.ptr);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::string FormatInvariant(double value) {
    return Shortest(value);
}

std::string FormatInvariant(float value) {
    return Shortest(value);
}

std::optional<double> ParseInvariantDouble(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first unusable character, so "12abc" leaves ptr short of the end. It
    // also accepts "inf" and "nan", hence isfinite.
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
