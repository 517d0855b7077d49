/*
 * Holds the fallback number conversion against the standard library's to_chars and from_chars,
 * which serve as the reference, so almost no expected result is written by hand. For writing, two
 * helpers format the same value each way and ExpectSameText compares the texts for chosen, random
 * and non-finite values. For reading, the error code, the end pointer and the parsed number must
 * all agree. The tests therefore need a standard library that supports floating-point conversion
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/charconv.h"

namespace fallback = engine::charconv_fallback;

namespace {

// Plain selects the overload without a format, which picks the shorter notation itself, so the
// format argument is ignored then. The 400 characters hold the longest case here, a tiny double
// written in fixed form with over 300 zeros after the point.
template <class T>
std::string Standard(T value, std::chars_format format, bool plain) {
    char text[400];
    const auto r = plain ? std::to_chars(text, text + sizeof text, value)
                         : std::to_chars(text, text + sizeof text, value, format);
    return std::string(text, r.ptr);
}

template <class T>
std::string Ours(T value, std::chars_format format, bool plain) {
    char text[400];
    const auto r = fallback::ToChars(text, text + sizeof text, value, format, plain);
    // A failed conversion is reported here by itself, before the text comparison that would also
    // go wrong.
    EXPECT_EQ(r.ec, std::errc());
    return std::string(text, r.ptr);
}

// Every form the game writes (plain, scientific, fixed) must be the standard library's text exactly:
// saved games, checksums and JSON written by the browser build are compared with the desktop's.
template <class T>
void ExpectSameText(T value) {
    for (const bool plain : {true, false})
        for (const auto format : {std::chars_format::scientific, std::chars_format::fixed}) {
            // Plain output takes no format, so a second plain pass would repeat the first. Each
            // value is thus compared three times: plain, scientific and fixed.
            if (plain && format == std::chars_format::fixed) continue;
            EXPECT_EQ(Ours(value, format, plain), Standard(value, format, plain))
                << "value " << Standard(value, std::chars_format::scientific, false) << " plain " << plain;
        }
}

// Picks values where formatting tends to change: negative zero, the sizes around which plain text
// switches to an exponent, the limits of the type, its smallest denormal, and fractions that need
// all their digits.
template <class T>
std::vector<T> Cases() {
    const T max = std::numeric_limits<T>::max();
    return {T(0),
            -T(0),
            T(1),
            T(-1),
            T(0.1),
            T(0.5),
            T(100),
            T(1e6),
            T(123.45),
            T(1e-5),
            T(2.5e-7),
            T(1e15),
            T(1e16),
            T(1e17),
            T(1e20),
            T(0.0001),
            T(0.001),
            T(9.999),
            T(300),
            T(12.5),
            max,
            -max,
            std::numeric_limits<T>::min(),
            std::numeric_limits<T>::denorm_min(),
            T(1) / T(3),
            T(2) / T(3)};
}

} // namespace

TEST(CharconvFallback, WritesTheStandardTextForChosenDoublesAndFloats) {
    for (double v : Cases<double>())
        ExpectSameText(v);
    for (float v : Cases<float>())
        ExpectSameText(v);
}

TEST(CharconvFallback, WritesTheStandardTextForSeededRandomBitPatterns) {
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937_64 bits(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t raw = bits();
        double d;
        // Random bits read as a double spread over the whole exponent range, which random decimal
        // values would not do. Copying the bytes avoids the undefined behaviour of a pointer cast.
        std::memcpy(&d, &raw, sizeof d);
        // Infinities and NaNs can turn up among the patterns; they have a test of their own below.
        if (std::isfinite(d)) ExpectSameText(d);
        const auto raw32 = static_cast<std::uint32_t>(raw >> 7);
        float f;
        std::memcpy(&f, &raw32, sizeof f);
        if (std::isfinite(f)) ExpectSameText(f);
        // Money-like values: what the game's numbers mostly are.
        ExpectSameText(static_cast<double>(raw % 100000000) / 100.0);
    }
}

TEST(CharconvFallback, WritesInfinityAndNanAsTheStandardDoes) {
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        ExpectSameText(v);
}

TEST(CharconvFallback, ReadsAsTheStandardDoes) {
    struct Case {
        const char* text;
    };
    const Case cases[] = {{"0"},
                          {"-0"},
                          {"1.5"},
                          {"1e5"},
                          {"1E-5"},
                          {"12.5x"},
                          {".5"},
                          {"5."},
                          {"1e"},
                          {"1e+"},
                          {"-inf"},
                          {"nan"},
                          {"+1"},
                          {" 1"},
                          {""},
                          {"-"},
                          {"."},
                          {"0x10"},
                          {"1e400"},
                          {"123456789012345678901234567890"},
                          {"0.1000000000000000055511151231257827"},
                          {"2.2250738585072014e-308"},
                          {"infinity"},
                          {"abc"}};
    for (const Case& c : cases) {
        const char* last = c.text + std::strlen(c.text);
        // Both results start at the same value. On failure from_chars leaves its output alone, so
        // numbers are compared only after a successful parse, and NaN is left out because it never
        // equals itself.
        double want = 42.0, got = 42.0;
        const auto a = std::from_chars(c.text, last, want);
        const auto b = fallback::FromChars(c.text, last, got);
        EXPECT_EQ(b.ec, a.ec) << c.text;
        // The end pointer shows how much was consumed: "12.5x" stops at the x, and "1e+" reads as
        // 1 and stops at the e.
        EXPECT_EQ(b.ptr, a.ptr) << c.text;
        if (a.ec == std::errc() && !std::isnan(want)) EXPECT_EQ(got, want) << c.text;
        // Repeated for float because its range is smaller: "2.2250738585072014e-308" is a normal
        // double but far too small for a float.
        float wantF = 42.0f, gotF = 42.0f;
        const auto af = std::from_chars(c.text, last, wantF);
        const auto bf = fallback::FromChars(c.text, last, gotF);
        EXPECT_EQ(bf.ec, af.ec) << c.text;
        EXPECT_EQ(bf.ptr, af.ptr) << c.text;
        if (af.ec == std::errc() && !std::isnan(wantF)) EXPECT_EQ(gotF, wantF) << c.text;
    }
}

TEST(CharconvFallback, RefusesABufferTooSmall) {
    char text[3];
    // The fixed text "123.25" takes six characters and the buffer has three.
    const auto r = fallback::ToChars(text, text + sizeof text, 123.25, std::chars_format::fixed, false);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}
