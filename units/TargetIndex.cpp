#include "units/TargetIndex.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "units/MainCharacter.h"

TargetIndex::~TargetIndex() {
    for (Side& side : sides_)
        for (Entry& e : side)
            if (MainCharacter* c = e.alive.get()) {
                c->transform()->SetMoveListener(nullptr, nullptr);
                c->indexSlot_ = -1;
                c->index_ = nullptr;
                c->indexMoved_ = false;
            }
}

int TargetIndex::SideOf(const MainCharacter* unit) {
    return unit->characterSide == CharacterSide::Player ? 1 : 0;
}

void TargetIndex::Add(MainCharacter* unit) {
    if (unit->indexSlot_ >= 0) return;
    unit->index_ = this;
    Insert(unit, nextOrder_++);
    // After the read in Insert, so the first move from here on is heard.
    unit->transform()->SetMoveListener(&TargetIndex::Moved, unit);
}

void TargetIndex::Remove(MainCharacter* unit) {
    if (unit->indexSlot_ < 0) return;
    unit->transform()->SetMoveListener(nullptr, nullptr);
    Erase(unit);
    unit->index_ = nullptr;
}

void TargetIndex::Refile(MainCharacter* unit) {
    if (unit->indexSlot_ < 0) return;
    const uint64_t order =
        sides_[static_cast<size_t>(unit->indexSide_)][static_cast<size_t>(unit->indexSlot_)].order;
    Erase(unit);
    Insert(unit, order);
}

void TargetIndex::Insert(MainCharacter* unit, uint64_t order) {
    Entry e;
    e.at = unit->position();
    e.order = order;
    e.unit = unit;
    e.alive = unit;
    unit->indexMoved_ = false;
    unit->indexSide_ = SideOf(unit);
    Side& side = sides_[static_cast<size_t>(unit->indexSide_)];
    side.push_back(std::move(e));
    Place(side, side.size() - 1);
}

void TargetIndex::Erase(MainCharacter* unit) {
    Side& side = sides_[static_cast<size_t>(unit->indexSide_)];
    const auto slot = static_cast<size_t>(unit->indexSlot_);
    unit->indexSlot_ = -1;
    unit->indexMoved_ = false;
    side.erase(side.begin() + static_cast<std::ptrdiff_t>(slot));
    for (size_t i = slot; i < side.size(); ++i) SetSlot(side, i);
}

void TargetIndex::Moved(void* owner) {
    auto* unit = static_cast<MainCharacter*>(owner);
    if (!unit->index_ || unit->indexMoved_) return;
    unit->indexMoved_ = true;
    unit->index_->moved_.emplace_back(unit);
}

void TargetIndex::SetSlot(Side& side, size_t slot) {
    // A unit destroyed without leaving keeps its entry, never chosen.
    if (MainCharacter* c = side[slot].alive.get()) c->indexSlot_ = static_cast<int>(slot);
}

void TargetIndex::Place(Side& side, size_t slot) {
    // Insertion steps: a unit moves a little between two searches.
    while (slot > 0 && side[slot - 1].at.x > side[slot].at.x) {
        std::swap(side[slot - 1], side[slot]);
        SetSlot(side, slot);
        --slot;
    }
    while (slot + 1 < side.size() && side[slot + 1].at.x < side[slot].at.x) {
        std::swap(side[slot + 1], side[slot]);
        SetSlot(side, slot);
        ++slot;
    }
    SetSlot(side, slot);
}

void TargetIndex::Refresh() {
    // Reading a position only brings transforms up to date, so no mover joins during the walk.
    for (size_t i = 0; i < moved_.size(); ++i) {
        MainCharacter* c = moved_[i].get();
        if (!c || !c->indexMoved_ || c->index_ != this || c->indexSlot_ < 0) continue;
        c->indexMoved_ = false;
        Side& side = sides_[static_cast<size_t>(c->indexSide_)];
        const auto slot = static_cast<size_t>(c->indexSlot_);
        side[slot].at = c->position();
        Place(side, slot);
    }
    moved_.clear();
}

MainCharacter* TargetIndex::Nearest(const glm::vec3& from, CharacterSide own) {
    Refresh();
    MainCharacter* best = nullptr;
    float bestDistance = 0;
    float bestSquared = 0;
    uint64_t bestOrder = 0;
    for (size_t s = 0; s < sides_.size(); ++s)
        if (static_cast<int>(s) != (own == CharacterSide::Player ? 1 : 0))
            Search(sides_[s], from, best, bestDistance, bestSquared, bestOrder);
    return best;
}

void TargetIndex::Search(const Side& side, const glm::vec3& from, MainCharacter*& best, float& bestDistance,
                         float& bestSquared, uint64_t& bestOrder) const {
    // Nothing past an entry whose x gap alone is farther than the best can win or tie.
    auto beyond = [&](const Entry& e) {
        if (!best) return false;
        const float dx = e.at.x - from.x;
        const float lower = dx * dx;
        return lower > bestSquared && std::sqrt(lower) > bestDistance;
    };
    // The distance first; whether the unit may be chosen only when it would be.
    auto consider = [&](const Entry& e) {
        const glm::vec3 v = e.at - from;
        const float squared = glm::dot(v, v);
        if (best && squared > bestSquared && e.order > bestOrder) return;
        const float d = std::sqrt(squared);
        if (best && !(d < bestDistance || (d == bestDistance && e.order < bestOrder))) return;
        MainCharacter* c = e.alive.get();
        if (!c || !c->canTarget || c->IsDestroyRequested() || c->hp() <= 0) return;
        best = c;
        bestDistance = d;
        bestSquared = squared;
        bestOrder = e.order;
    };
    const auto start = std::lower_bound(side.begin(), side.end(), from.x,
                                        [](const Entry& e, float x) { return e.at.x < x; });
    auto right = static_cast<size_t>(start - side.begin());
    size_t left = right;  // side[left - 1] is the next to the left
    bool goLeft = left > 0;
    bool goRight = right < side.size();
    while (goLeft || goRight) {
        // The nearer in x first, so the best tightens as fast as it can.
        const bool takeLeft =
            goLeft && (!goRight || from.x - side[left - 1].at.x <= side[right].at.x - from.x);
        if (takeLeft) {
            const Entry& e = side[left - 1];
            if (beyond(e)) {
                goLeft = false;
                continue;
            }
            consider(e);
            goLeft = --left > 0;
        } else {
            const Entry& e = side[right];
            if (beyond(e)) {
                goRight = false;
                continue;
            }
            consider(e);
            goRight = ++right < side.size();
        }
    }
}
