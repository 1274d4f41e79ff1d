/*
 * Pins down how the collection and enumeration helpers behave, above all at their edges: ties,
 * empty and absent input, bad indices and repeated keys. Several checks run through both
 * CollectionUtil and Utils. Tests of random helpers seed the shared generator first when they
 * compare draws, so a result can be replayed, or loop over seeds to show that a property does not
 * hang on one lucky draw. Absent collections are passed as null pointers with a cast, which
 * selects the pointer overload.
 */
#include <algorithm>
#include <any>
#include <cfloat>
#include <climits>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "framework/CollectionUtil.h"
#include "framework/Direction.h"
#include "framework/EnumUtil.h"
#include "framework/ItemID.h"
#include "framework/MyTag.h"
#include "framework/Utils.h"

using Kestor::GameCore::Utils;

namespace {

// Carries a float and an int key, so that both key types can be compared.
struct Unit {
    std::string name;
    float value = 0;
    int rank = 0;
};

// The next draw of the shared generator after seeding, to tell whether something drew in between.
uint64_t NextDrawAfter(uint64_t seed, const std::function<void()>& between) {
    engine::Random::InitState(seed);
    // If this draws, the generator moves on and the number returned differs from the one an idle
    // call yields under the same seed.
    between();
    return engine::Random::NextUInt64();
}

}  // namespace

// b and c tie at value 1 and b comes first; all three tie at rank 5, so a wins. An element
// replaces the best so far only if its key is strictly better. The same holds when the elements
// are enumeration values instead of pointers.
TEST(CollectionUtilTest, GetMinAndGetMaxKeepTheFirstOfEqualKeys) {
    Unit a{"a", 3, 5}, b{"b", 1, 5}, c{"c", 1, 5};
    const std::vector<Unit*> units{&a, &b, &c};
    EXPECT_EQ(CollectionUtil::GetMin(units, [](const Unit* u) { return u->value; }), &b);
    EXPECT_EQ(CollectionUtil::GetMax(units, [](const Unit* u) { return u->rank; }), &a);
    EXPECT_EQ(Utils::GetMin(units, [](const Unit* u) { return u->value; }), &b);

    const std::vector<Direction> directions{Direction::Left, Direction::Right, Direction::Both};
    EXPECT_EQ(CollectionUtil::GetMax(directions, [](Direction) { return 7; }), Direction::Left);
}

// The search starts from a bound and takes only keys strictly beyond it, so if all keys sit at the
// bound the result is the same as for an empty list. For a minimum the bound is the largest value
// of the key type. For a maximum it is -2^31 even with float keys: -2e9 lies above it and is
// chosen, -3e9 and -1e10 are not.
TEST(CollectionUtilTest, KeysAtTheStartBoundAreNeverChosen) {
    Unit a{"a", 0, 0}, b{"b", 0, 0};
    const std::vector<Unit*> units{&a, &b};
    const std::vector<Unit*> none;
    struct Case {
        const char* name;
        Unit* result;
        Unit* expected;
    };
    const Case cases[] = {
        {"min int, all at int max", CollectionUtil::GetMin(units, [](const Unit*) { return INT_MAX; }),
         nullptr},
        {"min int, one below",
         CollectionUtil::GetMin(units, [&](const Unit* u) { return u == &b ? INT_MAX - 1 : INT_MAX; }), &b},
        {"min float, all at float max", CollectionUtil::GetMin(units, [](const Unit*) { return FLT_MAX; }),
         nullptr},
        {"max int, all at int min", CollectionUtil::GetMax(units, [](const Unit*) { return INT_MIN; }),
         nullptr},
        {"max float, at -2^31", CollectionUtil::GetMax(units, [](const Unit*) { return -2147483648.0f; }),
         nullptr},
        {"max float, below -2^31", CollectionUtil::GetMax(units, [](const Unit*) { return -1e10f; }),
         nullptr},
        {"max float, just above",
         CollectionUtil::GetMax(units, [&](const Unit* u) { return u == &b ? -2e9f : -3e9f; }), &b},
        {"min of empty", CollectionUtil::GetMin(none, [](const Unit*) { return 0; }), nullptr},
        {"max of empty", CollectionUtil::GetMax(none, [](const Unit*) { return 0.0f; }), nullptr},
        {"min of absent",
         CollectionUtil::GetMin(static_cast<const std::vector<Unit*>*>(nullptr),
                                [](const Unit*) { return 0; }),
         nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
    // For values that are not pointers, "no result" is the zero value, here ItemID::None, so a
    // caller cannot tell it from a real element of that value.
    const std::vector<ItemID> noIds;
    EXPECT_EQ(CollectionUtil::GetMax(noIds, [](ItemID) { return 1; }), ItemID::None);
}

TEST(CollectionUtilTest, GetRandomOfAnEmptyListIsAbsentWithoutADraw) {
    // The number that follows seed 42 when nothing draws in between; the empty-list call must
    // leave it unchanged.
    const uint64_t untouched = NextDrawAfter(42, [] {});
    const std::vector<Unit*> empty;
    // Starts as a non-null dummy that is never dereferenced, so the null check below proves that
    // the call returned null.
    Unit* picked = reinterpret_cast<Unit*>(1);
    EXPECT_EQ(NextDrawAfter(42, [&] { picked = CollectionUtil::GetRandom(empty); }), untouched);
    EXPECT_EQ(picked, nullptr);
    EXPECT_EQ(CollectionUtil::GetRandom(static_cast<const std::vector<Unit*>*>(nullptr)), nullptr);
    EXPECT_EQ(CollectionUtil::GetRandom(std::vector<TagID>{}), TagID::Player);  // 0 for enumeration values

    Unit only{"only"};
    EXPECT_EQ(CollectionUtil::GetRandom(std::vector<Unit*>{&only}), &only);
}

TEST(CollectionUtilTest, GetRandomReachesEveryElementAndReplaysUnderASeed) {
    const std::vector<int> values{10, 20, 30};
    std::map<int, int> seen;
    engine::Random::InitState(7);
    std::vector<int> first;
    // With three values, 3000 draws give about 1000 each; the bound of 800 leaves ample room for
    // chance while still exposing a value that is rarely or never reached.
    for (int i = 0; i < 3000; ++i) first.push_back(CollectionUtil::GetRandom(values));
    for (int v : first) ++seen[v];
    for (int v : values) EXPECT_GT(seen[v], 800) << v;

    // Reseeding must reproduce the whole sequence, which holds only if the helper draws from the
    // shared generator and nothing else.
    engine::Random::InitState(7);
    std::vector<int> again;
    for (int i = 0; i < 3000; ++i) again.push_back(CollectionUtil::GetRandom(values));
    EXPECT_EQ(first, again);

    // Sequences without random access are copied first and drawn the same way.
    const std::map<int, char> letters{{1, 'a'}, {2, 'b'}};
    EXPECT_TRUE(letters.count(CollectionUtil::GetRandom(letters).first));
}

// A count at or above the size returns the whole collection in its order, and 0 returns nothing.
// In between, elements are picked without repetition and keep their relative order.
TEST(CollectionUtilTest, GetRandomWithACount) {
    const std::vector<int> values{1, 2, 3, 4, 5};
    EXPECT_EQ(CollectionUtil::GetRandom(values, 9), values);
    EXPECT_EQ(CollectionUtil::GetRandom(values, 5), values);
    EXPECT_TRUE(CollectionUtil::GetRandom(values, 0).empty());
    EXPECT_TRUE(CollectionUtil::GetRandom(std::vector<int>{}, 3).empty());
    EXPECT_EQ(CollectionUtil::GetRandom(values, 1).size(), 1u);
    for (uint64_t seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        const std::vector<int> picked = CollectionUtil::GetRandom(values, 3);
        ASSERT_EQ(picked.size(), 3u);
        // The input ascends, so a sorted result means collection order is kept, and comparing
        // neighbours is then enough to find any repeat.
        EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end())) << "kept in collection order";
        EXPECT_TRUE(std::adjacent_find(picked.begin(), picked.end()) == picked.end()) << "distinct";
    }
}

// Unsort moves each element to another place by building one cycle through all of them. Two
// elements can therefore only swap, and three have just the outcomes B C A and C A B; leaving the
// order alone or swapping a single pair would not be one cycle.
TEST(CollectionUtilTest, UnsortIsASingleCycle) {
    const std::vector<char> two{'A', 'B'};
    const std::vector<char> three{'A', 'B', 'C'};
    const std::vector<std::vector<char>> cycles{{'B', 'C', 'A'}, {'C', 'A', 'B'}};
    // Created once outside the loop, so it runs on from round to round instead of repeating the
    // same draws.
    Kestor::GameCore::URandom seeded(99);
    for (uint64_t seed = 0; seed < 30; ++seed) {
        engine::Random::InitState(seed);
        EXPECT_EQ(CollectionUtil::Unsort(two), (std::vector<char>{'B', 'A'}));
        const auto shuffled = CollectionUtil::Unsort(three);
        EXPECT_TRUE(shuffled == cycles[0] || shuffled == cycles[1]);
        const auto withURandom = Utils::Unsort(three, &seeded);
        EXPECT_TRUE(withURandom == cycles[0] || withURandom == cycles[1]);

        // Each value equals its index, so finding i at position i would mean that an element
        // stayed put.
        const std::vector<int> five{0, 1, 2, 3, 4};
        const auto moved = Utils::Unsort(five);
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(moved[static_cast<size_t>(i)], i) << "no element keeps its place";
    }
    EXPECT_TRUE(CollectionUtil::Unsort(std::vector<int>{}).empty());
}

TEST(CollectionUtilTest, ContainsStopsAtTheFirstMatch) {
    const std::vector<int> values{1, 2, 3, 4};
    // Records each value the predicate sees: after the match at 2, the values 3 and 4 must not be
    // tested.
    std::vector<int> tested;
    EXPECT_TRUE(CollectionUtil::Contains(values, [&](int v) {
        tested.push_back(v);
        return v == 2;
    }));
    EXPECT_EQ(tested, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Utils::Contains(values, [](int v) { return v > 9; }));
}

// Get answers a bad index with 0 but throws on an absent collection. IndexOf returns -1 for a
// missing value, yet throws when the array is empty or absent. IsNullOrEmpty and Count accept
// null.
TEST(CollectionUtilTest, LookupsAndTheirErrors) {
    const std::vector<int> values{4, 5, 6};
    const std::vector<int>* absent = nullptr;
    EXPECT_EQ(CollectionUtil::Get(values, 1), 5);
    EXPECT_EQ(CollectionUtil::Get(values, -1), 0);
    EXPECT_EQ(CollectionUtil::Get(values, 3), 0);
    EXPECT_EQ(CollectionUtil::IndexOf(values, 6), 2);
    EXPECT_EQ(CollectionUtil::IndexOf(values, 9), -1);
    // The input is const, so the swapped order comes back as a new vector and values stays 4, 5, 6
    // for the checks below.
    EXPECT_EQ(CollectionUtil::Swap(values, 0, 2), (std::vector<int>{6, 5, 4}));
    EXPECT_TRUE(CollectionUtil::IsNullOrEmpty(absent));
    EXPECT_TRUE(Utils::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(Utils::IsNullOrEmpty(""));
    EXPECT_FALSE(Utils::IsNullOrEmpty("a"));
    EXPECT_TRUE(Utils::IsNullOrEmpty(std::string()));
    EXPECT_EQ(CollectionUtil::Count(absent, [](int) { return true; }), 0);

    // Turns a thrown exception into its text, and a call that does not throw into "no error", so
    // that a missing exception fails the comparison with a readable message.
    const auto message = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] { CollectionUtil::Get(absent, 0); }), "Collection is null");
    EXPECT_EQ(message([&] { CollectionUtil::Swap(absent, 0, 1); }), "Collection is null");
    EXPECT_EQ(message([&] { CollectionUtil::IndexOf(std::vector<int>{}, 1); }), "Array is null or empty");
    EXPECT_EQ(message([&] { CollectionUtil::IndexOf(absent, 1); }), "Array is null or empty");
    // Index 3 equals the size and is the first one out of range. RandomInt likewise rejects a
    // minimum above its maximum.
    EXPECT_THROW(CollectionUtil::Swap(values, 0, 3), std::out_of_range);
    EXPECT_THROW(CollectionUtil::RandomInt(5, 4), std::out_of_range);
    EXPECT_EQ(message([] { EnumUtil::GetEnumValues<int>(); }), "T must be of type System.Enum");
}

// Set and AddPairs overwrite existing keys, so "a" goes from 1 to 2 to 4. GetAndAdd inserts a
// missing key with 0 and returns a reference, so adding 5 changes the stored entry.
TEST(CollectionUtilTest, DictionaryHelpers) {
    std::map<std::string, int> gold{{"a", 1}};
    CollectionUtil::Set(gold, "a", 2);
    CollectionUtil::AddPairs(gold, std::map<std::string, int>{{"b", 3}, {"a", 4}});
    EXPECT_EQ(gold, (std::map<std::string, int>{{"a", 4}, {"b", 3}}));
    EXPECT_EQ(CollectionUtil::Get(gold, std::string("c")), 0);
    CollectionUtil::GetAndAdd(gold, "c") += 5;
    EXPECT_EQ(gold.at("c"), 5);
    // Returns a filtered copy: 4 and 5 exceed 3 and are dropped, while gold itself keeps all three
    // entries, as the walk below shows.
    EXPECT_EQ(CollectionUtil::RemoveAll(gold, [](const std::string&, int v) { return v > 3; }),
              (std::map<std::string, int>{{"b", 3}}));

    std::vector<std::string> visited;
    CollectionUtil::ForEach(gold,
                            [&](const std::string& k, int v) { visited.push_back(k + std::to_string(v)); });
    EXPECT_EQ(visited, (std::vector<std::string>{"a4", "b3", "c5"}));

    const std::vector<std::pair<int, int>> repeated{{1, 2}, {1, 3}};
    // Unlike AddPairs, building a dictionary treats a repeated key as an error instead of letting
    // the later value win.
    EXPECT_THROW(CollectionUtil::ToDictionary(repeated), std::invalid_argument);
}

TEST(CollectionUtilTest, CollectFlattensNestedSequences) {
    // The strings are wrapped explicitly, since a bare literal would be held as a const char* and
    // not as a std::string.
    const std::vector<std::any> inner{std::string("b"), 7, std::vector<std::any>{std::string("c")}};
    const std::vector<std::any> outer{std::string("a"), inner, 3.5, std::string("d")};
    // Nested sequences are entered where they stand, which gives a, b, c, d; the values 7 and 3.5
    // are of another type and are skipped without an error.
    EXPECT_EQ(Utils::Collect<std::string>(outer), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(CollectionUtil::Join(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(CollectionUtil::Join(std::vector<std::string>{}, ","), "");
}

TEST(CollectionUtilTest, ShuffleKeepsEveryElement) {
    engine::Random::InitState(3);
    std::vector<int> values{1, 2, 3, 4, 5, 6};
    std::vector<int>& same = CollectionUtil::Shuffle(values);
    // Shuffling works in place and returns the very vector it was given. Sorting afterwards
    // removes the order, so the last check shows that nothing was lost or repeated.
    EXPECT_EQ(&same, &values);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// The expected list spells out the order, so moving, adding or removing a TagID enumerator fails
// here.
TEST(CollectionUtilTest, EnumerationValuesInDeclarationOrder) {
    EXPECT_EQ(EnumUtil::GetEnumValues<TagID>(),
              (std::vector<TagID>{TagID::Player, TagID::Enemy, TagID::Food, TagID::Bullet, TagID::Default,
                                  TagID::Untagged, TagID::Pet}));
    EXPECT_EQ(EnumUtil::Max<Direction>(), Direction::Both);
    // For a type that is no enumeration this returns an empty optional, whereas
    // EnumUtil::GetEnumValues throws.
    EXPECT_FALSE(Utils::EnumValues<int>().has_value());
    EXPECT_EQ(Utils::EnumValues<Direction>()->size(), 5u);
}
