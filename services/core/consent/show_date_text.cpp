/*
 * Converts the popup's last showing date to text for the preferences and back. Reading is strict:
 * ParseShowDate checks the length and separators, then each field's range, then the day against
 * its month, and gives nothing at the first mismatch.
 */
#include "services/core/consent/show_date_text.h"

#include "engine/core/charconv.h"

namespace Kiln::Core {
namespace {

// Each character must be a digit before from_chars runs, so signs and spaces are refused, and the
// two or four digits used here can't overflow an int.
bool ReadField(std::string_view text, std::size_t at, std::size_t width, int min, int max, int& out) {
    if (at + width > text.size()) return false;
    for (std::size_t k = at; k < at + width; ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + width, out);
    return out >= min && out <= max;
}

// The month indexes the table, so it must already be known to lie in 1 to 12. 1900 gives 28 days
// for February, 2000 gives 29.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

// ParseShowDate must be able to read this text back, so the two have to agree on a form like
// "2024-02-29 08:05:00".
std::string ShowDateText(const engine::DateTime& localTime) {
    return localTime.ToString();
}

std::optional<engine::DateTime> ParseShowDate(std::string_view text) {
    // The length is tested first, which keeps the fixed positions after it within the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadField(text, 0, 4, 1, 9999, year) || !ReadField(text, 5, 2, 1, 12, month) ||
        !ReadField(text, 8, 2, 1, 31, day) || !ReadField(text, 11, 2, 0, 23, hour) ||
        !ReadField(text, 14, 2, 0, 59, minute) || !ReadField(text, 17, 2, 0, 59, second))
        return std::nullopt;
    // 2023-02-29 passes the 1 to 31 range check above and is refused here.
    if (day > DaysInMonth(year, month)) return std::nullopt;
    return engine::DateTime::FromCivil(year, month, day, hour, minute, second, engine::DateTimeKind::Local);
}

} // namespace Kiln::Core
