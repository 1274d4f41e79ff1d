#pragma once
// Collection, random-choice and lookup helpers used all over the game.
#include <vector>

#include "framework/CollectionOps.h"

class CollectionUtil : public collection_detail::CollectionOps<CollectionUtil> {
public:
    // An integer in [minNum, maxNum) from the engine's shared generator, drawn under its lock so
    // off-thread callers never tear its state. Throws std::out_of_range when maxNum < minNum.
    static int RandomInt(int minNum, int maxNum);

    // In place: for each position i, a partner j in [i, count) from the engine's random range.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& ts) {
        const int count = static_cast<int>(ts.size());
        for (int i = 0; i + 1 < count; ++i) {
            const int j = RandomInt(i, count);
            std::swap(ts[static_cast<size_t>(i)], ts[static_cast<size_t>(j)]);
        }
        return ts;
    }
};
