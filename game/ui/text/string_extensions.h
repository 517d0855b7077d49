#pragma once
#include <string>

// Texts of counts and times shown by the popups and written to logs, with the point as the decimal
// separator whatever the process locale.
struct StringExtensions {
    // A whole number (rounded half away from zero) with comma thousands separators: 1,234,567.
    static std::string ToCommaSeparatedText(double n);
    // "H:MM:SS" with the hours unpadded and not wrapped at a day; with `shorten` and less than an hour,
    // "MM:SS" (04:59). Fractions of a second are dropped; negative spans read as 0.
    static std::string ToDottedTimerStringForSeconds(double seconds, bool shorten);
    // Words: "1 Hr 2 Mins 5 Sec"; parts that are 0 are left out, so 0 gives an empty text. Fractions of a
    // second are dropped; negative spans read as 0.
    static std::string ToTimerStringForSeconds(double seconds);
};
