/*
 * Changes the running battle on behalf of the debug tools, through the same managers the game
 * uses. Clearing a side takes a snapshot of its units, removes them one by one and then sets the
 * battle's outcome itself, because no deaths are reported. Spawning places the hero first and then
 * records it in the saved formation. The camera functions step the size in rounded tenths and turn
 * it into text.
 */
#include "debug/CheatBoard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "board/GameManager.h"
#include "board/LevelPrefab.h"
#include "data/User.h"
#include "engine/render/Camera.h"
#include "framework/GameEvent.h"
#include "screens/GameScene.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"

namespace CheatBoard {
namespace {

std::vector<MainCharacter*> UnitsOf(CharacterSide side) {
    std::vector<MainCharacter*> out;
    // Collected before anything is removed, so the callers do not destroy units while walking the
    // live list. Units already marked for destruction are left out, which lets ClearEnemies see
    // the board as empty right after its last Remove.
    MainCharacter::Live().ForEach([&](MainCharacter* c) {
        if (c->characterSide == side && !c->IsDestroyRequested()) out.push_back(c);
    });
    return out;
}

// Gone without a death: no death event, no reward, no revival. Heard before the destroy, as a
// merge is, so its hit-point bar goes back to its pool whole instead of being destroyed twice.
void Remove(MainCharacter* unit) {
    GameEvent::OnMerge.Invoke(unit);
    unit->DestroyObj();
}

bool Playing(const GameManager* manager) {
    return manager && manager->state() == GameState::Playing;
}

}  // namespace

bool SpawnHero(ItemID hero) {
    GameManager* manager = GameManager::Instance();
    GameScene* screen = GameScene::main();
    LevelPrefab* map = manager && !manager->isLevelBonus ? manager->map.get() : nullptr;
    if (!map || !screen) return false;
    Slot* cell = screen->GetAvailableSlot();
    if (!cell) return false;
    const int2 pos = cell->position();
    // The formation is extended after the unit really stands on the cell; a failed spawn leaves
    // the profile unchanged.
    if (!map->SpawnContent(hero, pos, 1.0f)) return false;
    User::Instance().AddContentDoiHinh(hero, pos);
    return true;
}

void ClearEnemies() {
    GameManager* manager = GameManager::Instance();
    const std::vector<MainCharacter*> enemies = UnitsOf(CharacterSide::Enemy);
    for (MainCharacter* unit : enemies) {
        Remove(unit);
        // The count is taken again after each removal, so the win comes with the last enemy. A
        // board that had no enemies never enters the loop and is not won.
        if (Playing(manager) && UnitsOf(CharacterSide::Enemy).empty()) manager->SetState(GameState::Win);
    }
}

void ClearOwnUnits() {
    GameManager* manager = GameManager::Instance();
    const std::vector<MainCharacter*> own = UnitsOf(CharacterSide::Player);
    // With nothing to clear, the formation is kept and no loss is declared.
    if (own.empty()) return;
    for (MainCharacter* unit : own) {
        Remove(unit);
        if (manager) manager->ClearCanMergeFx();
        DoiHinh& formation = User::Instance().doiHinh();
        // Both lists are emptied together because their entries belong together by index.
        formation.quanSlots.clear();
        formation.quanIDs.clear();
    }
    // No death was heard, so the loss is declared here.
    if (Playing(manager)) manager->SetState(GameState::Lose);
}

float SteppedCameraSize(float size, float delta) {
    // Rounding on each step stops float error from building up: 12.1 + 0.1 gives 12.2. From 0.1, a
    // step of -0.1 gives 0, which the minimum lifts back to 0.1.
    const float rounded = std::nearbyint((size + delta) * 10.0f) / 10.0f;
    return std::max(rounded, kMinCameraSize);
}

engine::Camera* BattleCamera() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->mainCamera.get() : nullptr;
}

bool StepCameraSize(float delta) {
    engine::Camera* camera = BattleCamera();
    if (!camera) return false;
    camera->SetOrthographicSize(SteppedCameraSize(camera->orthographicSize(), delta));
    return true;
}

std::string SizeText(float size) {
    char buffer[32];
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // float, hence "12.1" and no trailing digits.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, size);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace CheatBoard
