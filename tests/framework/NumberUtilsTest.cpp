/*
 * Checks the short K, M and B texts and the upward rounding of NumberUtils with tables of values
 * around each boundary.
 */
#include <climits>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "framework/NumberUtils.h"

TEST(NumberUtilsTest, ToKMBRoundsAtEveryBoundary) {
    struct Case {
        int64_t num;
        const char* text;
    };
    // The unit is chosen before rounding, so 999950 is 999.95K and becomes "1000K", not "1M". K
    // keeps one decimal, M two and B three, without trailing zeros.
    const Case cases[] = {
        {0, "0"},
        {99999, "99999"},
        {-99999, "-99999"},
        {100000, "100K"},
        {-150000, "-150K"},
        {123456, "123.5K"},
        {100049, "100K"},
        {100050, "100.1K"},
        {-100050, "-100.1K"},  // half away from zero on both sides
        {999950, "1000K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {1235000, "1.24M"},
        {1204999, "1.2M"},
        {999999999, "1000M"},
        {1000000000, "1B"},
        {1000500000, "1.001B"},
        {2147483647, "2.147B"},
        {-2147483648LL, "-2.147B"},
        {INT64_MIN, "-9223372036.855B"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberUtils::ToKMB(c.num), c.text) << c.num;
}

TEST(NumberUtilsTest, RoundingGoesUpToTheStepOfTheMagnitude) {
    struct Case {
        int num;
        int64_t expected;
    };
    // The step grows from 10000 to 100000 to 1000000. Up means towards positive, so -15000 gives
    // -10000, and INT_MAX gives 2148000000, which needs 64 bits.
    const Case cases[] = {
        {9999, 9999},          {-9999, -9999},         {10001, 20000},    {-15000, -10000},
        {99999, 100000},       {100001, 200000},       {999999, 1000000}, {1000001, 2000000},
        {INT_MAX, 2148000000}, {INT_MIN, -2147000000},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberUtils::Rounding(c.num), c.expected) << c.num;
}
