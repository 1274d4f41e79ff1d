// Well-formed streams that do not hold the records asked for: the typed read refuses them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nrbf/Serializer.h"
#include "tests/engine/nrbf/SampleRecords.h"

namespace nrbf = engine::nrbf;

namespace {

// The reference points into the graph, so edits made through it are what WriteGraph later writes.
// The id must name an object in the graph, since the result of Find is dereferenced as is. A
// string or array body makes std::get throw std::bad_variant_access.
nrbf::ClassObject& ClassAt(nrbf::Graph& g, nrbf::ObjectId id) {
    return std::get<nrbf::ClassObject>(g.Find(id)->body);
}

// The result indexes both info->members and values, which run in parallel. An unknown name fails
// the test but returns 0, so the caller goes on with the first member.
size_t MemberIndex(const nrbf::ClassObject& c, std::string_view name) {
    for (size_t i = 0; i < c.info->members.size(); ++i) {
        if (c.info->members[i].name == name) return i;
    }
    ADD_FAILURE() << "no member " << name;
    return 0;
}

// Gives the object its own copy of its metadata to change.
nrbf::ClassInfo& OwnInfo(nrbf::ClassObject& c) {
    // The metadata sits behind a shared pointer, so editing it in place would also change other
    // objects holding the same pointer. The returned reference stays good as long as the object
    // keeps this copy.
    auto copy = std::make_shared<nrbf::ClassInfo>(*c.info);
    c.info = copy;
    return *copy;
}

// Follows the reference held in the named member to the record it points at. The member must refer
// to a class record, not to a string or an array.
nrbf::ClassObject& MemberObject(nrbf::Graph& g, nrbf::ClassObject& c, std::string_view name) {
    return ClassAt(g, c.values[MemberIndex(c, name)].ref);
}

// One way to spoil a good Squad: name becomes the test's name, change edits the graph before it is
// written, and message is text that must occur somewhere in the resulting error.
struct Mismatch {
    const char* name;
    std::function<void(nrbf::Graph&)> change;
    const char* message;
};

// The edits start from a newly built graph, so the cases do not affect one another. Some touch
// only a declaration, some only a value, and some change both together so that the written stream
// still parses.
const Mismatch kMismatches[] = {
    {"member renamed",
     [](nrbf::Graph& g) {
         auto& root = ClassAt(g, g.root);
         // Only the name changes. The value stays in its slot, so the member count is still right
         // and the name check is the one that fails.
         OwnInfo(root).members[MemberIndex(root, "level")].name = "lvl";
     },
     "Squad has no member level"},
    {"member missing",
     [](nrbf::Graph& g) {
         auto& root = ClassAt(g, g.root);
         // The index is taken before the erase, because afterwards the name can no longer be
         // found. The same slot then leaves both lists, which keeps members and values in step:
         // ten members become nine.
         const size_t i = MemberIndex(root, "ready");
         auto& info = OwnInfo(root);
         info.members.erase(info.members.begin() + static_cast<long>(i));
         root.values.erase(root.values.begin() + static_cast<long>(i));
     },
     "Squad has 9 members, expected 10"},
    {"member of another primitive type",
     [](nrbf::Graph& g) {
         auto& root = ClassAt(g, g.root);
         const size_t i = MemberIndex(root, "level");
         // Type and value change together, or the declared width would not match the value
         // written. The number is still the sample's 7, so the declared type is the sole
         // difference.
         OwnInfo(root).members[i].type.primitive = nrbf::PrimitiveType::Int64;
         root.values[i] = nrbf::Value::Int64(7);
     },
     "Squad.level is declared with another type"},
    {"member declared as another record",
     [](nrbf::Graph& g) {
         auto& root = ClassAt(g, g.root);
         // The value still refers to an int2 record, so the member's declaration alone has to
         // cause the refusal.
         OwnInfo(root).members[MemberIndex(root, "base")].type.className = "Hero";
     },
     "Squad.base is declared with another type"},
    {"record member declared as Object",
     [](nrbf::Graph& g) {
         auto& root = ClassAt(g, g.root);
         OwnInfo(root).members[MemberIndex(root, "name")].type = {};
     },
     "Squad.name is declared with another type"},
    {"list items declared as another array",
     [](nrbf::Graph& g) {
         auto& cells = MemberObject(g, ClassAt(g, g.root), "cells");
         // The list names its backing array in _items. The array object is left alone and just the
         // declared class name differs. The expected message leaves out the class name in front of
         // the member, which the substring search allows.
         OwnInfo(cells).members[MemberIndex(cells, "_items")].type.className = "Hero[]";
     },
     "_items is declared with another type"},
    {"enum value declared as another integer",
     [](nrbf::Graph& g) {
         auto& leader = MemberObject(g, ClassAt(g, g.root), "leader");
         // An enum is stored as a record with one integer member, value__, at index 0. The value
         // stays 8, which is ItemID::H, and is merely carried as an Int64.
         OwnInfo(leader).members[0].type.primitive = nrbf::PrimitiveType::Int64;
         leader.values[0] = nrbf::Value::Int64(8);
     },
     "ItemID.value__ is declared with another type"},
    {"dictionary comparer declared as another class",
     [](nrbf::Graph& g) {
         auto& items = MemberObject(g, ClassAt(g, g.root), "items");
         OwnInfo(items).members[MemberIndex(items, "Comparer")].type.className = "System.Object";
     },
     "Comparer is declared with another type"},
    {"string where a record belongs",
     [](nrbf::Graph& g) {
         auto& root = ClassAt(g, g.root);
         // Both members now refer to the same string object. The declaration of base still says
         // int2, so the error can come only from looking at the object that is referred to.
         root.values[MemberIndex(root, "base")] = root.values[MemberIndex(root, "name")];
     },
     "expected int2, found an array or a string"},
    {"enum of another library",
     [](nrbf::Graph& g) {
         auto& leader = MemberObject(g, ClassAt(g, g.root), "leader");
         // The class name is still ItemID, so this shows that a matching name is not enough
         // without the matching library.
         OwnInfo(leader).library = "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
     },
     "class ItemID is not allowed"},
    {"class outside the record",
     [](nrbf::Graph& g) {
         auto& base = MemberObject(g, ClassAt(g, g.root), "base");
         // The root still declares base as int2, while the record it refers to names another
         // class. The record's own name must therefore be checked apart from the member's
         // declaration.
         OwnInfo(base).name = "System.Diagnostics.Process";
     },
     "class System.Diagnostics.Process is not allowed"},
    {"list size beyond its array",
     [](nrbf::Graph& g) {
         auto& cells = MemberObject(g, ClassAt(g, g.root), "cells");
         // The list holds two points, and ListCapacity gives 4 for both one and four items, so 5
         // lies past the array even when spare slots are counted.
         cells.values[MemberIndex(cells, "_size")] = nrbf::Value::Int32(5);
     },
     "size out of range"},
    {"list size negative",
     [](nrbf::Graph& g) {
         auto& cells = MemberObject(g, ClassAt(g, g.root), "cells");
         // The size is a signed Int32, so the stream can carry a value below zero and the lower
         // bound needs its own check.
         cells.values[MemberIndex(cells, "_size")] = nrbf::Value::Int32(-1);
     },
     "size out of range"},
    {"dictionary key repeated",
     [](nrbf::Graph& g) {
         auto& items = MemberObject(g, ClassAt(g, g.root), "items");
         // The fourth value of the dictionary refers to its array of pairs. A pair's first value
         // refers to the key, itself an enum record, hence the nested lookups. The second key
         // takes the integer of the first, so A (1) and Gold (100) end as two separate objects
         // with one equal value.
         auto& pairs = std::get<nrbf::ArrayObject>(g.Find(items.values[3].ref)->body);
         auto& secondKey = ClassAt(g, ClassAt(g, pairs.items[1].ref).values[0].ref);
         secondKey.values[0] = ClassAt(g, ClassAt(g, pairs.items[0].ref).values[0].ref).values[0];
     },
     "repeated key"},
    {"dictionary pairs without buckets",
     [](nrbf::Graph& g) {
         auto& items = MemberObject(g, ClassAt(g, g.root), "items");
         // A hash size of 0 belongs to a dictionary without entries, as DictionaryHashSize gives
         // for a count of 0. Here the two pairs remain, so the two facts contradict each other.
         items.values[MemberIndex(items, "HashSize")] = nrbf::Value::Int32(0);
     },
     "pairs but no buckets"},
    {"dictionary with a foreign comparer",
     [](nrbf::Graph& g) {
         auto& items = MemberObject(g, ClassAt(g, g.root), "items");
         // The comparer keeps its class name and gains a member. The null value is added along
         // with the declaration so that the record still has one value per member and the stream
         // can be read as a graph.
         auto& comparer = ClassAt(g, items.values[MemberIndex(items, "Comparer")].ref);
         OwnInfo(comparer).members.push_back({"callback", {}});
         comparer.values.push_back(nrbf::Value::Null());
     },
     "unexpected comparer"},
    {"null enum",
     [](nrbf::Graph& g) {
         auto& root = ClassAt(g, g.root);
         // A null string, list or record reads as its default, but an enum has no such reading and
         // is refused.
         root.values[MemberIndex(root, "leader")] = nrbf::Value::Null();
     },
     "null ItemID"},
};

class TypedMismatch : public ::testing::TestWithParam<Mismatch> {};

// Edits the sample graph, writes it, and reads it twice. The untyped read must succeed, which
// proves that the bytes are sound, and the typed read must then throw a ReadError with the
// expected text.
TEST_P(TypedMismatch, IsAReadError) {
    nrbf::Graph g = nrbf::ToGraph(sample::MakeSquad());
    GetParam().change(g);
    const std::vector<uint8_t> bytes = nrbf::WriteGraph(g);
    ASSERT_NO_THROW(nrbf::ReadGraph(bytes));  // well-formed, only not what is asked for
    try {
        nrbf::Deserialize<sample::Squad>(bytes);
        // Reached when the read returns at all, including with an empty optional, which is how a
        // root of another class is reported. An exception of another type is not caught here and
        // fails the test too.
        FAIL() << "no error";
    } catch (const nrbf::ReadError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "list size negative"
// becomes "list_size_negative". Case names must stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Squad, TypedMismatch, ::testing::ValuesIn(kMismatches), [](const auto& info) {
    std::string name;
    // The cast matters because std::isalnum is undefined for a negative char.
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// A record that refers to its own type through a shared pointer, enough to build both a cycle and
// a long chain.
struct Node {
    int32_t value = 0;
    std::shared_ptr<Node> next;
    static constexpr auto NrbfRecord() {
        return nrbf::Record("Node", nrbf::Field("value", &Node::value), nrbf::Field("next", &Node::next));
    }
};

TEST(TypedGraphs, CycleOfSharedRecordsIsAReadError) {
    auto a = std::make_shared<Node>();
    a->next = std::make_shared<Node>();
    a->next->next = a;
    const auto bytes = nrbf::Serialize(*a);
    // The two nodes own each other, so their counts would never reach zero. The link is cut once
    // the bytes exist and the cycle is no longer needed.
    a->next->next.reset();
    // References in a graph are just ids, so a cycle is legal there. The typed read has to build
    // the nodes themselves and refuses it.
    EXPECT_NO_THROW(nrbf::ReadGraph(bytes));
    EXPECT_THROW(nrbf::Deserialize<Node>(bytes), nrbf::ReadError);
}

TEST(TypedGraphs, LongChainIsCutAtTheDepthLimit) {
    Node head;
    // The raw pointer is good because each node is owned by the one before it, back to head on the
    // stack.
    Node* tail = &head;
    for (int i = 0; i < 1000; ++i) {
        tail->next = std::make_shared<Node>();
        tail = tail->next.get();
    }
    const auto bytes = nrbf::Serialize(head);
    // The chain has 1001 nodes, head included. Writing it succeeds, so the limit shows on the
    // reading side.
    EXPECT_THROW(nrbf::Deserialize<Node>(bytes), nrbf::ReadError);
    // Tear the chain down from the front: a recursive release of 1000 links is deep too.
    while (head.next) head.next = std::move(head.next->next);
}

// The children are held by value, so two references to one stored tree become two full copies when
// read.
struct Tree {
    std::vector<Tree> kids;
    static constexpr auto NrbfRecord() { return nrbf::Record("Tree", nrbf::Field("kids", &Tree::kids)); }
};

// Twenty-four levels whose lists each name the next level twice: by value that is 2^24 trees.
TEST(TypedGraphs, SharingReadByValueIsBoundedByTheValueLimit) {
    using TreeCodec = nrbf::Codec<Tree>;
    using ListCodec = nrbf::Codec<std::vector<Tree>>;
    nrbf::Graph g;
    nrbf::ObjectId id = 1;
    g.root = id;
    for (int level = 0; level < 24; ++level) {
        // A level takes three ids in a row and refers ahead to the next: level 0 uses 1, 2 and 3
        // and points at 4, and the last level uses 70, 71 and 72 and points at 73.
        const nrbf::ObjectId tree = id, list = id + 1, items = id + 2, next = id + 3;
        g.Add({tree, nrbf::ClassObject{TreeCodec::Info(), {nrbf::Value::Reference(list)}, false}});
        g.Add({list, nrbf::ClassObject{
                         ListCodec::Info(),
                         {nrbf::Value::Reference(items), nrbf::Value::Int32(2), nrbf::Value::Int32(2)},
                         false}});
        nrbf::ArrayObject arr;
        arr.element = TreeCodec::Declared();
        arr.lengths = {2};
        // Both slots name the same tree, which doubles the count per level while the stream grows
        // by only three objects.
        arr.items = {nrbf::Value::Reference(next), nrbf::Value::Reference(next)};
        g.Add({items, std::move(arr)});
        id = next;
    }
    // The leaf, id 73, ends the nesting with a null list. The whole graph is 73 objects, yet it
    // would unfold into 16777216 leaves.
    g.Add({id, nrbf::ClassObject{TreeCodec::Info(), {nrbf::Value::Null()}, false}});
    const auto bytes = nrbf::WriteGraph(g);
    try {
        nrbf::Deserialize<Tree>(bytes);
        FAIL() << "no error";
    } catch (const nrbf::ReadError& e) {
        // The depth limit also raises a ReadError, so the text is checked to make sure that the
        // value limit stopped the read.
        EXPECT_NE(std::string(e.what()).find("more values than the limit"), std::string::npos) << e.what();
    }
}

}  // namespace

namespace {

struct Words {
    std::vector<std::string> words;
    static constexpr auto NrbfRecord() { return nrbf::Record("Words", nrbf::Field("words", &Words::words)); }
};

// One long string named by every slot of a list: read by value, each slot would copy it.
TEST(TypedGraphs, OneLongStringNamedManyTimesIsBoundedByTheTextLimit) {
    // Starts from an ordinary list of 32 short strings, so that the list record and its array have
    // their proper form before the slots are redirected.
    nrbf::Graph g = nrbf::ToGraph(Words{std::vector<std::string>(32, "x")});
    auto& list = ClassAt(g, ClassAt(g, g.root).values[0].ref);
    auto& items = std::get<nrbf::ArrayObject>(g.Find(list.values[0].ref)->body);
    // Taken by value, because the loop below assigns to the items, the first one included.
    const nrbf::Value first = items.items[0];
    // The text grows to 1048576 characters but is stored once. With 32 slots naming it, a read by
    // value would need 32 times that, about 33.5 million characters.
    std::get<nrbf::StringObject>(g.Find(first.ref)->body).text.assign(1u << 20, 'a');
    for (auto& item : items.items) item = first;
    const auto bytes = nrbf::WriteGraph(g);
    try {
        nrbf::Deserialize<Words>(bytes);
        FAIL() << "no error";
    } catch (const nrbf::ReadError& e) {
        EXPECT_NE(std::string(e.what()).find("more text than the limit"), std::string::npos) << e.what();
    }
}

}  // namespace
