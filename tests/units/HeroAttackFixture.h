#pragma once
// Heroes with one attack entry (a 1.0 s clip hitting at 0.3 s) and each their own shot, and the
// hero attack tasks put on them by hand and run as routines, outside any controller.
#include <memory>
#include <utility>

#include "engine/core/Transform.h"
#include "tests/units/ProjectileFixture.h"
#include "units/tasks/HeroAttackTask.h"

class HeroAttackTest : public ProjectileTest {
protected:
    static constexpr double kTick = 0.01;

    void SetUp() override {
        ProjectileTest::SetUp();
        unitKinds = {ItemID::A, ItemID::B, ItemID::I, ItemID::J, ItemID::L, ItemID::V, ItemID::W};
        CharacterDataManager registry;
        for (ItemID id : {ItemID::A, ItemID::B})
            registry.meelesMergerOrder.push_back(Record(id, ItemID::None));
        const std::pair<ItemID, ItemID> shots[] = {{ItemID::I, ItemID::I_Bullet},
                                                   {ItemID::J, ItemID::JokerBullet},
                                                   {ItemID::L, ItemID::LokiBullet},
                                                   {ItemID::V, ItemID::LaserLineRenderer},
                                                   {ItemID::W, ItemID::W_Bullet}};
        for (auto [id, shot] : shots) registry.rangesMergerOrder.push_back(Record(id, shot, AttackEntries()));
        CharacterDataManager::SetInstance(std::make_shared<const CharacterDataManager>(std::move(registry)));
        MakeContent();
    }

    // Ranged enemies need three (their third gets a shorter reach); the heroes' own tests one.
    virtual int AttackEntries() const { return 1; }

    static CharacterData Record(ItemID id, ItemID shot, int entries = 1) {
        CharacterData d = fixtures::Unit(id, 0, 100, 10);
        AnimData swing = fixtures::Variant("attack", 1.0f, 0.3f);
        swing.attackRange = 30.0f;
        for (AnimInfo& info : d.animInfos)
            if (info.id == AnimID::Attack) info.animDatas.assign(static_cast<size_t>(entries), swing);
        d.bulletID = shot;
        d.bulletDestroy = kHitFx;
        return d;
    }

public:
    // The task on its own object under the unit, with two hands, bound to the unit; the unit has
    // entered the battle, so its idle loop no longer plays.
    template <class T>
    static T* Give(MainCharacter* unit) {
        unit->ChangeState(Zarnet::BaseCharacter::State::Start, Zarnet::BaseCharacter::State::None, nullptr,
                          nullptr);
        auto* go = engine::GameObject::Create("Attack", unit->transform());
        T* task = go->AddComponent<T>();
        task->boneTay = Hand(unit, "HandR", {0.3f, 1.0f, 0.0f});
        task->boneTayXuong = Hand(unit, "HandL", {-0.3f, 0.8f, 0.0f});
        task->Setup(unit);
        return task;
    }
    static void Run(Zarnet::CharacterTask* task) { task->StartCoroutine(task->Doing()); }

    static engine::Transform* Hand(MainCharacter* unit, const char* name, glm::vec3 at) {
        auto* go = engine::GameObject::Create(name, unit->transform());
        go->transform()->SetLocalPosition(at);
        return go->transform();
    }
};
