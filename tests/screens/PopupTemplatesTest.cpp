// Every image and sound the popup templates name is one the game makes.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "screens/Popup.h"
#include "screens/PopupTemplates.h"
#include "tests/engine/core/EngineFixture.h"

class PopupTemplatesTest : public EngineTest {
protected:
    void TearDown() override {
        // The sprite library is static and RegisterGameArt fills it, so the test empties it here;
        // its sprites would otherwise stay for whichever test runs next in the process.
        engine::SpriteLibrary::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(PopupTemplatesTest, EverySpriteAndSoundTheTemplatesNameExists) {
    ASSERT_GT(art::RegisterGameArt(), 0);
    const auto templates = PopupTemplates::CreateAll();
    ASSERT_EQ(templates.size(), 6u);
    std::set<PopupID> ids;
    for (engine::GameObject* t : templates) {
        ASSERT_NE(t, nullptr);
        auto* popup = t->GetComponent<Tovane::Core::Popup>();
        ASSERT_NE(popup, nullptr) << t->name();
        // insert reports false in its second field when the identifier is already in the set, so a
        // clash is blamed on the later template of the pair.
        EXPECT_TRUE(ids.insert(popup->popupID).second) << t->name() << " shares its identifier";
    }
    const std::set<std::string> sprites = PopupTemplates::SpritesNamed(templates);
    // The lower bound keeps the loop below from passing on an empty or nearly empty set of names.
    EXPECT_GT(sprites.size(), 8u);
    for (const std::string& s : sprites) EXPECT_TRUE(engine::SpriteLibrary::Contains(s)) << "no image " << s;
    const auto names = art::GameSoundNames();
    // The sounds are compared by name alone; no clip is built or played.
    const std::set<std::string> made(names.begin(), names.end());
    for (const std::string& s : PopupTemplates::SoundsNamed(templates))
        EXPECT_TRUE(made.count(s)) << "no sound " << s;
}
