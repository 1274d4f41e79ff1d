#pragma once
// A seedable linear congruential generator. A keyed draw depends only on the seed and the key; an
// unkeyed draw advances the running state. All products wrap as two's-complement 64-bit values.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestor::GameCore {

using RandomKey = std::optional<std::string_view>;

struct FloatRange {
    float min = 0;
    float max = 0;
};

struct IntRange {
    int min = 0;
    int max = 0;
};

class URandom {
public:
    static constexpr int64_t a = 1664525;
    static constexpr int64_t c = 1013904223;
    static constexpr int64_t m = 4294967296;  // 2^32

    URandom(int64_t seed_, int64_t last) : seed(seed_), last_(last) {}
    explicit URandom(int64_t seed_) : URandom(seed_, seed_) {}
    // Seeded from the engine's shared generator, so a seeded run replays it.
    URandom();

    // Shared instances, made on first use.
    static URandom& main();
    static URandom& staticMain();  // seed and last 12

    int64_t seed;
    int64_t last() const { return last_; }

    static int64_t GetCode(std::string_view key);
    // With a key: the keyed value (last unchanged). Without: last = (current * a + c) rem m.
    int64_t Evaluate(int64_t current, RandomKey key = std::nullopt);
    int64_t Seed(RandomKey key = std::nullopt);
    // In [0, 1).
    float Value(RandomKey key = std::nullopt);
    int Sign(RandomKey key = std::nullopt);
    bool Chance(float probability, RandomKey key = std::nullopt);
    // Between the two bounds, in either order.
    float Range(float min, float max, RandomKey key = std::nullopt);
    // Both bounds included.
    int Range(int min, int max, RandomKey key = std::nullopt);
    float Range(FloatRange range, RandomKey key = std::nullopt) { return Range(range.min, range.max, key); }
    int Range(IntRange range, RandomKey key = std::nullopt) { return Range(range.min, range.max, key); }
    URandom NewRandom(RandomKey key = std::nullopt);

    // One of the values, each with the same chance; the default value for none.
    template <class T>
    T ValueRange(const std::vector<T>& values, RandomKey key = std::nullopt) {
        if (values.empty()) return T{};
        return values[static_cast<size_t>(Range(0, static_cast<int>(values.size()) - 1, key))];
    }
    // The first value whose running sum of probabilities passes the draw; the default value when
    // the probabilities add up to less than the draw.
    template <class T>
    T ValueByProbability(const std::vector<std::pair<T, float>>& values, RandomKey key = std::nullopt) {
        const float draw = Value(key);
        float sum = 0;
        for (const auto& [value, probability] : values) {
            sum += probability;
            if (draw < sum) return value;
        }
        return T{};
    }
    // Chance proportional to the weight; weights of 0 or less are never chosen.
    template <class T>
    T ValueByWeight(const std::vector<std::pair<T, float>>& values, RandomKey key = std::nullopt) {
        float total = 0;
        for (const auto& entry : values) total += entry.second > 0 ? entry.second : 0;
        if (total <= 0) return T{};
        const float draw = Value(key) * total;
        float sum = 0;
        const T* lastPositive = nullptr;
        for (const auto& [value, weight] : values) {
            if (weight <= 0) continue;
            sum += weight;
            lastPositive = &value;
            if (draw < sum) return value;
        }
        return *lastPositive;  // float sums may fall a hair short of the total
    }
    // Runs one of the actions, each with the same chance.
    void InvokeCase(const std::vector<std::function<void()>>& cases, RandomKey key = std::nullopt);

private:
    static int64_t Next(int64_t value);
    int64_t Draw(RandomKey key);

    int64_t last_;
};

}  // namespace Kestor::GameCore
