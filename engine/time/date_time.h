#pragma once
#include <cstdint>
#include <string>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar instant as 100-nanosecond ticks since 0001-01-01 00:00:00, with its kind.
struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    DateTime Date() const; // midnight of the same day, same kind

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / TicksPerSecond;
    }

    // The packed 64-bit form saved files use: ticks in the low 62 bits, kind in the top two
    // (Utc = bit 62, Local = bit 63). A local time is packed as its UTC ticks and unpacked back to
    // local time, so both directions take the local zone's offset from UTC.
    std::int64_t ToBinary(double utcOffsetHours = 0.0) const;
    static DateTime FromBinary(std::int64_t packed, double utcOffsetHours = 0.0);

    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
};

} // namespace engine
