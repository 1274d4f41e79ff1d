/*
 * Checks the bounds before the engine draws; equal bounds pass the check.
 */
#include "framework/CollectionUtil.h"

#include <stdexcept>

#include "engine/core/Random.h"

int CollectionUtil::RandomInt(int minNum, int maxNum) {
    if (maxNum < minNum) throw std::out_of_range("RandomInt: minNum is greater than maxNum");
    return engine::Random::Range(minNum, maxNum);
}
