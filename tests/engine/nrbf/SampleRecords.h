/*
 * Describes plain structs and enums to the serializer and builds fixed values of them for the
 * tests. A struct lists its stream names and member pointers in NrbfRecord, an enum gives its name
 * through an NrbfEnum overload, and the serializer uses these for writing as well as reading. The
 * Make functions return the same value on every call, so streams can be compared byte for byte. A
 * change to a name, a field or a sample value therefore also changes the streams that other tests
 * expect.
 */
#pragma once
// Test records covering every save-file form, shared by the unit, interop and fuzz tests. The interop
// tests hold C# mirrors of these classes (same names, members and library) in tests/interop/mirrors.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/nrbf/Serializer.h"

namespace sample {

using engine::nrbf::Field;
using engine::nrbf::Record;

// The numbers are given outright because the stream holds the number and not the enumerator's
// name. Renumbering one would change the bytes.
enum class ItemID : int32_t { None = 0, A = 1, H = 8, K = 11, Gold = 100, Gem = 101, Skill_None = 300 };
// The unnamed parameter is there to select the overload by type; its value plays no part.
constexpr auto NrbfEnum(ItemID) {
    return engine::nrbf::Enum("ItemID");
}

enum class ScheduleID : int32_t { None = 0, DailyReward = 1, AdsWatchToday = 2, AdsWatchDelay = 3 };
constexpr auto NrbfEnum(ScheduleID) {
    return engine::nrbf::Enum("ScheduleID");
}

struct int2 {
    int32_t x = 0;
    int32_t y = 0;
    static constexpr auto NrbfRecord() { return Record("int2", Field("x", &int2::x), Field("y", &int2::y)); }
    // A new member is compared automatically, but it must be added to NrbfRecord by hand.
    // Otherwise it is not written and comes back as its default.
    bool operator==(const int2&) const = default;
};

// The samples fill this by position, so {A, true, 3, 5} means id, unlocked, level and curMaxLevel.
// Reordering the members would change the values without a compile error where the types convert.
struct Hero {
    ItemID id = ItemID::None;
    bool unlocked = false;
    int32_t level = 1;
    int32_t curMaxLevel = 5;
    static constexpr auto NrbfRecord() {
        return Record("Hero", Field("id", &Hero::id), Field("unlocked", &Hero::unlocked),
                      Field("level", &Hero::level), Field("curMaxLevel", &Hero::curMaxLevel));
    }
    bool operator==(const Hero&) const = default;
};

// Holds a list of enums and a list of records inside another record. A null in its place reads as
// Formation{}, two empty lists.
struct Formation {
    std::vector<ItemID> quanIDs;
    std::vector<int2> quanSlots;
    static constexpr auto NrbfRecord() {
        return Record("Formation", Field("quanIDs", &Formation::quanIDs),
                      Field("quanSlots", &Formation::quanSlots));
    }
    bool operator==(const Formation&) const = default;
};

// The seconds are compared exactly. That works for values such as 1234.5678, which has no exact
// binary form, because the stream carries the bits of the double and not a decimal text.
struct Timer {
    ScheduleID id = ScheduleID::None;
    int64_t startTime = 0;
    bool started = false;
    int32_t usedPeriodCount = 0;
    double onlineSeconds = 0;
    static constexpr auto NrbfRecord() {
        return Record("Timer", Field("id", &Timer::id), Field("startTime", &Timer::startTime),
                      Field("started", &Timer::started), Field("usedPeriodCount", &Timer::usedPeriodCount),
                      Field("onlineSeconds", &Timer::onlineSeconds));
    }
    bool operator==(const Timer&) const = default;
};

// The small record of the golden stream.
struct Squad {
    // MismatchTest finds the members below by name and expects ten of them in one of its messages,
    // so adding or renaming one means changing those cases too.
    ItemID leader = ItemID::None;
    bool ready = false;
    int32_t level = 0;
    int64_t ticks = 0;
    double seconds = 0;
    std::string name;
    int2 base;
    std::vector<int2> cells;
    // A std::map is walked in key order, so equal maps are written in the same order whatever
    // order they were filled in.
    std::map<ItemID, int32_t> items;
    // A vector of pairs keeps its order and may repeat a key, neither of which a map allows.
    std::vector<std::pair<ItemID, int2>> dead;
    static constexpr auto NrbfRecord() {
        return Record("Squad", Field("leader", &Squad::leader), Field("ready", &Squad::ready),
                      Field("level", &Squad::level), Field("ticks", &Squad::ticks),
                      Field("seconds", &Squad::seconds), Field("name", &Squad::name),
                      Field("base", &Squad::base), Field("cells", &Squad::cells),
                      Field("items", &Squad::items), Field("dead", &Squad::dead));
    }
    bool operator==(const Squad&) const = default;
};

// Every form at once: the shape of a player profile.
struct Profile {
    struct Badge {  // a nested class: "Outer+Inner" in .NET
        std::string title;
        int32_t rank = 0;
        static constexpr auto NrbfRecord() {
            return Record("Profile+Badge", Field("title", &Badge::title), Field("rank", &Badge::rank));
        }
        bool operator==(const Badge&) const = default;
    };

    std::map<ItemID, int32_t> items;
    std::vector<Hero> heroes;
    std::vector<ItemID> heroIDs;
    // This list and the next have the same element type, which the test of the shared empty array
    // relies on.
    std::vector<std::pair<ItemID, int2>> deadHeroID;
    std::vector<std::pair<ItemID, int2>> listDeadHero;
    bool tutCompleted = false;
    ItemID usingHero = ItemID::None;
    std::map<int32_t, int32_t> winCountMap;
    Formation formation;
    // A shared pointer can be null and keeps its identity through the stream, unlike a record held
    // by value, which is copied.
    std::shared_ptr<int2> home;
    std::shared_ptr<int2> last;  // the same object as home when both are set
    std::shared_ptr<Hero> missing;
    // The optional tells a null list from an empty one. With a plain vector both would read as
    // empty.
    std::optional<std::vector<int32_t>> completedTutID;
    std::optional<std::string> note;
    std::string name;
    int64_t ticks = 0;
    double seconds = 0;
    Badge badge;
    // From here on come the number types that the fields above lack. With ticks and the rank of
    // badge, the signed and unsigned integers from 8 to 64 bits are covered.
    float ratio = 0;
    uint8_t small = 0;
    int8_t tiny = 0;
    int16_t mid = 0;
    uint16_t port = 0;
    uint32_t count = 0;
    uint64_t big = 0;

    static constexpr auto NrbfRecord() {
        return Record("Profile", Field("items", &Profile::items), Field("heroes", &Profile::heroes),
                      Field("heroIDs", &Profile::heroIDs), Field("deadHeroID", &Profile::deadHeroID),
                      Field("listDeadHero", &Profile::listDeadHero),
                      Field("tutCompleted", &Profile::tutCompleted), Field("usingHero", &Profile::usingHero),
                      Field("winCountMap", &Profile::winCountMap), Field("formation", &Profile::formation),
                      Field("home", &Profile::home), Field("last", &Profile::last),
                      Field("missing", &Profile::missing), Field("completedTutID", &Profile::completedTutID),
                      Field("note", &Profile::note), Field("name", &Profile::name),
                      Field("ticks", &Profile::ticks), Field("seconds", &Profile::seconds),
                      Field("badge", &Profile::badge), Field("ratio", &Profile::ratio),
                      Field("small", &Profile::small), Field("tiny", &Profile::tiny),
                      Field("mid", &Profile::mid), Field("port", &Profile::port),
                      Field("count", &Profile::count), Field("big", &Profile::big));
    }

    // Deep equality that also demands the same sharing of home and last.
    bool operator==(const Profile& o) const {
        // Two nulls are equal, a null and an object are not, and two objects are compared by
        // value. That alone would accept one shared {3, 1} as equal to two separate ones, so the
        // comparison of home with last on both sides is needed as well.
        auto same = [](const auto& a, const auto& b) { return (!a && !b) || (a && b && *a == *b); };
        return items == o.items && heroes == o.heroes && heroIDs == o.heroIDs && deadHeroID == o.deadHeroID &&
               listDeadHero == o.listDeadHero && tutCompleted == o.tutCompleted && usingHero == o.usingHero &&
               winCountMap == o.winCountMap && formation == o.formation && same(home, o.home) &&
               same(last, o.last) && (home == last) == (o.home == o.last) && same(missing, o.missing) &&
               completedTutID == o.completedTutID && note == o.note && name == o.name && ticks == o.ticks &&
               seconds == o.seconds && badge == o.badge && ratio == o.ratio && small == o.small &&
               tiny == o.tiny && mid == o.mid && port == o.port && count == o.count && big == o.big;
    }
};

// The sample values: the interop program builds the same ones in C# (tests/interop/Program.cs).
// Dictionaries are filled in key order there, so that both sides write the same bytes.
inline int2 MakeInt2() {
    // The two parts differ, so swapping x and y would show.
    return {2, 1};
}

inline std::vector<Hero> MakeHeroes() {
    // Gem (101) stands before Gold (100), so the list is not in id order and a reader that sorted
    // it would fail the comparison.
    return {{ItemID::A, true, 3, 5},
            {ItemID::H, true, 1, 5},
            {ItemID::K, false, 1, 5},
            {ItemID::Gem, false, 7, 10},
            {ItemID::Gold, true, 10, 10}};
}

inline std::map<ItemID, int32_t> MakeItems() {
    // The values include a negative number and a zero, so an entry with value 0 must not be
    // mistaken for a missing one.
    return {{ItemID::A, 1}, {ItemID::H, -4}, {ItemID::Gold, 512}, {ItemID::Skill_None, 0}};
}

inline std::vector<std::pair<ItemID, int2>> MakePairs() {
    // H (8) comes before A (1), the reverse of key order, so the pairs must stay as listed and not
    // pass through a map.
    return {{ItemID::H, {4, 0}}, {ItemID::A, {2, 2}}};
}

inline std::vector<Timer> MakeTimers() {
    return {{ScheduleID::DailyReward, 637134336000000000, true, 0, 0.0},
            {ScheduleID::AdsWatchToday, 638400000000000000, false, 0, 1234.5678},
            {ScheduleID::AdsWatchDelay, -1, true, 0, -0.25}};
}

// MismatchTest builds on these values: it rewrites level as a 64-bit 7 and leader as a 64-bit 8,
// and it needs two entries in items to make one key repeat the other.
inline Squad MakeSquad() {
    Squad s;
    s.leader = ItemID::H;
    s.ready = true;
    s.level = 7;
    s.ticks = 638000000000000000;
    s.seconds = 2.5;
    s.name = "red";
    s.base = {1, 2};
    s.cells = {{0, 0}, {4, 2}};
    s.items = {{ItemID::A, 2}, {ItemID::Gold, 300}};
    s.dead = {{ItemID::A, {3, 1}}};
    return s;
}

inline Profile MakeProfile() {
    Profile p;
    p.items = MakeItems();
    p.heroes = MakeHeroes();
    p.heroIDs = {ItemID::A, ItemID::H, ItemID::K};
    p.deadHeroID = MakePairs();
    p.listDeadHero = {{ItemID::K, {0, 1}}};
    p.tutCompleted = true;
    p.usingHero = ItemID::H;
    p.winCountMap = {{0, 2}, {3, 5}};
    // H occurs twice, so a list of enums has to keep repeated values.
    p.formation.quanIDs = {ItemID::H, ItemID::A, ItemID::H};
    p.formation.quanSlots = {{4, 0}, {2, 2}, {0, 0}};
    p.home = std::make_shared<int2>(int2{3, 1});
    // Copies the pointer and not the point, so both members own one object.
    p.last = p.home;
    // In UTF-8 the last two characters take two and three bytes, so the text has 10 characters but
    // 13 bytes. The length in the stream counts bytes.
    p.name = "Rowfall \u00fc\u2713";
    p.ticks = 637134336000000000;
    p.seconds = 1234.5678;
    // A length of 150 no longer fits in the seven bits of a single length byte, so it is written
    // as two: 0x96, 0x01.
    p.badge.title = std::string(150, 'x');
    p.badge.rank = 9;
    p.ratio = 0.25f;
    // The unsigned samples lie above the range of the signed type of the same width, such as 200
    // over 127 and 60000 over 32767. Reading them as signed would give a wrong number.
    p.small = 200;
    p.tiny = -5;
    p.mid = -300;
    p.port = 60000;
    p.count = 4000000000u;
    p.big = 18000000000000000000ull;
    return p;
}

// Empty and full dictionaries side by side: one class with two descriptions in one stream.
using Tables = std::vector<std::map<int32_t, int32_t>>;
inline Tables MakeTables() {
    // The empty and filled maps alternate, so the stream has to go back to a description it has
    // already used after switching to the other.
    return {{}, {{1, 2}, {3, 4}}, {}, {{5, 6}}};
}

// A new profile: empty lists and dictionaries, no shared cells.
inline Profile MakeFreshProfile() {
    Profile p;
    p.name = "new";
    // Makes the list present but empty, while note stays null.
    p.completedTutID.emplace();
    return p;
}

}  // namespace sample
