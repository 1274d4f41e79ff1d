#include "units/TargetIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "units/MainCharacter.h"

namespace {
// About a figure's width, so a cell holds a unit or two of a side; wide enough for the largest
// line-ups, and the outer cells take in everything beyond.
constexpr int kCells = TargetIndex::kCells;
constexpr float kCellSize = 1.0f;
static_assert(kCells <= 64, "a row's cells are the bits of one word");
// Units a new cell buffer has room for: a cell rarely holds more.
constexpr size_t kCellRoom = 4;
constexpr float kOrigin = -0.5f * kCells * kCellSize;
// Well above the rounding of a distance or of filing a unit on a cell edge, so a bound never
// rules out a unit that could win or tie: a fixed part near the board, a relative one far out.
constexpr float kSlack = 1e-3f;
constexpr float kRelativeSlack = 1e-5f;

float Edge(int line) {
    return kOrigin + static_cast<float>(line) * kCellSize;
}
}  // namespace

TargetIndex::TargetIndex() {
    for (Side& side : sides_) side.cells.resize(static_cast<size_t>(kCells * kCells));
}

TargetIndex::~TargetIndex() {
    for (Side& side : sides_)
        for (Cell& cell : side.cells)
            for (Entry& e : cell)
                if (MainCharacter* c = e.alive.get()) {
                    c->indexWatch_.Reset();
                    c->indexSlot_ = -1;
                    c->index_ = nullptr;
                    c->indexMoved_ = false;
                }
}

int TargetIndex::SideOf(const MainCharacter* unit) {
    return unit->characterSide == CharacterSide::Player ? 1 : 0;
}

int TargetIndex::Column(float x) {
    const float t = (x - kOrigin) / kCellSize;
    if (!(t >= 1.0f)) return 0;
    if (t >= static_cast<float>(kCells - 1)) return kCells - 1;
    return static_cast<int>(t);
}

int TargetIndex::CellOf(const glm::vec3& at) {
    return Column(at.y) * kCells + Column(at.x);
}

void TargetIndex::Add(MainCharacter* unit) {
    if (unit->indexSlot_ >= 0) return;
    unit->index_ = this;
    Insert(unit, nextOrder_++);
    // Every filled cell holds a unit, so there are never more spare buffers than units.
    spareCells_.reserve(nextOrder_);
    moved_.reserve(nextOrder_);
    // After the read in Insert, so the first move from here on is heard.
    unit->indexWatch_ = unit->transform()->WatchMoves(&TargetIndex::Moved, unit);
}

void TargetIndex::Remove(MainCharacter* unit) {
    if (unit->indexSlot_ < 0) return;
    unit->indexWatch_.Reset();
    Erase(unit);
    unit->index_ = nullptr;
}

void TargetIndex::Refile(MainCharacter* unit) {
    if (unit->indexSlot_ < 0) return;
    const Cell& cell =
        sides_[static_cast<size_t>(unit->indexSide_)].cells[static_cast<size_t>(unit->indexCell_)];
    const uint32_t order = cell[static_cast<size_t>(unit->indexSlot_)].order;
    Erase(unit);
    Insert(unit, order);
}

void TargetIndex::Insert(MainCharacter* unit, uint32_t order) {
    Entry e;
    e.at = unit->position();
    e.order = order;
    e.alive = unit;
    unit->indexMoved_ = false;
    unit->indexSide_ = SideOf(unit);
    Push(sides_[static_cast<size_t>(unit->indexSide_)], CellOf(e.at), std::move(e));
}

void TargetIndex::Push(Side& side, int cell, Entry e) {
    const int x = cell % kCells;
    const int y = cell / kCells;
    if (side.minX > side.maxX) {
        side.minX = side.maxX = x;
        side.minY = side.maxY = y;
    } else {
        side.minX = std::min(side.minX, x);
        side.maxX = std::max(side.maxX, x);
        side.minY = std::min(side.minY, y);
        side.maxY = std::max(side.maxY, y);
    }
    Cell& entries = side.cells[static_cast<size_t>(cell)];
    if (entries.capacity() == 0) {
        if (spareCells_.empty()) {
            entries.reserve(kCellRoom);
        } else {
            entries = std::move(spareCells_.back());
            spareCells_.pop_back();
        }
    }
    side.rows[static_cast<size_t>(y)] |= uint64_t{1} << x;
    if (MainCharacter* c = e.alive.get()) {
        c->indexCell_ = cell;
        c->indexSlot_ = static_cast<int>(entries.size());
    }
    entries.push_back(std::move(e));
}

void TargetIndex::Erase(MainCharacter* unit) {
    // The order within a cell does not matter: ties go by joining order.
    Side& side = sides_[static_cast<size_t>(unit->indexSide_)];
    Cell& cell = side.cells[static_cast<size_t>(unit->indexCell_)];
    const auto slot = static_cast<size_t>(unit->indexSlot_);
    unit->indexSlot_ = -1;
    unit->indexMoved_ = false;
    if (slot + 1 < cell.size()) {
        cell[slot] = std::move(cell.back());
        // A unit destroyed without leaving keeps its entry, never chosen.
        if (MainCharacter* c = cell[slot].alive.get()) c->indexSlot_ = static_cast<int>(slot);
    }
    cell.pop_back();
    if (cell.empty()) {
        side.rows[static_cast<size_t>(unit->indexCell_ / kCells)] &=
            ~(uint64_t{1} << (unit->indexCell_ % kCells));
        spareCells_.push_back(std::move(cell));
        cell = Cell();
    }
}

void TargetIndex::Moved(void* owner) {
    auto* unit = static_cast<MainCharacter*>(owner);
    if (!unit->index_ || unit->indexMoved_) return;
    unit->indexMoved_ = true;
    unit->index_->moved_.emplace_back(unit);
}

void TargetIndex::Refresh() {
    // Reading a position only brings transforms up to date, so no mover joins during the walk.
    for (size_t i = 0; i < moved_.size(); ++i) {
        MainCharacter* c = moved_[i].get();
        if (!c || !c->indexMoved_ || c->index_ != this || c->indexSlot_ < 0) continue;
        c->indexMoved_ = false;
        Side& side = sides_[static_cast<size_t>(c->indexSide_)];
        const glm::vec3 at = c->position();
        const int cell = CellOf(at);
        if (cell == c->indexCell_) {
            side.cells[static_cast<size_t>(cell)][static_cast<size_t>(c->indexSlot_)].at = at;
            continue;
        }
        Entry e =
            std::move(side.cells[static_cast<size_t>(c->indexCell_)][static_cast<size_t>(c->indexSlot_)]);
        e.at = at;
        Erase(c);
        Push(side, cell, std::move(e));
    }
    moved_.clear();
}

MainCharacter* TargetIndex::Nearest(const glm::vec3& from, CharacterSide own, Held held,
                                    MainCharacter* guess) {
    Refresh();
    Best best;
    const int ownSide = own == CharacterSide::Player ? 1 : 0;
    if (guess && guess->index_ == this && guess->indexSlot_ >= 0 && guess->indexSide_ != ownSide &&
        Eligible(guess, held)) {
        const Entry& e =
            sides_[static_cast<size_t>(guess->indexSide_)]
                .cells[static_cast<size_t>(guess->indexCell_)][static_cast<size_t>(guess->indexSlot_)];
        const glm::vec3 v = e.at - from;
        best.unit = guess;
        best.squared = glm::dot(v, v);
        best.distance = std::sqrt(best.squared);
        best.order = e.order;
    }
    for (size_t s = 0; s < sides_.size(); ++s)
        if (static_cast<int>(s) != ownSide) Search(sides_[s], from, held, best);
    return best.unit;
}

bool TargetIndex::Eligible(const MainCharacter* c, Held held) {
    return (held == Held::Taken || c->canTarget) && !c->IsDestroyRequested() && c->hp() > 0;
}

void TargetIndex::Consider(const Cell& cell, const glm::vec3& from, Held held, Best& best) {
    // The distance first; whether the unit may be chosen only when it would be.
    for (const Entry& e : cell) {
        const glm::vec3 v = e.at - from;
        const float squared = glm::dot(v, v);
        if (best.unit && squared > best.squared && e.order > best.order) continue;
        const float d = std::sqrt(squared);
        if (best.unit && !(d < best.distance || (d == best.distance && e.order < best.order))) continue;
        MainCharacter* c = e.alive.get();
        if (!c || !Eligible(c, held)) continue;
        best.unit = c;
        best.distance = d;
        best.squared = squared;
        best.order = e.order;
    }
}

void TargetIndex::Search(const Side& side, const glm::vec3& from, Held held, Best& best) {
    if (side.minX > side.maxX) return;
    const int fx = Column(from.x);
    const int fy = Column(from.y);
    constexpr float kFar = std::numeric_limits<float>::infinity();
    // Nothing in a row whose nearest point is farther than the best can win or tie.
    auto out = [&](float lower) {
        return best.unit && lower * (1.0f - kRelativeSlack) - kSlack > best.distance;
    };
    // The same on squares, a little looser, for the cells of a row.
    auto outSquared = [&](float lower) {
        if (!best.unit) return false;
        const float reach = (best.distance + kSlack) * (1.0f + 2.0f * kRelativeSlack);
        return lower > reach * reach;
    };
    // The gap from the searcher to the cells of column (row) `line`, along one axis.
    auto gap = [](float at, int own, int line) {
        if (line > own) return Edge(line) - at;
        if (line < own) return at - Edge(line + 1);
        return 0.0f;
    };
    // A row's filled cells outward from the searcher's column on either side, each side until
    // its cells are out of reach: the gap only grows outward and the best only gets nearer.
    auto row = [&](int y) {
        const uint64_t bits = side.rows[static_cast<size_t>(y)];
        if (!bits) return;
        const float dy = gap(from.y, fy, y);
        const float dy2 = dy * dy;
        auto visit = [&](int x) {
            const float dx = gap(from.x, fx, x);
            if (outSquared(dx * dx + dy2)) return false;
            Consider(side.cells[static_cast<size_t>(y * kCells + x)], from, held, best);
            return true;
        };
        for (uint64_t right = bits >> fx << fx; right; right &= right - 1)
            if (!visit(std::countr_zero(right))) break;
        for (uint64_t left = fx > 0 ? bits & ((uint64_t{1} << fx) - 1) : 0; left;) {
            const int x = 63 - std::countl_zero(left);
            left &= ~(uint64_t{1} << x);
            if (!visit(x)) break;
        }
    };
    // Rows by their distance from the searcher's row; rows short of the ones in use hold nothing.
    const int first = std::max({0, side.minY - fy, fy - side.maxY});
    for (int k = first;; ++k) {
        const int below = fy - k, above = fy + k;
        const bool down = below >= side.minY, up = k > 0 && above <= side.maxY;
        if (!down && !up) return;
        float lower = kFar;
        if (down) lower = std::min(lower, gap(from.y, fy, below));
        if (up) lower = std::min(lower, gap(from.y, fy, above));
        if (out(lower)) return;
        if (down) row(below);
        if (up) row(above);
    }
}
