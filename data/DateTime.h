#pragma once
// A local date and time as .NET counts it: ticks of 100 ns since 0001-01-01 00:00 of the local clock,
// the form the timers' save file stores. Every result stays inside 0001-01-01 .. 9999-12-31, so no
// value read from a file or computed from a wild clock reaches an integer overflow.
#include <cstdint>

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Clamped into the range.
    static DateTime FromTicks(std::int64_t ticks);
    // Fields out of range are clamped; the day to the length of its month.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The machine's local time.
    static DateTime Now();

    std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    // Seconds since the day's local midnight.
    double TimeOfDaySeconds() const;

    // Seconds taken to the nearest tick; NaN adds nothing; the result is clamped into the range.
    DateTime AddSeconds(double seconds) const;
    // later - earlier in seconds (negative when later is before earlier).
    static double SecondsBetween(DateTime earlier, DateTime later);

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    explicit constexpr DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};
