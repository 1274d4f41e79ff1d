#pragma once
// Geometry helpers for pairing player units with targets.
#include <vector>

#include <glm/vec2.hpp>

#include "framework/Fwd.h"
#include "framework/Singleton.h"

class PairManager : public Singleton<PairManager> {
public:
    std::vector<MainCharacter*> playerCharactersList;

    // Distance from diemChieuVuongGoc to the line through diemA and diemB; the distance to diemA
    // when the two points coincide.
    static float TinhDoDaiDuongVuongGoc(glm::vec2 diemA, glm::vec2 diemB, glm::vec2 diemChieuVuongGoc);
    static float MaxOffsetY(float attackRange) { return attackRange * 0.5f - 0.1f; }
    static float MinOffsetY(float attackRange) { return attackRange * 0.5f - 0.3f; }

    bool WantsUpdates() const override { return false; }
};
