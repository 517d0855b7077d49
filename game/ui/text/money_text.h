#pragma once
#include <string>

// The one money abbreviation of every price and reward text: whole numbers below 1000, then one optional
// decimal and a suffix per factor of 1000 ("1.6K", "12.3M", "2.5A"). Never depends on the process locale.
struct MoneyText {
    // Suffix i stands for a factor of 1000^i.
    static constexpr int UnitCount = 16;
    static constexpr const char* Units[UnitCount] = {"",  "K", "M", "B", "T", "A", "C", "D",
                                                     "E", "F", "G", "H", "J", "L", "N", "P"};

    // Negative amounts and NaN show "0". Amounts of 1000^16 and more, past the last suffix, show a
    // mantissa with one optional decimal and a power of ten ("1e48", "2.5e50"); infinity shows "INF".
    static std::string Short(double value);
};

// Decimal text of a non-negative finite value with at most `decimals` decimals, trailing zeros dropped
// ("0.#" with decimals 1, "0" with 0): the value is first taken to 15 significant digits and then
// rounded half away from zero, as the game's number formats always did.
std::string FormatOptionalDecimals(double value, int decimals);
