/*
 * Holds one replaceable callback that supplies the current level, and asks it anew on each call to
 * Current.
 */
#include "data/ProfileLevel.h"

namespace {

std::function<int()>& Source() {
    static std::function<int()> source;
    return source;
}

}  // namespace

int ProfileLevel::Current() {
    const auto& source = Source();
    // Calling an empty std::function throws, so it is tested first.
    return source ? source() : 0;
}

void ProfileLevel::SetSource(std::function<int()> source) {
    Source() = std::move(source);
}
