/*
 * Converts between calendar fields, tick counts and the packed 64-bit save form. FromCivil gets a
 * day number from DaysFromCivil and adds the time of day; the getters go the other way, taking the
 * date from CivilOf and the time from SecondOfDay. The two date helpers count days from 1970 while
 * ticks count from year 1, so UnixEpochDays is added on the way in and subtracted on the way out.
 * ToBinary and FromBinary need the same offset to give a local time back unchanged.
 */
#include "engine/time/date_time.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {
constexpr std::int64_t TicksMask = 0x3FFFFFFFFFFFFFFFll;
// 2^62, one past the largest value TicksMask lets through; subtracting it undoes the wrap of a
// negative tick count.
constexpr std::int64_t TicksCeiling = 0x4000000000000000ll;
constexpr std::uint64_t UtcFlag = 0x4000000000000000ull;
constexpr std::uint64_t LocalFlag = 0x8000000000000000ull;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochDays = 719162;

// Howard Hinnant's civil-date algorithms, counted from 1970-01-01.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so a leap day falls last and shifts no other month. 1970-01-01
    // becomes day 306 of year 1969, and the result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month, day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February are months 10 and 11 of the March-based year, so their calendar year is
    // one higher.
    return {static_cast<int>(y + (m <= 2)), m, d};
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / DateTime::TicksPerDay - UnixEpochDays);
}
std::int64_t SecondOfDay(std::int64_t ticks) {
    return (ticks % DateTime::TicksPerDay) / DateTime::TicksPerSecond;
}
// Rounds to whole seconds, so an offset stored as fractional hours loses its floating-point error.
std::int64_t OffsetTicks(double hours) {
    return static_cast<std::int64_t>(std::llround(hours * 3600.0)) * DateTime::TicksPerSecond;
}
} // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + UnixEpochDays;
    // Nothing is range-checked: hour 24 simply lands on the next day's midnight.
    const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return {days * TicksPerDay + seconds * TicksPerSecond, kind};
}

int DateTime::Year() const {
    return CivilOf(ticks).year;
}
int DateTime::Month() const {
    return static_cast<int>(CivilOf(ticks).month);
}
int DateTime::Day() const {
    return static_cast<int>(CivilOf(ticks).day);
}
int DateTime::Hour() const {
    return static_cast<int>(SecondOfDay(ticks) / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>(SecondOfDay(ticks) / 60 % 60);
}
int DateTime::Second() const {
    return static_cast<int>(SecondOfDay(ticks) % 60);
}
DateTime DateTime::Date() const {
    return {ticks - ticks % TicksPerDay, kind};
}

// Only the added span passes through double; the tick count itself stays an integer and keeps full
// precision.
DateTime DateTime::AddSeconds(double seconds) const {
    return {ticks + static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond)), kind};
}

std::int64_t DateTime::ToBinary(double utcOffsetHours) const {
    switch (kind) {
    case DateTimeKind::Utc:
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | UtcFlag);
    // At +2 h, local 0001-01-01 01:00 is -1 h in UTC, and the mask stores it as 2^62 minus one
    // hour of ticks. FromBinary subtracts 2^62, then adds the 2 h back.
    case DateTimeKind::Local:
        return static_cast<std::int64_t>(
            static_cast<std::uint64_t>((ticks - OffsetTicks(utcOffsetHours)) & TicksMask) | LocalFlag);
    default:
        return ticks;
    }
}

DateTime DateTime::FromBinary(std::int64_t packed, double utcOffsetHours) {
    const auto bits = static_cast<std::uint64_t>(packed);
    const std::int64_t t = packed & TicksMask;
    // Tested before UtcFlag, so a value with both bits set reads as local.
    if (bits & LocalFlag) {
        // A local time early on 0001-01-01 east of UTC has negative UTC ticks, packed wrapped to the top.
        const std::int64_t utc = t > TicksCeiling - TicksPerDay ? t - TicksCeiling : t;
        return {utc + OffsetTicks(utcOffsetHours), DateTimeKind::Local};
    }
    if (bits & UtcFlag) return {t, DateTimeKind::Utc};
    return {t, DateTimeKind::Unspecified};
}

std::string DateTime::ToString() const {
    const Civil c = CivilOf(ticks);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, Hour(), Minute(),
                       Second());
}

} // namespace engine
