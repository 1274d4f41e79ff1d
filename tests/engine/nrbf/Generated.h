/*
 * Builds pseudo-random values for round-trip tests. Make starts from a default value and Fill
 * chooses by type: scalars and strings are drawn in place, other forms go to a FillForm overload
 * that calls Fill again for its parts. Records are walked through NrbfRecord, so one field list
 * serves both the serializer and the generator. The comparison operators look through shared
 * pointers, since a value read back has its objects at other addresses.
 */
#pragma once
// Values of every bound form drawn from a source of choices, for the property test and the writer's
// fuzz target. A source is anything with `uint64_t Below(uint64_t bound)` (a value in [0, bound)).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/nrbf/Serializer.h"
#include "tests/engine/nrbf/SampleRecords.h"

namespace nrbf_test {

using engine::nrbf::Field;
using engine::nrbf::Record;

// One record holding each form: primitives, strings, enums, records, lists of each kind, pairs, nulls,
// shared objects and dictionaries, among them a list of dictionaries both empty and full.
struct Everything {
    bool flag = false;
    uint8_t u8 = 0;
    int8_t i8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f32 = 0;
    double f64 = 0;
    std::string text;
    sample::ItemID id = sample::ItemID::None;
    sample::int2 cell;
    sample::Hero hero;
    std::vector<int32_t> ints;
    std::vector<bool> flags;
    std::vector<double> reals;
    std::vector<std::string> words;
    std::vector<sample::ItemID> ids;
    std::vector<sample::int2> cells;
    std::vector<std::vector<int32_t>> rows;
    std::vector<std::pair<sample::ItemID, sample::int2>> pairs;
    std::vector<std::pair<std::string, int64_t>> named;
    std::optional<std::string> note;
    std::optional<sample::int2> spot;
    std::optional<std::vector<int32_t>> maybeInts;
    std::shared_ptr<sample::Hero> lead;
    std::vector<std::shared_ptr<sample::Hero>> squad;  // may share objects with each other
    std::map<int32_t, int32_t> counts;
    std::map<std::string, sample::int2> places;
    std::map<sample::ItemID, std::vector<int32_t>> lists;
    std::map<uint8_t, std::optional<std::string>> labels;
    std::vector<std::map<int32_t, int32_t>> tables;

    // A member missing from this list would be neither generated nor written, and would compare
    // equal at its default. A new member belongs in the struct, in this list and in operator==.
    static constexpr auto NrbfRecord() {
        using E = Everything;
        return Record("Everything", Field("flag", &E::flag), Field("u8", &E::u8), Field("i8", &E::i8),
                      Field("i16", &E::i16), Field("u16", &E::u16), Field("i32", &E::i32),
                      Field("u32", &E::u32), Field("i64", &E::i64), Field("u64", &E::u64),
                      Field("f32", &E::f32), Field("f64", &E::f64), Field("text", &E::text),
                      Field("id", &E::id), Field("cell", &E::cell), Field("hero", &E::hero),
                      Field("ints", &E::ints), Field("flags", &E::flags), Field("reals", &E::reals),
                      Field("words", &E::words), Field("ids", &E::ids), Field("cells", &E::cells),
                      Field("rows", &E::rows), Field("pairs", &E::pairs), Field("named", &E::named),
                      Field("note", &E::note), Field("spot", &E::spot), Field("maybeInts", &E::maybeInts),
                      Field("lead", &E::lead), Field("squad", &E::squad), Field("counts", &E::counts),
                      Field("places", &E::places), Field("lists", &E::lists), Field("labels", &E::labels),
                      Field("tables", &E::tables));
    }
};

// Equal values and the same sharing among the squad.
inline bool SameSquad(const std::vector<std::shared_ptr<sample::Hero>>& a,
                      const std::vector<std::shared_ptr<sample::Hero>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Null must face null, and two objects are compared by value.
        if (!a[i] != !b[i] || (a[i] && !(*a[i] == *b[i]))) return false;
        // Checks element i against each earlier one: the two must share an object in both lists or
        // in neither. {h, h} and {h, copy of h} have equal values but differ at i = 1, j = 0. Two
        // nulls don't count as sharing.
        for (size_t j = 0; j < i; ++j) {
            if ((a[i] && a[i] == a[j]) != (b[i] && b[i] == b[j])) return false;
        }
    }
    return true;
}

inline bool operator==(const Everything& a, const Everything& b) {
    // Compared by value, because == on shared_ptr compares addresses. For the same reason lead and
    // squad stay out of the tie below, and a new pointer member would have to as well.
    const auto sameLead = (!a.lead && !b.lead) || (a.lead && b.lead && *a.lead == *b.lead);
    return sameLead && SameSquad(a.squad, b.squad) &&
           std::tie(a.flag, a.u8, a.i8, a.i16, a.u16, a.i32, a.u32, a.i64, a.u64, a.f32, a.f64, a.text, a.id,
                    a.cell, a.hero, a.ints, a.flags, a.reals, a.words, a.ids, a.cells, a.rows, a.pairs,
                    a.named, a.note, a.spot, a.maybeInts, a.counts, a.places, a.lists, a.labels,
                    a.tables) == std::tie(b.flag, b.u8, b.i8, b.i16, b.u16, b.i32, b.u32, b.i64, b.u64, b.f32,
                                          b.f64, b.text, b.id, b.cell, b.hero, b.ints, b.flags, b.reals,
                                          b.words, b.ids, b.cells, b.rows, b.pairs, b.named, b.note, b.spot,
                                          b.maybeInts, b.counts, b.places, b.lists, b.labels, b.tables);
}

template <class S>
class Generator {
public:
    // Keeps a reference, so the source must outlive the generator. Draws advance the source, and a
    // later generator on it carries on from there.
    explicit Generator(S& source) : s_(source) {}

    template <class T>
    T Make() {
        T v{};
        Fill(v);
        return v;
    }

private:
    // Carries the exact type into overload resolution. A vector of shared_ptr fits the general,
    // the vector and the vector-of-shared_ptr overloads, and partial ordering picks the last as
    // the most specialised.
    template <class T>
    struct Tag {};

    // Lengths stay short, and shorter inside nesting, so a value stays small.
    size_t Length() { return static_cast<size_t>(s_.Below(depth_ > 2 ? 2 : 6)); }
    bool Chance() { return s_.Below(2) == 1; }

    // Tests bool before the integers, since bool is an integral type too. Floating values are
    // multiples of 1/64 from -8192 to just under 8192, which float and double both hold exactly,
    // so no rounding can upset the comparison.
    template <class T>
    void Fill(T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            v = Chance();
        } else if constexpr (std::is_floating_point_v<T>) {
            // Finite values only: a NaN never compares equal to itself.
            v = static_cast<T>(static_cast<int64_t>(s_.Below(1u << 20)) - (1 << 19)) / T(64);
        } else if constexpr (std::is_integral_v<T>) {
            // Draws 64 bits and keeps the low ones, so signed types get negative values as well: a
            // low byte of 255 becomes -1 in an int8_t.
            v = static_cast<T>(s_.Below(~uint64_t{0}));
        } else if constexpr (std::is_enum_v<T>) {
            // Draws 0 to 399 without asking whether the enum names that number.
            v = static_cast<T>(static_cast<std::underlying_type_t<T>>(s_.Below(400)));
        } else if constexpr (std::is_same_v<T, std::string>) {
            // Whole characters only, so joined pieces stay valid UTF-8. The last three take two,
            // three and four bytes, which makes the byte length differ from the character count.
            static constexpr const char* kPieces[] = {"a", "Z", "0", " ", "\u00fc", "\u2713", "\U0001F600"};
            v.clear();
            // Length is drawn once, giving up to ten pieces, or at most two when deeply nested.
            for (size_t n = Length() * 2; n > 0; --n) v += kPieces[s_.Below(std::size(kPieces))];
        } else {
            FillForm(v, Tag<T>{});
        }
    }

    template <class T>
    void FillForm(T& v, Tag<T>) {
        // Stops the build for a type that has no overload here and isn't a bound record.
        static_assert(engine::nrbf::BoundRecord<T>, "no generator for this form");
        // Length reads this depth. Inside Everything (1) the outer list of rows is at 2 and gets 0
        // to 5 elements; an inner row is at 3 and gets 0 or 1.
        ++depth_;
        // The comma fold runs left to right, so the draws follow the field order and moving a
        // field changes the values a given seed produces.
        std::apply([&](const auto&... f) { (Fill(v.*(f.member)), ...); }, T::NrbfRecord().fields);
        --depth_;
    }
    template <class E>
    void FillForm(std::vector<E>& v, Tag<std::vector<E>>) {
        ++depth_;
        v.clear();
        for (size_t n = Length(); n > 0; --n) {
            // Filled as a local because vector<bool> has no bool& to offer for an element.
            E e{};
            Fill(e);
            v.push_back(std::move(e));
        }
        --depth_;
    }
    template <class E>
    void FillForm(std::vector<std::shared_ptr<E>>& v, Tag<std::vector<std::shared_ptr<E>>>) {
        v.clear();
        for (size_t n = Length(); n > 0; --n) {
            // The first element has nothing to share with, so it is drawn fresh.
            if (!v.empty() && Chance()) {
                v.push_back(v[s_.Below(v.size())]);  // shared with an earlier element, or its null
            } else {
                std::shared_ptr<E> e;
                // Goes to the shared_ptr overload, which leaves null about half the time.
                Fill(e);
                v.push_back(std::move(e));
            }
        }
    }
    template <class A, class B>
    void FillForm(std::pair<A, B>& v, Tag<std::pair<A, B>>) {
        Fill(v.first);
        Fill(v.second);
    }
    template <class T>
    void FillForm(std::optional<T>& v, Tag<std::optional<T>>) {
        v.reset();
        if (Chance()) Fill(v.emplace());
    }
    template <class T>
    void FillForm(std::shared_ptr<T>& v, Tag<std::shared_ptr<T>>) {
        v.reset();
        if (Chance()) {
            v = std::make_shared<T>();
            Fill(*v);
        }
    }
    template <class K, class V>
    void FillForm(std::map<K, V>& v, Tag<std::map<K, V>>) {
        ++depth_;
        v.clear();
        for (size_t n = Length(); n > 0; --n) {
            K key{};
            Fill(key);
            V value{};
            Fill(value);
            // A repeated key replaces the earlier entry, so the map can end up smaller than the
            // length drawn. With uint8_t keys that does happen now and then.
            v.insert_or_assign(std::move(key), std::move(value));
        }
        --depth_;
    }

    S& s_;
    int depth_ = 0;
};

}  // namespace nrbf_test
