#pragma once
// A stable sort that takes nothing from the heap for the short lists of a frame (a few dozen
// starts or overlaps): those are sorted in place, longer ones by std::stable_sort.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Less>
void StableSortInPlace(std::vector<T>& items, Less less) {
    if (items.size() > 64) {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

}  // namespace engine
