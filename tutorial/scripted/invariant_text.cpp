/*
 * Converts tutorial values to and from text, leaving trimming and number formats to the engine
 * helpers.
 */
#include "tutorial/scripted/invariant_text.h"

#include <cctype>

#include "engine/core/invariant_text.h"

namespace Kiln::FTUE {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters because std::tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::optional<bool> ParseBoolText(std::string_view text) {
    text = engine::TrimBlanks(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    // " TRUE " gives true, while "1" gives nothing, which leaves it to be read as a number.
    return std::nullopt;
}

std::optional<double> ParseNumberText(std::string_view text) {
    return engine::ParseInvariantDouble(text);
}

std::string FormatNumberText(double value) {
    return engine::FormatInvariant(value);
}

} // namespace Kiln::FTUE
