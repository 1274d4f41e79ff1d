#include "framework/URandom.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "framework/TextCodes.h"

namespace Kestor::GameCore {
namespace {

// Products and sums in unsigned arithmetic wrap as two's-complement would, without the undefined
// behaviour of a signed overflow; the remainder keeps the dividend's sign as the algorithm wants.
int64_t Wrap(uint64_t value) {
    return static_cast<int64_t>(value);
}
uint64_t U(int64_t value) {
    return static_cast<uint64_t>(value);
}

}  // namespace

URandom::URandom()
    : URandom(engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {}

URandom& URandom::main() {
    static URandom instance;
    return instance;
}

URandom& URandom::staticMain() {
    static URandom instance(12, 12);
    return instance;
}

int64_t URandom::Next(int64_t value) {
    return Wrap(U(value) * U(a) + U(c)) % m;
}

int64_t URandom::GetCode(std::string_view key) {
    int64_t h = c;
    for (uint32_t code : text_codes::CodeUnits(key)) {
        const int64_t k = code == 0 ? -1 : static_cast<int64_t>(code);
        h = Wrap(U(h) * U(k) * U(a) + U(c)) % m;
    }
    return h;
}

int64_t URandom::Draw(RandomKey key) {
    if (key) return Wrap(U(seed) * U(GetCode(*key)) * U(a) + U(c)) % m;
    last_ = Next(last_);
    return last_;
}

int64_t URandom::Evaluate(int64_t current, RandomKey key) {
    if (key) return Draw(key);
    last_ = Next(current);
    return last_;
}

int64_t URandom::Seed(RandomKey key) {
    return Draw(key);
}

float URandom::Value(RandomKey key) {
    const int64_t x = Draw(key);
    const float magnitude = static_cast<float>(x < 0 ? -x : x);
    const float value = magnitude * 0x1p-32f;
    // Values within 2^-25 of the top round up to 1 as floats; keep the promise of [0, 1).
    return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

int URandom::Sign(RandomKey key) {
    return Value(key) > 0.5f ? 1 : -1;
}

bool URandom::Chance(float probability, RandomKey key) {
    return Value(key) < probability;
}

float URandom::Range(float min, float max, RandomKey key) {
    const float lo = std::fmin(min, max);
    const float hi = std::fmax(min, max);
    return lo + (hi - lo) * Value(key);
}

int URandom::Range(int min, int max, RandomKey key) {
    const int lo = min < max ? min : max;
    const int hi = min < max ? max : min;
    const double span = static_cast<double>(hi) + 1.0 - static_cast<double>(lo);
    const double r = std::floor(static_cast<double>(lo) + span * static_cast<double>(Value(key)));
    // Float rounding of the draw must not step past the upper bound.
    return r > hi ? hi : static_cast<int>(r);
}

URandom URandom::NewRandom(RandomKey key) {
    const int64_t s = Seed(key);
    return URandom(s, s);
}

void URandom::InvokeCase(const std::vector<std::function<void()>>& cases, RandomKey key) {
    if (cases.empty()) return;
    const auto& chosen = cases[static_cast<size_t>(Range(0, static_cast<int>(cases.size()) - 1, key))];
    if (chosen) chosen();
}

}  // namespace Kestor::GameCore
