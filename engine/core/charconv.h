#pragma once
// The only place that names <charconv>, so an older standard library (the browser build's), which has
// the integer conversions only, gets the floating-point ones here, with the same results.
#include <charconv>

namespace engine::charconv_fallback {
// What the standard's floating-point overloads give, built on fmt's shortest digits and the C library's
// correctly rounded strtod; compiled everywhere so the native tests can hold them against the standard's.
// `format`: empty for the plain shortest form, else chars_format::scientific or chars_format::fixed.
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, bool plain);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, bool plain);
// The general form only (digits, a point, an exponent; "inf" and "nan"); no leading '+' or blanks.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
} // namespace engine::charconv_fallback

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
    return engine::charconv_fallback::ToChars(first, last, value, chars_format::general, true);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return engine::charconv_fallback::ToChars(first, last, value, chars_format::general, true);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return engine::charconv_fallback::ToChars(first, last, value, format, false);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return engine::charconv_fallback::ToChars(first, last, value, format, false);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return engine::charconv_fallback::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return engine::charconv_fallback::FromChars(first, last, value);
}
} // namespace std
#endif
