/*
 * Checks the notice popup: its texts, its buttons and the ready-made notice for a missing video
 * ad. Open builds a manager that knows only this popup and fills it through SetData inside the
 * open callback. The tests then read the captions and tap buttons through onClick, as a player's
 * tap would.
 */
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/ButtonExtension.h"
#include "screens/PopupNotice.h"

class PopupNoticeTest : public ScreensTest {
protected:
    // A null buttons pointer means that no descriptions were given. The callback refers to the
    // arguments, which stay alive because they belong to the caller.
    PopupNotice* Open(const std::string& title, const std::string& content,
                      const std::vector<ButtonContent>* buttons) {
        PopupManager* m = MakePopups({PopupNotice::CreateTemplate()});
        m->OpenPopup<PopupNotice>(PopupID::PopupNotice,
                                  [&](PopupNotice* n) { n->SetData(title, content, buttons); });
        Frames(5);
        return m->GetPopup<PopupNotice>(PopupID::PopupNotice);
    }
    static std::string Caption(const engine::Button* b) { return UiKit::CaptionOf(b)->text(); }
    // Reads the button's own switch, whatever the state of the popup around it.
    static bool Shown(const engine::Button* b) { return b->gameObject()->activeSelf(); }
};

TEST_F(PopupNoticeTest, SetDataFillsTheTextsAndOneButtonPerDescription) {
    struct Case {
        const char* name;
        int descriptions;  // -1: none given
        std::vector<bool> shown;
        std::vector<std::string> captions;
    };
    // The notice has two buttons. Spare buttons are hidden, and with three descriptions the third
    // is ignored.
    const Case cases[] = {
        {"no descriptions", -1, {false, false}, {}},
        {"one", 1, {true, false}, {"Go 0"}},
        {"two", 2, {true, true}, {"Go 0", "Go 1"}},
        {"more than the buttons", 3, {true, true}, {"Go 0", "Go 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::vector<int> tapped;
        std::vector<ButtonContent> buttons;
        // With -1 the loop does not run and null is passed below. The index is captured by value,
        // so each button reports its own number.
        for (int i = 0; i < c.descriptions; ++i)
            buttons.emplace_back([&tapped, i] { tapped.push_back(i); }, "Go " + std::to_string(i));
        PopupNotice* n = Open("RETRY", "Video Ads not available", c.descriptions < 0 ? nullptr : &buttons);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->txtTitle->text(), "RETRY");
        EXPECT_EQ(n->txtContent->text(), "Video Ads not available");
        ASSERT_EQ(n->btns.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(Shown(n->btns[i].get()), c.shown[i]) << i;
        for (size_t i = 0; i < c.captions.size(); ++i) EXPECT_EQ(Caption(n->btns[i].get()), c.captions[i]);
        if (!c.captions.empty()) {
            // Taps the last button in use. With three descriptions there are two captions, so
            // button 1 is tapped and the record must be exactly {1}.
            n->btns[c.captions.size() - 1]->onClick.Invoke();
            EXPECT_EQ(tapped, std::vector<int>{static_cast<int>(c.captions.size()) - 1});
            EXPECT_TRUE(n->isClosing()) << "a button closes the notice";
            EXPECT_EQ(Plays("click"), 1);
        }
    }
}

TEST_F(PopupNoticeTest, RegisterButtionCaptions) {
    PopupNotice* n = Open("Notice", "text", nullptr);
    // Opened without descriptions, the notice has this button hidden, so finding it shown below
    // proves that RegisterButtion switches it on.
    engine::Button* b = n->btns.front().get();
    const ButtonContent empty([] {}, "");
    ButtonExtension::RegisterButtion(b, &empty);
    EXPECT_EQ(Caption(b), "");
    EXPECT_TRUE(Shown(b));
    // Only a missing description falls back to "OK". An empty caption is kept as it is.
    ButtonExtension::RegisterButtion(b, nullptr);
    EXPECT_EQ(Caption(b), "OK");
}

TEST_F(PopupNoticeTest, ShowVideoNotAvailableOpensTheRetryNotice) {
    PopupManager* m = MakePopups({PopupNotice::CreateTemplate()});
    // Takes no manager: it reaches the one just made and has the notice filled before it returns,
    // so no frame is needed here.
    PopupNotice::ShowVideoNotAvailable();
    auto* n = m->GetPopup<PopupNotice>(PopupID::PopupNotice);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(m->showingPopup(), PopupID::PopupNotice);
    EXPECT_EQ(n->txtTitle->text(), "RETRY");
    EXPECT_EQ(n->txtContent->text(), "Video Ads not available");
    // A second failure while it shows does not stack another.
    PopupNotice::ShowVideoNotAvailable();
    EXPECT_EQ(m->GetOpeningPopups().size(), 1u);
}
