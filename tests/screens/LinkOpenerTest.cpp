/*
 * Checks that a tap on rich text opens the link under it only for http and https addresses,
 * whatever the case of the scheme. The engine's URL opener is replaced by one that records
 * addresses, so nothing leaves the test. Each case builds a label with one link, taps beside it
 * and on it, and compares the answer and the record.
 */
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/ui/Text.h"
#include "screens/LinkOpener.h"

class LinkOpenerTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        // The recording opener captures this fixture, so it is removed before the fixture goes
        // away.
        engine::Application::SetUrlOpener({});
        ScreensTest::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(LinkOpenerTest, OnlyWebLinksUnderTheTapOpen) {
    struct Case {
        const char* link;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true}, {"HTTP://example.com", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
        {"mailto:me@example.com", false},      {"ftp://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        opened.clear();
        engine::Canvas* root = UiKit::ScreenCanvas("Canvas", 0);
        engine::Text* text = UiKit::Label("Policy", root->transform(),
                                          std::string("<link=\"") + c.link + "\">Privacy policy</link>", 60,
                                          {0, 0}, {1000, 200});
        auto* opener = text->gameObject()->AddComponent<LinkOpener>();
        Frames(1);
        EXPECT_FALSE(opener->OpenLinkAt({5, 5})) << "a tap outside the link";
        EXPECT_EQ(opener->OpenLinkAt({540, 960}), c.opens);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{});
        // Each case removes its canvas so the next label stands alone.
        engine::GameObject::DestroyImmediate(root->gameObject());
    }
}
