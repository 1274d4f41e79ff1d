/*
 * Static helpers over ranges and maps for picking, searching, copying, reordering and joining,
 * inherited by a class that passes itself as Derived. The reference overloads do the work, while
 * the pointer overloads deal with null and forward the rest. Nothing is stored here: results are
 * mostly new containers or copied elements, and only GetAndAdd, Set and AddPairs change the map
 * they are given. Random picks reach Derived::RandomInt, either directly or through the pick
 * function handed to Cycle.
 */
#pragma once
// The collection operations shared by CollectionUtil and Kestor::GameCore::Utils. Derived supplies
// RandomInt(min, max) (max excluded), so each class draws from its own locked source.
//
// "Absent" results are the element type's default value: null for pointers and handles, 0 for
// enumeration values. A collection passed by pointer may itself be absent (null).
#include <algorithm>
#include <any>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace collection_detail {

template <class C>
using Elem = std::ranges::range_value_t<C>;

// The plain type that the key function returns for an element, without reference or const; GetMin
// and GetMax choose their int or float form by it.
template <class C, class F>
using KeyOf = std::decay_t<std::invoke_result_t<F&, const Elem<C>&>>;

// Text-like values are copied as they are, and others need an operator<<. The classic locale keeps
// numbers the same on every machine: 1.5 is written with a point and 1000 without grouping.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << value;
        return out.str();
    }
}

template <class Derived>
struct CollectionOps {
    template <std::ranges::range C>
    static bool IsNullOrEmpty(const C& collection) {
        return std::ranges::begin(collection) == std::ranges::end(collection);
    }
    template <std::ranges::range C>
    static bool IsNullOrEmpty(const C* collection) {
        return collection == nullptr || IsNullOrEmpty(*collection);
    }

    // One element, each with the same chance; absent for an empty collection, without a draw.
    template <std::ranges::range C>
    static Elem<C> GetRandom(const C& collection) {
        // Ranges that can be indexed and know their size are read in place. Others, such as
        // std::list, are copied into a vector, which then takes this branch.
        if constexpr (std::ranges::random_access_range<const C> && std::ranges::sized_range<const C>) {
            const auto n = static_cast<int>(std::ranges::size(collection));
            // An empty collection returns before the draw, since [0, 0) contains no index.
            if (n == 0) return Elem<C>{};
            return std::ranges::begin(collection)[Derived::RandomInt(0, n)];
        } else {
            std::vector<Elem<C>> copy(std::ranges::begin(collection), std::ranges::end(collection));
            return GetRandom(copy);
        }
    }
    template <std::ranges::range C>
    static Elem<C> GetRandom(const C* collection) {
        return collection ? GetRandom(*collection) : Elem<C>{};
    }

    // count distinct elements, kept in their collection order.
    template <std::ranges::range C>
    static std::vector<Elem<C>> GetRandom(const C& collection, int count) {
        std::vector<Elem<C>> items(std::ranges::begin(collection), std::ranges::end(collection));
        const int n = static_cast<int>(items.size());
        if (count < 1 || n == 0) return {};
        if (count == 1) return {GetRandom(items)};
        // When everything is wanted no number is drawn, and this is also what lets the loop below
        // finish: count is less than n there, so an untaken index always remains.
        if (count >= n) return items;
        std::vector<bool> taken(items.size(), false);
        for (int chosen = 0; chosen < count;) {
            const int index = Derived::RandomInt(0, n);
            // A repeated index is drawn again, so the number of draws varies. For 5 items and
            // count 2, draws of 3, 3 and 1 give the items at 1 and 3, in that order. Distinct
            // refers to positions: equal values at two positions can both be returned.
            if (taken[static_cast<size_t>(index)]) continue;
            taken[static_cast<size_t>(index)] = true;
            ++chosen;
        }
        std::vector<Elem<C>> out;
        for (size_t i = 0; i < items.size(); ++i)
            if (taken[i]) out.push_back(items[i]);
        return out;
    }
    template <std::ranges::range C>
    static std::vector<Elem<C>> GetRandom(const C* collection, int count) {
        return collection ? GetRandom(*collection, count) : std::vector<Elem<C>>{};
    }

    // Smallest key; ties keep the first. Int keys start from the largest int, float keys from the
    // largest float, so an element whose key equals the bound is never chosen.
    template <std::ranges::range C, class F>
    static Elem<C> GetMin(const C& collection, F filter) {
        using K = KeyOf<C, F>;
        // Double keys also take this branch and are narrowed to float before they are compared.
        if constexpr (std::is_floating_point_v<K>) {
            return Extreme<float>(collection, filter, std::numeric_limits<float>::max(), std::less<>{});
        } else {
            // Integer keys wider than int are refused at compile time, as the cast in Extreme
            // could change their value and so their order.
            static_assert(std::is_integral_v<K> && sizeof(K) <= sizeof(int), "keys are int or float");
            return Extreme<int>(collection, filter, std::numeric_limits<int>::max(), std::less<>{});
        }
    }
    template <std::ranges::range C, class F>
    static Elem<C> GetMin(const C* collection, F filter) {
        return collection ? GetMin(*collection, filter) : Elem<C>{};
    }

    // Largest key; ties keep the first. Both forms start from the smallest int (-2^31), the float
    // form included: a float key of -2^31 or below is never chosen.
    template <std::ranges::range C, class F>
    static Elem<C> GetMax(const C& collection, F filter) {
        using K = KeyOf<C, F>;
        if constexpr (std::is_floating_point_v<K>) {
            return Extreme<float>(collection, filter, static_cast<float>(std::numeric_limits<int>::min()),
                                  std::greater<>{});
        } else {
            static_assert(std::is_integral_v<K> && sizeof(K) <= sizeof(int), "keys are int or float");
            return Extreme<int>(collection, filter, std::numeric_limits<int>::min(), std::greater<>{});
        }
    }
    template <std::ranges::range C, class F>
    static Elem<C> GetMax(const C* collection, F filter) {
        return collection ? GetMax(*collection, filter) : Elem<C>{};
    }

    // Stops at the first match.
    template <std::ranges::range C, class F>
    static bool Contains(const C& source, F function) {
        for (const auto& item : source)
            if (function(item)) return true;
        return false;
    }

    // Calls function(element), or function(key, value) for a sequence of pairs.
    template <std::ranges::range C, class F>
    static void ForEach(const C& collection, F function) {
        for (const auto& item : collection) {
            // The call form is chosen at compile time by what function accepts. A function that
            // takes the whole pair still works on a map, through the second branch.
            if constexpr (requires { function(item.first, item.second); }) {
                function(item.first, item.second);
            } else {
                function(item);
            }
        }
    }
    template <std::ranges::range C, class F>
    static void ForEach(const C* collection, F function) {
        if (collection) ForEach(*collection, function);
    }

    template <std::ranges::range C, class F>
    static int Count(const C& collection, F filter) {
        int n = 0;
        for (const auto& item : collection) n += filter(item) ? 1 : 0;
        return n;
    }
    template <std::ranges::range C, class F>
    static int Count(const C* collection, F filter) {
        return collection ? Count(*collection, filter) : 0;
    }

    template <std::ranges::range C>
    static std::vector<Elem<C>> ToList(const C& sequence) {
        return std::vector<Elem<C>>(std::ranges::begin(sequence), std::ranges::end(sequence));
    }
    // Calls the factory once and lists what it yields.
    template <class F>
    requires std::invocable<F&> && std::ranges::range<std::invoke_result_t<F&>>
    static auto ToList(F factory) {
        auto sequence = factory();
        return ToList(sequence);
    }

    // The element at index, absent outside the collection.
    template <std::ranges::random_access_range C>
    static Elem<C> Get(const C& collection, int index) {
        // With 3 elements the indices 0 to 2 are valid; -1 and 3 give the default value.
        if (index < 0 || index >= static_cast<int>(std::ranges::size(collection))) return Elem<C>{};
        return std::ranges::begin(collection)[index];
    }
    template <std::ranges::random_access_range C>
    static Elem<C> Get(const C* collection, int index) {
        // A null collection throws here, unlike an index outside the collection, which gives an
        // absent result.
        if (!collection) throw std::invalid_argument("Collection is null");
        return Get(*collection, index);
    }

    // Chosen for containers with a find by key. The value is returned as a copy, and a missing key
    // gives a default value without being inserted.
    template <class M, class K>
    requires requires(const M& m, const K& k) { m.find(k); }
    static typename M::mapped_type Get(const M& dictionary, const K& key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename M::mapped_type{} : it->second;
    }

    // Returns a reference into the map, so the caller can change the stored value. A missing key
    // is first added with a default value, and an existing value is left alone.
    template <class M>
    static typename M::mapped_type& GetAndAdd(M& dictionary, const typename M::key_type& key) {
        return dictionary.try_emplace(key).first->second;
    }

    // Adds the key or overwrites the value it already has.
    template <class M>
    static void Set(M& dictionary, const typename M::key_type& key, const typename M::mapped_type& value) {
        dictionary.insert_or_assign(key, value);
    }

    // On a shared key the value from source wins: {1: a} with {1: b, 2: c} added becomes {1: b, 2:
    // c}. If source repeats a key, its last value stays.
    template <class M, class S>
    static void AddPairs(M& original, const S& source) {
        for (const auto& [key, value] : source) Set(original, key, value);
    }

    // The pairs for which condition is false.
    template <class M, class F>
    static M RemoveAll(const M& dictionary, F condition) {
        // The result is built separately, so the given dictionary keeps all its pairs.
        M kept;
        for (const auto& pair : dictionary) {
            // The condition may take key and value, or the whole pair; the two-argument form is
            // preferred when both compile.
            if constexpr (requires { condition(pair.first, pair.second); }) {
                if (!condition(pair.first, pair.second)) kept.insert(pair);
            } else {
                if (!condition(pair)) kept.insert(pair);
            }
        }
        return kept;
    }

    // Builds a map ordered by key, so the order of the input is not kept. A repeated key throws,
    // where AddPairs would overwrite.
    template <std::ranges::range C>
    static auto ToDictionary(const C& pairs) {
        using P = Elem<C>;
        std::map<std::decay_t<typename P::first_type>, std::decay_t<typename P::second_type>> out;
        for (const auto& [key, value] : pairs)
            if (!out.emplace(key, value).second)
                throw std::invalid_argument("An item with the same key has already been added.");
        return out;
    }

    // First index whose element equals value, or -1.
    template <std::ranges::random_access_range C, class V>
    static int IndexOf(const C& array, const V& value) {
        // Empty input is an error, while a value that is missing from a non-empty array gives -1.
        if (IsNullOrEmpty(array)) throw std::invalid_argument("Array is null or empty");
        const int n = static_cast<int>(std::ranges::size(array));
        for (int i = 0; i < n; ++i)
            if (std::ranges::begin(array)[i] == value) return i;
        return -1;
    }
    template <std::ranges::random_access_range C, class V>
    static int IndexOf(const C* array, const V& value) {
        if (!array) throw std::invalid_argument("Array is null or empty");
        return IndexOf(*array, value);
    }

    // Exchanges two elements in a copy and returns it; the input stays as it was.
    template <std::ranges::range C>
    static std::vector<Elem<C>> Swap(const C& collection, int from, int to) {
        std::vector<Elem<C>> out(std::ranges::begin(collection), std::ranges::end(collection));
        const int n = static_cast<int>(out.size());
        // Checked before the casts to size_t, which would turn a negative index into a huge one.
        // Equal indices are allowed and change nothing.
        if (from < 0 || from >= n || to < 0 || to >= n)
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        std::swap(out[static_cast<size_t>(from)], out[static_cast<size_t>(to)]);
        return out;
    }
    template <std::ranges::range C>
    static std::vector<Elem<C>> Swap(const C* collection, int from, int to) {
        if (!collection) throw std::invalid_argument("Collection is null");
        return Swap(*collection, from, to);
    }

    // A random single cycle: with two or more elements none keeps its place.
    template <std::ranges::range C>
    static std::vector<Elem<C>> Unsort(const C& collection) {
        // The upper bound i is excluded, so a position is never swapped with itself; this is what
        // makes the result a single cycle.
        return Cycle(collection, [](int i) { return Derived::RandomInt(0, i); });
    }

    // Flattens nested sequences (std::vector<std::any>) to any depth, keeping the elements that are
    // a T and skipping the rest.
    template <class T>
    static std::vector<T> Collect(const std::vector<std::any>& items) {
        // Elements come out in reading order, with the contents of a nested sequence in the place
        // where it stood.
        std::vector<T> out;
        CollectInto(items, out);
        return out;
    }

    // Puts the separator between elements only; an empty collection gives an empty string.
    template <std::ranges::range C>
    static std::string Join(const C& values, std::string_view separator) {
        std::string out;
        bool first = true;
        for (const auto& v : values) {
            // A flag is used and not out.empty(), because the first element may itself be empty
            // text: "" and "a" joined with "," give ",a".
            if (!first) out += separator;
            out += ToText(v);
            first = false;
        }
        return out;
    }

protected:
    // pick(i) draws j in [0, i).
    template <std::ranges::range C, class Pick>
    static std::vector<Elem<C>> Cycle(const C& collection, Pick pick) {
        std::vector<Elem<C>> items(std::ranges::begin(collection), std::ranges::end(collection));
        // Positions are shuffled first and the elements are copied once at the end. For A, B, C
        // with both picks 0, the order goes from 0 1 2 to 2 1 0 and then to 1 2 0, which gives B,
        // C, A. With no element or one, pick is not called.
        std::vector<size_t> order(items.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        for (int i = static_cast<int>(order.size()) - 1; i >= 1; --i)
            std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(pick(i))]);
        std::vector<Elem<C>> out;
        out.reserve(items.size());
        for (size_t index : order) out.push_back(items[index]);
        return out;
    }

private:
    // Shared scan of GetMin and GetMax, which differ in bound and comparison. filter runs once per
    // element. If no key beats the bound, as in an empty collection, the default element is
    // returned.
    template <class Key, class C, class F, class Better>
    static Elem<C> Extreme(const C& collection, F& filter, Key bound, Better better) {
        Elem<C> chosen{};
        Key best = bound;
        for (const auto& item : collection) {
            const Key key = static_cast<Key>(filter(item));
            // The comparison is strict, so a tie keeps the earlier element: for smallest of 4, 2,
            // 2 the second element wins. A NaN key compares false and is never chosen.
            if (better(key, best)) {
                best = key;
                chosen = item;
            }
        }
        return chosen;
    }

    template <class T>
    static void CollectInto(const std::vector<std::any>& items, std::vector<T>& out) {
        for (const std::any& item : items) {
            // any_cast matches the exact type, so a stored int is not collected as a long. T is
            // tried before the nested form, so if T is itself std::vector<std::any>, an inner
            // sequence is taken whole and not opened.
            if (const T* value = std::any_cast<T>(&item)) {
                out.push_back(*value);
            } else if (const auto* nested = std::any_cast<std::vector<std::any>>(&item)) {
                CollectInto(*nested, out);
            }
        }
    }
};

}  // namespace collection_detail
