/*
 * Builds CLI11 validators whose refusals state the rule in words. Each function formats its rule
 * once and captures it by value, so the validator can outlive the arguments. The check returns an
 * empty string to accept and a message to refuse, as CLI11 expects, and the last argument is the
 * short description for the help.
 */
#include "app/option_checks.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace option_check {

namespace {
// An empty note adds nothing, while "three simulated days" becomes " (three simulated days)" after
// the upper bound.
std::string Suffix(const std::string& note) {
    return note.empty() ? "" : " (" + note + ")";
}

// Read as the option itself reads it, so "1e3" or "nan" mean here what they mean there.
template <class T>
bool Read(const std::string& text, T& value) {
    // False when the text is not a value of type T, which the checks treat like a value out of
    // range.
    return CLI::detail::lexical_cast(text, value);
}
} // namespace

// The lower bound is left out and the upper one included: with 0 and 4320, "0" is refused and
// "4320" accepted.
CLI::Validator AboveAndAtMost(double low, double high, const std::string& note) {
    const std::string rule = fmt::format("above {} and at most {}{}", low, high, Suffix(note));
    return CLI::Validator(
        [=](std::string& text) {
            double value = 0.0;
            // Written so that NaN fails too.
            if (Read(text, value) && value > low && value <= high) return std::string();
            return "must be " + rule;
        },
        fmt::format("above {}, at most {}", low, high));
}

CLI::Validator FromTo(double low, double high, const std::string& note) {
    const std::string rule = fmt::format("from {} to {}{}", low, high, Suffix(note));
    return CLI::Validator(
        [=](std::string& text) {
            double value = 0.0;
            // Both ends are allowed. NaN fails the comparisons, so it is refused here too.
            if (Read(text, value) && value >= low && value <= high) return std::string();
            return "must be " + rule;
        },
        fmt::format("{} to {}", low, high));
}

CLI::Validator WholeFromTo(long long low, long long high) {
    const std::string rule = fmt::format("a whole number from {} to {}", low, high);
    return CLI::Validator(
        [=](std::string& text) {
            // Read as an integer rather than a double, so "2.5" is refused instead of being
            // rounded.
            long long value = 0;
            if (Read(text, value) && value >= low && value <= high) return std::string();
            return "must be " + rule;
        },
        fmt::format("{} to {}", low, high));
}

CLI::Validator Extension(const std::string& extension) {
    return CLI::Validator(
        [=](std::string& text) {
            // Takes an unsigned char because std::tolower is undefined for negative values, which
            // a plain char can hold.
            const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
            std::string end =
                text.size() >= extension.size() ? text.substr(text.size() - extension.size()) : "";
            std::transform(end.begin(), end.end(), end.begin(), lower);
            // The name must be longer than the extension: ".png" alone is refused, "Shot.PNG"
            // accepted. Just the copied ending is lowered, so `extension` itself must be given in
            // lower case, and the path keeps its case.
            if (text.size() > extension.size() && end == extension) return std::string();
            return "must name a " + extension + " file";
        },
        "FILE" + extension);
}

} // namespace option_check
