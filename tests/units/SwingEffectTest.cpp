// The effect a unit shows while it swings ends by itself after a while and goes back to its pool,
// which may hand it to another unit's swing: the first unit's hit must not take it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "tests/units/HeroAttackFixture.h"
#include "units/tasks/CharacterAttackTask.h"
#include "units/tasks/ThorAttackTask.h"

namespace {

struct SwingCase {
    const char* name;
    Zarnet::CharacterTask* (*give)(MainCharacter*);
};
void PrintTo(const SwingCase& c, std::ostream* os) {
    *os << c.name;
}

class SwingEffectTest : public HeroAttackTest, public ::testing::WithParamInterface<SwingCase> {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        unitKinds = {ItemID::A};
        CharacterDataManager registry;
        // The hit lands 0.8 s into the swing, after the effect's own 0.5 s.
        CharacterData d = fixtures::Unit(ItemID::A, 0, 100, 10);
        AnimData swing = fixtures::Variant("attack", 1.0f, 0.8f);
        swing.attackRange = 30.0f;
        for (AnimInfo& info : d.animInfos)
            if (info.id == AnimID::Attack) info.animDatas.assign(1, swing);
        d.tu_skill_fx = ItemID::Vision_Tu_fx;
        registry.meelesMergerOrder.push_back(std::move(d));
        CharacterDataManager::SetInstance(std::make_shared<const CharacterDataManager>(std::move(registry)));
        MakeContent({OverlayTemplates::Effect(ItemID::Vision_Tu_fx)});
    }
    static Zarnet::Item* Shown() {
        const auto all = Kestor::GameCore::ILiveContent::GetAll<Zarnet::Item>(
            [](Zarnet::Item* i) { return i->id == ItemID::Vision_Tu_fx; });
        return all.size() == 1 ? all.front() : nullptr;
    }
};

TEST_P(SwingEffectTest, AHitLeavesTheEffectItsPoolHandedToAnotherSwing) {
    Enemy({0, 4, 0}, 1000);
    MainCharacter* first = Hero({-1, 0, 0}, ItemID::A);
    MainCharacter* second = Hero({1, 0, 0}, ItemID::A);
    Run(GetParam().give(first));
    Zarnet::Item* fx = Shown();
    ASSERT_NE(fx, nullptr);
    Step(25);  // 0.5 s: the first swing's effect ends
    fx->Kill();
    Run(GetParam().give(second));
    ASSERT_EQ(Shown(), fx) << "the pool hands the same effect to the second swing";
    Step(20);  // past the first swing's hit at 0.8 s, before the second's effect ends
    EXPECT_EQ(Shown(), fx) << "still the second swing's";
}

// The task on its own object under the unit, with the hand its effect starts at.
template <class T>
Zarnet::CharacterTask* Giver(MainCharacter* u) {
    u->ChangeState(Zarnet::BaseCharacter::State::Start, Zarnet::BaseCharacter::State::None, nullptr, nullptr);
    T* task = engine::GameObject::Create("Attack", u->transform())->AddComponent<T>();
    task->boneTay = HeroAttackTest::Hand(u, "HandR", {0.3f, 1.0f, 0.0f});
    if constexpr (requires { task->boneVk; }) task->boneVk = task->boneTay;
    task->Setup(u);
    return task;
}

INSTANTIATE_TEST_SUITE_P(Tasks, SwingEffectTest,
                         ::testing::Values(SwingCase{"Attack", &Giver<Zarnet::CharacterAttackTask>},
                                           SwingCase{"Thor", &Giver<Zarnet::ThorAttackTask>}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
