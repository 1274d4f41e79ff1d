// The reward wheel's and the fly effect's templates: every image and sound they name is generated,
// the wheel ignores the Back key, and its multipliers are read from its captions.
#include <gtest/gtest.h>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Prefab.h"
#include "screens/FxClaimTemplates.h"
#include "screens/PopupSpin.h"
#include "screens/PopupSpinTemplate.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

// Checks built copies of the templates, without a popup manager. Sounds and sprites sit in
// registries shared by the process, so TearDown empties both for the tests that follow.
class PopupSpinTemplateTest : public EngineTest {
protected:
    void TearDown() override {
        engine::AudioClipRegistry::Clear();
        engine::SpriteLibrary::Clear();
        EngineTest::TearDown();
    }
    static engine::GameObject* Build(engine::GameObject* templ) {
        return Kestor::GameCore::Prefab::Instantiate(templ);
    }
};

TEST_F(PopupSpinTemplateTest, EveryImageAndSoundItNamesIsGenerated) {
    art::RegisterGameArt();
    art::RegisterGameSounds();
    // A list owned by the test: the claim effects and the wheel itself are added, so one loop
    // covers the three sources.
    std::vector<engine::GameObject*> templates = PopupSpinTemplate::EffectTemplates();
    for (engine::GameObject* t : FxClaimTemplates::CreateAll()) templates.push_back(t);
    templates.push_back(PopupSpinTemplate::Create());
    int images = 0;
    for (engine::GameObject* t : templates) {
        engine::GameObject* built = Build(t);
        ASSERT_NE(built, nullptr) << t->name();
        // Looks through the whole built tree, so an image deep inside a template is checked as
        // well as one on its root.
        for (engine::Image* image : built->GetComponentsInChildren<engine::Image>(true)) {
            ++images;
            // An empty name is a flat colour.
            if (!image->sprite().empty()) {
                EXPECT_TRUE(engine::SpriteLibrary::Contains(image->sprite()))
                    << t->name() << "/" << image->gameObject()->name() << ": " << image->sprite();
            }
        }
    }
    // Keeps the loop honest: if the search found no images, the checks above would pass without
    // having looked at anything.
    EXPECT_GT(images, 20);
    // The names the template lists are checked apart from the images built, since a listed sprite
    // need not be on an image when the template is built.
    for (const std::string& sprite : PopupSpinTemplate::Sprites())
        EXPECT_TRUE(engine::SpriteLibrary::Contains(sprite)) << sprite;
    for (const std::string& sound : PopupSpinTemplate::Sounds())
        EXPECT_TRUE(engine::AudioClipRegistry::Find(sound)) << sound;
}

TEST_F(PopupSpinTemplateTest, TheWheelIgnoresTheBackKeyAndReadsItsCaptions) {
    engine::GameObject* built = Build(PopupSpinTemplate::Create());
    auto* spin = built->GetComponent<PopupSpin>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->popupID, PopupID::PopupSpin);
    EXPECT_TRUE(spin->isPopupGameWin);
    EXPECT_FALSE(spin->isPause);
    // These sizes are asserted, not expected, because the loop below indexes muls and cellTxts
    // from 0 to 7.
    ASSERT_EQ(spin->cellTxts.size(), 8u);
    ASSERT_EQ(spin->lights.size(), 8u);
    ASSERT_EQ(spin->muls.size(), 8u);
    // Compares in the direction of the text: a multiplier of 3 must belong to a cell captioned
    // "x3". The "x10" case then shows that more than one digit is read.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ("x" + std::to_string(spin->muls[i]), spin->cellTxts[i]->text()) << i;
    EXPECT_EQ(PopupSpin::ParseMultiplier("x10"), 10);
    EXPECT_EQ(spin->fxHoaGiayPos.size(), 4u);
    EXPECT_TRUE(spin->arrow && spin->btnClaim && spin->btnNoThanks && spin->goldRect && spin->iconGold &&
                spin->heroTf && spin->fxCoinSpin && spin->titleWinBG && spin->titleLoseBG);
}

}  // namespace
