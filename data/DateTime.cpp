/*
 * Converts between a single tick count and calendar fields, and does clamped arithmetic on it. The
 * date getters split off whole days and pass them to CivilFromDays; FromCivil goes the other way
 * through DaysFromCivil. Both helpers start their years in March, which puts the leap day last and
 * lets one formula cover the month lengths. Now sends the local clock through FromCivil and then
 * adds the part below a second.
 */
#include "data/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

bool IsLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(std::int64_t y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 0001-01-01 of a proleptic Gregorian date (the civil-days algorithm, shifted to year 1).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February belong to the previous March-based year, so 2024-02-29 is the last day
    // of year 2023 here.
    y -= m <= 2;
    // Plain division is enough because callers pass years from 1 up, so y is never negative.
    const std::int64_t era = y / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year: March 1 gives 0, and January 1 gives (153 * 10 + 2) / 5 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 0000-03-01 is day 0 of the algorithm; 0001-01-01 is day 306
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

Civil CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing. Day 1460, the leap day closing the first
    // four years, gives 1459 / 365 = 3; without them it would spill into year 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp runs from 0 for March to 11 for February, so 9 becomes December and 10 wraps to January.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

}  // namespace

DateTime DateTime::FromTicks(std::int64_t ticks) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks));
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t y = std::clamp(year, 1, 9999);
    const int m = std::clamp(month, 1, 12);
    // The day is clamped last because its limit needs the final year and month: February 31 of
    // 2023 becomes February 28.
    const int d = std::clamp(day, 1, DaysInMonth(y, m));
    const std::int64_t secs = std::int64_t{std::clamp(hour, 0, 23)} * 3600 + std::clamp(minute, 0, 59) * 60 +
                              std::clamp(second, 0, 59);
    return DateTime(DaysFromCivil(y, m, d) * TicksPerDay + secs * TicksPerSecond);
}

DateTime DateTime::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sub = now - std::chrono::system_clock::from_time_t(t);
    const std::int64_t subTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(sub).count() / 100;
    // tm_year counts from 1900 and tm_mon from 0. A leap second, reported as 60, is held at 59.
    const DateTime whole = FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, std::min(local.tm_sec, 59));
    // The conversion to time_t may round up, which would make the fraction negative; the clamp
    // keeps it within the same second.
    return FromTicks(whole.ticks_ + std::clamp<std::int64_t>(subTicks, 0, TicksPerSecond - 1));
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromDays(ticks_ / TicksPerDay).year);
}

int DateTime::Month() const {
    return CivilFromDays(ticks_ / TicksPerDay).month;
}

int DateTime::Day() const {
    return CivilFromDays(ticks_ / TicksPerDay).day;
}

int DateTime::DayOfYear() const {
    const std::int64_t days = ticks_ / TicksPerDay;
    // January 1 is day 1, not 0.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
    return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);  // 0001-01-01 was a Monday
}

double DateTime::TimeOfDaySeconds() const {
    return static_cast<double>(ticks_ % TicksPerDay) / TicksPerSecond;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would fail both range checks below and reach the integer cast, where its result is
    // undefined.
    if (std::isnan(seconds)) return *this;
    const double delta = std::round(seconds * TicksPerSecond);
    const double target = static_cast<double>(ticks_) + delta;
    // Far outside the range: the double alone decides, before any conversion.
    if (target <= 0) return DateTime(0);
    if (target >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks);
    // Doubles cannot hold every integer of this size, so the final sum is made in integers to keep
    // the ticks exact. FromTicks catches what rounding lets through at the upper edge.
    return FromTicks(ticks_ + static_cast<std::int64_t>(delta));
}

double DateTime::SecondsBetween(DateTime earlier, DateTime later) {
    // Both lie in 0..MaxTicks, so the difference fits.
    return static_cast<double>(later.ticks_ - earlier.ticks_) / TicksPerSecond;
}
