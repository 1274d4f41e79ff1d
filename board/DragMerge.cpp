/*
 * Turns a press, a hold and a release on the player's cells into a move, a swap or a merge. On
 * ordinary levels one unit is carried and dropped on the nearest cell; on bonus levels a line is
 * drawn through units of one kind, which become a single hero, and the battle is requested. Press
 * records the starting cell in dragSlot, and without it Hold and Release do nothing. Each way of
 * releasing clears dragSlot, nextSlot and dragging, so a second release has no effect.
 */
#include "board/DragMerge.h"

#include <algorithm>

#include "board/EmitEffect.h"
#include "board/GameManager.h"
#include "board/IPopupHost.h"
#include "board/LevelPrefab.h"
#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "data/ItemType.h"
#include "data/User.h"
#include "data/UserHero.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "framework/AudioAssistant.h"
#include "framework/Content.h"
#include "framework/GameEvent.h"
#include "framework/MySortingLayer.h"
#include "units/BaseCharacterController.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"
#include "units/UnitTemplate.h"
#include "units/tasks/CharacterPickUpTask.h"
#include "units/tasks/ContinueTask.h"
#include "units/tasks/MoveRandomTask.h"

namespace {

constexpr int kDragOrder = 1000;

// Accepts a null unit and may return null, so callers test the result before adding a task.
Zarnet::BaseCharacterController* ControllerOf(MainCharacter* u) {
    return u ? u->GetModule<Zarnet::BaseCharacterController>() : nullptr;
}

// The point where the merge line meets a unit: its boneBung if it has one, otherwise its
// transform. The unit must not be null.
glm::vec3 Anchor(MainCharacter* u) {
    return u->boneBung ? u->boneBung->position() : u->transform()->position();
}

// Cells are matched by position() and not by address; references that have gone empty are skipped.
bool InLine(const std::vector<engine::Ref<Slot>>& list, const Slot* cell) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<Slot>& s) {
        return s.get() && s->position() == cell->position();
    });
}

void EmitFx(ItemID fx, const glm::vec3& at) {
    EmitEffect(fx, at);
}

void SetLine(engine::LineRenderer* line, bool shown, int count) {
    if (!line) return;
    line->SetPositionCount(count);
    line->gameObject()->SetActive(shown);
}

}  // namespace

// Compares squared distances, which order the cells just as true ones would. There is no upper
// limit, so a point far off the board still yields a cell, and null comes back only when there are
// no player cells. On a tie the earlier cell in the list wins.
Slot* DragMerge::NearestPlayerSlot(const glm::vec3& point) {
    Slot* best = nullptr;
    float bestDist = 0.0f;
    for (const auto& s : Slot::allPlayerSlots) {
        Slot* cell = s.get();
        if (!cell) continue;
        const glm::vec3 d = cell->transform()->position() - point;
        const float dist = d.x * d.x + d.y * d.y + d.z * d.z;
        if (!best || dist < bestDist) {
            best = cell;
            bestDist = dist;
        }
    }
    return best;
}

// The length of the line picks the hero and the rank of the dragged unit does not: three cells
// give the hero with mergeOrder 2 from the melee or ranged list, whichever the dragged unit
// belongs to. None means the list has no hero for that length.
ItemID DragMerge::LineMergeResult(ItemID dragged, int n) {
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    const auto& line = ItemType::IsMeele(dragged) ? registry.meelesMergerOrder : registry.rangesMergerOrder;
    for (const CharacterData& d : line)
        if (d.mergeOrder + 1 == n) return d.id;
    return ItemID::None;
}

// Two cells give 1.1 and seven give 1.6; nine would give 1.8 and are held at 1.6.
float DragMerge::LineMergeScale(int n) {
    return std::min(1.6f, 1.0f + 0.1f * static_cast<float>(n - 1));
}

// Refuses enemy cells, empty cells and dead units. On an ordinary level the carried unit can be
// neither hit nor targeted until ReleaseDrop sets both flags back.
void DragMerge::Press(Slot* cell) {
    if (!cell || cell->side() != CharacterSide::Player) return;
    MainCharacter* unit = cell->content();
    if (!unit || unit->hp() <= 0) return;
    if (!owner_.isLevelBonus) {
        nextSlot = cell;
        cell->SetHighlight(true);
        dragSlot = cell;
        dragging = true;
        if (auto* c = ControllerOf(unit)) c->AddTriggerTask(c->characterPickUpTask);
        unit->canHit = false;
        unit->canTarget = false;
        return;
    }
    // A merge line is drawn once, before the battle; nothing comes back after its end.
    if (owner_.state() != GameState::Prepare || owner_.battleRequested()) return;
    // Two points from the start: point 0 sits on the first unit, and point 1 is the loose end that
    // Hold moves with the pointer.
    SetLine(mergeLine.get(), true, 2);
    nextSlot = cell;
    cell->SetHighlight(true);
    dragSlot = cell;
    dragging = true;
    if (InLine(mergeList, cell)) return;
    if (auto* line = mergeLine.get()) line->SetPosition(0, Anchor(unit));
    mergeList.emplace_back(cell);
}

void DragMerge::Hold(const glm::vec3& point) {
    Slot* from = dragSlot.get();
    if (!dragging || !from || !from->content()) return;
    MainCharacter* dragged = from->content();
    if (!owner_.isLevelBonus) {
        dragged->transform()->SetPosition(point);
        if (dragged->anim) SetSortingLayer(dragged->anim->render, SortingLayerID::Character, kDragOrder);
        Slot* c = NearestPlayerSlot(point);
        if (!c || c == nextSlot.get()) return;
        if (Slot* old = nextSlot.get()) old->SetHighlight(false);
        nextSlot = c;
        c->SetHighlight(true);
        // The highlight goes out over a unit of another kind, but nextSlot still names that cell,
        // so letting go there swaps the two.
        if (c->content() && c->content()->id != dragged->id) c->SetHighlight(false);
        return;
    }
    engine::LineRenderer* line = mergeLine.get();
    const int count = static_cast<int>(mergeList.size());
    // The line keeps one point more than mergeList has cells, so the index equal to the list's
    // size is the loose end. The check stops a write past the last point.
    if (line && line->positionCount() >= 1 && count < line->positionCount()) line->SetPosition(count, point);
    Slot* c = NearestPlayerSlot(point);
    if (!c || c == nextSlot.get()) return;
    // Recorded even when the cell is then refused, so it is not tested again until the pointer has
    // been nearest to another one.
    nextSlot = c;
    if (!c->content() || c->content()->id != dragged->id || InLine(mergeList, c)) return;
    const glm::vec3 b = Anchor(c->content());
    if (line) {
        // With one cell in the list and two points, point 1 is pinned to the new unit, the count
        // grows to three, and after the cell is added point 2 starts at the same place as the new
        // loose end. The count must grow before that last point is set.
        line->SetPosition(count, glm::vec3(b.x, b.y, 0.0f));
        line->SetPositionCount(line->positionCount() + 1);
    }
    c->SetHighlight(true);
    mergeList.emplace_back(c);
    if (line) line->SetPosition(static_cast<int>(mergeList.size()), glm::vec3(b.x, b.y, 0.0f));
    AudioAssistant::PlaySound(ItemIDName(c->content()->id));
}

void DragMerge::Release() {
    Slot* from = dragSlot.get();
    if (!from) return;
    if (MainCharacter* u = from->content(); u && u->anim) u->anim->UpdateLayer();
    if (owner_.isLevelBonus) {
        ReleaseLine();
    } else {
        ReleaseDrop();
    }
}

// Drops the line but leaves the units in their cells and requests no battle, so the player can
// draw again.
void DragMerge::CancelLine() {
    for (auto& s : mergeList)
        if (Slot* c = s.get()) c->SetHighlight(false);
    SetLine(mergeLine.get(), false, 0);
    mergeList.clear();
    dragging = false;
    dragSlot.reset();
    nextSlot.reset();
}

void DragMerge::ReleaseLine() {
    const int n = static_cast<int>(mergeList.size());
    MainCharacter* dragged = dragSlot->content();
    // A line longer than its hero line has no hero to give: it is refused like a single cell.
    const ItemID result = dragged && n >= 2 ? LineMergeResult(dragged->id, n) : ItemID::None;
    if (n < 2 || result == ItemID::None) {
        CancelLine();
        return;
    }
    // The new hero appears in the cell where the line ended.
    Slot* last = mergeList.back().get();
    for (auto& s : mergeList) {
        Slot* c = s.get();
        if (!c) continue;
        if (MainCharacter* u = c->content()) {
            // Heard before the destroy, so the unit's overlays go back to their pools whole.
            GameEvent::OnMerge.Invoke(u);
            u->DestroyObj();
            c->SetContent(nullptr);
        }
        c->SetHighlight(false);
    }
    owner_.ClearCanMergeFx();
    auto* unit = Kestor::GameCore::Content::Emit<MainCharacter>(UnitTemplate::TemplateName(result));
    if (unit && last) {
        // The cell takes the unit before the flash reads its position, so the flash shows where
        // the hero now stands.
        last->SetContent(unit);
        EmitFx(ItemType::IsMeele(result) ? ItemID::Merge_fx_meele : ItemID::Merge_fx_range,
               unit->transform()->position());
        AudioAssistant::PlaySound(ItemIDName(result));
        unit->Setup(result, AnimID::Idle);
        // Set after Setup, so the size earned by the line is the one that stays.
        unit->transform()->SetLocalScale(glm::vec3(LineMergeScale(n)));
    }
    SetLine(mergeLine.get(), false, 0);
    mergeList.clear();
    dragSlot.reset();
    nextSlot.reset();
    dragging = false;
    owner_.RequestBattleStart();
}

void DragMerge::ReleaseDrop() {
    Slot* from = dragSlot.get();
    if (MainCharacter* u = from->content()) {
        // Undoes what Press did to the unit, before Drop may destroy it.
        if (auto* c = ControllerOf(u)) c->AddTriggerTask(c->continueTask);
        u->canHit = true;
        u->canTarget = true;
        if (u->anim) u->anim->UpdateLayer();
    }
    // Every living enemy with a controller gets this task on each release, whether or not the drop
    // changes anything.
    for (MainCharacter* e : Kestor::GameCore::ILiveContent::GetAll<MainCharacter>())
        if (e->characterSide == CharacterSide::Enemy && e->hp() > 0)
            if (auto* c = ControllerOf(e)) c->AddTriggerTask(c->moveRandomTask);
    Slot* to = nextSlot.get();
    // nextSlot starts as the pressed cell, so a press released without reaching another cell drops
    // nothing.
    if (to && from->content() && to != from) {
        Drop(from, to);
        if (LevelPrefab* map = owner_.map.get())
            map->SaveDoiHinh(User::Instance().doiHinh(), CharacterSide::Player);
        engine::Debug::Log(User::Instance().doiHinh().ToString());
    }
    // Whatever the starting cell holds now is put in its place: the carried unit if the drop was
    // refused, or the one swapped in. After a move or a merge the cell is empty.
    if (MainCharacter* u = from->content()) u->transform()->SetLocalPosition(glm::vec3(0.0f, -0.2f, 0.0f));
    // Hold turns off the old cell whenever it picks a new one, so only this one can still be lit.
    if (to) to->SetHighlight(false);
    dragSlot.reset();
    nextSlot.reset();
    dragging = false;
}

// Expects two different cells and a unit in the first, as ReleaseDrop checks. A merge is tried
// first, then a swap with another kind; a move into an empty cell comes last.
void DragMerge::Drop(Slot* from, Slot* to) {
    MainCharacter* dragged = from->content();
    MainCharacter* target = to->content();
    const ItemID id = dragged->id;
    if (target && target->id == id && ItemType::CanMerge(id) && target->hp() > 0) {
        nextMerge = ItemType::NextMerge(id);
        // Nothing has been destroyed at this point, so both units simply stay where they were.
        if (nextMerge == ItemID::None) return;
        engine::Debug::Log("Merge " + ItemIDName(id) + " -> " + ItemIDName(nextMerge));
        owner_.ClearCanMergeFx();
        // Each is heard before its destroy, so its overlays go back to their pools whole.
        GameEvent::OnMerge.Invoke(dragged);
        dragged->DestroyObj();
        from->SetContent(nullptr);
        GameEvent::OnMerge.Invoke(target);
        target->DestroyObj();
        to->SetContent(nullptr);
        if (auto* unit =
                Kestor::GameCore::Content::Emit<MainCharacter>(UnitTemplate::TemplateName(nextMerge))) {
            to->SetContent(unit);
            unit->Setup(nextMerge, AnimID::Idle);
            // Set outright, because a line merge can leave a unit as large as 1.6.
            unit->transform()->SetLocalScale(glm::vec3(1.0f));
            // A unit back from its pool had its first frame in an earlier life: in a running battle
            // it joins at once, as a later wave does.
            if (owner_.state() == GameState::Playing)
                unit->ChangeState(MainCharacter::State::Start, MainCharacter::State::None, nullptr, nullptr);
            EmitFx(ItemType::IsMeele(nextMerge) ? ItemID::Merge_fx_meele : ItemID::Merge_fx_range,
                   unit->transform()->position());
        }
        const CharacterData* record = CharacterDataManager::Instance().Get(nextMerge);
        AudioAssistant::PlaySound(ItemIDName(record ? record->id : nextMerge));
        User& user = User::Instance();
        const UserHero* hero = user.GetHero(nextMerge);
        // The first time a hero is made it is unlocked and announced; without a popup host it is
        // still unlocked.
        if (!hero || !hero->unlocked) {
            user.UnlockHero(nextMerge);
            if (IPopupHost* popups = owner_.popups) popups->OpenPopupNewCharacter(nextMerge);
        }
        nextMerge = ItemID::None;
        return;
    }
    if (target && target->id == id) {
        if (!ItemType::CanMerge(id)) return;  // the last hero of its line
    }
    if (target && target->id != id) {
        // Both units let go of their cells before either is placed, so neither SetContent meets a
        // unit that still refers to its old cell.
        dragged->slot.reset();
        target->slot.reset();
        from->SetContent(target);
        to->SetContent(dragged);
        if (target->anim) target->anim->UpdateLayer();
        if (dragged->anim) dragged->anim->UpdateLayer();
        return;
    }
    to->SetContent(dragged);
    from->SetContent(nullptr);
    engine::Debug::Log(User::Instance().doiHinh().ToString());
}
