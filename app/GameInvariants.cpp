/*
 * Reads the live game state and describes the first broken rule, changing nothing. Each check
 * returns an empty string when its rule holds, and the public function runs them in a fixed order
 * and passes on the first text that is not empty. Parts of the game that do not exist at the
 * moment, such as a map or the popup manager, are skipped, so it can be called between levels.
 */
#include "app/GameInvariants.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/GameManager.h"
#include "board/LevelBonusPrefab.h"
#include "board/LevelPrefab.h"
#include "data/DoiHinh.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "screens/PopupManager.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"

namespace app {
namespace {

using Placed = std::vector<std::pair<int, std::pair<int, int>>>;

std::string CellText(const int2& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Dead or hidden units do not count as occupying a cell.
bool Standing(const MainCharacter* unit) {
    return unit && unit->gameObject()->activeInHierarchy() && unit->hp() > 0;
}

std::string CellsHoldOneUnit(const std::vector<engine::Ref<Slot>>& cells) {
    for (const engine::Ref<Slot>& ref : cells) {
        const Slot* cell = ref.get();
        if (!cell) continue;
        // Units are counted from the cell's child objects, not from its content, which can name
        // only one and would miss a second.
        int standing = 0;
        for (const engine::Transform* child : cell->transform()->children())
            if (Standing(child->gameObject()->GetComponent<MainCharacter>())) ++standing;
        if (standing > 1)
            return "cell " + CellText(cell->position()) + " holds " + std::to_string(standing) + " units";
        // The link must agree both ways: a cell's unit has to name that same cell as its slot. An
        // empty cell passes.
        const MainCharacter* unit = cell->content();
        if (unit && unit->slot.get() != cell)
            return "cell " + CellText(cell->position()) + " holds a unit that stands elsewhere";
    }
    return {};
}

std::string FormationIsTheBoard(const GameManager& manager) {
    // The comparison applies only to an ordinary level in preparation with no drag under way; in
    // other cases the rule counts as held.
    if (manager.state() != GameState::Prepare || manager.isLevelBonus || manager.drag.dragging) return {};
    Placed board, saved;
    for (const engine::Ref<Slot>& ref : Slot::allPlayerSlots)
        if (const Slot* cell = ref.get(); cell && Standing(cell->content()))
            board.push_back(
                {static_cast<int>(cell->content()->id), {cell->position().x, cell->position().y}});
    const DoiHinh& f = User::Instance().doiHinh();
    // Kinds and positions are parallel lists, so equal lengths are needed before one index can
    // read both.
    if (f.quanIDs.size() != f.quanSlots.size()) return "the saved formation's lists differ in length";
    for (size_t i = 0; i < f.quanIDs.size(); ++i)
        saved.push_back({static_cast<int>(f.quanIDs[i]), {f.quanSlots[i].x, f.quanSlots[i].y}});
    // Sorting makes the order of cells and of saved entries irrelevant. Repeated entries still
    // count, so one hero saved twice does not match a board that has it once.
    std::sort(board.begin(), board.end());
    std::sort(saved.begin(), saved.end());
    if (board == saved) return {};
    return "the saved formation is not the board:\n" + f.ToString();
}

std::string OneClosingPopup() {
    const PopupManager* popups = PopupManager::Instance();
    if (!popups) return {};
    int closing = 0;
    std::string ids;
    for (const Tovane::Core::Popup* p : popups->GetOpeningPopups())
        if (p->isClosing()) {
            ++closing;
            ids += " " + std::to_string(static_cast<int>(p->popupID));
        }
    return closing > 1 ? std::to_string(closing) + " popups are closing at once (popups" + ids + ")"
                       : std::string();
}

}  // namespace

std::string BrokenInvariant() {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->map)
        if (std::string broken = CellsHoldOneUnit(manager->map->allSlots); !broken.empty()) return broken;
    if (manager && manager->levelBonusPrefab)
        if (std::string broken = CellsHoldOneUnit(manager->levelBonusPrefab->allSlots); !broken.empty())
            return broken;
    // Both conditions matter: the formation is compared only when a map exists and the manager is
    // playing a level.
    if (manager && manager->map && manager->playsLevel)
        if (std::string broken = FormationIsTheBoard(*manager); !broken.empty()) return broken;
    if (const int gold = User::Instance().Get(ItemID::Gold); gold < 0)
        return "gold is " + std::to_string(gold);
    if (std::string broken = OneClosingPopup(); !broken.empty()) return broken;
    const float scale = engine::Time::timeScale();
    // Exact comparison works because 0, 1 and 2 have exact float values; a scale such as 1.5 is
    // reported.
    if (scale != 0.0f && scale != 1.0f && scale != 2.0f) return "the time scale is " + std::to_string(scale);
    return {};
}

}  // namespace app
