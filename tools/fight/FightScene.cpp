/*
 * Builds a seeded battle on a board of cells and steps the engine until a side has won, the frame
 * limit is reached or the frame hook asks to stop. LineUp and LineUpOf turn counts or lists of
 * kinds into a FightSetup; Build turns that into a content pool, a GameManager, cells and units;
 * Run drives the whole course, and Result reads the outcome back from the live objects. Build has
 * to come before Begin, since cells and units are emitted from templates it registers. The battle
 * and the settling after it share stopped_, so one refusal from the hook ends both.
 */
#include "tools/fight/FightScene.h"

#include <algorithm>
#include <iomanip>
#include <set>
#include <sstream>

#include "board/GameManager.h"
#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ContentPoolable.h"
#include "framework/GameEvent.h"
#include "framework/Item.h"
#include "framework/Prefab.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"
#include "units/UnitTemplate.h"
#include "units/bullets/ProjectileTemplates.h"
#include "units/overlays/OverlayTemplates.h"

namespace {

using Kestor::GameCore::Content;
using Kestor::GameCore::ContentPoolable;
using Kestor::GameCore::Prefab;

// LineUpOf puts its first enemy on this row, which leaves the rows between it and the heroes empty
// at the start. A setup filled by hand may place enemies lower.
constexpr int kFirstEnemyRow = 7;
// Enemies fight with more hit points than heroes of their kind: they come from the weakest kinds.
constexpr int kEnemyKinds = 4;
// The board's cell pitch and where a map's root stands.
const glm::vec3 kCellSize{1.5f, 1.0f, 0.0f};
const glm::vec3 kMapOrigin{-0.2f, -0.5f, 0.0f};
constexpr float kSideRoom = 0.25f;  // a figure is about a cell wide: it stays on its cell

// Lists each kind once, in order of first appearance, heroes before enemies: A, B, A against B, C
// gives A, B, C. Result adds up one pool per entry, so a repeated kind would count its dead twice.
std::vector<ItemID> Kinds(const FightSetup& s) {
    std::vector<ItemID> out;
    for (const auto* side : {&s.heroes, &s.enemies})
        for (const FightUnit& u : *side)
            if (std::find(out.begin(), out.end(), u.id) == out.end()) out.push_back(u.id);
    return out;
}

// Carries the name of Slot_0 because BuildBoard asks Content for the cell by that name.
engine::GameObject* CellTemplate() {
    return Prefab::Create(ItemIDName(ItemID::Slot_0), [](engine::GameObject& go) {
        auto* cell = go.AddComponent<Slot>();
        cell->id = ItemID::Slot_0;
        auto* model = engine::GameObject::Create("Model", go.transform());
        model->AddComponent<engine::MeshRenderer>()->SetLocalBounds(
            engine::Bounds(glm::vec3(0.0f), kCellSize));
        auto* highlight = engine::GameObject::Create("Highlight", go.transform());
        highlight->SetActive(false);
        cell->model = model;
        cell->highlight = highlight;
    });
}

}  // namespace

FightSetup FightSetup::LineUp(int heroCount, int enemyCount, uint64_t seed, int columns) {
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    const auto& melee = registry.meelesMergerOrder;
    const auto& ranged = registry.rangesMergerOrder;
    auto kind = [&](int i) {
        const auto& line = i % 2 == 0 ? melee : ranged;
        // The place in the line is i / 2, wrapping round when the line is short: hero 5 takes
        // ranged entry 2, or entry 0 if there are only two ranged kinds. The empty check also
        // keeps the modulo from dividing by zero, and Place later skips a None.
        return line.empty() ? ItemID::None : line[static_cast<size_t>(i / 2) % line.size()].id;
    };
    std::vector<ItemID> heroes, enemies;
    for (int i = 0; i < heroCount; ++i) heroes.push_back(kind(i));
    // Enemy 6 becomes index 2, which is melee entry 1, the same kind as enemy 2.
    for (int i = 0; i < enemyCount; ++i) enemies.push_back(kind(i % kEnemyKinds));
    return LineUpOf(heroes, enemies, seed, columns);
}

FightSetup FightSetup::LineUpOf(const std::vector<ItemID>& heroes, const std::vector<ItemID>& enemies,
                                uint64_t seed, int columns) {
    FightSetup s;
    s.seed = seed;
    // The count is a divisor below, so zero or a negative number becomes one column.
    s.columns = std::max(columns, 1);
    const int cols = s.columns;
    // Heroes beyond Area_Y full rows are dropped silently. Enemies have no such cap, because Build
    // adds rows until they fit.
    const int heroCount = std::min(static_cast<int>(heroes.size()), cols * Slot::Area_Y);
    for (int i = 0; i < heroCount; ++i)
        s.heroes.push_back({heroes[static_cast<size_t>(i)], int2(i % cols, i / cols)});
    // Rows fill from column 0 upwards: with 5 columns, enemy 7 stands at column 2, row 8.
    for (int i = 0; i < static_cast<int>(enemies.size()); ++i)
        s.enemies.push_back({enemies[static_cast<size_t>(i)], int2(i % cols, kFirstEnemyRow + i / cols)});
    return s;
}

std::string FightResult::Summary() const {
    std::ostringstream out;
    out << "winner "
        << (outcome == GameState::Win    ? "Player"
            : outcome == GameState::Lose ? "Enemy"
                                         : "none");
    out << " survivors " << survivors.size() << " [";
    out << std::fixed << std::setprecision(2);
    for (size_t i = 0; i < survivors.size(); ++i) {
        const FightSurvivor& s = survivors[i];
        out << (i ? ", " : "") << (s.side == CharacterSide::Player ? "Player " : "Enemy ") << ItemIDName(s.id)
            << " hp " << s.hp << " at (" << s.position.x << ", " << s.position.y << ")";
    }
    out << "] frames " << frames << " (" << seconds << " s)";
    return out.str();
}

FightScene::FightScene(FightSetup setup) : setup_(std::move(setup)) {}

FightScene::~FightScene() = default;

// The order matters. Seeding comes first so that random draws during the set-up already follow the
// seed, the content manager must exist before anything is emitted, and units need the cells that
// BuildBoard makes.
void FightScene::Build() {
    built_ = true;
    engine::Random::InitState(setup_.seed);
    engine::GameObject::Create("Content")->AddComponent<ContentPoolable>(Templates(Kinds(setup_)));
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->playsLevel = false;
    // One line-up against one group, no waves: like a bonus level, the fight ends when either
    // side is gone.
    manager->isLevelBonus = true;
    // Units walk between the outer columns' middles and a little past them, never off the board.
    manager->minX = kMapOrigin.x - kSideRoom;
    // With 5 columns this is -0.2 + 1.5 * 4 + 0.25 = 6.05, and minX is -0.45.
    manager->maxX = kMapOrigin.x + kCellSize.x * static_cast<float>(setup_.columns - 1) + kSideRoom;
    // Never fewer than the player's rows, and more when an enemy stands higher: one on row 8 needs
    // 9 rows. Without them CellAt would find no cell and Place would leave that enemy out.
    int rows = Slot::Area_Y;
    for (const FightUnit& e : setup_.enemies) rows = std::max(rows, e.cell.y + 1);
    BuildBoard(rows);
    for (const auto* side : {&setup_.heroes, &setup_.enemies})
        for (const FightUnit& u : *side) Place(u);
    // The side is ignored, so deaths_ counts heroes and enemies together.
    deathListener_ =
        GameEvent::OnCharacterDie.AddListener([this](CharacterSide, ItemID, Slot*) { ++deaths_; });
}

// Makes one unit template per entry, so pass distinct kinds, as Build does through Kinds.
// Projectiles and overlays are added in full whatever the kinds are.
std::vector<Content::Item> FightScene::Templates(const std::vector<ItemID>& kinds) {
    std::vector<Content::Item> templates;
    for (ItemID id : kinds) templates.emplace_back(UnitTemplate::Create(id));
    for (engine::GameObject* t : ProjectileTemplates::CreateAll()) templates.emplace_back(t);
    for (engine::GameObject* t : OverlayTemplates::CreateAll()) templates.emplace_back(t);
    templates.emplace_back(CellTemplate());
    return templates;
}

void FightScene::BuildBoard(int rows) {
    Slot::InitAll();
    auto* map = engine::GameObject::Create("Map");
    for (int col = 0; col < setup_.columns; ++col) {
        for (int row = 0; row < rows; ++row) {
            auto* cell = Content::Emit<Slot>(ItemIDName(ItemID::Slot_0));
            cell->gameObject()->SetName("Slot_" + std::to_string(col) + "x" + std::to_string(row));
            cell->SetPosition(int2(col, row));
            // The spacing comes from the emitted cell, while the walking limits in Build use
            // kCellSize.x, so the two have to agree.
            const glm::vec3 size = cell->GetBounds();
            cell->transform()->SetPosition(
                glm::vec3(size.x * static_cast<float>(col), size.y * static_cast<float>(row), 0.0f));
            cell->transform()->SetParent(map->transform(), true);
            cells_.emplace_back(int2(col, row), cell);
        }
    }
    // Moved only after the cells have become children, so that the whole board shifts with it.
    map->transform()->SetPosition(kMapOrigin);
}

// Returns null, leaving the board as it is, for a cell off the board or a None kind. The kind's
// template must already be registered, since the unit is emitted by its name.
MainCharacter* FightScene::Place(const FightUnit& unit) {
    Slot* cell = CellAt(unit.cell);
    if (!cell || unit.id == ItemID::None) return nullptr;
    auto* u = Content::Emit<MainCharacter>(UnitTemplate::TemplateName(unit.id));
    cell->SetContent(u);
    u->Setup(unit.id, AnimID::Idle);
    return u;
}

Slot* FightScene::CellAt(int2 cell) const {
    for (const auto& [at, slot] : cells_)
        if (at == cell) return slot;
    return nullptr;
}

// Asks for the current instance each time instead of keeping the pointer from Build, so callers
// have to allow for null.
GameManager* FightScene::manager() const {
    return GameManager::Instance();
}

// The state changes before the event is raised, so listeners already find the game in Playing. The
// frame Run steps beforehand is not counted, as StepFrame leaves battleFrames_ alone.
void FightScene::Begin() {
    battleFrames_ = 0;
    if (GameManager* m = manager()) m->SetState(GameState::Playing);
    GameEvent::OnStartGame.Invoke();
}

// Battle and settling frames both pass through here, so the hook sees them all. Once set, stopped_
// is never cleared.
void FightScene::StepFrame() {
    engine::Engine::Step(setup_.dt);
    if (frameHook_ && !frameHook_()) stopped_ = true;
}

// Steps and counts before checking, so the deciding frame is included: with maxFrames at 3, the
// third call returns false. A missing manager also counts as the end.
bool FightScene::Step() {
    StepFrame();
    ++battleFrames_;
    const GameManager* m = manager();
    const bool over = !m || m->state() == GameState::Win || m->state() == GameState::Lose;
    return !over && !stopped_ && battleFrames_ < setup_.maxFrames;
}

// Ends early once no live character is at zero hit points, so a fight without dying units costs no
// frames here. At 60 frames a second the default limit is about 300 frames, none of them added to
// battleFrames_.
void FightScene::Settle(double seconds) {
    auto dying = [] {
        return Kestor::GameCore::ILiveContent::Contains<MainCharacter>(
            [](MainCharacter* c) { return c->hp() <= 0; });
    };
    for (double t = 0; t < seconds && !stopped_ && dying(); t += setup_.dt) StepFrame();
}

// If the hook refuses the very first frame, Begin is skipped and the result reports zero frames.
FightResult FightScene::Run() {
    if (!built_) Build();
    StepFrame();  // the units' first frame: they listen for the start
    if (!stopped_) {
        Begin();
        while (Step()) {
        }
    }
    const int64_t frames = battleFrames_;
    Settle();
    FightResult r = Result();
    r.frames = frames;
    r.seconds = static_cast<double>(frames) * setup_.dt;
    return r;
}

FightResult FightScene::Result() const {
    FightResult r;
    if (const GameManager* m = manager()) r.outcome = m->state();
    // Folds every state other than Win and Lose into the one value that stands for a draw.
    if (!r.finished()) r.outcome = GameState::Playing;
    r.frames = battleFrames_;
    r.seconds = static_cast<double>(battleFrames_) * setup_.dt;
    r.deaths = deaths_;
    for (MainCharacter* c : Kestor::GameCore::ILiveContent::GetAll<MainCharacter>()) {
        // A unit still playing its death is live but no survivor.
        if (c->hp() <= 0) continue;
        const Slot* cell = c->slot.get();
        const glm::vec3 at = c->transform()->position();
        r.survivors.push_back(
            {c->id, c->characterSide, cell ? cell->position() : int2(), {at.x, at.y}, c->hp()});
    }
    // Without a pooling content manager deadInPool stays 0. Call this after Settle, since units
    // still dying are not yet inactive in their pools.
    auto* content = dynamic_cast<ContentPoolable*>(Content::main());
    for (ItemID id : Kinds(setup_)) {
        const engine::GameObject* templ = Content::GetPrefab(UnitTemplate::TemplateName(id));
        if (const auto* pool = content ? content->PoolOf(templ) : nullptr)
            r.deadInPool += static_cast<int>(pool->CountInactive());
    }
    return r;
}
