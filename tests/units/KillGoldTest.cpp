// The gold over a killed enemy: what it reads, where it lives and how long.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/units/ProjectileFixture.h"
#include "units/overlays/DmgItem.h"
#include "units/overlays/GoldItem.h"
#include "units/overlays/IGameScene.h"

namespace {

// The game screen as far as floating texts need it.
class TestScreen : public engine::Component, public IGameScene {
public:
    // Null until MakeScreen fills it in. Gold texts are parented to this canvas, so hiding it
    // hides them.
    engine::Canvas* overlay = nullptr;
    engine::Canvas* overlay2 = nullptr;
    engine::Camera* camera = nullptr;
    engine::Canvas* sceneOverlayCanvas() const override { return overlay; }
    engine::Canvas* sceneOverlayCanvas2() const override { return overlay2; }
    engine::Camera* GameCamera() const override { return camera; }
    // Registering on waking is how the texts find the screen: no test hands it to ShowKill or
    // Show.
    void Awake() override { Register(this, this); }
    bool WantsUpdates() const override { return false; }
};

class KillGoldTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        // The damage number test emits ItemID::DmgItem by its id, so the template has to be among
        // the content.
        MakeContent({OverlayTemplates::DamageText()});
    }
    // Called by the tests themselves and not by SetUp, because one of them needs the screen to be
    // absent.
    TestScreen* MakeScreen() {
        auto* go = engine::GameObject::Create("GameScene");
        auto* screen = go->AddComponent<TestScreen>();
        screen->overlay =
            engine::GameObject::Create<engine::RectTransform>("Overlay")->AddComponent<engine::Canvas>();
        screen->overlay2 =
            engine::GameObject::Create<engine::RectTransform>("Overlay2")->AddComponent<engine::Canvas>();
        auto* cam = engine::GameObject::Create("Camera");
        cam->transform()->SetPosition({2, 10, -10});
        screen->camera = cam->AddComponent<engine::Camera>();
        // With an orthographic view a unit's distance from the camera does not shift its place on
        // screen; only its sideways and upward position does.
        screen->camera->SetOrthographic(true);
        screen->camera->SetOrthographicSize(12);
        return screen;
    }
};

struct PriceCase {
    int price;
    const char* shown;
};

TEST_F(KillGoldTest, ItShowsATwentiethOfTheBuyPrice) {
    MakeScreen();
    // The fraction is dropped, not rounded: 1250 / 20 = 62.5 reads 62 and 99 / 20 = 4.95 reads 4.
    // 2400000 / 20 = 120000 is shortened to 120K.
    const PriceCase cases[] = {{1250, "62"}, {99, "4"}, {2400000, "120K"}};
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.price);
        GoldItem* gold = GoldItem::ShowKill(Enemy({1, 4, 0}), c.price);
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->txtValue->text(), c.shown);
        // The text starts out transparent, so alpha is evened out on both sides and only the
        // colour itself is compared.
        EXPECT_EQ(gold->txtValue->color().WithAlpha(1), gold->yellow.WithAlpha(1));
    }
}

TEST_F(KillGoldTest, TheTextRisesFadesAndIsKilledAfterHalfASecond) {
    TestScreen* screen = MakeScreen();
    MainCharacter* enemy = Enemy({1, 4, 0});
    GoldItem* gold = GoldItem::ShowKill(enemy, 1250);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->transform()->parent(), screen->overlay->transform());
    EXPECT_FLOAT_EQ(gold->txtValue->color().a, 0.0f);
    // 0.25 s, halfway through the half second: the text has faded in fully.
    Frames(5, 0.05);
    EXPECT_FLOAT_EQ(gold->txtValue->color().a, 1.0f);
    EXPECT_TRUE(gold->showing);
    // It follows its unit on screen.
    const glm::vec3 before = gold->rect->position();
    // Moves the unit from x 1 to x 3 while the text is out; the single frame after it, at 0.30 s,
    // must already bring the text along.
    enemy->transform()->SetPosition({3, 4, 0});
    Frames(1, 0.05);
    EXPECT_GT(gold->rect->position().x, before.x);
    Frames(3, 0.05);
    EXPECT_TRUE(gold->IsRegistered()) << "0.45 s";
    // The rise is read in the text's local space, so following the unit, which moves rect, does
    // not disturb the figure of 80.
    EXPECT_FLOAT_EQ(gold->txtValue->transform()->localPosition().y, 80.0f);
    Frames(2, 0.05);
    EXPECT_FALSE(gold->IsRegistered()) << "0.55 s";
    EXPECT_FALSE(gold->showing);
    EXPECT_FALSE(gold->gameObject()->activeSelf());
}

// A popup puts the overlay away while it is open (and a pausing one stops game time); the gold
// text under it must still end and go back to its pool, never stay out half faded.
TEST_F(KillGoldTest, ATextUnderAnOpenedPopupStillReturnsToItsPool) {
    struct Case {
        const char* name;
        // True also stops game time while the popup is open, which freezes the text instead of
        // letting it run out.
        bool pausing;
    };
    const Case cases[] = {{"popup", false}, {"pausing popup", true}};
    TestScreen* screen = MakeScreen();  // a pooled text keeps the screen of its first show
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoldItem* gold = GoldItem::ShowKill(Enemy({1, 4, 0}), 1250);
        ASSERT_NE(gold, nullptr);
        Frames(2, 0.05);
        // The popup opens halfway through the rise.
        screen->overlay->SetHidden(true);
        // No ASSERT stands between here and the reset to 1, so a failed check cannot leave time
        // stopped for later tests.
        if (c.pausing) engine::Time::SetTimeScale(0);
        // 0.1 s had passed before the popup, so 0.5 s more takes a running text past its end, to
        // 0.6 s. Under a pausing popup it is still at 0.1 s.
        Frames(10, 0.05);
        EXPECT_EQ(gold->IsRegistered(), c.pausing) << "game time stands under a pausing popup";
        EXPECT_EQ(gold->gameObject()->activeInHierarchy(), c.pausing) << "hidden, never deactivated";
        // It closes.
        screen->overlay->SetHidden(false);
        engine::Time::SetTimeScale(1);
        // Gives the paused text the 0.5 s it missed; the other one has already gone back and must
        // simply stay there.
        Frames(10, 0.05);
        EXPECT_FALSE(gold->IsRegistered());
        EXPECT_FALSE(gold->showing);
        EXPECT_FALSE(gold->gameObject()->activeSelf());
    }
}

TEST_F(KillGoldTest, OutsideTheGameScreenNothingIsLeftOut) {
    // No MakeScreen here. The caller still gets a pointer, but to an item that is already back in
    // its pool.
    GoldItem* gold = GoldItem::ShowKill(Enemy({1, 4, 0}), 1250);
    ASSERT_NE(gold, nullptr);
    EXPECT_FALSE(gold->IsRegistered()) << "no screen to show it on: straight back to its pool";
}

struct DamageCase {
    const char* name;
    CharacterSide side;
    bool isCrit, dodge;
    const char* shown;
    // Index into DmgItem's colors. The same index can serve both sides: 2 is an enemy's critical
    // and a player's dodge.
    int color;
    float scale;  // where the text's scale ends
};

TEST_F(KillGoldTest, ADamageNumberReadsAndColoursByItsHit) {
    MakeScreen();
    const DamageCase cases[] = {
        {"enemy hit", CharacterSide::Enemy, false, false, "1500", 1, 1.0f},
        {"enemy dodge", CharacterSide::Enemy, false, true, "MISS", 1, 1.2f},
        {"enemy critical", CharacterSide::Enemy, true, false, "1500", 2, 1.2f},
        {"player critical", CharacterSide::Player, true, false, "1500", 0, 1.2f},
        {"player dodge", CharacterSide::Player, false, true, "MISS", 2, 1.2f},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainCharacter* unit = Spawn(ItemID::B, c.side, {0, 3, 0});
        auto* dmg = Kestor::GameCore::ContentPoolable::Emit(ItemID::DmgItem)->GetComponent<DmgItem>();
        // The amount is passed for a dodge too, yet MISS replaces it. Unlike the gold's 120K, 1500
        // is written out in full.
        dmg->Show(unit, 1500, Direction::Left, c.isCrit, c.dodge);
        EXPECT_EQ(dmg->txtValue->text(), c.shown);
        EXPECT_EQ(dmg->txtValue->color().WithAlpha(1),
                  dmg->colors[static_cast<size_t>(c.color)].WithAlpha(1));
        // By 0.35 s the scale has settled: 1.0 for the plain hit, 1.2 for criticals and dodges.
        Frames(7, 0.05);
        EXPECT_NEAR(dmg->txtValue->transform()->localScale().x, c.scale, 1e-4f);
        // 0.85 s in total, by when the number must have left the screen.
        Frames(10, 0.05);
        EXPECT_FALSE(dmg->IsRegistered());
    }
}

}  // namespace
