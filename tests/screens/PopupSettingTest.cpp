/*
 * Opens the settings and consent popups through a PopupManager and checks what their controls
 * write into User. A helper in each fixture builds a manager from a single template, opens the
 * popup and runs a few frames before handing it out. The tests then work the toggles and buttons
 * directly and read back the stored item, the sprites and the click sound. Loops over case tables
 * tear down and set up the fixture for each row, so that no row starts from the state another one
 * left.
 */
#include <string>

#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/PopupGDPR.h"
#include "screens/PopupSetting.h"

class PopupSettingTest : public ScreensTest {
protected:
    // The title is captured by reference, which holds because the frames run before this returns,
    // while the caller's argument still exists.
    PopupSetting* OpenSetting(const std::string& title) {
        PopupManager* m = MakePopups({PopupSetting::CreateTemplate()});
        m->OpenPopup<PopupSetting>(PopupID::PopupSetting, [&title](PopupSetting* p) { p->SetData(title); });
        Frames(5);
        return m->GetPopup<PopupSetting>(PopupID::PopupSetting);
    }
};

TEST_F(PopupSettingTest, TheTitleAndVersionShow) {
    PopupSetting* p = OpenSetting("Pause");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtTitle->text(), "Pause");
    EXPECT_EQ(p->txtVersion->text(), "v." + std::string(engine::Application::version()));
}

TEST_F(PopupSettingTest, TogglesStoreTheirSettingAndSwapTheirLook) {
    struct Case {
        const char* name;
        // Pointers to members let one loop body drive three toggles: p->*c.toggle picks the
        // control out of the popup opened for that row.
        engine::Ref<engine::Toggle> PopupSetting::*toggle;
        engine::Ref<engine::Image> PopupSetting::*background;
        ItemID item;
        const char* offLook;
    };
    const Case cases[] = {
        {"vibrate", &PopupSetting::btnVibrate, &PopupSetting::vibrateBG, ItemID::Vibrate, "icon_vibrate_off"},
        {"music", &PopupSetting::btnMusic, &PopupSetting::musicBG, ItemID::Music, "icon_music_off"},
        {"sound", &PopupSetting::btnSound, &PopupSetting::soundBG, ItemID::Sound, "icon_sound_off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so the loop tears down first; its own TearDown
        // then matches the last SetUp made here.
        TearDown();
        SetUp();
        // Stored before the popup opens, because the toggle takes its first state from User.
        User::Instance().Set(c.item, 1);
        PopupSetting* p = OpenSetting("Setting");
        engine::Toggle* t = (p->*c.toggle).get();
        EXPECT_TRUE(t->isOn()) << "shows the stored setting";
        // Counted after opening, so that clicks + 1 covers the SetIsOn(false) alone.
        const int clicks = Plays("click");
        t->SetIsOn(false);
        EXPECT_EQ(User::Instance()[c.item], 0);
        EXPECT_EQ(t->image()->sprite(), p->toggleOff);
        EXPECT_EQ((p->*c.background)->sprite(), c.offLook);
        EXPECT_EQ(Plays("click"), clicks + 1);
        t->SetIsOn(true);
        EXPECT_EQ(User::Instance()[c.item], 1);
        EXPECT_EQ(t->image()->sprite(), p->toggleOn);
    }
}

TEST_F(PopupSettingTest, MusicOffSilencesTheMusic) {
    PopupSetting* p = OpenSetting("Setting");
    p->btnMusic->SetIsOn(false);
    EXPECT_FLOAT_EQ(AudioAssistant::main()->musicVolume(), 0.0f);
}

class PopupGDPRTest : public ScreensTest {
protected:
    PopupGDPR* Open() {
        manager = MakePopups({PopupGDPR::CreateTemplate()});
        manager->OpenPopup<PopupGDPR>(PopupID::PopupGDPR);
        Frames(5);
        return manager->GetPopup<PopupGDPR>(PopupID::PopupGDPR);
    }
    PopupManager* manager = nullptr;
};

TEST_F(PopupGDPRTest, TheFirstAnswerIsStoredAndClosesThePopup) {
    struct Case {
        const char* name;
        bool agreeFirst;
        int stored;
    };
    const Case cases[] = {{"agree, then decline", true, 1}, {"decline, then agree", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PopupGDPR* p = Open();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->txtThankPlaying->text(),
                  "Thanks for playing\n" + std::string(engine::Application::productName()));
        // One row presses agree first and the other decline, so the stored value must follow the
        // order of the taps and not one favoured button.
        engine::Button* first = c.agreeFirst ? p->btnAgree.get() : p->btnNoThank.get();
        engine::Button* second = c.agreeFirst ? p->btnNoThank.get() : p->btnAgree.get();
        first->onClick.Invoke();
        EXPECT_EQ(User::Instance()[ItemID::IronSource_Consent], c.stored);
        EXPECT_TRUE(p->isClosing());
        // Short enough that the popup is still there to receive a second answer; the five frames
        // further down let the close finish.
        Frames(2);
        second->onClick.Invoke();  // during the close animation
        EXPECT_EQ(User::Instance()[ItemID::IronSource_Consent], c.stored);
        Frames(5);
        EXPECT_FALSE(p->gameObject()->activeSelf());
    }
}

TEST_F(PopupGDPRTest, BackDoesNotDismissIt) {
    PopupGDPR* p = Open();
    PressBack();
    // An answered popup is inactive seven frames after its answer in the test above, so eight are
    // enough for a close begun by Back to show.
    Frames(8);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_FALSE(p->isClosing());
    EXPECT_EQ(manager->showingPopup(), PopupID::PopupGDPR);
    EXPECT_EQ(p->btnClose.get(), nullptr) << "no way out but an answer";
}
