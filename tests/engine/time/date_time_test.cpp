/*
 * Checks the calendar arithmetic of DateTime and its packing into one signed 64-bit number. Civil
 * fields go in through FromCivil, become ticks counted from the first instant of year 1, and are
 * read back through the accessors. ToBinary then joins the ticks with a flag for the kind, and
 * FromBinary has to return the same ticks and kind. The offset argument matters for local times
 * only, which are stored as UTC ticks and so need the same offset on both sides to come back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/time/date_time.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

constexpr std::uint64_t UtcBit = 1ull << 62;
constexpr std::uint64_t LocalBit = 1ull << 63;
// The low 62 bits, which hold the ticks; the two bits above them carry the kind, and neither is
// set for an unspecified one.
constexpr std::int64_t TicksMask = (1ll << 62) - 1;

struct Civil {
    int year, month, day, hour, minute, second;
};

TEST(DateTime, CivilDatesRoundTrip) {
    // Picked around the leap rules and the ends of the range: years 4, 400, 2000 and 2024 have a
    // 29 February, 100 and 1900 do not, and 1 March 1600 follows one.
    const Civil dates[] = {
        {1, 1, 1, 0, 0, 0},        {1, 12, 31, 23, 59, 59}, {4, 2, 29, 12, 0, 0},
        {100, 2, 28, 0, 0, 0},     {400, 2, 29, 6, 30, 0},  {1600, 3, 1, 0, 0, 1},
        {1900, 2, 28, 23, 59, 59}, {1970, 1, 1, 0, 0, 0},   {2000, 2, 29, 13, 14, 15},
        {2024, 2, 29, 0, 0, 0},    {2026, 1, 1, 0, 0, 0},   {9999, 12, 31, 23, 59, 59},
    };
    for (const Civil& c : dates) {
        const DateTime t = DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second);
        const std::string text =
            std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
        SCOPED_TRACE(text);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
        // Date drops the time of day, leaving midnight of the same civil day.
        EXPECT_EQ(t.Date(), DateTime::FromCivil(c.year, c.month, c.day));
    }
    // The ends of the range, as the packed form's other readers count them.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
    // One second past the last whole second is the first tick outside the range: 3,652,059 days of
    // 864,000,000,000 ticks.
    EXPECT_EQ(DateTime::FromCivil(9999, 12, 31, 23, 59, 59).ticks + DateTime::TicksPerSecond,
              3'155'378'976'000'000'000);
    EXPECT_EQ(DateTime::FromCivil(2000, 2, 29, 13, 14, 15).ToString(), "2000-02-29 13:14:15");
}

TEST(DateTime, EveryDayFromYear1To9999FollowsTheDayBefore) {
    DateTime previous = DateTime::FromCivil(1, 1, 1);
    const DateTime last = DateTime::FromCivil(9999, 12, 31);
    int leapDays = 0;
    // Steps the ticks directly, so the accessors are checked against plain addition and not
    // against FromCivil alone. The loop covers over 3.6 million days, and ASSERT stops at the
    // first wrong one instead of reporting each.
    for (DateTime day = previous.AddDays(1); day <= last; day.ticks += DateTime::TicksPerDay) {
        const bool sameMonth = day.Month() == previous.Month() && day.Year() == previous.Year();
        // The remainder wraps the year: December gives 12 % 12 + 1 = 1, and January gives 2.
        const bool newMonth = day.Day() == 1 && (day.Month() == previous.Month() % 12 + 1);
        ASSERT_TRUE((sameMonth && day.Day() == previous.Day() + 1) || newMonth) << day.ToString();
        ASSERT_EQ(DateTime::FromCivil(day.Year(), day.Month(), day.Day()), day) << day.ToString();
        if (day.Month() == 2 && day.Day() == 29) ++leapDays;
        previous = day;
    }
    // Gregorian leap years up to 9999: every 4th, less centuries, plus every 400th.
    EXPECT_EQ(leapDays, 9999 / 4 - 9999 / 100 + 9999 / 400);
}

TEST(DateTime, UtcPacksWithBit62AndRoundTrips) {
    // The odd fraction fills the digits below a second, so a packing that rounded to seconds or
    // milliseconds would fail.
    const DateTime utc = DateTime::FromCivil(2026, 3, 14, 15, 9, 26, DateTimeKind::Utc).AddSeconds(0.5358979);
    const std::int64_t packed = utc.ToBinary();
    EXPECT_EQ(static_cast<std::uint64_t>(packed), static_cast<std::uint64_t>(utc.ticks) | UtcBit);
    const DateTime back = DateTime::FromBinary(packed);
    EXPECT_EQ(back.ticks, utc.ticks);
    EXPECT_EQ(back.kind, DateTimeKind::Utc);
    // An offset has no bearing on UTC.
    EXPECT_EQ(utc.ToBinary(5.5), packed);
    EXPECT_EQ(DateTime::FromBinary(packed, 5.5).ticks, utc.ticks);
}

TEST(DateTime, LocalPacksItsUtcTicksWithBit63AndDecodesBackToLocal) {
    struct Case {
        Civil local;
        double offsetHours;
    };
    const Case cases[] = {
        {{2026, 1, 1, 0, 0, 0}, 0.0},
        {{2026, 6, 30, 23, 30, 0}, 2.0},
        {{2026, 1, 1, 1, 0, 0}, -5.0},
        {{2024, 2, 29, 8, 0, 0}, 5.75},
        {{2026, 12, 31, 23, 0, 0}, 14.0},
        {{1, 1, 1, 0, 30, 0}, 2.0}, // east of UTC just after the first instant: the UTC ticks are negative
        {{9999, 12, 31, 20, 0, 0}, -3.0},
    };
    for (const Case& c : cases) {
        const DateTime local = DateTime::FromCivil(c.local.year, c.local.month, c.local.day, c.local.hour,
                                                   c.local.minute, c.local.second, DateTimeKind::Local);
        SCOPED_TRACE(local.ToString() + " offset " + std::to_string(c.offsetHours));
        const std::int64_t packed = local.ToBinary(c.offsetHours);
        const auto bits = static_cast<std::uint64_t>(packed);
        EXPECT_TRUE(bits & LocalBit);
        EXPECT_FALSE(bits & UtcBit);
        // In whole seconds first, then ticks: 5.75 hours is 20,700 s.
        const auto offsetTicks = static_cast<std::int64_t>(c.offsetHours * 3600) * DateTime::TicksPerSecond;
        // For 00:30 on the first day at +2 the UTC time is 1.5 hours before tick 0. A negative
        // count cannot equal its own low 62 bits, so that case is held to the flags and the round
        // trip only.
        if (local.ticks >= offsetTicks) {
            EXPECT_EQ(packed & TicksMask, local.ticks - offsetTicks);
        }

        const DateTime back = DateTime::FromBinary(packed, c.offsetHours);
        EXPECT_EQ(back.kind, DateTimeKind::Local);
        EXPECT_EQ(back.ticks, local.ticks);
        // Read in another zone, the same instant shows that zone's wall time.
        EXPECT_EQ(DateTime::FromBinary(packed, c.offsetHours + 1.0).ticks,
                  local.ticks + 3600 * DateTime::TicksPerSecond);
    }
}

TEST(DateTime, UnspecifiedPacksWithoutAKindFlag) {
    const DateTime plain = DateTime::FromCivil(2026, 5, 1, 12, 0, 0);
    // The offset is passed to show that it changes nothing: without a known zone the ticks are
    // stored as they are.
    const std::int64_t packed = plain.ToBinary(3.0);
    EXPECT_EQ(packed, plain.ticks);
    const DateTime back = DateTime::FromBinary(packed, 3.0);
    EXPECT_EQ(back.kind, DateTimeKind::Unspecified);
    EXPECT_EQ(back.ticks, plain.ticks);
}

TEST(DateTime, PackedValueRoundTripsThroughDecimalText) {
    const DateTime instant = DateTime::FromCivil(2026, 7, 4, 9, 41, 0);
    const std::pair<DateTimeKind, double> kinds[] = {
        {DateTimeKind::Utc, 0.0}, {DateTimeKind::Local, -7.0}, {DateTimeKind::Unspecified, 0.0}};
    for (auto [kind, offset] : kinds) {
        DateTime t = instant;
        // Setting the kind only relabels the value; the ticks do not shift. The local case is thus
        // 09:41 at -7, packed as 16:41 UTC.
        t.kind = kind;
        const std::int64_t packed = t.ToBinary(offset);
        const std::string text = std::to_string(packed);
        EXPECT_EQ(std::stoll(text), packed) << text;
        const DateTime back = DateTime::FromBinary(std::stoll(text), offset);
        EXPECT_EQ(back.ticks, t.ticks);
        EXPECT_EQ(back.kind, kind);
    }
    // Bit 63 makes a packed local time negative as a signed number.
    DateTime local = instant;
    local.kind = DateTimeKind::Local;
    EXPECT_EQ(std::to_string(local.ToBinary()).front(), '-');
}

} // namespace
