/*
 * Picks at compile time, from the C++ type, how a value is turned into a Value for the Encoder and
 * read back through the Decoder. Records and enums describe themselves through NrbfRecord() and
 * NrbfEnum(), and their codecs call the codecs of what they hold, so an object tree is walked by
 * template recursion. Names and class layouts are built on first use in function-local statics and
 * then reused. When decoding, the codecs here first spend from the Decoder's budget, then check
 * the value, then write the output.
 */
#pragma once
// Codec<T>: how one C++ type is declared, written and read as a .NET type. This header covers the
// primitives, strings, enums and bound records; Containers.h adds lists, tuples and nulls, Dictionary.h
// dictionaries.
//
// Each codec provides:
//   kReference              a .NET reference type (may be null, may be shared)
//   Declared()              the member declaration (binary type and type name)
//   Qualified()             the assembly-qualified name used as a generic argument
//   Collect(set)            adds every class this type may be made of
//   Encode(enc, v)          the value (a new object for reference types)
//   Default(enc)            the .NET default value, for the unused slots of a List's array
//   Decode(dec, value, out) strict: wrong classes, members or types fail the read
// Reference types also have EncodeAt(enc, v, id), which places the object under a given id.
#include <bit>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/nrbf/Binding.h"
#include "engine/nrbf/Decoder.h"
#include "engine/nrbf/Encoder.h"
#include "engine/nrbf/StandardForms.h"
#include "engine/nrbf/TypeSet.h"

namespace engine::nrbf {

// Chosen when no specialization fits. The condition depends on T, so the assertion fires when such
// a codec is used and not when this header is merely included.
template <class T, class = void>
struct Codec {
    static_assert(sizeof(T) == 0, "this type has no save-file form: bind it with NrbfRecord() or NrbfEnum()");
};

namespace detail {

// Matches exact types without conversions. A type such as char gives None, fails the Primitive
// concept and so gets no codec from it.
template <class T>
constexpr PrimitiveType PrimitiveFor() {
    if constexpr (std::is_same_v<T, bool>)
        return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<T, int8_t>)
        return PrimitiveType::SByte;
    else if constexpr (std::is_same_v<T, int16_t>)
        return PrimitiveType::Int16;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return PrimitiveType::UInt16;
    else if constexpr (std::is_same_v<T, int32_t>)
        return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<T, uint64_t>)
        return PrimitiveType::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return PrimitiveType::Single;
    else if constexpr (std::is_same_v<T, double>)
        return PrimitiveType::Double;
    else
        return PrimitiveType::None;
}

template <class T>
concept Primitive = PrimitiveFor<T>()
!= PrimitiveType::None;

// Packs a primitive into the 64-bit field of a Value. Signed numbers are sign-extended, so int16_t
// -1 becomes all ones; a float keeps its bit pattern in the low 32 bits.
template <Primitive T>
uint64_t ToBits(T v) {
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<uint32_t>(v);
    else if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<uint64_t>(v);
    else if constexpr (std::is_signed_v<T>)
        return static_cast<uint64_t>(static_cast<int64_t>(v));
    else
        return static_cast<uint64_t>(v);
}

// The narrowing cast keeps the low bits, so it does not matter how a number was extended: 0xffff
// and 64 set bits both give int16_t -1.
template <Primitive T>
T FromBits(uint64_t bits) {
    if constexpr (std::is_same_v<T, bool>)
        return bits != 0;
    else if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<float>(static_cast<uint32_t>(bits));
    else if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<double>(bits);
    else
        return static_cast<T>(bits);
}

inline TypeSpec PrimitiveSpec(PrimitiveType p) {
    TypeSpec s;
    s.binary = BinaryType::Primitive;
    s.primitive = p;
    return s;
}

// An empty library marks a class of the system library and selects the other binary type, so
// callers state the kind through the library alone.
inline TypeSpec ClassSpec(std::string name, std::string library) {
    TypeSpec s;
    s.binary = library.empty() ? BinaryType::SystemClass : BinaryType::Class;
    s.className = std::move(name);
    s.library = std::move(library);
    return s;
}

// Primitives, strings and objects carry no class name in their declaration, so it is supplied
// here; classes bring their own name and library.
inline std::string QualifiedOf(const TypeSpec& decl) {
    switch (decl.binary) {
        case BinaryType::Primitive:
            return QualifiedName(PrimitiveTypeName(decl.primitive), "");
        case BinaryType::String:
            return QualifiedName("System.String", "");
        case BinaryType::Object:
            return QualifiedName("System.Object", "");
        default:
            return QualifiedName(decl.className, decl.library);
    }
}

}  // namespace detail

template <detail::Primitive T>
struct Codec<T> {
    static constexpr bool kReference = false;
    static constexpr PrimitiveType kType = detail::PrimitiveFor<T>();

    static const TypeSpec& Declared() {
        static const TypeSpec decl = detail::PrimitiveSpec(kType);
        return decl;
    }
    static const std::string& Qualified() {
        static const std::string name = detail::QualifiedOf(Declared());
        return name;
    }
    static void Collect(TypeSet&) {}
    static Value Encode(Encoder&, const T& v) { return Value::Primitive(kType, detail::ToBits(v)); }
    static Value Default(Encoder& enc) { return Encode(enc, T{}); }
    static void Decode(Decoder& dec, const Value& value, T& out) {
        dec.Spend(1);
        // There is no widening: an Int16 value for an int32_t member fails, even if the number
        // would fit.
        if (!value.IsPrimitive() || value.type != kType) {
            dec.Fail("expected a " + std::string(PrimitiveTypeName(kType)) + " value");
        }
        out = detail::FromBits<T>(value.bits);
    }
};

// A null string reads as empty; std::optional<std::string> keeps the difference.
template <>
struct Codec<std::string> {
    static constexpr bool kReference = true;

    static const TypeSpec& Declared() {
        static const TypeSpec decl{BinaryType::String, PrimitiveType::None, "", ""};
        return decl;
    }
    static const std::string& Qualified() {
        static const std::string name = detail::QualifiedOf(Declared());
        return name;
    }
    static void Collect(TypeSet&) {}
    static Value EncodeAt(Encoder& enc, const std::string& v, ObjectId id) { return enc.PutString(id, v); }
    // Reserves an id per call, so the codec itself does not merge equal strings into one object.
    static Value Encode(Encoder& enc, const std::string& v) { return EncodeAt(enc, v, enc.Reserve()); }
    static Value Default(Encoder&) { return Value::Null(); }
    static void Decode(Decoder& dec, const Value& value, std::string& out) {
        dec.Spend(1);
        if (value.IsNull()) {
            out.clear();
            return;
        }
        const std::string& text = dec.ExpectString(value);
        // Text is charged per read, not per object, because each read makes a copy: a 1000-byte
        // string referenced 50 times costs 50000 bytes.
        dec.SpendText(text.size());
        out = text;
    }
};

// An enumeration: a value type holding `value__` of the underlying integer type.
template <BoundEnum E>
struct Codec<E> {
    static constexpr bool kReference = false;
    using Underlying = std::underlying_type_t<E>;

    // One ClassInfo per enum type, built on first use. The Decoder caches matches by the address
    // of this object, so it must stay the same one for the whole run.
    static const std::shared_ptr<const ClassInfo>& Info() {
        static const auto info = [] {
            constexpr EnumDef def = NrbfEnum(E{});
            auto ci = std::make_shared<ClassInfo>();
            ci->name = std::string(def.name);
            ci->library = std::string(def.library);
            ci->members.push_back({"value__", Codec<Underlying>::Declared()});
            return std::shared_ptr<const ClassInfo>(std::move(ci));
        }();
        return info;
    }
    static const TypeSpec& Declared() {
        static const TypeSpec decl = detail::ClassSpec(Info()->name, Info()->library);
        return decl;
    }
    static const std::string& Qualified() {
        static const std::string name = detail::QualifiedOf(Declared());
        return name;
    }
    static void Collect(TypeSet& set) { set.Add(Info()->name, Info()->library); }
    static Value Encode(Encoder& enc, const E& v) {
        // The final true goes with kReference being false; codecs of reference types pass false.
        return enc.PutClass(enc.Reserve(), Info(),
                            {Codec<Underlying>::Encode(enc, static_cast<Underlying>(v))}, true);
    }
    static Value Default(Encoder& enc) { return Encode(enc, E{}); }
    static void Decode(Decoder& dec, const Value& value, E& out) {
        dec.Spend(1);
        // An enum is a value type, so null is an error here, whereas records and strings accept
        // it.
        if (value.IsNull()) dec.Fail("null " + Info()->name);
        const ClassObject& obj = dec.ExpectClass(value, *Info());
        Underlying raw{};
        // The underlying type is matched exactly too: an enum over uint8_t does not read from an
        // Int32.
        Codec<Underlying>::Decode(dec, dec.Member(obj, "value__"), raw);
        out = static_cast<E>(raw);
    }
};

namespace detail {

// Makes the hook optional: a record without OnDeserialized() compiles and the call is left out.
template <class T>
concept HasOnDeserialized = requires(T& t) {
    t.OnDeserialized();
};

}  // namespace detail

// A bound record: a reference type; a null read into a by-value record gives a default-built one.
template <BoundRecord T>
struct Codec<T> {
    static constexpr bool kReference = true;
    static constexpr auto kDef = T::NrbfRecord();
    static constexpr size_t kFields = std::tuple_size_v<decltype(kDef.fields)>;

    static const std::shared_ptr<const ClassInfo>& Info() {
        static const auto info = [] {
            auto ci = std::make_shared<ClassInfo>();
            ci->name = std::string(kDef.name);
            ci->library = std::string(kDef.library);
            // The comma fold runs left to right, so members stand in the order of the fields
            // tuple. EncodeAt pushes its values in the same order, which is what pairs each value
            // with its member.
            std::apply(
                [&](const auto&... f) {
                    (ci->members.push_back(
                         {std::string(f.name), Codec<typename std::decay_t<decltype(f)>::Type>::Declared()}),
                     ...);
                },
                kDef.fields);
            return std::shared_ptr<const ClassInfo>(std::move(ci));
        }();
        return info;
    }
    // Declared and Collect stay clear of Info(), so a record may hold itself (through a list or a pointer).
    static const TypeSpec& Declared() {
        // Going through Info() could re-enter its static while that is being initialised, which is
        // undefined behaviour. For a record holding a vector of itself, Info() asks the vector for
        // Declared(), and the vector asks this codec for Qualified() and Declared().
        static const TypeSpec decl = detail::ClassSpec(std::string(kDef.name), std::string(kDef.library));
        return decl;
    }
    static const std::string& Qualified() {
        static const std::string name = detail::QualifiedOf(Declared());
        return name;
    }
    static void Collect(TypeSet& set) {
        // Stops at a class that was added before. Without this, a record that holds itself through
        // a list would recurse without end.
        if (!set.Add(kDef.name, kDef.library)) return;
        std::apply(
            [&](const auto&... f) { (Codec<typename std::decay_t<decltype(f)>::Type>::Collect(set), ...); },
            kDef.fields);
    }
    // The caller fixes the id before any field is encoded, so a shared pointer deeper in the tree
    // can already refer to this object. The object itself is placed last, after its fields.
    static Value EncodeAt(Encoder& enc, const T& v, ObjectId id) {
        Values values = enc.NewValues();
        values.reserve(kFields);
        std::apply(
            [&](const auto&... f) {
                (values.push_back(
                     Codec<typename std::decay_t<decltype(f)>::Type>::Encode(enc, v.*(f.member))),
                 ...);
            },
            kDef.fields);
        return enc.PutClass(id, Info(), std::move(values), false);
    }
    static Value Encode(Encoder& enc, const T& v) { return EncodeAt(enc, v, enc.Reserve()); }
    static Value Default(Encoder&) { return Value::Null(); }
    static void Decode(Decoder& dec, const Value& value, T& out) {
        dec.Spend(1);
        if (value.IsNull()) {
            // Assigns a fresh T so that no old field values survive a null. OnDeserialized() is
            // not called on this path.
            out = T{};
            return;
        }
        // Counts one level against the depth limit, which keeps deeply nested data from exhausting
        // the stack.
        Decoder::Nest nest(dec);
        const ClassObject& obj = dec.ExpectClass(value, *Info());
        // The running index is a hint for Member. Members stored in declared order are found at
        // the first comparison; in another order they are still found by name.
        size_t at = 0;
        std::apply(
            [&](const auto&... f) {
                (Codec<typename std::decay_t<decltype(f)>::Type>::Decode(dec, dec.Member(obj, f.name, at++),
                                                                         out.*(f.member)),
                 ...);
            },
            kDef.fields);
        // Runs last, so the hook sees all bound fields filled in. Records nested in this one have
        // had their own hooks run by then.
        if constexpr (detail::HasOnDeserialized<T>) out.OnDeserialized();
    }
};

}  // namespace engine::nrbf
