#pragma once
// The profile's day counters, updated once a launch: `day_of_year` holds the day of the year of the
// last start and `days_playing` the number of different days the game was started on (from 0).
// The day of the year alone cannot tell a date from the same date a year later, so the calendar day
// of the last start is kept beside it in the preferences and days are compared by it.
#include "data/DateTime.h"

class User;

namespace PlayDays {

inline constexpr const char* kLastDayKey = "last_play_day";

// A new profile starts at today and 0 days; a later calendar day adds exactly one, however many
// days have passed; the same day changes nothing.
void Count(User& user, DateTime today);

}  // namespace PlayDays
