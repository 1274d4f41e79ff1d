/*
 * Checks how command-line arguments become options, calling the parser directly so that no game
 * has to start. A parse returns the options together with an error text, and an empty text means
 * success. The fight line-up passes through two steps: ParseOptions keeps the list as text, and
 * ParseLineUp turns it into item ids or explains why it cannot.
 */
#include <gtest/gtest.h>

#include "app/FightViewer.h"
#include "app/Options.h"

using app::ParseOptions;

TEST(OptionsTest, ReadsEveryOption) {
    auto r = ParseOptions({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/x",
                           "--screen", "720x1280", "--viewer", "fight", "--autoplay", "3", "--consent",
                           "decline", "--monkey", "100000"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.screenWidth, 720);
    EXPECT_EQ(r.options.screenHeight, 1280);
    EXPECT_EQ(r.options.viewer, "fight");
    EXPECT_EQ(r.options.autoplay, 3);
    EXPECT_EQ(r.options.monkey, 100000);
    // Consent defaults to agree, so only "decline" shows that the value was really read.
    EXPECT_FALSE(r.options.consentAgree);
    EXPECT_TRUE(ParseOptions({"--consent", "agree"}).options.consentAgree);
}

TEST(OptionsTest, RejectsBadValues) {
    // Missing values, numbers out of range, trailing characters as in "2x", a zero width, an
    // unknown option, and "Agree", since case counts.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},         {"--frames", "-1"},    {"--frames", "ten"},  {"--seed", "1.5"},
        {"--screen", "720"},  {"--screen", "0x100"}, {"--screen", "720x"}, {"--bogus"},
        {"--viewer", ""},     {"--autoplay"},        {"--autoplay", "0"},  {"--autoplay", "-2"},
        {"--autoplay", "2x"}, {"--consent"},         {"--consent", "yes"}, {"--consent", "Agree"},
        {"--monkey"},         {"--monkey", "0"},     {"--monkey", "many"},
    };
    for (const auto& args : bad) EXPECT_NE(ParseOptions(args).error, "") << args[0];
}

TEST(OptionsTest, DefaultsToAPortraitPhone) {
    auto r = ParseOptions({});
    EXPECT_FALSE(r.options.headless);
    // Frames, autoplay and monkey stay unset rather than zero, so a caller can tell an absent
    // option from a given number.
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_FALSE(r.options.autoplay.has_value());
    EXPECT_FALSE(r.options.monkey.has_value());
    EXPECT_TRUE(r.options.consentAgree);
    EXPECT_EQ(r.options.screenWidth, 540);
    EXPECT_EQ(r.options.screenHeight, 1170);
}

TEST(OptionsTest, TheFightLineUpIsReadAsUnitKinds) {
    auto r = ParseOptions({"--viewer", "fight", "--heroes", "A,B,H", "--enemies", "A"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.heroes, "A,B,H");
    EXPECT_EQ(r.options.enemies, "A");
    // An empty list is already refused here, while unknown kinds are left to ParseLineUp.
    EXPECT_NE(ParseOptions({"--heroes", ""}).error, "");

    struct Case {
        const char* list;
        bool ok;
        size_t count;
    } cases[] = {
        {"A,B,H", true, 3}, {"Boss_meo_1", true, 1}, {"A,,B", false, 0}, {"Zz", false, 0}, {"a", false, 0}};
    // One bad item fails the whole list: "A,,B" has an empty item between its commas, and "a"
    // differs from the kind "A" by case.
    for (const Case& c : cases) {
        std::vector<ItemID> ids;
        std::string error;
        EXPECT_EQ(app::ParseLineUp(c.list, ids, &error), c.ok) << c.list;
        if (c.ok) {
            EXPECT_EQ(ids.size(), c.count) << c.list;
        } else {
            // The error lists the accepted kinds, so a mistyped name can be corrected from the
            // message.
            EXPECT_NE(error.find("kinds: A B"), std::string::npos) << error;
        }
    }
}

#ifdef ROWFALL_DEBUG_TOOLS
// The entries are kept as given, in order; what they name is checked against the debug options.
TEST(OptionsTest, DebugEntriesAreKeptInOrder) {
    auto r = ParseOptions({"--debug", "Gold", "--headless", "--debug", "Level=3", "--debug", "Gold"});
    ASSERT_EQ(r.error, "");
    // "Gold" was given twice and stays twice, and the --headless in between does not break the
    // list.
    EXPECT_EQ(r.options.debug, (std::vector<std::string>{"Gold", "Level=3", "Gold"}));
    EXPECT_NE(ParseOptions({"--debug"}).error, "");
    EXPECT_NE(ParseOptions({"--debug", ""}).error, "");
    // A value with no name before the equals sign is refused.
    EXPECT_NE(ParseOptions({"--debug", "=3"}).error, "");
}
#endif
