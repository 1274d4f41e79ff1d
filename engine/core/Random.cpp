/*
 * Draws repeatable pseudo-random numbers from four 64-bit words of state. The integer, float and
 * circle methods of RandomGenerator all go down through Below to NextUInt64, so the same seed and
 * the same calls give the same results. Random offers one shared generator under a mutex; its
 * methods lock once and go to Shared(), since calling each other would lock twice.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1 to 63: with 0 the right shift would be by 64, which is undefined.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// 2^24 - 1: a float holds every integer up to it exactly, so k / kUnitSteps hits 0 and 1 exactly.
constexpr uint32_t kUnitSteps = (1u << 24) - 1;

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t sm = seed;
    // SplitMix64 turns distinct counters into distinct words, so the four cannot all be zero, a
    // state NextUInt64 would never leave.
    for (uint64_t& word : s_) word = SplitMix64(sm);
}

uint64_t RandomGenerator::NextUInt64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint64_t RandomGenerator::Below(uint64_t bound) {
    if (bound == 0) return 0;
    // Reject the low values that would make some remainders more likely than others.
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const uint64_t r = NextUInt64();
        // For bound 6 the threshold is 2^64 mod 6 = 4: draws of 0 to 3 are refused, and what
        // remains splits evenly over the six remainders.
        if (r >= threshold) return r % bound;
    }
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span may exceed int. Range(-2, 3) has span 5, so Below gives
    // 0 to 4 and the result runs from -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(Below(span)));
}

float RandomGenerator::Value() {
    const uint32_t k = static_cast<uint32_t>(Below(uint64_t{kUnitSteps} + 1));
    return static_cast<float>(k) / static_cast<float>(kUnitSteps);
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float r = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding may step just past the far end; keep the promise of the closed range.
    return std::clamp(r, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator(0);
    return generator;
}

std::mutex& Random::Lock() {
    static std::mutex mutex;
    return mutex;
}

void Random::InitState(uint64_t seed) {
    std::lock_guard lock(Lock());
    Shared().Seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    std::lock_guard lock(Lock());
    return Shared().Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    std::lock_guard lock(Lock());
    return Shared().Range(minInclusive, maxInclusive);
}

float Random::value() {
    std::lock_guard lock(Lock());
    return Shared().Value();
}

glm::vec2 Random::insideUnitCircle() {
    std::lock_guard lock(Lock());
    // Both coordinates come from one hold of the lock, so no other thread's draw falls between
    // them.
    return Shared().InsideUnitCircle();
}

uint64_t Random::NextUInt64() {
    std::lock_guard lock(Lock());
    return Shared().NextUInt64();
}

}  // namespace engine
