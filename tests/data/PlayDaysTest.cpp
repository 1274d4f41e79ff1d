// The day counters of the profile over two starts: days are calendar days, the year included.
#include <gtest/gtest.h>

#include "data/DateTime.h"
#include "data/PlayDays.h"
#include "engine/core/Prefs.h"
#include "tests/data/ProfileFixture.h"

namespace {

using fixtures::ProfileTest;

struct Civil {
    int year, month, day;
    DateTime At(int hour = 12) const { return DateTime::FromCivil(year, month, day, hour); }
};

class PlayDaysTest : public ProfileTest {};

TEST_F(PlayDaysTest, ANewProfileStartsAtTodayWithNoDays) {
    User& user = Started();
    PlayDays::Count(user, Civil{2027, 3, 14}.At());
    EXPECT_EQ(user[ItemID::day_of_year], 73);
    EXPECT_EQ(user[ItemID::days_playing], 0);
    // Saved: a profile read again holds the same counts.
    User::ResetInstance();
    User& again = Started();
    EXPECT_EQ(again[ItemID::day_of_year], 73);
    EXPECT_EQ(again[ItemID::days_playing], 0);
}

TEST_F(PlayDaysTest, ALaterCalendarDayAddsExactlyOne) {
    struct Case {
        const char* what;
        Civil first, second;
        int daysPlaying;
    } cases[] = {
        {"the same day, hours apart", {2027, 5, 2}, {2027, 5, 2}, 0},
        {"the next day", {2027, 5, 2}, {2027, 5, 3}, 1},
        {"ten days later", {2027, 5, 2}, {2027, 5, 12}, 1},
        {"the same date a year later", {2027, 5, 2}, {2028, 5, 2}, 1},
        {"29 February to 1 March", {2028, 2, 29}, {2028, 3, 1}, 1},
        {"29 February to 1 March of the next year (both day 60)", {2028, 2, 29}, {2029, 3, 1}, 1},
        {"New Year's Eve to New Year's Day", {2027, 12, 31}, {2028, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        User::ResetInstance();
        engine::PlayerPrefs::DeleteAll();
        User& user = Started();
        user.Set(ItemID::day_of_year, 0);
        PlayDays::Count(user, c.first.At(8));
        PlayDays::Count(user, c.second.At(20));
        EXPECT_EQ(user[ItemID::days_playing], c.daysPlaying);
        EXPECT_EQ(user[ItemID::day_of_year], c.second.At().DayOfYear());
        // A third start on the second day changes nothing more.
        PlayDays::Count(user, c.second.At(23));
        EXPECT_EQ(user[ItemID::days_playing], c.daysPlaying);
    }
}

TEST_F(PlayDaysTest, AProfileFromBeforeTheCalendarDayFallsBackOnTheDayOfTheYearOnce) {
    User& user = Started();
    user.Set(ItemID::day_of_year, 73);
    user.Set(ItemID::days_playing, 4);
    ASSERT_FALSE(engine::PlayerPrefs::HasKey(PlayDays::kLastDayKey));
    PlayDays::Count(user, Civil{2027, 3, 14}.At());  // day 73: the same day as its last start
    EXPECT_EQ(user[ItemID::days_playing], 4);
    PlayDays::Count(user, Civil{2028, 3, 13}.At());  // day 73 of a leap year, a year later
    EXPECT_EQ(user[ItemID::days_playing], 5);
}

}  // namespace
