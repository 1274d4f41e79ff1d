/*
 * Checks the random generator for reproducible sequences, bounds and even spread. Most tests use a
 * local generator with a fixed seed, so their statistical checks see the same draws on each run,
 * while the static Random functions share one generator that InitState reseeds. Integer ranges
 * leave out their maximum, whereas float ranges include both ends.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Pinned outputs: a replay recorded on one machine must draw the same numbers on every other.
TEST(RandomGeneratorTest, SequenceIsPinnedForKnownSeeds) {
    struct Case {
        uint64_t seed;
        uint64_t first[3];
    };
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull}},
        {42, {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull}},
    };
    for (const Case& c : cases) {
        // A fresh generator per case, because the three numbers are the first ones drawn after
        // seeding.
        RandomGenerator g(c.seed);
        for (uint64_t expected : c.first) EXPECT_EQ(g.NextUInt64(), expected) << "seed " << c.seed;
    }
}

TEST(RandomTest, SameSeedReplaysTheSameMixedSequence) {
    // Four kinds of draw are interleaved, 200 numbers in all, so a function that took its
    // randomness from elsewhere would break the replay.
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::Range(0, 100));
            out.push_back(Random::Range(-2.5f, 2.5f));
            out.push_back(Random::value());
            out.push_back(Random::insideUnitCircle().x);
        }
        return out;
    };
    Random::InitState(1234);
    const std::vector<double> first = draw();
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(1235);
    EXPECT_NE(draw(), first);

    // The shared generator is a plain instance: a local one with the same seed matches it.
    Random::InitState(99);
    RandomGenerator local(99);
    // Compared in lockstep: one additional draw on either side would shift all later numbers.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::NextUInt64(), local.NextUInt64());
}

TEST(RandomGeneratorTest, IntRangesStayInsideAndReachEveryValueButTheMaximum) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1}, {0, 2}, {0, 3}, {-5, 5}, {1, 3}, {0, 100}, {-1000, -990}};
    RandomGenerator g(7);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = g.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[v];
        }
        // With the bounds asserted above, the number of distinct values proves full coverage:
        // -5..5 must give ten, from -5 to 4.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
}

TEST(RandomGeneratorTest, FullIntRangeDoesNotOverflow) {
    RandomGenerator g(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range, 4294967295, does not fit in an int.
        const int v = g.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomGeneratorTest, SmallRangeIsEvenlySpread) {
    RandomGenerator g(11);
    int counts[3] = {};
    const int n = 30000;
    for (int i = 0; i < n; ++i) ++counts[g.Range(0, 3)];
    // Each value is expected 10000 times, give or take 300.
    for (int c : counts) EXPECT_NEAR(c, n / 3, n / 100);
}

TEST(RandomGeneratorTest, FloatRangesAreClosedInEitherOrder) {
    struct Case {
        float a, b;
    };
    // Includes a reversed pair and a range at one million, where neighbouring floats are 0.0625
    // apart. There the 1% margin below rounds away, so both ends must really be drawn.
    const Case cases[] = {{0.f, 1.f}, {-0.5f, 0.5f}, {0.1f, 0.5f},
                          {1.f, 2.f}, {5.f, -3.f},   {1e6f, 1e6f + 1.f}};
    RandomGenerator g(5);
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // Each starts at the opposite end, so the draws have to move it.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 5000; ++i) {
            const float v = g.Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Spread over the whole range, not stuck near one end.
        EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f);
        EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f);
    }
}

TEST(RandomGeneratorTest, DegenerateRangesReturnTheMinimum) {
    RandomGenerator g(1);
    EXPECT_EQ(g.Range(5, 5), 5);
    // Integers are not swapped: with the maximum below the minimum, the first argument comes back.
    // Floats accept either order.
    EXPECT_EQ(g.Range(5, 2), 5);
    EXPECT_EQ(g.Range(-3, -4), -3);
    EXPECT_EQ(g.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(g.Below(0), 0u);
    EXPECT_EQ(g.Below(1), 0u);
    EXPECT_EQ(Random::Range(9, 9), 9);
}

TEST(RandomGeneratorTest, ValueAndCircleStayInBounds) {
    RandomGenerator g(8);
    int quadrants[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        const glm::vec2 p = g.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.f);
        // x adds 1 and y adds 2, so a point with negative x and positive y lands in slot 2. Of
        // 4000 points, about 1000 are expected in each.
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
    }
    for (int q : quadrants) EXPECT_GT(q, 800);
}

}  // namespace
}  // namespace engine
