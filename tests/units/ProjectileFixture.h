#pragma once
// A bare battlefield for projectiles: small unit records, units made of a root, a trigger body, a
// belly bone and (optionally) a hit-point bar, the shipped projectile and effect templates, and a
// recorder of hit reports. Physics steps once a frame (frames of one fixed step).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "framework/ContentPoolable.h"
#include "framework/ILiveContentPoolable.h"
#include "framework/Prefab.h"
#include "tests/data/UnitFixtures.h"
#include "tests/engine/core/EngineFixture.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"
#include "units/bullets/HitReport.h"
#include "units/bullets/ProjectileTemplates.h"
#include "units/overlays/CharacterHpBar.h"
#include "units/overlays/FxItem.h"
#include "units/overlays/OverlayTemplates.h"

// Writes down every unit a projectile reports into a log the test keeps, so the log outlives a
// recorder that the test destroys (a shooter merged away).
class HitRecorder : public engine::Component {
public:
    std::shared_ptr<std::vector<MainCharacter*>> log = std::make_shared<std::vector<MainCharacter*>>();
    void OnHit(MainCharacter* unit) { log->push_back(unit); }
    bool WantsUpdates() const override { return false; }
    HitReport Report() { return HitReport(this, &HitRecorder::OnHit); }
};

class ProjectileTest : public EngineTest {
protected:
    using Content = Kestor::GameCore::Content;
    static constexpr double kDt = 0.02;  // one physics step a frame
    // A kind of each line: a melee hero, and a ranged one (W) whose shots take its hit effect.
    static constexpr ItemID kMelee = ItemID::A;
    static constexpr ItemID kRanged = ItemID::W;
    static constexpr ItemID kHitFx = ItemID::V_Hit_fx;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(11);
        CharacterDataManager registry;
        for (ItemID id : {ItemID::A, ItemID::B})
            registry.meelesMergerOrder.push_back(fixtures::Unit(id, 0, 100, 10));
        for (ItemID id : {ItemID::H, ItemID::W, ItemID::V})
            registry.rangesMergerOrder.push_back(fixtures::Unit(id, 0, 100, 10));
        for (auto& d : registry.rangesMergerOrder) d.bulletDestroy = kHitFx;
        CharacterDataManager::SetInstance(std::make_shared<const CharacterDataManager>(std::move(registry)));
        ILiveContentPoolable::InitAll();
    }
    void TearDown() override {
        EngineTest::TearDown();
        CharacterDataManager::SetInstance(nullptr);
    }

    // Shipped projectile and overlay templates, the two default hit effects, and the units.
    // Extra templates come first, so they win over shipped ones of the same identifier.
    void MakeContent(std::vector<engine::GameObject*> extra = {}) {
        std::vector<Content::Item> items;
        for (engine::GameObject* t : extra) items.emplace_back(t);
        for (engine::GameObject* t : ProjectileTemplates::CreateAll()) items.emplace_back(t);
        for (engine::GameObject* t :
             {OverlayTemplates::HpBar(), OverlayTemplates::GoldText(),
              OverlayTemplates::Effect(ItemID::Bullet_Destroy_fx_1),
              OverlayTemplates::Effect(ItemID::Bullet_Destroy_fx_2), OverlayTemplates::Effect(kHitFx)})
            items.emplace_back(t);
        for (ItemID id : unitKinds) items.emplace_back(UnitTemplate(id));
        auto* go = engine::GameObject::Create("Content");
        go->AddComponent<Kestor::GameCore::ContentPoolable>(std::move(items));
    }

    static engine::GameObject* UnitTemplate(ItemID id) {
        return Kestor::GameCore::Prefab::Create(ItemIDName(id), [id](engine::GameObject& root) {
            auto* unit = root.AddComponent<MainCharacter>();
            unit->id = id;
            auto* body = root.AddComponent<engine::BoxCollider2D>();
            body->SetSize({0.8f, 1.4f});
            body->SetOffset({0.0f, 0.7f});
            auto* belly = engine::GameObject::Create("Bung", root.transform());
            belly->transform()->SetLocalPosition({0.0f, 0.7f, 0.0f});
            unit->boneBung = belly->transform();
            auto* anim = engine::GameObject::Create("Anim", root.transform())->AddComponent<CharacterAnim>();
            auto* bar = engine::GameObject::Create("HpBar", root.transform())->AddComponent<CharacterHpBar>();
            bar->PrepareTemplate(id);
            unit->PrepareTemplate();
            anim->PrepareTemplate();
        });
    }

    // A unit of that kind on that side, placed (on its side's physics layer) and set up.
    static MainCharacter* Spawn(ItemID id, CharacterSide side, glm::vec3 at) {
        auto* unit = Content::Emit<MainCharacter>(ItemIDName(id));
        unit->characterSide = side;
        unit->gameObject()->SetLayer(side == CharacterSide::Enemy ? engine::Layers::EnemyUnits
                                                                  : engine::Layers::PlayerUnits);
        unit->transform()->SetPosition(at);
        unit->Setup(id, AnimID::Idle);
        return unit;
    }
    static MainCharacter* Hero(glm::vec3 at, ItemID id = kRanged) {
        return Spawn(id, CharacterSide::Player, at);
    }
    static MainCharacter* Enemy(glm::vec3 at, int hp = 100, ItemID id = kMelee) {
        MainCharacter* u = Spawn(id, CharacterSide::Enemy, at);
        u->data->hp.SetValue(hp);
        return u;
    }

    template <class T>
    static T* Emit(ItemID id, glm::vec3 at) {
        auto* item = Kestor::GameCore::ContentPoolable::Emit(id);
        T* t = item ? item->GetComponent<T>() : nullptr;
        if (t) t->transform()->SetPosition(at);
        return t;
    }

    // Live effects of any kind, by identifier.
    static std::vector<ItemID> LiveEffects() {
        std::vector<ItemID> out;
        for (FxItem* fx : Kestor::GameCore::ILiveContent::GetAll<FxItem>()) out.push_back(fx->id);
        return out;
    }

public:
    template <class T>
    static int Live() {
        return Kestor::GameCore::ILiveContent::Count<T>();
    }

protected:
    std::vector<ItemID> unitKinds{ItemID::A, ItemID::B, ItemID::H, ItemID::W, ItemID::V};

    HitRecorder* Recorder() { return engine::GameObject::Create("Recorder")->AddComponent<HitRecorder>(); }

    static void Step(int n = 1) { Frames(n, kDt); }
};
