/*
 * Checks a seeded random generator against fixed numbers and against the promises that callers
 * rely on. A draw with a key depends only on the seed and the key, so it repeats and leaves the
 * running state alone; a draw without one advances that state. The range tests look at the bounds,
 * and the last ones at how generators are derived and seeded.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "framework/URandom.h"
#include "framework/Utils.h"

using Kestor::GameCore::URandom;
using Kestor::GameCore::Utils;

TEST(URandomTest, KnownValuesIncludingWrappedProducts) {
    struct Case {
        const char* name;
        int64_t seed;
        const char* key;  // null: an unkeyed step
        int64_t expected;
    };
    // Worked out by hand with 64-bit two's-complement products and a remainder that keeps the
    // dividend's sign.
    const Case cases[] = {
        {"step from 5", 5, nullptr, 1022226848},
        {"key x", 5, "x", 123151718},
        {"product wraps past 2^63", (int64_t{1} << 62) + 12345, "ab", -1731882690},
        {"negative seed", -7, "ab", -4073092226},
    };
    for (const Case& c : cases) {
        URandom random(c.seed);
        // An empty optional selects the unkeyed step; a null pointer must not reach RandomKey.
        const auto key = c.key ? Kestor::GameCore::RandomKey(c.key) : std::nullopt;
        EXPECT_EQ(random.Seed(key), c.expected) << c.name;
    }
    EXPECT_EQ(URandom::GetCode("x"), 1442852423);
    // With no characters to mix in, the code is just the starting constant.
    EXPECT_EQ(URandom::GetCode(""), URandom::c);
}

TEST(URandomTest, KeyedDrawsRepeatAndUnkeyedDrawsAdvance) {
    URandom random(5);
    const float keyed = random.Value("x");
    EXPECT_EQ(random.Value("x"), keyed);
    EXPECT_EQ(random.last(), 5) << "a keyed draw leaves the running state alone";

    std::vector<float> sequence;
    for (int i = 0; i < 5; ++i) sequence.push_back(random.Value());
    EXPECT_EQ(std::set<float>(sequence.begin(), sequence.end()).size(), sequence.size());

    // Starts from the same seed with no keyed draws at all and must still match, which shows that
    // the two keyed draws above did not shift the sequence.
    URandom replay(5);
    for (float v : sequence) EXPECT_EQ(replay.Value(), v);
    EXPECT_EQ(URandom(5).Value(), 1022226848.0f / 4294967296.0f);
}

TEST(URandomTest, RangesStayWithinTheirBounds) {
    URandom random(123);
    // Collects the integers drawn, to prove that both ends of the range really occur and not
    // merely that nothing falls outside.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const int r = random.Range(3, 1);  // bounds in either order, both included
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 3);
        seen.insert(r);
        const float f = random.Range(2.0f, -2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // A state whose next step is 2^32 - 1: as a float it rounds up to 1, which must not come out
    // of Value nor push an integer range past its top.
    constexpr int64_t kBeforeTop = 653637408;
    EXPECT_LT(URandom(0, kBeforeTop).Value(), 1.0f);
    // If the value reached 1, scaling by the ten possible results would give 10, one past the top.
    EXPECT_EQ(URandom(0, kBeforeTop).Range(0, 9), 9);
}

TEST(URandomTest, NewRandomAndSeededChoice) {
    URandom random(77);
    URandom child = random.NewRandom("level");
    // Asking again for the same key gives the child's seed, because making the child did not
    // change the parent.
    EXPECT_EQ(child.seed, random.Seed("level"));
    EXPECT_EQ(child.last(), child.seed);

    const std::vector<int> values{1, 2, 3, 4};
    const int picked = Utils::GetRandom(values, random, "cell");
    EXPECT_EQ(Utils::GetRandom(values, random, "cell"), picked);
    // An empty list gives a default value, 0 for int, so the caller cannot tell it from a real 0
    // in the list.
    EXPECT_EQ(Utils::GetRandom(std::vector<int>{}, random, "cell"), 0);
}

TEST(URandomTest, DefaultConstructionDrawsFromTheSharedGenerator) {
    engine::Random::InitState(11);
    const URandom first;
    // The shared generator is put back to the same state; otherwise the second object would draw
    // the next seed instead of the same one.
    engine::Random::InitState(11);
    const URandom second;
    EXPECT_EQ(first.seed, second.seed);
    EXPECT_EQ(first.last(), first.seed);
    EXPECT_EQ(URandom::staticMain().seed, 12);
}
