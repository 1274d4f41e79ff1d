#pragma once
// The one random source of the engine and the game: seeded once, the same sequence on every platform.
#include <cstdint>
#include <mutex>

#include <glm/vec2.hpp>

namespace engine {

// xoshiro256** seeded through splitmix64; every range is derived here, never through <random>
// distributions, whose results differ between standard libraries.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextUInt64();
    uint32_t NextUInt32() { return static_cast<uint32_t>(NextUInt64() >> 32); }

    // Unbiased integer in [0, bound); 0 when bound is 0.
    uint64_t Below(uint64_t bound);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends reachable; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends included.
    float Value();
    // A point inside or on the unit circle, uniform over its area.
    glm::vec2 InsideUnitCircle();

private:
    uint64_t s_[4];
};

// The shared generator: everything that draws at random in the game goes through here, so one seed
// replays a run. Draws are serialised so an off-thread caller cannot tear its state.
class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static glm::vec2 insideUnitCircle();
    static uint64_t NextUInt64();

private:
    static RandomGenerator& Shared();
    static std::mutex& Lock();
};

}  // namespace engine
