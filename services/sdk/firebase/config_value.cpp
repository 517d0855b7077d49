/*
 * Converts a configuration value's text to a bool, a double or a 64-bit integer on request, giving
 * nullopt when the text does not fit the type.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/charconv.h"
#include "engine/core/invariant_text.h"
#include "services/sdk/firebase/remote_config_service.h"

namespace Kiln::Sdk {

std::optional<bool> ConfigValue::AsBool() const {
    std::string lower(engine::TrimBlanks(_text));
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return std::nullopt;
}

std::optional<double> ConfigValue::AsDouble() const {
    return engine::ParseInvariantDouble(_text);
}

std::optional<std::int64_t> ConfigValue::AsLong() const {
    const std::string_view text = engine::TrimBlanks(_text);
    std::int64_t value = 0;
    // from_chars accepts '-' but not '+', so "+42" is read from the 4.
    const char* begin = text.data() + (!text.empty() && text.front() == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(begin, end, value);
    // "12.5" stops at the dot and an overflowing number sets an error; both give nullopt.
    if (error != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

} // namespace Kiln::Sdk
