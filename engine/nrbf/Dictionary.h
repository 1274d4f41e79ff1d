/*
 * Translates a std::map into the records of a .NET dictionary and back. Encoding places the
 * comparer if this stream has none yet, then for each entry whatever its key and value need
 * followed by the pair, then the array of pairs, and last the dictionary that refers to them.
 * Decoding first finds out which of the two class descriptions applies, checks the record against
 * it and then fills the map pair by pair. Both directions take names and member lists from the
 * same function statics, whose addresses stay fixed because the encoder recognises a singleton by
 * the address of its name.
 */
#pragma once
// std::map<K, V> as System.Collections.Generic.Dictionary`2: Version, Comparer (the runtime's shared
// default comparer), HashSize and, when not empty, KeyValuePairs, an array of KeyValuePair`2 value
// records with `key` and `value`. Keys are primitives, strings or enums; the map writes them in key order.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/nrbf/Containers.h"

namespace engine::nrbf {

template <class K, class V>
struct Codec<std::map<K, V>> {
    static_assert(detail::Primitive<K> || BoundEnum<K> || std::is_same_v<K, std::string>,
                  "dictionary keys are primitives, strings or enums");
    static constexpr bool kReference = true;

    static const std::string& Name() {
        static const std::string name =
            GenericName(kDictionaryName, {Codec<K>::Qualified(), Codec<V>::Qualified()});
        return name;
    }
    static const std::string& PairName() {
        static const std::string name =
            GenericName(kKeyValuePairName, {Codec<K>::Qualified(), Codec<V>::Qualified()});
        return name;
    }
    static std::string ComparerName(std::string_view generic) {
        return GenericName(generic, {Codec<K>::Qualified()});
    }
    // The comparer the runtime picks by default for K.
    static const std::string& DefaultComparer() {
        // Enum keys have a default comparer class of their own; primitives and strings share the
        // generic one.
        static const std::string name = ComparerName(BoundEnum<K> ? kEnumComparerName : kGenericComparerName);
        return name;
    }

    // An empty dictionary has no KeyValuePairs: the two are one class with two descriptions.
    static const std::shared_ptr<const ClassInfo>& Prototype(bool withPairs) {
        (void)PairInfo();  // made with the prototypes, so that one write of any dictionary makes all three
        // The order here is the order in which EncodeAt pushes its values, and the hints in Decode
        // count along it: Version 0, Comparer 1, HashSize 2. Moving a member means changing all
        // three places.
        const auto make = [](bool pairs) {
            std::vector<MemberSpec> members = {{"Version", Codec<int32_t>::Declared()},
                                               {"Comparer", detail::ClassSpec(DefaultComparer(), "")},
                                               {"HashSize", Codec<int32_t>::Declared()}};
            if (pairs)
                members.push_back({"KeyValuePairs", detail::ArraySpecOf(detail::ClassSpec(PairName(), ""))});
            return detail::MakeInfo(Name(), std::move(members));
        };
        static const std::shared_ptr<const ClassInfo> empty = make(false);
        static const std::shared_ptr<const ClassInfo> full = make(true);
        return withPairs ? full : empty;
    }
    static const std::shared_ptr<const ClassInfo>& PairInfo() {
        static const auto info =
            detail::MakeInfo(PairName(), {{"key", Codec<K>::Declared()}, {"value", Codec<V>::Declared()}});
        return info;
    }
    static const std::shared_ptr<const ClassInfo>& ComparerInfo() {
        static const auto info = detail::MakeInfo(DefaultComparer(), {});
        return info;
    }

    static const TypeSpec& Declared() {
        static const TypeSpec decl = detail::ClassSpec(Name(), "");
        return decl;
    }
    static const std::string& Qualified() {
        static const std::string name = detail::QualifiedOf(Declared());
        return name;
    }
    static void Collect(TypeSet& set) {
        // A name already in the set ends the walk, so a value type that leads back to this
        // dictionary does not recurse forever.
        if (!set.Add(Name(), "")) return;
        set.Add(PairName(), "");
        // All three comparers are listed, not just the default one, because CheckComparer accepts
        // each of them when reading.
        for (std::string_view c : {kEnumComparerName, kGenericComparerName, kObjectComparerName}) {
            set.Add(ComparerName(c), "");
        }
        Codec<K>::Collect(set);
        Codec<V>::Collect(set);
    }

    // The caller supplies the id, so a dictionary can be referred to before it is built. With a
    // fresh encoder, two entries and keys and values that take no ids themselves, Encode gives the
    // dictionary 1, the comparer 2, the pairs 3 and 4 and the array 5.
    static Value EncodeAt(Encoder& enc, const std::map<K, V>& v, ObjectId id) {
        const int32_t count = static_cast<int32_t>(v.size());
        ObjectId comparer = enc.FindSingleton(DefaultComparer());
        if (!comparer) {
            comparer = enc.Reserve();
            // Registered under the static's address, so the next dictionary written by this codec
            // finds the id and places no second comparer.
            enc.AddSingleton(DefaultComparer(), comparer);
            enc.PutClass(comparer, ComparerInfo(), {}, false);
        }
        Values values = enc.NewValues();
        values.reserve(4);
        // Version equals the count, as if each entry had been added once to a new dictionary.
        values.push_back(Value::Int32(count));
        values.push_back(Value::Reference(comparer));
        values.push_back(Value::Int32(DictionaryHashSize(v.size())));
        if (!v.empty()) {
            ArrayObject pairs = enc.NewArray();
            pairs.element = detail::ClassSpec(PairName(), "");
            pairs.lengths = {count};
            pairs.items.reserve(v.size());
            for (const auto& [key, value] : v) {
                // Key and value are encoded before the pair reserves its id, so objects they
                // create come earlier in the graph than the pair.
                Value k = Codec<K>::Encode(enc, key);
                Value val = Codec<V>::Encode(enc, value);
                pairs.items.push_back(
                    enc.PutClass(enc.Reserve(), PairInfo(), {std::move(k), std::move(val)}, true));
            }
            values.push_back(enc.PutArray(enc.Reserve(), std::move(pairs)));
        }
        // The description must agree with the values pushed above: three for an empty map, four
        // otherwise.
        return enc.PutClass(id, Prototype(!v.empty()), std::move(values), false);
    }
    static Value Encode(Encoder& enc, const std::map<K, V>& v) { return EncodeAt(enc, v, enc.Reserve()); }
    static Value Default(Encoder&) { return Value::Null(); }

    // A null reference and an empty dictionary both give an empty map, so the difference is lost
    // on reading. The map is cleared before anything else is looked at, so old entries never mix
    // with new ones.
    static void Decode(Decoder& dec, const Value& value, std::map<K, V>& out) {
        dec.Spend(1);
        out.clear();
        if (value.IsNull()) return;
        Decoder::Nest nest(dec);
        // Four members, or three when the dictionary was empty.
        const ClassObject* any = dec.Deref(value, Name()).AsClass();
        // The presence of KeyValuePairs picks the description to check against. A value that is
        // not a class object leaves this null and is left for ExpectClass to reject.
        const Value* pairs = any ? dec.FindMember(*any, "KeyValuePairs") : nullptr;
        // Comparer is exempt from the type check because its declared class may be any of three;
        // CheckComparer does that part.
        const ClassObject& obj = dec.ExpectClass(value, *Prototype(pairs != nullptr), "Comparer");
        int32_t version = 0;
        int32_t hashSize = 0;
        Codec<int32_t>::Decode(dec, dec.Member(obj, "Version"), version);
        Codec<int32_t>::Decode(dec, dec.Member(obj, "HashSize", 2), hashSize);
        CheckComparer(dec, obj);
        if (hashSize < 0) dec.Fail(Name() + " with a negative hash size");
        if (!pairs || pairs->IsNull()) return;
        const ArrayObject& arr = dec.ExpectArray(*pairs, PairName());
        // The runtime drops the pairs of a dictionary without buckets: such a file is not one of ours.
        if (hashSize == 0 && !arr.items.empty()) dec.Fail(Name() + " with pairs but no buckets");
        // Charged for the whole array at once, so one over the limit fails before any entry is
        // built.
        dec.Spend(arr.items.size());
        for (const Value& item : arr.items) {
            if (item.IsNull()) dec.Fail("null entry in " + Name());
            // Ends with each iteration: a thousand pairs add one level of depth, not a thousand.
            Decoder::Nest inner(dec);
            const ClassObject& pair = dec.ExpectClass(item, *PairInfo());
            K key{};
            Codec<K>::Decode(dec, dec.Member(pair, "key"), key);
            // The key goes in with an empty value, which is then decoded in place without a copy.
            // For keys 5, 5 the second try_emplace inserts nothing and the read fails rather than
            // keeping either value silently.
            auto [it, added] = out.try_emplace(std::move(key));
            if (!added) dec.Fail("repeated key in " + Name());
            Codec<V>::Decode(dec, dec.Member(pair, "value", 1), it->second);
        }
    }

private:
    static bool IsComparerName(std::string_view name) {
        for (std::string_view c : {kEnumComparerName, kGenericComparerName, kObjectComparerName}) {
            if (name == ComparerName(c)) return true;
        }
        return false;
    }
    // One of the runtime's default comparers for K, declared as such.
    static void CheckComparer(Decoder& dec, const ClassObject& dict) {
        if (dict.info->hasTypes) {
            // Only descriptions that carry member types can be checked here; without them the
            // comparer object itself is the only evidence.
            for (const MemberSpec& m : dict.info->members) {
                if (m.name == "Comparer" &&
                    (m.type.binary != BinaryType::SystemClass || !IsComparerName(m.type.className)))
                    dec.Fail(Name() + ".Comparer is declared with another type");
            }
        }
        const Value& value = dec.Member(dict, "Comparer");
        // A dictionary without a comparer is accepted, whatever type its member declares above.
        if (value.IsNull()) return;
        const Object& obj = dec.Deref(value, "a comparer");
        const ClassObject* c = obj.AsClass();
        // A default comparer has no state, so a record with members is refused even under the
        // right name.
        if (c && c->info->library.empty() && c->info->members.empty() && IsComparerName(c->info->name))
            return;
        dec.Fail("unexpected comparer in " + Name());
    }
};

}  // namespace engine::nrbf
