/*
 * Builds the .NET standard forms from the codecs of their element types, so a list of pairs of
 * records needs no code of its own. Lists and pairs have a class layout; std::optional and
 * std::shared_ptr add no object and pass declaration, name and collection on to the codec they
 * wrap. Sharing rests on object ids: writing looks up an id by C++ address, and reading looks up a
 * C++ object by id. Contents are encoded before the object that holds them is placed.
 */
#pragma once
// Codecs of the .NET standard forms (std::map is in Dictionary.h):
//   std::vector<E>        System.Collections.Generic.List`1 (_items sized to the capacity, _size, _version)
//   std::pair<A, B>       System.ValueTuple`2 (Item1, Item2), a value type
//   std::optional<T>      a reference type that may be null
//   std::shared_ptr<T>    a reference type that may be null and may be shared: one object in the stream,
//                         one C++ object after reading
// A null list or dictionary read into a by-value member gives an empty one.
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/nrbf/Codec.h"

namespace engine::nrbf {
namespace detail {

// How an array of E is declared as a member, and which array record holds it.
inline TypeSpec ArraySpecOf(const TypeSpec& e) {
    TypeSpec s;
    switch (e.binary) {
        case BinaryType::Primitive:
            s.binary = BinaryType::PrimitiveArray;
            s.primitive = e.primitive;
            break;
        case BinaryType::String:
            s.binary = BinaryType::StringArray;
            break;
        case BinaryType::Object:
            s.binary = BinaryType::ObjectArray;
            break;
        // Class elements keep their binary type and library and gain a suffix on the name: an
        // element class Foo is declared as Foo[].
        default:
            s.binary = e.binary;
            s.className = e.className + "[]";
            s.library = e.library;
            break;
    }
    return s;
}

inline ArrayRecord ArrayRecordOf(const TypeSpec& e) {
    switch (e.binary) {
        case BinaryType::Primitive:
            return ArrayRecord::SinglePrimitive;
        case BinaryType::String:
            return ArrayRecord::SingleString;
        case BinaryType::Object:
            return ArrayRecord::SingleObject;
        // Enums, pairs, records and nested lists end here, as the other three records have no
        // place for a class name.
        default:
            return ArrayRecord::Binary;
    }
}

// Leaves the library unset, because the forms built with it are system classes.
inline std::shared_ptr<const ClassInfo> MakeInfo(std::string name, std::vector<MemberSpec> members) {
    auto ci = std::make_shared<ClassInfo>();
    ci->name = std::move(name);
    ci->members = std::move(members);
    return ci;
}

}  // namespace detail

template <class E>
struct Codec<std::vector<E>> {
    static constexpr bool kReference = true;

    static const std::shared_ptr<const ClassInfo>& Info() {
        // The order of these members is relied on twice: EncodeAt lists its values in it, and
        // Decode passes 1 and 2 as position hints for _size and _version.
        static const auto info = detail::MakeInfo(GenericName(kListName, {Codec<E>::Qualified()}),
                                                  {{"_items", detail::ArraySpecOf(Codec<E>::Declared())},
                                                   {"_size", Codec<int32_t>::Declared()},
                                                   {"_version", Codec<int32_t>::Declared()}});
        return info;
    }
    static const TypeSpec& Declared() {
        static const TypeSpec decl = detail::ClassSpec(Info()->name, "");
        return decl;
    }
    static const std::string& Qualified() {
        static const std::string name = detail::QualifiedOf(Declared());
        return name;
    }
    static void Collect(TypeSet& set) {
        // The element type is visited only when the list type is new to the set, which also ends
        // the walk for types that contain themselves.
        if (set.Add(Info()->name, "")) Codec<E>::Collect(set);
    }
    static Value EncodeAt(Encoder& enc, const std::vector<E>& v, ObjectId id) {
        const int32_t size = static_cast<int32_t>(v.size());
        // _version gets the size as well, since adding the elements one at a time would have
        // raised it once for each.
        return enc.PutClass(id, Info(), {Items(enc, v), Value::Int32(size), Value::Int32(size)}, false);
    }
    static Value Encode(Encoder& enc, const std::vector<E>& v) { return EncodeAt(enc, v, enc.Reserve()); }
    static Value Default(Encoder&) { return Value::Null(); }
    static void Decode(Decoder& dec, const Value& value, std::vector<E>& out) {
        dec.Spend(1);
        // Cleared before the null test, so a null list leaves no earlier elements behind.
        out.clear();
        if (value.IsNull()) return;
        Decoder::Nest nest(dec);
        const ClassObject& obj = dec.ExpectClass(value, *Info());
        int32_t size = 0;
        Codec<int32_t>::Decode(dec, dec.Member(obj, "_size", 1), size);
        int32_t version = 0;
        // The number is not used afterwards; reading it checks that the member exists and is an
        // Int32.
        Codec<int32_t>::Decode(dec, dec.Member(obj, "_version", 2), version);
        const ArrayObject& items = dec.ExpectArray(dec.Member(obj, "_items"), Info()->name);
        // The array may be longer than the list, as its spare slots are ignored: with 8 slots a
        // _size of 5 reads five items, while 9 or -1 fails.
        if (size < 0 || static_cast<size_t>(size) > items.items.size())
            dec.Fail(Info()->name + " size out of range");
        // Charged before resize, so an oversized list hits the limit before its memory is taken.
        // The elements are charged again by their own codecs: a list of ten int32_t costs 1 + 2 +
        // 10 + 10 = 23.
        dec.Spend(static_cast<size_t>(size));
        out.resize(static_cast<size_t>(size));
        for (size_t i = 0; i < out.size(); ++i) Decode(dec, items.items[i], out, i);
    }

private:
    static void Decode(Decoder& dec, const Value& item, std::vector<E>& out, size_t i) {
        // std::vector<bool> packs its bits and yields a proxy from out[i], which cannot bind to
        // the bool& that Decode takes.
        if constexpr (std::is_same_v<E, bool>) {
            bool b = false;
            Codec<bool>::Decode(dec, item, b);
            out[i] = b;
        } else {
            Codec<E>::Decode(dec, item, out[i]);
        }
    }

    // The backing array at the capacity Add would have grown it to; every empty list of one element type
    // shares one empty array, as the runtime does.
    static Value Items(Encoder& enc, const std::vector<E>& v) {
        const std::string& key = Info()->name;
        // The key is the list's class name, so lists of different element types never share an
        // array. An id of zero means that none has been written yet.
        if (v.empty()) {
            if (ObjectId shared = enc.FindSingleton(key)) return Value::Reference(shared);
        }
        ArrayObject arr = enc.NewArray();
        arr.record = detail::ArrayRecordOf(Codec<E>::Declared());
        arr.element = Codec<E>::Declared();
        // Slots past the last element are filled with Default values: five elements at a capacity
        // of 8 take three of them. Decode later skips these by _size.
        const int32_t capacity = ListCapacity(v.size());
        arr.lengths = {capacity};
        arr.items.reserve(static_cast<size_t>(capacity));
        for (const E& e : v) arr.items.push_back(Codec<E>::Encode(enc, e));
        while (arr.items.size() < static_cast<size_t>(capacity)) arr.items.push_back(Codec<E>::Default(enc));
        // Reserved after the elements are encoded, unlike the id of the list itself, which exists
        // before Items runs.
        const ObjectId id = enc.Reserve();
        if (v.empty()) enc.AddSingleton(key, id);
        return enc.PutArray(id, std::move(arr));
    }
};

template <class A, class B>
struct Codec<std::pair<A, B>> {
    static constexpr bool kReference = false;

    static const std::shared_ptr<const ClassInfo>& Info() {
        static const auto info =
            detail::MakeInfo(GenericName(kValueTupleName, {Codec<A>::Qualified(), Codec<B>::Qualified()}),
                             {{"Item1", Codec<A>::Declared()}, {"Item2", Codec<B>::Declared()}});
        return info;
    }
    static const TypeSpec& Declared() {
        static const TypeSpec decl = detail::ClassSpec(Info()->name, "");
        return decl;
    }
    static const std::string& Qualified() {
        static const std::string name = detail::QualifiedOf(Declared());
        return name;
    }
    static void Collect(TypeSet& set) {
        if (!set.Add(Info()->name, "")) return;
        Codec<A>::Collect(set);
        Codec<B>::Collect(set);
    }
    static Value Encode(Encoder& enc, const std::pair<A, B>& v) {
        // Separate locals make both items encode before Reserve() is called. Written as arguments
        // of one call, their order relative to Reserve() would be unspecified.
        Value first = Codec<A>::Encode(enc, v.first);
        Value second = Codec<B>::Encode(enc, v.second);
        return enc.PutClass(enc.Reserve(), Info(), {std::move(first), std::move(second)}, true);
    }
    // A value type has no null, so a spare list slot needs a complete tuple object built from the
    // defaults of both items.
    static Value Default(Encoder& enc) {
        Value first = Codec<A>::Default(enc);
        Value second = Codec<B>::Default(enc);
        return enc.PutClass(enc.Reserve(), Info(), {std::move(first), std::move(second)}, true);
    }
    static void Decode(Decoder& dec, const Value& value, std::pair<A, B>& out) {
        dec.Spend(1);
        if (value.IsNull()) dec.Fail("null " + Info()->name);
        Decoder::Nest nest(dec);
        const ClassObject& obj = dec.ExpectClass(value, *Info());
        Codec<A>::Decode(dec, dec.Member(obj, "Item1"), out.first);
        Codec<B>::Decode(dec, dec.Member(obj, "Item2", 1), out.second);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    // Makes std::optional<int32_t> a compile error, since a primitive member has no way to hold
    // null.
    static_assert(Codec<T>::kReference, "only reference types can be null in the save files");
    static constexpr bool kReference = true;

    static const TypeSpec& Declared() { return Codec<T>::Declared(); }
    static const std::string& Qualified() { return Codec<T>::Qualified(); }
    static void Collect(TypeSet& set) { Codec<T>::Collect(set); }
    static Value Encode(Encoder& enc, const std::optional<T>& v) {
        return v ? Codec<T>::Encode(enc, *v) : Value::Null();
    }
    static Value Default(Encoder&) { return Value::Null(); }
    static void Decode(Decoder& dec, const Value& value, std::optional<T>& out) {
        out.reset();
        if (value.IsNull()) return;
        // Decodes straight into the new object inside the optional. No budget is spent here, as
        // the codec of T charges for the value itself.
        Codec<T>::Decode(dec, value, out.emplace());
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static_assert(Codec<T>::kReference, "only reference types can be shared in the save files");
    static constexpr bool kReference = true;

    static const TypeSpec& Declared() { return Codec<T>::Declared(); }
    static const std::string& Qualified() { return Codec<T>::Qualified(); }
    static void Collect(TypeSet& set) { Codec<T>::Collect(set); }
    static Value Encode(Encoder& enc, const std::shared_ptr<T>& v) {
        if (!v) return Value::Null();
        // Identity is the address, not the content: two equal objects behind different pointers
        // are written twice. The objects must stay alive while writing goes on, or a reused
        // address would be taken for an earlier object.
        if (ObjectId id = enc.FindShared(v.get())) return Value::Reference(id);
        const ObjectId id = enc.Reserve();
        // Registered before the object is encoded, so a pointer back to it from inside becomes a
        // reference and not an endless recursion.
        enc.AddShared(v.get(), id);
        return Codec<T>::EncodeAt(enc, *v, id);
    }
    static Value Default(Encoder&) { return Value::Null(); }
    static void Decode(Decoder& dec, const Value& value, std::shared_ptr<T>& out) {
        out.reset();
        if (value.IsNull()) return;
        // Called for its checks alone: it fails unless value refers to an existing object, so
        // value.ref can be used below.
        dec.Deref(value, "a shared object");
        // A later pointer to the same id gets the object made for the first one, without decoding
        // it again.
        if ((out = dec.FindShared<T>(value.ref))) return;
        // Marks the id as under construction. Meeting it again before Leave means that the object
        // contains itself, and Enter then fails.
        dec.Enter(value.ref);
        auto made = std::make_shared<T>();
        Codec<T>::Decode(dec, value, *made);
        dec.Leave(value.ref);
        // Added once the object is complete, so FindShared never hands out a half-filled one.
        dec.AddShared(value.ref, made);
        out = std::move(made);
    }
};

}  // namespace engine::nrbf
