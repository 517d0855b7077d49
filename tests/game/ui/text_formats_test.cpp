/*
 * Checks the texts the HUD shows for numbers: short money with a suffix or an exponent, countdowns
 * in three spellings, and thousands split by commas. Tables pair an input with its expected text
 * and loops feed them straight to static formatters, so no engine or HUD is built. The last test
 * repeats a few inputs under a changed process-wide locale and expects the same texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <string>

#include "game/ui/hud/main_hud.h"
#include "game/ui/text/string_extensions.h"

namespace {

struct MoneyCase {
    double value;
    const char* text;
};

// Boundaries of each branch, the rounding rules and the ends of the suffix table.
const MoneyCase kMoneyCases[] = {
    {-5.0, "0"},
    {-0.0, "0"},
    {0.0, "0"},
    {0.4, "0"},
    {0.5, "1"}, // halves away from zero
    {2.5, "3"},
    {12.5, "13"},
    {999.0, "999"},
    {999.4, "999"},
    {999.6, "1000"}, // below 1000 before rounding: no suffix
    {1000.0, "1K"},
    {1049.0, "1K"},
    {1050.0, "1.1K"},
    {1250.0, "1.3K"},
    {1550.0, "1.6K"},
    {999'949.0, "999.9K"},
    {999'960.0, "1000K"}, // the suffix is chosen before the rounding
    {1'000'000.0, "1M"},
    {12'345'678.0, "12.3M"},
    {1'500'000'000.0, "1.5B"},
    {1e12, "1T"},
    {1e15, "1A"},
    {2.5e15, "2.5A"},
    {1e18, "1C"},
    {1e45, "1000N"}, // fourteen divisions leave 999.9999999999999
    {1e46, "10P"},
    {9.9994e47, "999.9P"},
    {1e48, "1e48"}, // past the table
    {2.54e50, "2.5e50"},
    {9.99e300, "1e301"},
    {1.7976931348623157e308, "1.8e308"},
};

TEST(ShortMoney, MatchesTheTable) {
    // Each suffix stands for one more division by 1000. 9.9994e47 divided fifteen times is 999.94
    // and reads 999.9P, while 1e48 would need a sixteenth suffix and turns to an exponent.
    for (const auto& c : kMoneyCases)
        EXPECT_EQ(MainHud::ShortMoney(c.value), c.text) << "value " << c.value;
}

// NaN compares false with every number, so a range check alone does not sort it out, and infinity
// stays infinite however often it is divided. Negative infinity gives 0 like the other negative
// amounts.
TEST(ShortMoney, NonNumbersNeverFail) {
    EXPECT_EQ(MainHud::ShortMoney(std::nan("")), "0");
    EXPECT_EQ(MainHud::ShortMoney(INFINITY), "INF");
    EXPECT_EQ(MainHud::ShortMoney(-INFINITY), "0");
}

struct TimerCase {
    double seconds;
    const char* dotted;
    // The hours are dropped below one hour: 3599 gives 59:59, 3600 gives 1:00:00.
    const char* shortened;
    // Units that are zero are left out, so 7260 is 2 Hrs 1 Min, and less than a whole second
    // leaves nothing to write.
    const char* words;
};

// Fractions of a second are cut off, not rounded: 299.5 reads as 4:59 in each spelling.
const TimerCase kTimerCases[] = {
    {-3.0, "0:00:00", "00:00", ""},
    {0.0, "0:00:00", "00:00", ""},
    {0.9, "0:00:00", "00:00", ""},
    {1.0, "0:00:01", "00:01", "1 Sec"},
    {59.0, "0:00:59", "00:59", "59 Sec"},
    {60.0, "0:01:00", "01:00", "1 Min"},
    {120.0, "0:02:00", "02:00", "2 Mins"},
    {299.5, "0:04:59", "04:59", "4 Mins 59 Sec"},
    {3599.0, "0:59:59", "59:59", "59 Mins 59 Sec"},
    {3600.0, "1:00:00", "1:00:00", "1 Hr"},
    {3723.0, "1:02:03", "1:02:03", "1 Hr 2 Mins 3 Sec"},
    {3725.0, "1:02:05", "1:02:05", "1 Hr 2 Mins 5 Sec"},
    {7260.0, "2:01:00", "2:01:00", "2 Hrs 1 Min"},
    {90'000.0, "25:00:00", "25:00:00", "25 Hrs"}, // a day does not wrap the hours
};

TEST(TimerTexts, MatchTheTable) {
    for (const auto& c : kTimerCases) {
        EXPECT_EQ(StringExtensions::ToDottedTimerStringForSeconds(c.seconds, false), c.dotted) << c.seconds;
        EXPECT_EQ(StringExtensions::ToDottedTimerStringForSeconds(c.seconds, true), c.shortened) << c.seconds;
        EXPECT_EQ(StringExtensions::ToTimerStringForSeconds(c.seconds), c.words) << c.seconds;
    }
}

TEST(CommaSeparatedText, GroupsThousands) {
    // Rounding comes before grouping: 999999.5 becomes 1000000 and gains a second comma, and -0.2
    // becomes zero and must lose its sign.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {999.0, "999"},
        {1000.0, "1,000"},
        {1234567.0, "1,234,567"},
        {999999.5, "1,000,000"},
        {-1234.4, "-1,234"},
        {-0.2, "0"},
        {1e15, "1,000,000,000,000,000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(StringExtensions::ToCommaSeparatedText(value), text) << value;
}

// A process locale with a decimal comma and dot grouping must not change any number's text.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The characters are read as group sizes, so this is the character of value 3, not the digit,
    // and means groups of three.
    std::string do_grouping() const override { return "\3"; }
};

TEST(TextFormats, IgnoreTheProcessLocale) {
    // The locale owns the facet by reference count, so the new needs no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(MainHud::ShortMoney(1550.0), "1.6K");
    EXPECT_EQ(MainHud::ShortMoney(2.54e50), "2.5e50");
    EXPECT_EQ(StringExtensions::ToCommaSeparatedText(1234567.0), "1,234,567");
    EXPECT_EQ(StringExtensions::ToDottedTimerStringForSeconds(3723.0, true), "1:02:03");
    // A failed EXPECT does not leave the test, so the old locale comes back for later tests even
    // after a mismatch.
    std::locale::global(previous);
}

} // namespace
