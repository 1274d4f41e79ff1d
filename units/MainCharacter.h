#pragma once
// The root of every unit on the board: a player's hero, an enemy or a boss. It owns the unit's
// modules, fans its lifecycle, state changes, hits and per-frame update out to them, turns hit
// points that reach 0 into death and announces the death.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/CharacterSide.h"
#include "framework/Direction.h"
#include "framework/ItemID.h"
#include "framework/LiveList.h"
#include "units/BaseCharacterModule.h"
#include "units/UnitSide.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine
class CharacterAnim;
class Slot;
class TargetIndex;

class MainCharacter : public Zarnet::BaseCharacter {
public:
    // Set by the cell that takes the unit in.
    engine::Ref<Slot> slot;
    UnitSide characterSide{this};
    ItemID id = ItemID::None;
    AnimID appearAnim = AnimID::Idle;
    // Template data: the modules in hierarchy order, the belly bone (anchor of the merge line and
    // aiming point of projectiles and skills) and the trigger body.
    std::vector<Zarnet::BaseCharacterModule*> subMachines;
    int subMachineCount = 0;
    CharacterAnim* anim = nullptr;
    engine::Transform* boneBung = nullptr;
    engine::BoxCollider2D* collider2D = nullptr;
    Direction hitDirection = Direction::Left;
    AnimDirection attackDirection = AnimDirection::Len;
    // Cleared while the player holds the unit: no hits by units, no task picks it as a target.
    bool canHit = true;
    bool canTarget = true;

    // The editor step of a unit template: finds the modules, the collider and the unit data.
    void PrepareTemplate();

    // Right after the unit was emitted and placed on its cell: a new life from the unit data.
    void Setup(ItemID _id, AnimID animID);
    bool LoadConfigData() override;
    void Init() override;
    void ChangeState(State newState, State oldState, BaseCharacter* sender,
                     TransferData transferData) override;
    void OnUpdate() override;
    void GetHit(MainCharacter* reason, int dmg, AnimDirection _attackDirection, Zarnet::Item* hitFx,
                glm::vec3 hitPos) override;
    void GetHitBySkill(int dmg, AnimDirection _attackDirection, Zarnet::Item* hitFx,
                       glm::vec3 hitPos) override;
    void OnDie() override;
    void OnHpChanged();
    void OnStartGame();
    void OnEndGame(bool isWin);

    template <class T>
    T* GetModule() const {
        const int n = std::min(subMachineCount, static_cast<int>(subMachines.size()));
        for (int i = 0; i < n; ++i)
            if (auto* m = dynamic_cast<T*>(subMachines[static_cast<size_t>(i)])) return m;
        return nullptr;
    }

    // The profile's skin index of this hero kind (its hero record's SkinIdx). The profile installs
    // the source; without one every hero wears its first skin.
    int UserHeroSkinIdx() const;
    static void SetHeroSkinSource(std::function<int(ItemID)> source);

    int hp() const;
    // World position, kept until the transform or one above it changes (targets are measured
    // every frame by every moving unit).
    glm::vec3 position() const;

    // The live units in the order of the live registry (emission order), for the searches that
    // run every frame.
    static const Kestor::GameCore::LiveList<MainCharacter>& Live();
    // The nearest live opponent of side `own` from `from` (see TargetIndex::Nearest); units the
    // player holds only with `heldToo`. `guess` (the last pick, say) only speeds the search.
    static MainCharacter* NearestOpponent(const glm::vec3& from, CharacterSide own, bool heldToo = false,
                                          MainCharacter* guess = nullptr);

    void Start() override;
    void Update() override { OnUpdate(); }

protected:
    void Initialize() override;
    void OnKill() override;
    void OnDestroy() override;

private:
    friend class TargetIndex;
    friend class UnitSide;
    void SideChanged();

    // Steps 3 to 6 of a hit, shared by unit and skill hits.
    void FinishHit(Direction from, AnimDirection direction, Zarnet::Item* hitFx, glm::vec3 hitPos, int dmg,
                   bool bySkill, MainCharacter* reason);

    static Kestor::GameCore::LiveList<MainCharacter>& LiveUnits();
    static int& LiveSlot(MainCharacter* c, int) { return c->liveSlot_; }

    std::unique_ptr<CharacterData> ownData_;
    int liveSlot_ = -1;
    TargetIndex* index_ = nullptr;
    engine::Subscription indexWatch_;
    int indexSlot_ = -1;
    int indexCell_ = 0;
    int indexSide_ = 0;
    bool indexMoved_ = false;
    // None of the unit's machines had an update as of these counts of event assignments and
    // machine changes, with this many modules.
    struct QuietMachines {
        uint64_t eventChanges = ~uint64_t{0};
        uint64_t machineRevision = ~uint64_t{0};
        int modules = -1;
    };
    QuietMachines quiet_;
    mutable glm::vec3 cachedPosition_{0.0f};
    mutable uint64_t cachedVersion_ = ~uint64_t{0};
};
