/*
 * Keeps a fixed table of math functions and finds entries by name. An entry pairs the name with an
 * inclusive range of argument counts and a function that takes an array and its length. The
 * functions index that array unchecked, so a caller must compare its count with the range before
 * calling. Found pointers refer to the table itself and are not the caller's to free.
 */
#include "engine/expression/expression_functions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

namespace engine::expr {

namespace {

// Marks "no upper limit". The parser tests for the same value, written as size_t(-1), to word its
// message, so the two must change together.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

// Dereferences the result, so n must be at least 1, which the table's minimum states.
double Min(const double* a, std::size_t n) {
    return *std::min_element(a, a + n);
}
double Max(const double* a, std::size_t n) {
    return *std::max_element(a, a + n);
}
// Halves round away from zero; a second argument gives the number of decimals.
double Round(const double* a, std::size_t n) {
    if (n == 1) return std::round(a[0]);
    // The decimals are cut to a whole number and may be negative: round(1234, -2) scales by 0.01
    // to 12.34, rounds to 12 and gives 1200.
    const double scale = std::pow(10.0, std::trunc(a[1]));
    return std::round(a[0] * scale) / scale;
}
// Natural logarithm, or the logarithm to the base given second.
double Log(const double* a, std::size_t n) {
    // log(8, 2) is ln 8 / ln 2, or 3 up to rounding.
    return n == 1 ? std::log(a[0]) : std::log(a[0]) / std::log(a[1]);
}
// Written out so that a lower bound above the upper one gives the upper one instead of undefined behaviour.
double Clamp(const double* a, std::size_t) {
    // The upper bound is applied last and so wins: clamp(5, 10, 3) goes to 10, then 3.
    return std::min(std::max(a[0], a[1]), a[2]);
}
// Not clamped: t outside 0..1 extrapolates.
double Lerp(const double* a, std::size_t) {
    // lerp(10, 20, 1.5) is 10 * 1.5 + 10 = 25.
    return (a[1] - a[0]) * a[2] + a[0];
}

const std::array kFunctions{
    MathFunction{"abs", 1, 1, [](const double* a, std::size_t) { return std::fabs(a[0]); }},
    MathFunction{"min", 1, kAny, Min},
    MathFunction{"max", 1, kAny, Max},
    MathFunction{"floor", 1, 1, [](const double* a, std::size_t) { return std::floor(a[0]); }},
    MathFunction{"ceil", 1, 1, [](const double* a, std::size_t) { return std::ceil(a[0]); }},
    MathFunction{"round", 1, 2, Round},
    MathFunction{"sqrt", 1, 1, [](const double* a, std::size_t) { return std::sqrt(a[0]); }},
    MathFunction{"pow", 2, 2, [](const double* a, std::size_t) { return std::pow(a[0], a[1]); }},
    MathFunction{"log", 1, 2, Log},
    MathFunction{"log10", 1, 1, [](const double* a, std::size_t) { return std::log10(a[0]); }},
    MathFunction{"exp", 1, 1, [](const double* a, std::size_t) { return std::exp(a[0]); }},
    MathFunction{"sin", 1, 1, [](const double* a, std::size_t) { return std::sin(a[0]); }},
    MathFunction{"cos", 1, 1, [](const double* a, std::size_t) { return std::cos(a[0]); }},
    MathFunction{"tan", 1, 1, [](const double* a, std::size_t) { return std::tan(a[0]); }},
    MathFunction{"clamp", 3, 3, Clamp},
    MathFunction{"lerp", 3, 3, Lerp},
};

// Sizes are compared first because std::equal reads as many characters from b as a has. The casts
// matter since tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const MathFunction* FindMathFunction(std::string_view name) {
    for (const MathFunction& f : kFunctions)
        if (SameIgnoringCase(f.name, name)) return &f;
    return nullptr;
}

} // namespace engine::expr
