// The skill shot chooses its own target when it is taken: the nearest opponent, as the attack does,
// and it aims there even when another opponent was registered first.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/Transform.h"
#include "tests/units/ProjectileFixture.h"
#include "units/bullets/Bullet.h"
#include "units/tasks/CharacterSkillTask.h"

namespace {

// The fixture gives the ranged kind a projectile and a skill animation before any unit exists. The
// test then runs the skill task by hand and reads the target it took and the direction of the
// bullet it fired.
class SkillShotTargetTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        // The registry is shared as const, so a copy is edited and then put in its place.
        CharacterDataManager registry = CharacterDataManager::Instance();
        for (CharacterData& d : registry.rangesMergerOrder) {
            if (d.id != kRanged) continue;
            d.bulletID = ItemID::Arrow;
            AnimData up = fixtures::Variant("skill_1", 1.0f, 0.2f);
            AnimData down = fixtures::Variant("skill_2", 1.0f, 0.2f);
            down.direction = AnimDirection::Xuong;
            d.animInfos.push_back(fixtures::Group(AnimID::Skill, {up, down}));
        }
        CharacterDataManager::SetInstance(std::make_shared<const CharacterDataManager>(std::move(registry)));
        MakeContent();
    }
};

TEST_F(SkillShotTargetTest, TakesTheNearestOpponentWhenTaken) {
    MainCharacter* shooter = Hero({0, 0, 0});
    shooter->ChangeState(Zarnet::BaseCharacter::State::Start, Zarnet::BaseCharacter::State::None, nullptr,
                         nullptr);
    // The farther opponent, at 8, is spawned before the one at 3, so taking the first registered
    // would give the wrong target.
    Enemy({0, 8, 0});
    MainCharacter* nearest = Enemy({3, 0, 0});
    auto* task =
        engine::GameObject::Create("Skill", shooter->transform())->AddComponent<Zarnet::CharacterSkillTask>();
    task->boneTay = shooter->transform();
    task->Setup(shooter);
    // Setup leaves the target empty, so the one found below was chosen by Doing. It is read before
    // any frame has run.
    ASSERT_EQ(task->target.get(), nullptr);
    task->StartCoroutine(task->Doing());
    EXPECT_EQ(task->target.get(), nearest);
    Step(15);
    const auto shots = Kestor::GameCore::ILiveContent::GetAll<Bullet>();
    ASSERT_FALSE(shots.empty()) << "it fired instead of ending at once";
    // A shot at (3, 0) flies almost along x, while one at (0, 8) would have x near 0.
    EXPECT_GT(shots.front()->direction.x, 0.9f) << "towards the nearest, not the first registered";
}

}  // namespace
