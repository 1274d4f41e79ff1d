// The animation driver: skins, draw order, facing, effect timing and the ranged hero's slow swing.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "framework/AudioAssistant.h"
#include "tests/data/UnitFixtures.h"
#include "tests/support/ParamName.h"
#include "tests/units/UnitsFixture.h"
#include "units/bullets/Bullet.h"
#include "units/overlays/IGameScene.h"

namespace {

// Checks what a spawned unit shows and plays. A test installs a registry with InstallA or uses the
// fixture's own, builds a world with MakeWorld, spawns units, then drives unit->anim directly or
// lets Frames advance time. Skin, draw order and flip can be read straight after the call, but
// effects wait for a delay, so those tests count live pooled items or backend plays once enough
// frames have passed. The registry and the audio backend are process-wide and are put in place
// before the spawn or play that depends on them. Entries edited through unit->data are the unit's
// own copy of the dataSave template.
class AnimDriverTest : public UnitsTest {
protected:
    // A one-unit registry: melee hero A with the fixture unit's animations and these skins.
    static void InstallA(std::vector<std::string> skins) {
        // The tests call this before MakeWorld and Spawn, because units already spawned would have
        // been built from the previous registry.
        CharacterData a = fixtures::Unit(ItemID::A, 0, 100, 10);
        a.spineData.skins = std::move(skins);
        a.spineData.AllBones = {"root", "body", "hand_r"};
        a.spineData.boneDatas = {{BoneID::Bung, "body"}, {BoneID::TayPhai, "hand_r"}};
        // Replaces the fixture's group at index 3 rather than adding one. The Hit group must keep
        // exactly two entries for the modulo test to land on hit_2.
        a.animInfos[3] = fixtures::Group(
            AnimID::Hit, {fixtures::Variant("hit_1", 0.4f), fixtures::Variant("hit_2", 0.6f)});
        CharacterDataManager registry;
        registry.meelesMergerOrder = {std::move(a)};
        CharacterDataManager::SetInstance(std::make_shared<const CharacterDataManager>(std::move(registry)));
    }
    static std::string SkinOf(const MainCharacter* unit) {
        const engine::SkinData* skin = unit->anim->anim->skeleton()->skin();
        // A skeleton may have no skin set; the empty name then fails the comparison instead of
        // dereferencing null.
        return skin ? skin->name : "";
    }
    // Counts the instances that are live now, not emissions so far: an effect already back in its
    // pool no longer counts, so callers have to look while it still shows.
    static int EffectsShown() {
        return Kestor::GameCore::ILiveContent::Count<Zarnet::Item>(
            [](Zarnet::Item* i) { return i->id == ItemID::Attack_fx_1; });
    }
};

struct SkinCase {
    std::vector<std::string> skins;
    std::string expected;
};
void PrintTo(const SkinCase& c, std::ostream* os) {
    *os << c.skins.size() << " skins";
}

class SkinChoice : public AnimDriverTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinChoice, TwoNamesUseTheSecondOtherwiseTheFirst) {
    InstallA(GetParam().skins);
    MakeWorld({ItemID::A});
    EXPECT_EQ(SkinOf(Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f))), GetParam().expected);
}

// The three-name case is what separates the rule from "take the last": two names give "two", but
// three give "one" again.
INSTANTIATE_TEST_SUITE_P(Units, SkinChoice,
                         ::testing::Values(SkinCase{{"one"}, "one"}, SkinCase{{"one", "two"}, "two"},
                                           SkinCase{{"one", "two", "three"}, "one"}),
                         rowfall::test::ParamName());

TEST_F(AnimDriverTest, AnUpStarGivesAPlayerHeroItsProfileSkin) {
    InstallA({"one", "two", "three"});
    MakeWorld({ItemID::A});
    MainCharacter* hero = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f, 6.0f, 0.0f));
    // The source returns a zero-based index into the skins, so 2 picks "three". Neither 0, the
    // spawn choice here, nor 1 could be mistaken for it.
    MainCharacter::SetHeroSkinSource([](ItemID) { return 2; });
    GameEvent::OnUpStarHero.Invoke(ItemID::B);  // whatever hero the event names
    EXPECT_EQ(SkinOf(hero), "three");
    // The enemy shares the hero's id and skins, so only its side explains why it keeps "one".
    EXPECT_EQ(SkinOf(enemy), "one");
}

struct LayerCase {
    float y;
    int order;
};
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << "y " << c.y;
}

class DrawOrder : public AnimDriverTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(DrawOrder, LowerUnitsAreDrawnInFront) {
    MakeWorld({ItemID::A});
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(1.0f, GetParam().y, 0.0f));
    EXPECT_EQ(unit->anim->render->sortingOrder(), GetParam().order);
    EXPECT_EQ(unit->anim->render->sortingLayerName(), "Character");
}

// The orders fit 150 - y rounded down: y 3.4 gives 146.6 and so 146, 0.5 gives 149.5 and so 149,
// and -0.5 gives 150.5 and so 150. A higher order is drawn later, which puts lower units in front.
INSTANTIATE_TEST_SUITE_P(Units, DrawOrder,
                         ::testing::Values(LayerCase{3.4f, 146}, LayerCase{0.5f, 149}, LayerCase{-0.5f, 150},
                                           LayerCase{0.0f, 150}),
                         rowfall::test::ParamName());

struct FacingCase {
    Direction facing;
    bool flipped;
};
void PrintTo(const FacingCase& c, std::ostream* os) {
    *os << "facing " << static_cast<int>(c.facing);
}

class Facing : public AnimDriverTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, OnlyRightIsDrawnUnflipped) {
    MakeWorld({ItemID::A});
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    // Starts each case from the unflipped side, so a flip seen afterwards comes from the second
    // call and not from the direction the unit spawned with.
    unit->anim->SetDirection(Direction::Right);
    unit->anim->SetDirection(GetParam().facing);
    EXPECT_EQ(unit->anim->anim->flipX(), GetParam().flipped);
}

INSTANTIATE_TEST_SUITE_P(Units, Facing,
                         ::testing::Values(FacingCase{Direction::Right, false},
                                           FacingCase{Direction::Left, true},
                                           FacingCase{Direction::Len, true},
                                           FacingCase{Direction::Xuong, true}),
                         rowfall::test::ParamName());

TEST_F(AnimDriverTest, PlayByKindTakesTheIndexModuloTheGroup) {
    InstallA({"one"});
    MakeWorld({ItemID::A});
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    // The index is 5 and the group has two entries, so 5 % 2 = 1 picks hit_2. An index past the
    // end is therefore valid input and wraps.
    const AnimData* played = unit->anim->PlayAnim(AnimID::Hit, false, 1.0f, 5, false);
    // Stops the test here on null, since the next check reads through the pointer.
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->name, "hit_2");
    EXPECT_EQ(unit->anim->animState->GetCurrent(0)->animationName(), "hit_2");
    EXPECT_EQ(unit->anim->curAnimID, AnimID::Hit);
    // A kind the data lacks falls back to the idle group.
    EXPECT_EQ(unit->anim->PlayAnim(AnimID::Ultimate, false, 1.0f, 1, false)->name, "idle_2");
}

TEST_F(AnimDriverTest, AnEffectDelayIsRescaledWithItsEntry) {
    InstallA({"one"});
    MakeWorld({ItemID::A});
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    // Stop the idle loop; from here on only this test plays.
    unit->anim->OnStart();
    // Points into this unit's own data, which PlayAnim rewrites when it rescales; the template in
    // dataSave is compared at the end.
    AnimData* swing = &unit->data->GetAnimInfo(AnimID::Attack)->animDatas[0];
    ASSERT_EQ(swing->effects.size(), 1u);
    // At speed 2 the entry's 0.4 s delay becomes 0.4 / 2 = 0.2 s, so the effect still meets the
    // same moment of the faster swing.
    unit->anim->PlayAnim(swing, false, 2.0f, true);
    EXPECT_FLOAT_EQ(swing->effects[0].delay, 0.2f);
    // Three frames reach 0.15 s, short of the 0.2 s delay; the fourth brings the clock to 0.20 s
    // and the effect out. Without the rescaling it would have taken eight frames.
    Frames(3, 0.05);
    EXPECT_EQ(EffectsShown(), 0);
    Frames(1, 0.05);
    EXPECT_EQ(EffectsShown(), 1);
    // The shared template's delay is untouched.
    EXPECT_FLOAT_EQ(unit->dataSave->GetAnimInfo(AnimID::Attack)->animDatas[0].effects[0].delay, 0.4f);
}

// A pooled effect comes back from its pool carrying what its last emission set up: the next
// emission has it follow its own unit's bone, or follow none.
TEST_F(AnimDriverTest, AReusedEffectFollowsOnlyTheBoneOfItsLatestEmission) {
    InstallA({"one"});
    MakeWorld({ItemID::A});
    MainCharacter* first = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    MainCharacter* second = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(3.0f, 0.0f, 0.0f));
    auto shown = [] {
        const auto all = Kestor::GameCore::ILiveContent::GetAll<Zarnet::Item>(
            [](Zarnet::Item* i) { return i->id == ItemID::Attack_fx_1; });
        // Null stands for none and also for more than one, so a stray second effect fails the
        // callers' assertions instead of being picked at random.
        return all.size() == 1 ? all.front() : nullptr;
    };
    auto swing = [&](MainCharacter* unit, bool followBone) {
        // The last one back to its pool first; this emission takes it out again.
        if (Zarnet::Item* last = shown()) last->Kill();
        unit->anim->OnStart();
        AnimData* data = &unit->data->GetAnimInfo(AnimID::Attack)->animDatas[0];
        data->effects[0].followBone = followBone;
        unit->anim->PlayAnim(data, false, 1.0f, true);
        // Ten frames are 0.5 s, enough to pass the 0.4 s delay at speed 1 while the effect is
        // still live.
        Frames(10, 0.05);
        return shown();
    };
    Zarnet::Item* fx = swing(first, true);
    ASSERT_NE(fx, nullptr);
    // The same pointer is the precondition for everything below: with a fresh instance nothing
    // could be left over from the first emission and the checks would prove nothing.
    ASSERT_EQ(swing(second, true), fx) << "the pool hands out the same instance";
    {
        const auto followers = fx->gameObject()->GetComponents<engine::BoneFollower>();
        // Exactly one: a follower added per emission without dropping the old one would leave two
        // components pulling the effect towards different units.
        ASSERT_EQ(followers.size(), 1u);
        EXPECT_EQ(followers[0]->skeletonRenderer.get(), second->anim->anim);
        EXPECT_EQ(fx->transform()->parent(), second->anim->anim->transform());
        const engine::Bone* hand = second->anim->anim->skeleton()->FindBone("hand_r");
        // Bone coordinates are relative to the skeleton, and the effect is now parented to it, so
        // they match the local position. The second unit stands at x 3, so its world position
        // would differ.
        EXPECT_FLOAT_EQ(fx->transform()->localPosition().x, hand->worldX());
        EXPECT_FLOAT_EQ(fx->transform()->localPosition().y, hand->worldY());
    }
    // The third emission goes back to the first unit without a bone. Leftovers from the second
    // would show as a follower or a parent, and the effect would keep riding the wrong unit's
    // hand.
    ASSERT_EQ(swing(first, false), fx);
    EXPECT_TRUE(fx->gameObject()->GetComponents<engine::BoneFollower>().empty());
    EXPECT_EQ(fx->transform()->parent(), nullptr);
}

TEST_F(AnimDriverTest, ARangedHeroSwingsAtHalfSpeedAndHitsAtTwiceTheRescaledEvent) {
    MakeWorld({ItemID::H, ItemID::A});
    MainCharacter* hero = Spawn(ItemID::H, CharacterSide::Player, glm::vec3(0.0f));
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f, 5.0f, 0.0f));
    // Only the hero is started, so the enemy merely stands there as a target and the bullets
    // counted below are the hero's.
    hero->ChangeState(State::Start, State::None, nullptr, nullptr);
    const int full = enemy->hp();
    double swing = -1, hit = -1, idle = -1;
    const AnimData* entry = nullptr;
    // The -1 sentinels mark moments not seen yet. The loop ends at the first idle after the hit,
    // or after 200 frames (10 s) if that never comes.
    for (int f = 0; f < 200 && idle < 0; ++f) {
        Frames(1, 0.05);
        const double now = engine::Time::timeAsDouble();
        if (swing < 0 && hero->anim->curAnimID == AnimID::Attack) {
            swing = now;
            const std::string name = hero->anim->animState->GetCurrent(0)->animationName();
            // The attack chooses its own variant, so the entry is found by the name of the clip
            // now playing. It points into the hero's data and shows the values after rescaling.
            for (const AnimData& d : hero->data->GetAnimInfo(AnimID::Attack)->animDatas)
                if (d.anim.name == name) entry = &d;
            EXPECT_FLOAT_EQ(hero->anim->anim->timeScale, 0.5f);
        }
        // The hit is the shot leaving the hand; it lands a flight later.
        if (swing >= 0 && hit < 0 && Kestor::GameCore::ILiveContent::Count<Bullet>() > 0) hit = now;
        // Idle counts only once the shot has left, because the hero is also idle before its first
        // swing.
        if (hit >= 0 && hero->anim->curAnimID == AnimID::Idle) idle = now;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->animEvent, 0.6f);
    EXPECT_FLOAT_EQ(entry->duration, 2.0f);
    // The clip runs at half speed, so the event at 0.6 is reached after 0.6 / 0.5 = 1.2 s, or 24
    // frames. The remaining 2.0 - 1.2 = 0.8 s brings the hero back to idle.
    EXPECT_NEAR(hit - swing, 1.2, 1e-6);
    EXPECT_NEAR(idle - hit, 0.8, 1e-6);
    // Two more seconds give the shot time to cross the five units to the enemy.
    Frames(40, 0.05);
    EXPECT_LT(enemy->hp(), full) << "the shot landed";
}

// The game screen, as far as the units ask whether they are in the game scene.
class GameScreen : public engine::Component, public IGameScene {
public:
    engine::Canvas* sceneOverlayCanvas() const override { return nullptr; }
    engine::Canvas* sceneOverlayCanvas2() const override { return nullptr; }
    engine::Camera* GameCamera() const override { return nullptr; }
    // Registering here means that adding the component is all a test needs to be in the game
    // scene; the null canvases and camera are enough for that question.
    void Awake() override { Register(this, this); }
    bool WantsUpdates() const override { return false; }
};

struct SoundCase {
    const char* name;
    GameState state;
    bool gameScreen;
    int plays;
};
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectSound : public AnimDriverTest, public ::testing::WithParamInterface<SoundCase> {
protected:
    // A manager with one sound ("Swing") and one source; no Init, so no preference is written.
    static engine::NullAudioBackend& InstallSwingSound() {
        // Swapped in before the manager and its source are created, so that their plays reach the
        // backend whose counts are returned.
        engine::NullAudioBackend& backend = engine::Audio::UseNullBackend();
        auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioAssistant>();
        audio->sounds.push_back(
            {"Swing", "", "Swing", {std::make_shared<engine::AudioClip>("swing", 0.2f)}, 0});
        audio->soundSources.emplace_back(audio->gameObject()->AddComponent<engine::AudioSource>());
        // The buffer is static and outlives the manager, so entries from an earlier test would
        // otherwise still be in it.
        AudioAssistant::mixBuffer.clear();
        return backend;
    }
};

TEST_P(EffectSound, IsSilentOnlyOnceTheGameScenesBattleHasEnded) {
    InstallA({"one"});
    MakeWorld({ItemID::A});
    engine::NullAudioBackend& backend = InstallSwingSound();
    if (GetParam().gameScreen) engine::GameObject::Create("GameScene")->AddComponent<GameScreen>();

    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    unit->anim->OnStart();
    // The state changes after the spawn but before the swing, so it already holds when the effect
    // starts and when its delay runs out.
    manager->SetState(GetParam().state);
    AnimData* swing = &unit->data->GetAnimInfo(AnimID::Attack)->animDatas[0];
    swing->effects[0].sounds = {"Swing"};
    unit->anim->PlayAnim(swing, false, 1.0f, true);
    Frames(10, 0.05);
    EXPECT_EQ(EffectsShown(), 1) << "the effect shows either way";
    EXPECT_EQ(backend.PlayCount("swing"), GetParam().plays);
}

// The unit's data may be replaced while an effect waits for its delay: the effect shows and
// sounds what it was started with. A death shows its effect without the sound.
TEST_F(EffectSound, AWaitingEffectKeepsWhatItStartedWithAndADeathStaysSilent) {
    // A plain TEST_F on this parameterised fixture has no case, so it must not call GetParam and
    // sets up the scene and state itself.
    InstallA({"one"});
    MakeWorld({ItemID::A});
    engine::NullAudioBackend& backend = InstallSwingSound();
    engine::GameObject::Create("GameScene")->AddComponent<GameScreen>();
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    unit->anim->OnStart();
    manager->SetState(GameState::Playing);
    for (AnimID id : {AnimID::Attack, AnimID::Die}) {
        AnimData* variant = &unit->data->GetAnimInfo(id)->animDatas[0];
        // The entry carries its kind itself. The effects, sounds and speed are the same in both
        // passes, so the kind is what can make the death silent.
        variant->id = id;
        variant->effects = {fixtures::Effect(0.4f)};
        variant->effects[0].sounds = {"Swing"};
        unit->anim->PlayAnim(variant, false, 1.0f, true);
        Frames(2, 0.05);
        // Two frames are 0.1 s, well inside the 0.4 s delay, so the effect is still waiting.
        // Clearing and shrinking asks for the storage back too, so a pointer kept into the list
        // would dangle.
        variant->effects.clear();
        variant->effects.shrink_to_fit();
    }
    // The attack's effect is due at 0.4 s and the death's at 0.1 + 0.4 = 0.5 s; the clock ends at
    // 0.7 s with both live. Playing the death therefore does not cancel the waiting attack effect.
    Frames(10, 0.05);
    EXPECT_EQ(EffectsShown(), 2);
    EXPECT_EQ(backend.PlayCount("swing"), 1) << "the attack's sound only";
}

// Silence needs both conditions: a win or loss inside the game scene plays nothing, while either a
// running battle there or a win elsewhere plays once.
INSTANTIATE_TEST_SUITE_P(Units, EffectSound,
                         ::testing::Values(SoundCase{"WonInTheGameScene", GameState::Win, true, 0},
                                           SoundCase{"LostInTheGameScene", GameState::Lose, true, 0},
                                           SoundCase{"PlayingInTheGameScene", GameState::Playing, true, 1},
                                           SoundCase{"WonElsewhere", GameState::Win, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
