// Every image a template asks for by name is one the game paints: the fight's and the game scene's
// unit, projectile, overlay, skill, cell and effect templates are built after the generated art is
// registered, and each renderer in them must have found its image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/GameArt.h"
#include "board/BoardScene.h"
#include "board/BoardTemplates.h"
#include "data/CharacterDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/core/EngineFixture.h"
#include "tools/fight/FightScene.h"
#include "tools/fight/FightStage.h"

namespace {

class SpriteNamesTest : public EngineTest {
protected:
    void TearDown() override {
        engine::SpriteLibrary::Clear();
        EngineTest::TearDown();
    }
};

std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name();
    for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

TEST_F(SpriteNamesTest, EveryTemplateFindsEveryImageItNames) {
    ASSERT_GT(art::RegisterGameArt(), 0);
    std::vector<ItemID> kinds;
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    for (const auto* list : {&registry.meelesMergerOrder, &registry.rangesMergerOrder, &registry.bossesData})
        for (const CharacterData& d : *list) kinds.push_back(d.id);
    ASSERT_GT(kinds.size(), 20u);

    struct Case {
        const char* scene;
        std::vector<Kestor::GameCore::Content::Item> templates;
        int otherLooks;  // named by templates that are no unit (the board's highlight, the skill objects)
    };
    Case cases[] = {{"fight", FightScene::Templates(kinds), 0}, {"game", BoardScene::Templates(), 1 + 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::string missing;
        int sprites = 0, looks = 0;
        for (const auto& item : c.templates) {
            const engine::GameObject* root = item.item.get();
            ASSERT_NE(root, nullptr);
            for (const auto* r : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                ++sprites;
                if (!r->sprite()) missing += " " + PathOf(r->gameObject());
            }
            for (const auto* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                if (r->material().empty()) continue;  // a plain mesh (the cell's model before it is dressed)
                ++looks;
                if (!engine::SpriteLibrary::Contains(r->material()))
                    missing += " " + PathOf(r->gameObject()) + "(" + r->material() + ")";
            }
        }
        EXPECT_GT(sprites, 3);
        EXPECT_EQ(looks, static_cast<int>(kinds.size()) + c.otherLooks) << "every unit names its look";
        EXPECT_TRUE(missing.empty()) << "no image for:" << missing;
    }
    for (const char* look :
         {FightStage::kCellPlayerLook, FightStage::kCellEnemyLook, BoardTemplates::kCellPlayerLook,
          BoardTemplates::kCellEnemyLook, BoardTemplates::kCellHighlightLook})
        EXPECT_TRUE(engine::SpriteLibrary::Contains(look)) << look;
}

}  // namespace
