// Save and load of a profile-sized record: 25 members, 30 hero records, 5 skill records, 15 formation
// entries and 40 item counts, written and read whole as the game does after every change.
#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/nrbf/Serializer.h"

namespace {

namespace nrbf = engine::nrbf;
using nrbf::Field;
using nrbf::Record;

// Measures how long the nrbf serializer takes to turn one nested record into bytes and back. Each
// struct lists its fields in a static NrbfRecord, which pairs a stored name with a member pointer,
// and the records nest up to BenchProfile. MakeProfile fills one with fixed values, so both
// benchmarks work on the same data. The save side encodes it anew in each iteration, while the
// load side encodes it once and then decodes those bytes repeatedly.
enum class BenchItem : int32_t {};
// The parameter has no name because only its type matters: it picks the overload that ties this
// enum to its stored name.
constexpr auto NrbfEnum(BenchItem) {
    return nrbf::Enum("BenchItem");
}

struct BenchCell {
    int32_t x = 0;
    int32_t y = 0;
    // The strings are separate from the C++ identifiers, so renaming a member leaves its stored
    // name alone, while a new member takes no part until it gets a Field here.
    static constexpr auto NrbfRecord() {
        return Record("BenchCell", Field("x", &BenchCell::x), Field("y", &BenchCell::y));
    }
};

struct BenchHero {
    BenchItem id{};
    bool unlocked = false;
    int32_t videoUnlock = 0, level = 1, curMaxLevel = 5, upStarCount = 0, enemyLevelUpCount = 1;
    static constexpr auto NrbfRecord() {
        return Record("BenchHero", Field("id", &BenchHero::id), Field("unlocked", &BenchHero::unlocked),
                      Field("videoUnlock", &BenchHero::videoUnlock), Field("level", &BenchHero::level),
                      Field("curMaxLevel", &BenchHero::curMaxLevel),
                      Field("upStarCount", &BenchHero::upStarCount),
                      Field("enemyLevelUpCount", &BenchHero::enemyLevelUpCount));
    }
};

struct BenchSkill {
    BenchItem id{};
    bool unlocked = false, oneTimeUnlock = false;
    int32_t skillNext = 1, adsWatched = 0, currentLevel = 1, goldUpgrade = 100;
    static constexpr auto NrbfRecord() {
        return Record(
            "BenchSkill", Field("id", &BenchSkill::id), Field("unlocked", &BenchSkill::unlocked),
            Field("oneTimeUnlock", &BenchSkill::oneTimeUnlock), Field("skillNext", &BenchSkill::skillNext),
            Field("adsWatched", &BenchSkill::adsWatched), Field("currentLevel", &BenchSkill::currentLevel),
            Field("goldUpgrade", &BenchSkill::goldUpgrade));
    }
};

// Two parallel lists: the entry at an index of quanIDs belongs with the cell at the same index of
// quanSlots, so they must grow together.
struct BenchFormation {
    std::vector<BenchItem> quanIDs;
    std::vector<BenchCell> quanSlots;
    static constexpr auto NrbfRecord() {
        return Record("BenchFormation", Field("quanIDs", &BenchFormation::quanIDs),
                      Field("quanSlots", &BenchFormation::quanSlots));
    }
};

// Mixes the shapes the serializer has to handle: maps keyed by enum and by integer, lists of
// records, enums, integers and pairs, a nested record, and plain scalars.
struct BenchProfile {
    using Pairs = std::vector<std::pair<BenchItem, BenchCell>>;
    std::map<BenchItem, int32_t> items;
    std::vector<BenchHero> heroes;
    std::vector<BenchItem> heroIDs;
    Pairs deadHeroID;
    std::vector<BenchCell> deadHeroPos;
    Pairs listDeadHero;
    bool tutCompleted = false;
    BenchItem usingHero{};
    int32_t map = 0;
    std::map<int32_t, int32_t> winCountMap;
    BenchFormation doiHinh;
    int32_t sessionCount = -1;
    std::vector<int32_t> completedTutID;
    int32_t goldBuyMeele = 288, goldBuyRange = 288, mapIndex = 0, spriteBossIndex = 0;
    int32_t thuaSlotRangeAds = 0, thuaSlotMeeleAds = 0;
    bool isWatchAdsBuyUnit = false;
    BenchItem usingSkill{};
    std::vector<BenchSkill> skills;
    int32_t nextSkill = 1;
    bool isOpenPopupCard = false, isUnlockX2Speed = false;

    static constexpr auto NrbfRecord() {
        using P = BenchProfile;
        // Five stored names carry a leading underscore that their members lack, such as
        // "_mapIndex" for mapIndex, so the names can't be derived from the members.
        return Record(
            "BenchProfile", Field("items", &P::items), Field("heroes", &P::heroes),
            Field("heroIDs", &P::heroIDs), Field("deadHeroID", &P::deadHeroID),
            Field("deadHeroPos", &P::deadHeroPos), Field("listDeadHero", &P::listDeadHero),
            Field("tutCompleted", &P::tutCompleted), Field("usingHero", &P::usingHero), Field("map", &P::map),
            Field("winCountMap", &P::winCountMap), Field("doiHinh", &P::doiHinh),
            Field("sessionCount", &P::sessionCount), Field("completedTutID", &P::completedTutID),
            Field("_goldBuyMeele", &P::goldBuyMeele), Field("_goldBuyRange", &P::goldBuyRange),
            Field("_mapIndex", &P::mapIndex), Field("_spriteBossIndex", &P::spriteBossIndex),
            Field("thuaSlotRangeAds", &P::thuaSlotRangeAds), Field("thuaSlotMeeleAds", &P::thuaSlotMeeleAds),
            Field("isWatchAdsBuyUnit", &P::isWatchAdsBuyUnit), Field("_usingSkill", &P::usingSkill),
            Field("skills", &P::skills), Field("nextSkill", &P::nextSkill),
            Field("isOpenPopupCard", &P::isOpenPopupCard), Field("isUnlockX2Speed", &P::isUnlockX2Speed));
    }
};

// Uses no random values, so the encoded size can be compared between runs. The members not set
// here keep their defaults, which leaves deadHeroPos and listDeadHero empty and so covers empty
// lists too.
BenchProfile MakeProfile() {
    BenchProfile p;
    // Steps of 3 give 40 distinct keys from 0 to 117, so no entry overwrites another; i = 39
    // stores 3900 under key 117.
    for (int32_t i = 0; i < 40; ++i) p.items[BenchItem{i * 3}] = i * 100;
    for (int32_t i = 0; i < 30; ++i) {
        BenchHero h;
        h.id = BenchItem{500 + i};
        // Unlocks 10 of the 30 heroes (i = 0, 3, ... 27), and the next line cycles the levels
        // through 1 to 10, so the records differ from each other.
        h.unlocked = i % 3 == 0;
        h.level = 1 + i % 10;
        p.heroes.push_back(h);
        p.heroIDs.push_back(h.id);
    }
    for (int32_t i = 0; i < 5; ++i) {
        BenchSkill s;
        s.id = BenchItem{900 + i};
        p.skills.push_back(s);
    }
    for (int32_t i = 0; i < 15; ++i) {
        // IDs 500 to 514 are those of the first 15 heroes built above.
        p.doiHinh.quanIDs.push_back(BenchItem{500 + i});
        // Fills a grid 5 wide and 3 high row by row without repeating a cell: i = 7 gives x = 2, y
        // = 1.
        p.doiHinh.quanSlots.push_back({i % 5, i / 5});
    }
    p.deadHeroID = {{BenchItem{501}, {1, 0}}, {BenchItem{504}, {3, 2}}};
    p.winCountMap = {{0, 12}, {1, 4}};
    p.completedTutID = {0, 1, 2, 3};
    return p;
}

void BM_SaveProfile(benchmark::State& state) {
    const BenchProfile profile = MakeProfile();
    size_t bytes = 0;
    for (auto _ : state) {
        // The vector is created and destroyed inside the loop, so the time includes allocating and
        // freeing the output.
        std::vector<uint8_t> out = nrbf::Serialize(profile);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond);

void BM_LoadProfile(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed.
    const std::vector<uint8_t> bytes = nrbf::Serialize(MakeProfile());
    for (auto _ : state) {
        // The decoded profile lives for one iteration, so building and destroying its maps and
        // lists both count.
        std::optional<BenchProfile> back = nrbf::Deserialize<BenchProfile>(bytes);
        benchmark::DoNotOptimize(back);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
