/*
 * Writes float and double values as text and reads them back, reporting through the standard
 * to_chars and from_chars result types. Writing takes fmt's shortest digits apart into a
 * CharconvDecimal, builds a fixed or scientific string from it, and copies that out only if it
 * fits whole. Reading first finds where the number ends, then hands just that stretch to the C
 * library. The functions in engine::charconv_fallback are thin overloads over the shared
 * templates.
 */
#include "engine/core/charconv.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// A finite value as its shortest digits: value = digits[0].digits[1..] x 10^exponent.
struct CharconvDecimal {
    bool negative = false;
    // No leading or trailing zeros, except that zero itself is "0"; CharconvFixed compares this
    // length with the exponent to tell whole values from fractions.
    std::string digits;
    int exponent = 0;
};

// fmt's shortest round-trip text ("123.45", "1e+20", "-0"), taken apart.
template <class T>
CharconvDecimal CharconvShortest(T value) {
    // Formatting as T matters: a float gets the few digits that identify it as a float, not those
    // of the wider double.
    const std::string text = fmt::format("{}", value);
    CharconvDecimal d;
    std::size_t at = 0;
    if (text[at] == '-') d.negative = true, ++at;
    const std::size_t e = text.find('e', at);
    const std::string mantissa = text.substr(at, e == std::string::npos ? std::string::npos : e - at);
    const int exp10 = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    const std::size_t point = mantissa.find('.');
    const std::string whole = mantissa.substr(0, point);
    const std::string all = whole + (point == std::string::npos ? "" : mantissa.substr(point + 1));
    const std::size_t lead = all.find_first_not_of('0');
    // Zero returns early with exponent 0 and its sign kept, so negative zero is written as "-0".
    if (lead == std::string::npos) {
        d.digits = "0";
        return d;
    }
    d.digits = all.substr(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    // For "123.45" this is 3 - 0 - 1 = 2; for "0.00123" the three leading zeros give 1 - 3 - 1 =
    // -3.
    d.exponent = static_cast<int>(whole.size()) - static_cast<int>(lead) - 1 + exp10;
    return d;
}

std::string CharconvScientific(const CharconvDecimal& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int magnitude = std::abs(d.exponent);
    out += d.exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits, as in "1e+05".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

// The exact decimal digits of a whole-number value: the fixed form of a value without a fraction shows
// every digit the value holds, not its shortest digits padded with zeros (1e23 is 99999999999999991611392).
template <class T>
std::string CharconvWholeDigits(T value) {
    int binaryExponent = 0;
    const T fraction = std::frexp(std::fabs(value), &binaryExponent);
    constexpr int bits = std::numeric_limits<T>::digits;
    // The fraction is below 1 and holds at most `bits` binary digits, so scaling it by 2^bits
    // gives an exact integer.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, bits));
    int shift = binaryExponent - bits; // value = mantissa * 2^shift
    if (shift < 0) {
        // Nothing is lost, because the value is whole and the bits shifted out are zero: 6 is 0.75
        // * 2^3, and its double mantissa shifted right by 50 is 6 again.
        mantissa >>= -shift;
        shift = 0;
    }
    std::vector<std::uint64_t> limbs{mantissa % 1000000000u, mantissa / 1000000000u % 1000000000u,
                                     mantissa / 1000000000000000000u}; // base 1e9, lowest first
    while (shift > 0) {
        // A limb is below 2^30, so a shift of up to 29 bits plus the carry stays well inside 64
        // bits.
        const int step = std::min(shift, 29);
        shift -= step;
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t next = (limb << step) + carry;
            limb = next % 1000000000u;
            carry = next / 1000000000u;
        }
        while (carry) {
            limbs.push_back(carry % 1000000000u);
            carry /= 1000000000u;
        }
    }
    // Empty top limbs must go, since the top one is printed without padding; one limb stays so
    // that zero prints as "0".
    while (limbs.size() > 1 && limbs.back() == 0)
        limbs.pop_back();
    std::string out = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        // Lower limbs are padded to nine digits: limbs 5 and 1, lowest first, print as 1000000005.
        const std::string part = std::to_string(limbs[i]);
        out += std::string(9 - part.size(), '0') + part;
    }
    return out;
}

template <class T>
std::string CharconvFixed(const CharconvDecimal& d, T value) {
    std::string out = d.negative ? "-" : "";
    const int digits = static_cast<int>(d.digits.size());
    // No digit falls after the point, so the value is whole and its exact digits are used.
    if (d.exponent >= 0 && digits <= d.exponent + 1) {
        out += CharconvWholeDigits(value);
    } else if (d.exponent < 0) {
        // Digits 123 with exponent -3 get two zeros after the point: 0.00123.
        out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else {
        // Digits 12345 with exponent 2 split after the third digit: 123.45.
        out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
               d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    }
    return out;
}

std::to_chars_result CharconvPut(char* first, char* last, const std::string& text) {
    // A short buffer is left untouched, and no terminator is added on success.
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class T>
std::to_chars_result CharconvWrite(char* first, char* last, T value, int format) {
    // NaN and infinity have no digits to take apart, so they must leave before CharconvShortest.
    if (std::isnan(value)) return CharconvPut(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return CharconvPut(first, last, value < 0 ? "-inf" : "inf");
    const CharconvDecimal d = CharconvShortest(value);
    if (format == static_cast<int>(std::chars_format::scientific))
        return CharconvPut(first, last, CharconvScientific(d));
    if (format == static_cast<int>(std::chars_format::fixed))
        return CharconvPut(first, last, CharconvFixed(d, value));
    // Plain: the shorter of the two, fixed on a tie.
    const std::string fixed = CharconvFixed(d, value), scientific = CharconvScientific(d);
    // 10000 ties with 1e+04 at five characters and stays fixed, while 100000 loses to 1e+05.
    return CharconvPut(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

bool CharconvNoCaseAt(const char* at, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - at) < n) return false;
    // Setting bit 0x20 lowers ASCII capitals, so `word` must be given in lower case.
    for (std::size_t i = 0; i < n; ++i)
        if ((at[i] | 0x20) != word[i]) return false;
    return true;
}

// The end of the longest prefix that is a number in the general form; `first` when there is none.
const char* CharconvNumberEnd(const char* first, const char* last) {
    const char* at = first;
    // Only a minus is accepted; a leading plus or space leaves no digits and so no number.
    if (at < last && *at == '-') ++at;
    // The long word is tried before its own prefix "inf", which would otherwise end the match
    // after three letters.
    if (CharconvNoCaseAt(at, last, "infinity")) return at + 8;
    if (CharconvNoCaseAt(at, last, "inf")) return at + 3;
    if (CharconvNoCaseAt(at, last, "nan")) return at + 3;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    bool anyDigit = false;
    while (at < last && isDigit(*at))
        ++at, anyDigit = true;
    if (at < last && *at == '.') {
        ++at;
        while (at < last && isDigit(*at))
            ++at, anyDigit = true;
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass but "." does not.
    if (!anyDigit) return first;
    if (at < last && (*at == 'e' || *at == 'E')) {
        // The exponent is scanned with its own pointer and counts only if it has a digit: "1e+"
        // ends after the "1".
        const char* exp = at + 1;
        if (exp < last && (*exp == '+' || *exp == '-')) ++exp;
        if (exp < last && isDigit(*exp)) {
            while (exp < last && isDigit(*exp))
                ++exp;
            at = exp;
        }
    }
    return at;
}

template <class T>
std::from_chars_result CharconvRead(const char* first, const char* last, T& value) {
    const char* end = CharconvNumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end); // strtod wants a terminated string; musl rounds correctly
    // The C functions set errno on failure but do not clear it, so an old ERANGE would look like a
    // new one.
    errno = 0;
    char* stop = nullptr;
    // A float is read with strtof so it is rounded once, not first to double and then again.
    const T read = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &stop))
                                              : static_cast<T>(std::strtod(text.c_str(), &stop));
    // Out of range, `value` stays as it was, but the returned pointer is already past the number.
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = read;
    return {first + (stop - text.c_str()), std::errc()};
}

} // namespace

namespace engine::charconv_fallback {

// With `plain` set, `format` is ignored and 0 is passed, which selects the shorter of the two
// notations.
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, bool plain) {
    return CharconvWrite(first, last, value, plain ? 0 : static_cast<int>(format));
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, bool plain) {
    return CharconvWrite(first, last, value, plain ? 0 : static_cast<int>(format));
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return CharconvRead(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return CharconvRead(first, last, value);
}

} // namespace engine::charconv_fallback
