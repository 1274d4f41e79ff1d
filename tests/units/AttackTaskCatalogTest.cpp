// Every hero of the shipped data carries its own attack, and its shot has a template of the kind
// that attack launches.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "engine/core/GameObject.h"
#include "framework/Prefab.h"
#include "tests/engine/core/EngineFixture.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/I_Bullet.h"
#include "units/bullets/LaserLineRender.h"
#include "units/bullets/ProjectileTemplates.h"
#include "units/bullets/W_Bullet.h"
#include "units/tasks/AttackTaskCatalog.h"
#include "units/tasks/CharacterAttackTask.h"
#include "units/tasks/I_AttackTask.h"
#include "units/tasks/JokerAttackTask.h"
#include "units/tasks/LAttackTask.h"
#include "units/tasks/ThorAttackTask.h"
#include "units/tasks/V_AttackTask.h"
#include "units/tasks/W_AttackTask.h"

namespace {

// Ties three tables together: the shipped characters, the catalog that maps a hero's id to an
// attack name and builds the task, and the projectile templates found by bulletID. The first two
// tests walk the shipped lists, so a hero added to the data is checked without touching this code.
// The last builds tasks by name on bare objects and needs no hero. SetUp clears process-wide state
// first, so the results do not depend on which tests ran before.
class AttackTaskCatalogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Other tests install small registries of their own; dropping the instance keeps Units()
        // from seeing one of those, and the catalog's cache is cleared along with it.
        CharacterDataManager::SetInstance(nullptr);
        AttackTaskCatalog::ClearCache();
    }
    static const CharacterDataManager& Units() { return CharacterDataManager::Instance(); }
};

TEST_F(AttackTaskCatalogTest, EveryVariantIsCarriedByAShippedHeroByName) {
    std::set<std::string> used;
    // A list of pointers, so the three vectors are walked in place and not copied.
    for (const auto* list : {&Units().meelesMergerOrder, &Units().rangesMergerOrder, &Units().bossesData}) {
        for (const CharacterData& d : *list) {
            const std::string name = AttackTaskCatalog::NameFor(d.id);
            EXPECT_TRUE(AttackTaskCatalog::Knows(name)) << ItemIDName(d.id) << " names " << name;
            used.insert(name);
        }
    }
    // The reverse direction: a catalog name that no shipped hero maps to fails here, so a new
    // attack has to arrive together with a hero that uses it.
    for (const std::string& name : AttackTaskCatalog::Names()) EXPECT_TRUE(used.count(name)) << name;
    EXPECT_EQ(AttackTaskCatalog::NameFor(ItemID::I), "I_AttackTask");
    EXPECT_EQ(AttackTaskCatalog::NameFor(ItemID::L), "LAttackTask");
    EXPECT_EQ(AttackTaskCatalog::NameFor(ItemID::V), "V_AttackTask");
    EXPECT_EQ(AttackTaskCatalog::NameFor(ItemID::W), "W_AttackTask");
    // A stands for the heroes without an attack of their own, which get the generic name rather
    // than an empty one.
    EXPECT_EQ(AttackTaskCatalog::NameFor(ItemID::A), AttackTaskCatalog::kGeneric);
}

// What each attack's player form launches from the hero's bulletID.
bool LaunchesItsKind(const std::string& attack, engine::GameObject& shot) {
    if (attack == "I_AttackTask") return shot.GetComponent<I_Bullet>();
    if (attack == "W_AttackTask") return shot.GetComponent<W_Bullet>();
    if (attack == "V_AttackTask") return shot.GetComponent<LaserLineRender>();
    if (attack == "ThorAttackTask") return true;  // its strike is its own template
    // Every name not listed above ends here, the generic, Joker and L attacks included, so their
    // shots must carry a plain Bullet. A new attack with another projectile kind needs its own
    // line.
    return shot.GetComponent<Bullet>();
}

TEST_F(AttackTaskCatalogTest, EveryRangedHerosShotHasATemplateOfTheKindItsAttackLaunches) {
    for (const CharacterData& d : Units().rangesMergerOrder) {
        SCOPED_TRACE(ItemIDName(d.id));
        // Asserted before Create so that an id without a template is never passed on. It ends the
        // whole test, so heroes later in the list go unchecked until this one is mended.
        ASSERT_TRUE(ProjectileTemplates::IsProjectile(d.bulletID)) << ItemIDName(d.bulletID);
        engine::GameObject* shot = ProjectileTemplates::Create(d.bulletID);
        EXPECT_TRUE(LaunchesItsKind(AttackTaskCatalog::NameFor(d.id), *shot));
    }
    // Checked separately because the loop goes by bulletID and accepts any shot for the Thor
    // attack, so it would not notice this template missing.
    EXPECT_TRUE(ProjectileTemplates::IsProjectile(ItemID::BanBan_Lv7_Bullet)) << "the area strike";
}

TEST_F(AttackTaskCatalogTest, EachNameBuildsItsTaskLoopingWithItsBones) {
    auto* controller = engine::GameObject::Create("Controller");
    auto* hand = engine::GameObject::Create("Hand")->transform();
    auto* weapon = engine::GameObject::Create("Weapon")->transform();
    // The weapon differs from the hand so that the last checks can tell which bone a task was
    // given.
    const AttackTaskCatalog::Bones bones{hand, hand, weapon};
    // The pointer is always null and only carries the expected type into the generic lambda;
    // nothing reads through it.
    auto check = [&](const std::string& name, auto* expectedType) {
        using T = std::remove_pointer_t<decltype(expectedType)>;
        SCOPED_TRACE(name);
        Zarnet::CharacterTask* task = AttackTaskCatalog::Add(*controller, name, bones);
        // The cast also accepts a class derived from T, so this proves the task can be used as
        // that type, not that it is exactly that type.
        EXPECT_NE(dynamic_cast<T*>(task), nullptr);
        EXPECT_TRUE(task->loop);
        EXPECT_EQ(task->priority, Zarnet::TaskPriority::Attack);
        EXPECT_EQ(task->transform()->parent(), controller->transform());
    };
    check("I_AttackTask", static_cast<Zarnet::I_AttackTask*>(nullptr));
    check("JokerAttackTask", static_cast<Zarnet::JokerAttackTask*>(nullptr));
    check("LAttackTask", static_cast<Zarnet::LAttackTask*>(nullptr));
    check("V_AttackTask", static_cast<Zarnet::V_AttackTask*>(nullptr));
    check("W_AttackTask", static_cast<Zarnet::W_AttackTask*>(nullptr));
    check("ThorAttackTask", static_cast<Zarnet::ThorAttackTask*>(nullptr));
    // An unknown name is no error: it yields a usable generic attack instead of null.
    check("Nonsense", static_cast<Zarnet::CharacterAttackTask*>(nullptr));
    auto* thor =
        dynamic_cast<Zarnet::ThorAttackTask*>(AttackTaskCatalog::Add(*controller, "ThorAttackTask", bones));
    EXPECT_EQ(thor->boneVk, weapon);
    auto* w = dynamic_cast<Zarnet::W_AttackTask*>(AttackTaskCatalog::Add(*controller, "W_AttackTask", bones));
    EXPECT_EQ(w->boneTay, hand);
}

}  // namespace
