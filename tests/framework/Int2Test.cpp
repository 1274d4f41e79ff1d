/*
 * Checks that int2 compares by its members, also inside std::optional, and that its text and hash
 * follow from them, so that it can be a key in unordered containers.
 */
#include <optional>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "framework/Int2.h"

TEST(Int2Test, EqualityByMembersAndAbsentValues) {
    const int2 a(2, 1);
    const int2 b = a.Clone();
    EXPECT_NE(&a, &b);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != int2(1, 2));
    EXPECT_TRUE(a != int2(2, 0));

    const std::optional<int2> none;
    EXPECT_TRUE(none == std::optional<int2>());
    EXPECT_FALSE(none == std::optional<int2>(a));
    EXPECT_TRUE(std::optional<int2>(a) == std::optional<int2>(b));
}

TEST(Int2Test, TextAndHash) {
    EXPECT_EQ(int2(2, 1).ToString(), "(2, 1)");
    EXPECT_EQ(int2(-3, 40).ToString(), "(-3, 40)");
    // The hashed text is "2,1", without the brackets and space of ToString().
    EXPECT_EQ(int2(2, 1).GetHashCode(), std::hash<std::string>{}("2,1"));
    EXPECT_EQ(int2(4, 7).GetHashCode(), int2(4, 7).GetHashCode());

    std::unordered_set<int2> cells{int2(0, 0), int2(4, 59)};
    EXPECT_EQ(cells.count(int2(4, 59)), 1u);
    // Swapped coordinates are another key.
    EXPECT_EQ(cells.count(int2(59, 4)), 0u);
}
