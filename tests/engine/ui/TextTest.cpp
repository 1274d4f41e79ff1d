#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

TEST(RichTextTest, TagsStyleTheCharactersAndLeaveTheText) {
    const ParsedText p =
        ParseRichText("<b>Hi</b> <color=#FF000080>red<size=30>big</size></color>!", 20, true);
    EXPECT_EQ(p.plain, "Hi redbig!");
    EXPECT_TRUE(p.chars[0].bold);
    EXPECT_FALSE(p.chars[2].bold);
    EXPECT_EQ(p.chars[3].color, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_FLOAT_EQ(p.chars[6].size, 30);
    EXPECT_FLOAT_EQ(p.chars[9].size, 20);
    EXPECT_FALSE(p.chars[9].color.has_value());
}

TEST(RichTextTest, LinksRecordTheirCharacters) {
    const ParsedText p =
        ParseRichText(R"(See <link="terms">terms</link> and <link=privacy>privacy)", 20, true);
    ASSERT_EQ(p.links.size(), 2u);
    EXPECT_EQ(p.links[0].id, "terms");
    EXPECT_EQ(p.links[0].firstCharacterIndex, 4);
    EXPECT_EQ(p.links[0].characterCount, 5);
    // An unclosed link runs to the end.
    EXPECT_EQ(p.links[1].id, "privacy");
    EXPECT_EQ(p.links[1].characterCount, 7);
    EXPECT_EQ(p.chars[4].link, 0);
    EXPECT_EQ(p.chars[9].link, -1);
}

TEST(RichTextTest, WhatIsNoTagStaysText) {
    struct Case {
        const char* source;
        const char* plain;
    } cases[] = {
        {"a < b", "a < b"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<color=#12>x</color>", "<color=#12>x"},  // a bad colour stays, the stray close is dropped
        {"<size=-5x>y", "<size=-5x>y"},
        {"one<br>two", "one\ntwo"},
        {"x<b", "x<b"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.source, 10, true).plain, c.plain) << c.source;
    EXPECT_EQ(ParseRichText("<b>raw</b>", 10, false).plain, "<b>raw</b>");
}

TEST(RichTextTest, ColoursByHexAndName) {
    EXPECT_EQ(ParseColor("#0f0"), Color(0, 1, 0, 1));
    EXPECT_EQ(ParseColor("RED"), Color(1, 0, 0, 1));
    EXPECT_EQ(ParseColor("#00000000"), Color(0, 0, 0, 0));
    EXPECT_FALSE(ParseColor("#12345").has_value());
    EXPECT_FALSE(ParseColor("nope").has_value());
}

TEST(TextLayoutTest, WrapsAtSpacesAndAligns) {
    // Size 20: every character is 10 wide, every line 24 high.
    const ParsedText p = ParseRichText("aaa bbb cccccccc", 20, false);
    const Rect box(0, 0, 75, 100);
    const TextLayout l = LayoutText(p, box, TextAnchor::UpperRight, true, 20);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[0].count, 8);  // "aaa bbb ": the trailing space takes no width
    EXPECT_FLOAT_EQ(l.lines[0].width, 70);
    EXPECT_EQ(l.boxes[0], Rect(5, 76, 10, 24));
    // A word longer than the line breaks inside itself.
    EXPECT_EQ(l.lines[1].count, 7);
    EXPECT_EQ(l.boxes[15], Rect(65, 28, 10, 24));
    EXPECT_FLOAT_EQ(l.height, 3 * 24);
}

class LinkTest : public UiTest {
protected:
    // "Read the <link=...>privacy policy</link> now." at size 20 in a 200-wide box whose upper-left
    // corner is at screen (100, 1500): characters are 10 px wide, lines 24 px high.
    Text* MakeLinkText(Canvas* canvas) {
        Text* t =
            MakeRect("Notice", canvas->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<Text>();
        t->rectTransform()->SetAnchors({0, 0}, {0, 0});
        t->rectTransform()->SetPivot({0, 1});
        t->rectTransform()->SetAnchoredPosition({100, 1500});
        t->SetFontSize(20);
        t->SetText(R"(Read the <link="https://example.com/privacy">privacy policy</link> now.)");
        return t;
    }
};

TEST_F(LinkTest, TapOnALinkGivesItsIdAndBesideItNone) {
    Text* t = MakeLinkText(MakeCanvas("Canvas"));
    // "privacy " starts at character 9: x 190..270 on the first line; "policy" wraps to the second.
    struct Tap {
        glm::vec2 at;
        const char* id;
    } taps[] = {
        {{195, 1490}, "https://example.com/privacy"},  // the "p" of privacy
        {{150, 1460}, "https://example.com/privacy"},  // "policy" on the second line
        {{185, 1490}, ""},                             // the space before the link
        {{165, 1460}, ""},                             // the space after "policy"
        {{195, 1440}, ""},                             // below the text
        {{50, 50}, ""},                                // far away
    };
    for (const Tap& tap : taps)
        EXPECT_EQ(t->FindIntersectingLinkId(tap.at), tap.id) << tap.at.x << "," << tap.at.y;
    EXPECT_EQ(t->FindIntersectingLink({195, 1490}), 0);
    EXPECT_EQ(t->FindIntersectingLink({185, 1490}), -1);
}

TEST_F(LinkTest, LinkHitTestOnACameraCanvas) {
    Camera* cam = MakeCamera("UICamera", false);
    Text* t = MakeLinkText(MakeCameraCanvas("Popups", cam, 20));
    EXPECT_EQ(t->FindIntersectingLinkId({195, 1490}), "https://example.com/privacy");
    EXPECT_EQ(t->FindIntersectingLinkId({195, 1490}, cam), "https://example.com/privacy");
    EXPECT_EQ(t->FindIntersectingLinkId({185, 1490}), "");
}

// The shared fixture under this file's own suite name.
class TextTest : public UiTest {};

TEST_F(TextTest, PreferredSizeOfAText) {
    Text* t = MakeRect("Label", MakeCanvas("Canvas")->transform(), {0, 0}, {40, 10})
                  ->gameObject()
                  ->AddComponent<Text>();
    t->SetFontSize(10);
    t->SetText("hello world");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 55);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24);  // wrapped into two lines of 12
}

}  // namespace
