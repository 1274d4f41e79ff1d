/*
 * Tests sprite lookup on a small hand-made catalogue. One id has extra images and a second entry,
 * another has only its main image, and H is absent. Lookups return a pointer that may be null,
 * which Name turns into an optional so that a miss and a wrong name can be compared alike.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/SpriteManager.h"

namespace {

// The second entry for A must never be returned; it shows that the first match wins.
SpriteManager Catalogue() {
    SpriteManager m;
    ItemSprite a(ItemID::A, "a");
    a.others = {"a_noel", "a_alt"};
    m.itemSprites = {a, ItemSprite(ItemID::A, "a_second"), ItemSprite(ItemID::Gold, "gold")};
    return m;
}

std::optional<std::string> Name(const std::string* s) {
    return s ? std::optional<std::string>(*s) : std::nullopt;
}

struct IndexCase {
    ItemID id;
    int index;
    std::optional<std::string> sprite;
};

// Index 0 is the main image and index n is others[n - 1], so with two extras 3 is already out of
// range.
TEST(SpriteManagerTest, GetSpriteReadsTheFirstEntryOfTheId) {
    const SpriteManager m = Catalogue();
    const IndexCase cases[] = {
        {ItemID::A, 0, "a"},
        {ItemID::A, 1, "a_noel"},
        {ItemID::A, 2, "a_alt"},
        {ItemID::A, 3, std::nullopt},
        {ItemID::A, -1, std::nullopt},
        {ItemID::Gold, 0, "gold"},
        {ItemID::Gold, 1, std::nullopt},
        {ItemID::H, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Name(m.GetSprite(c.id, c.index)), c.sprite) << static_cast<int>(c.id) << " " << c.index;
}

TEST(SpriteManagerTest, ThemedLookupNeverFallsBackToTheMainImage) {
    const SpriteManager m = Catalogue();
    EXPECT_EQ(Name(m.GetSpriteTheme(ItemID::A, Theme::Normal)), "a");
    EXPECT_EQ(Name(m.GetSpriteTheme(ItemID::A, Theme::Noel)), "a_noel");
    EXPECT_EQ(Name(m.GetSpriteTheme(ItemID::Gold, Theme::Noel)), std::nullopt);
    EXPECT_EQ(Name(m.GetSpriteTheme(ItemID::H, Theme::Normal)), std::nullopt);
    EXPECT_EQ(Name(m.GetSpriteOther(ItemID::A)), "a_noel");
    EXPECT_EQ(Name(m.GetSpriteOther(ItemID::Gold)), std::nullopt);
}

}  // namespace
