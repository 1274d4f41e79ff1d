/*
 * Opens the skill popup through the real popup manager and checks what it shows for a skill, the
 * sound it plays and how it closes. Open builds the manager around this single template, hands the
 * skill to SetData through the manager's set-up callback and returns the live popup. The tests
 * then read the popup's widgets, or press its button and count close events.
 */
#include <memory>
#include <string>

#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/PopupUnlockSkill.h"

class PopupUnlockSkillTest : public ScreensTest {
protected:
    PopupUnlockSkill* Open(ItemID skill) {
        PopupManager* m = MakePopups({PopupUnlockSkill::CreateTemplate()});
        if (AudioAssistant* a = AudioAssistant::main()) {
            // MakePopups registers the sounds for opening a popup and for button clicks, so the
            // clip whose plays are counted below is added by hand, before the popup opens.
            a->sounds.push_back(
                {"NewHero", "", "NewHero", {std::make_shared<engine::AudioClip>("newhero", 0.1f)}, 0});
        }
        m->OpenPopup<PopupUnlockSkill>(PopupID::PopupUnlockSkill,
                                       [skill](PopupUnlockSkill* p) { p->SetData(skill); });
        Frames(5);
        return m->GetPopup<PopupUnlockSkill>(PopupID::PopupUnlockSkill);
    }
};

TEST_F(PopupUnlockSkillTest, ShowsTheSkillsPictureAndBasePower) {
    struct Case {
        ItemID skill;
        const char* power;
        const char* sprite;
    };
    const Case cases[] = {
        {ItemID::CAB, "100", "icon_skill_CAB"},
        {ItemID::ICE, "500", "icon_skill_ICE"},
        {ItemID::BALL, "1000", "icon_skill_BALL"},
        {ItemID::GUN, "2000", "icon_skill_GUN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        // Restarting the fixture inside the loop gives each case its own engine, profile and play
        // counts, so one play of the clip belongs to this case. The calls stay paired: gtest's own
        // SetUp comes before the first TearDown here, and its own TearDown follows the last SetUp.
        TearDown();
        SetUp();
        PopupUnlockSkill* p = Open(c.skill);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->id, c.skill);
        EXPECT_EQ(p->txtDmg->text(), c.power);
        EXPECT_EQ(p->iconSkill->sprite(), c.sprite);
        EXPECT_EQ(Plays("newhero"), 1);
    }
}

TEST_F(PopupUnlockSkillTest, CoolClosesOnceEvenAfterASecondSetData) {
    PopupUnlockSkill* p = Open(ItemID::CAB);
    ASSERT_NE(p, nullptr);
    int closes = 0;
    engine::Subscription s = p->onClose.AddListener([&closes] { ++closes; });
    // Filling it again must not leave two close bindings on the button.
    p->SetData(ItemID::GUN);
    EXPECT_EQ(p->txtDmg->text(), "2000");
    p->btnCool->onClick.Invoke();
    EXPECT_TRUE(p->isClosing());
    // Closing takes several frames, so the count is read after the popup has had time to finish
    // and switch itself off.
    Frames(60);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(p->gameObject()->activeSelf());
}
