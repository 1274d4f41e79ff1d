/*
 * Carries a board unit through spawning, fighting, death and destruction. Initialize enters it in
 * the current world's live list and target index, and OnKill or OnDestroy takes it out of both.
 * Setup starts a life by storing the id and module count that LoadConfigData and Init rely on.
 * Both hit paths lower data->hp, whose listener requests State::Die at 0 or below, and FinishHit
 * passes the hit on to the modules. State changes and updates run in the base class first, then in
 * the modules in list order.
 */
#include "units/MainCharacter.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "data/ItemType.h"
#include "data/User.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/Content.h"
#include "framework/GameEvent.h"
#include "framework/Item.h"
#include "units/CharacterAnim.h"
#include "units/IGameManager.h"
#include "units/Slot.h"
#include "units/TargetIndex.h"
#include "units/overlays/GoldItem.h"

namespace {
// The live units of the engine's world.
struct LiveUnitList {
    // Optional because the list needs the LiveSlot accessor to be built; LiveUnits() does that on
    // first use in a world.
    std::optional<Kestor::GameCore::LiveList<MainCharacter>> units;
    TargetIndex targets;
};

// A function-local static is built on the first call, so the source can be installed whatever the
// order of static initialization.
std::function<int(ItemID)>& HeroSkinSource() {
    static std::function<int(ItemID)> source;
    return source;
}
}  // namespace

void MainCharacter::SetHeroSkinSource(std::function<int(ItemID)> source) {
    HeroSkinSource() = std::move(source);
}

int MainCharacter::UserHeroSkinIdx() const {
    return HeroSkinSource() ? HeroSkinSource()(id) : 0;
}

// Reads 0 until LoadConfigData has set data, so such a unit ignores hits and is not eligible as a
// target.
int MainCharacter::hp() const {
    return data ? data->hp.Value() : 0;
}

glm::vec3 MainCharacter::position() const {
    const uint64_t version = transform()->version();
    // cachedVersion_ starts at the largest uint64_t, so the first call does not mistake the zero
    // vector for a cached position.
    if (version != cachedVersion_) {
        cachedPosition_ = transform()->position();
        cachedVersion_ = version;
    }
    return cachedPosition_;
}

Kestor::GameCore::LiveList<MainCharacter>& MainCharacter::LiveUnits() {
    auto& units = engine::World::Current().Get<LiveUnitList>().units;
    if (!units) units.emplace(&MainCharacter::LiveSlot, 0);
    return *units;
}

const Kestor::GameCore::LiveList<MainCharacter>& MainCharacter::Live() {
    return LiveUnits();
}

// Refiling keeps the unit's joining order, which settles ties in distance. Outside the index
// index_ is null and nothing is due: Add reads the side when it files the unit.
void MainCharacter::SideChanged() {
    if (index_) index_->Refile(this);
}

// The index refiles the units that moved, measures the guess, then searches the other side's cells
// outward. An eligible guess at distance 3 rules out cells clearly farther than 3 from the start.
MainCharacter* MainCharacter::NearestOpponent(const glm::vec3& from, CharacterSide own, bool heldToo,
                                              MainCharacter* guess) {
    return engine::World::Current().Get<LiveUnitList>().targets.Nearest(
        from, own, heldToo ? TargetIndex::Held::Taken : TargetIndex::Held::Skipped, guess);
}

void MainCharacter::Initialize() {
    // Joins before the spawn event, so a spawn listener's kill takes it out again.
    LiveUnits().Add(this);
    // Files the unit under its present position and side; later moves and side changes reach the
    // index through its move watch and SideChanged().
    engine::World::Current().Get<LiveUnitList>().targets.Add(this);
    BaseCharacter::Initialize();
}

void MainCharacter::OnKill() {
    LiveUnits().Remove(this);
    // Remove clears index_, so an OnDestroy that follows skips this step.
    if (index_) index_->Remove(this);
    BaseCharacter::OnKill();
}

void MainCharacter::PrepareTemplate() {
    subMachines = gameObject()->GetComponentsInChildren<Zarnet::BaseCharacterModule>(true);
    // The module list is new, so an earlier quiet result must not carry over: three other modules
    // would match the remembered count of three.
    quiet_ = {};
    isQuery = false;
    // Checked first so that preparing a template again does not add the query a second time.
    if (std::find(queryIndexs.begin(), queryIndexs.end(), QueryID::AllCharacter) == queryIndexs.end())
        queryIndexs.push_back(QueryID::AllCharacter);
    collider2D = gameObject()->GetComponentInChildren<engine::BoxCollider2D>(true);
    if (collider2D) {
        collider2D->SetIsTrigger(true);
    } else {
        engine::Debug::LogError("Thieu collier " + gameObject()->name());
    }
    // May come back null here; LoadConfigData then looks the id up again.
    dataSave = CharacterDataManager::Instance().Get(id);
    if (!boneBung) engine::Debug::LogError(ItemIDName(id) + " thieu bone bung ");
    for (Zarnet::BaseCharacterModule* m : subMachines) m->SetRoot(this);
}

void MainCharacter::Setup(ItemID _id, AnimID animID) {
    id = _id;
    appearAnim = animID;
    // Until this is set the count is 0, so GetModule finds nothing and no module is updated. It
    // has to precede BaseInit because Init walks this many modules.
    subMachineCount = static_cast<int>(subMachines.size());
    // A death switched the body off; a new life needs it, or later waves could not be hit.
    if (collider2D) collider2D->SetEnabled(true);
    BaseInit();
}

// Creates the data for characterSide, so the unit needs its side, and with it its cell,
// beforehand. Missing data is logged and still answers true.
bool MainCharacter::LoadConfigData() {
    if (!dataSave) dataSave = CharacterDataManager::Instance().Get(id);
    if (!dataSave) {
        engine::Debug::LogError("No unit data for " + ItemIDName(id));
        return true;
    }
    // ownData_ owns the instance and data is a plain pointer to it. Assigning a new one destroys
    // the last life's instance, so data must be repointed at once.
    ownData_ = dataSave->CreateInstance(characterSide, 0);
    data = ownData_.get();
    if (characterSide == CharacterSide::Enemy && ItemType::IsRange(id)) {
        AnimInfo* attacks = data->GetAnimInfo(AnimID::Attack);
        // Index 2 needs at least three entries; with two the error is logged and the ranges stay
        // as configured.
        if (attacks && attacks->animDatas.size() > 2) {
            attacks->animDatas[2].attackRange = 2.0f;
        } else {
            engine::Debug::LogError(ItemIDName(id) + ": a ranged enemy needs three attack animations");
        }
    }
    // Has to follow the replacement of data, since the listener belongs to this life's hp.
    Keep(data->hp.AddListener([this](const int&) { OnHpChanged(); }));
    return true;
}

void MainCharacter::Init() {
    // The smaller of the two counts keeps the loop inside the list: a count of 5 with 3 modules
    // visits 3.
    const int n = std::min(subMachineCount, static_cast<int>(subMachines.size()));
    for (int i = 0; i < n; ++i) {
        Zarnet::BaseCharacterModule* m = subMachines[static_cast<size_t>(i)];
        m->SetRoot(this);
        m->BaseInit();
    }
    // Null when no module is a CharacterAnim; GetHit allows for that.
    anim = GetModule<CharacterAnim>();
}

void MainCharacter::ChangeState(State newState, State oldState, BaseCharacter* /*sender*/,
                                TransferData transferData) {
    // The root's own entry runs first: for Die the death is announced before any module reacts.
    BaseCharacter::ChangeState(newState, oldState, this, transferData);
    const int n = std::min(subMachineCount, static_cast<int>(subMachines.size()));
    for (int i = 0; i < n; ++i)
        subMachines[static_cast<size_t>(i)]->ChangeState(newState, oldState, this, transferData);
}

void MainCharacter::OnUpdate() {
    const int n = std::min(subMachineCount, static_cast<int>(subMachines.size()));
    // Units' states rarely have updates: while nothing changed, the modules and their machines
    // are not even looked at.
    if (quiet_.modules == n && quiet_.eventChanges == StateEvent::changes() &&
        quiet_.machineRevision == StateMachineRevision::now())
        return;
    BaseCharacter::OnUpdate();
    for (int i = 0; i < n; ++i) subMachines[static_cast<size_t>(i)]->OnUpdate();
    // As the updates left them.
    bool quiet = UpdatesNothing();
    // Counted again because the updates above may have changed the module list.
    const int after = std::min(subMachineCount, static_cast<int>(subMachines.size()));
    for (int i = 0; i < after && quiet; ++i) quiet = subMachines[static_cast<size_t>(i)]->UpdatesNothing();
    // The default value holds -1 modules, which does not match a real count, so the next frame
    // does the full pass.
    quiet_ =
        quiet ? QuietMachines{StateEvent::changes(), StateMachineRevision::now(), after} : QuietMachines{};
}

void MainCharacter::GetHit(MainCharacter* reason, int dmg, AnimDirection _attackDirection,
                           Zarnet::Item* hitFx, glm::vec3 hitPos) {
    if (hp() < 1 || !canHit) return;
    // Not limited at 0: 3 hit points less 5 damage leaves -2, which OnHpChanged also takes as
    // death.
    data->hp.SetValue(data->hp.Value() - dmg);
    Direction from;
    if (reason && !reason->IsDestroyRequested()) {
        // Names the side the attacker stands on: attacker at x 4 and unit at x 2 gives Right.
        // Equal x gives Left.
        from = reason->transform()->position().x > transform()->position().x ? Direction::Right
                                                                             : Direction::Left;
    } else {
        // With no usable attacker the hit comes from behind: a unit facing Right is hit from the
        // Left. Without an animation module it is Right.
        from = anim && anim->GetDirection() == Direction::Right ? Direction::Left : Direction::Right;
    }
    FinishHit(from, _attackDirection, hitFx, hitPos, dmg, false, reason);
}

// Unlike GetHit this does not look at canHit, so a unit held by the player still takes skill
// damage. With damage below 1 the modules are told but no effect is shown.
void MainCharacter::GetHitBySkill(int dmg, AnimDirection _attackDirection, Zarnet::Item* hitFx,
                                  glm::vec3 hitPos) {
    if (hp() < 1) return;
    data->hp.SetValue(data->hp.Value() - dmg);
    FinishHit(Direction::Left, _attackDirection, dmg >= 1 ? hitFx : nullptr, hitPos, dmg, true, nullptr);
}

void MainCharacter::FinishHit(Direction from, AnimDirection direction, Zarnet::Item* hitFx, glm::vec3 hitPos,
                              int dmg, bool bySkill, MainCharacter* reason) {
    // Stored before the loop so that modules can read both directions from the root while they
    // react.
    hitDirection = from;
    attackDirection = direction;
    const int n = std::min(subMachineCount, static_cast<int>(subMachines.size()));
    for (int i = 0; i < n; ++i) {
        Zarnet::BaseCharacterModule* m = subMachines[static_cast<size_t>(i)];
        if (bySkill) {
            // Modules get no effect and a zero offset, because the effect is emitted once, below.
            m->GetHitBySkill(dmg, attackDirection, nullptr, glm::vec3(0.0f));
        } else {
            m->GetHit(reason, dmg, attackDirection, nullptr, glm::vec3(0.0f));
        }
    }
    if (!hitFx) return;
    auto* fx = Kestor::GameCore::Content::Emit<Zarnet::Item>(hitFx);
    if (!fx) return;
    const float scale = engine::Random::Range(1.0f, 2.0f);
    fx->transform()->SetLocalScale(glm::vec3(scale));
    // hitPos is an offset from the unit: a unit at (2, 1, 0) with (0, 0.5, 0) puts the effect at
    // (2, 1.5, 0).
    fx->transform()->SetPosition(transform()->position() + hitPos);
}

void MainCharacter::OnHpChanged() {
    if (hp() <= 0) ChangeState(State::Die, State::None, nullptr, nullptr);
}

void MainCharacter::OnDie() {
    // The cell becomes free unless another unit has taken it since; the unit keeps its reference.
    if (Slot* cell = slot.get(); cell && cell->content() == this) cell->SetContent(nullptr);
    // Stays off until Setup starts the next life.
    if (collider2D) collider2D->SetEnabled(false);
    // Raised after the cell was emptied, so listeners find it free, yet slot still tells them
    // where the unit stood.
    GameEvent::OnCharacterDie.Invoke(characterSide, id, slot.get());
    GameEvent::OnKillICE.Invoke(this);
    // Only the show: the battle controller pays.
    if (characterSide == CharacterSide::Enemy && ItemType::IsMeele(id)) {
        GoldItem::ShowKill(this, User::Instance().GoldBuyMeele());
    } else if (characterSide == CharacterSide::Enemy && ItemType::IsRange(id)) {
        GoldItem::ShowKill(this, User::Instance().GoldBuyRange());
    }
}

void MainCharacter::OnStartGame() {
    ChangeState(State::Start, State::None, nullptr, nullptr);
}

// A win moves the player's units to Win and a loss moves the enemies to Lose; the other side keeps
// its state.
void MainCharacter::OnEndGame(bool isWin) {
    if (isWin && characterSide == CharacterSide::Player) {
        ChangeState(State::Win, State::None, nullptr, nullptr);
    } else if (!isWin && characterSide == CharacterSide::Enemy) {
        ChangeState(State::Lose, State::None, nullptr, nullptr);
    }
}

void MainCharacter::Start() {
    // Once per object, not per spawn: a unit waiting in its pool hears the battle and ignores it
    // through its Die state.
    Listen(GameEvent::OnStartGame, &MainCharacter::OnStartGame);
    Listen(GameEvent::OnEndGame, &MainCharacter::OnEndGame);
    // A unit started in mid-battle has missed OnStartGame, so it enters Start by itself.
    if (IsInit && IGameManager::CurrentState() == GameState::Playing)
        ChangeState(State::Start, State::None, nullptr, nullptr);
    // A collider on the unit's own object replaces the one PrepareTemplate found.
    if (auto* c = GetComponent<engine::BoxCollider2D>()) collider2D = c;
}

void MainCharacter::OnDestroy() {
    LiveUnits().Remove(this);
    // Matters for a unit destroyed while still filed; after OnKill index_ is already null.
    if (index_) index_->Remove(this);
    BaseCharacter::OnDestroy();
}
