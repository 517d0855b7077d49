#include "game/ui/text/money_text.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

namespace {

// 15 significant digits of a positive finite value: the digits and the power of ten of the first one.
struct MoneySignificantDigits {
    std::string digits;
    int exponent = 0;
};

MoneySignificantDigits FifteenSignificantDigits(double value) {
    // fmt never consults the locale without the 'L' option.
    const std::string text = fmt::format("{:.14e}", value); // d.dddddddddddddde±x
    MoneySignificantDigits out;
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') out.digits.push_back(text[i]);
    out.exponent = std::stoi(text.substr(e + 1));
    return out;
}

} // namespace

std::string FormatOptionalDecimals(double value, int decimals) {
    if (!(value > 0.0) || !std::isfinite(value)) return "0";
    MoneySignificantDigits sig = FifteenSignificantDigits(value);
    // Digits before the decimal point: exponent + 1 (may be zero or negative for values below 1).
    int intDigits = sig.exponent + 1;
    const int keep = intDigits + decimals; // digits kept from the start of the digit string
    if (keep < 0) return "0";
    std::string kept = sig.digits.substr(0, static_cast<std::size_t>(keep));
    const bool roundUp = static_cast<std::size_t>(keep) < sig.digits.size() &&
                         sig.digits[static_cast<std::size_t>(keep)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i)
            kept[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept.insert(kept.begin(), '1');
            ++intDigits;
        }
    }
    // Pad to a full integer part and `decimals` fraction digits.
    if (intDigits <= 0) {
        kept.insert(0, static_cast<std::size_t>(-intDigits + 1), '0');
        intDigits = 1;
    }
    const std::size_t totalDigits = static_cast<std::size_t>(intDigits + decimals);
    if (kept.size() < totalDigits) kept.append(totalDigits - kept.size(), '0');
    std::string integer = kept.substr(0, static_cast<std::size_t>(intDigits));
    std::string fraction = kept.substr(static_cast<std::size_t>(intDigits));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    const auto firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);
    return fraction.empty() ? integer : integer + "." + fraction;
}

std::string MoneyText::Short(double value) {
    if (std::isnan(value) || value < 0.0) return "0";
    if (std::isinf(value)) return "INF";
    if (value < 1000.0) return FormatOptionalDecimals(value, 0);
    int unit = 0;
    double reduced = value;
    while (reduced >= 1000.0 && unit < UnitCount) {
        reduced /= 1000.0;
        ++unit;
    }
    if (unit < UnitCount) return FormatOptionalDecimals(reduced, 1) + Units[unit];

    // Past the table: a power of ten keeps the text short and readable.
    int exponent = static_cast<int>(std::floor(std::log10(value)));
    double mantissa = value / std::pow(10.0, exponent);
    std::string text = FormatOptionalDecimals(mantissa, 1);
    if (text == "10") { // rounding carried into the next power
        text = "1";
        ++exponent;
    }
    return text + "e" + std::to_string(exponent);
}
