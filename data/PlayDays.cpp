#include "data/PlayDays.h"

#include "data/User.h"
#include "engine/core/Prefs.h"

namespace PlayDays {

void Count(User& user, DateTime today) {
    const int dayOfYear = today.DayOfYear();
    const int day = static_cast<int>(today.Ticks() / DateTime::TicksPerDay);
    const int stored = user.Get(ItemID::day_of_year);
    bool remember = false;
    if (stored == 0) {
        user.Set(ItemID::day_of_year, dayOfYear, AdLocation::None);
        user.Set(ItemID::days_playing, 0, AdLocation::None);
        remember = true;
    } else {
        // A profile from before the calendar day was kept falls back on the day of the year once.
        const bool known = engine::PlayerPrefs::HasKey(kLastDayKey);
        const bool newDay = known ? engine::PlayerPrefs::GetInt(kLastDayKey) != day : stored != dayOfYear;
        if (newDay) {
            user.Set(ItemID::day_of_year, dayOfYear, AdLocation::None);
            user(ItemID::days_playing, AdLocation::None) += 1;
        }
        remember = newDay || !known;
    }
    if (remember) {
        engine::PlayerPrefs::SetInt(kLastDayKey, day);
    }
}

}  // namespace PlayDays
