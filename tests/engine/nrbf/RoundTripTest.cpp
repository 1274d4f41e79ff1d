// Records written and read back: equal values, the same graph, shared objects still shared.
#include <gtest/gtest.h>

#include "engine/nrbf/Serializer.h"
#include "tests/engine/nrbf/SampleCases.h"
#include "tests/engine/nrbf/SampleRecords.h"

namespace nrbf = engine::nrbf;

namespace {

// The fixture holds no state. Its parameter is a Case, which supplies the record type and builds
// the value.
template <class C>
class RoundTrip : public ::testing::Test {};
TYPED_TEST_SUITE(RoundTrip, nrbf_test::SampleCases, nrbf_test::CaseNames);

// Goes through the typed calls in both directions. Equality is the type's own operator, so for
// Profile it covers the sharing of home and last as well as the values.
TYPED_TEST(RoundTrip, ReadsBackAnEqualRecord) {
    using T = typename TypeParam::Type;
    const T value = TypeParam::Value();
    const std::vector<uint8_t> bytes = nrbf::Serialize(value);
    const std::optional<T> back = nrbf::Deserialize<T>(bytes);
    // Deserialize returns an empty optional when the root is of another class, so this must hold
    // before the result is dereferenced.
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == value);
    // Written again, the record gives the same stream.
    EXPECT_EQ(nrbf::Serialize(*back), bytes);
}

// Tests the layer below the typed read: the graph built from the value is compared with the one
// parsed from its bytes. Writing the parsed graph must give the same bytes, so nothing the writer
// depends on may be lost in reading.
TYPED_TEST(RoundTrip, StreamHoldsTheSameGraph) {
    const auto value = TypeParam::Value();
    const nrbf::Graph built = nrbf::ToGraph(value);
    const std::vector<uint8_t> bytes = nrbf::WriteGraph(built);
    const nrbf::Graph read = nrbf::ReadGraph(bytes);
    EXPECT_TRUE(nrbf::Equivalent(built, read));
    EXPECT_EQ(nrbf::WriteGraph(read), bytes);
}

// Class records may leave their member types out; every value then carries its own type, and the
// record reads the same.
TEST(RoundTripUntyped, RecordsWithoutMemberTypesReadTheSame) {
    nrbf::Graph g = nrbf::ToGraph(sample::MakeSquad());
    for (size_t i = 0; i < g.Size(); ++i) {
        // Arrays and strings have no class metadata and are passed over. The metadata is copied
        // before the flag changes because it is shared, and nothing is added to the graph here, so
        // the pointer stays good.
        if (auto* c = std::get_if<nrbf::ClassObject>(&g.Find(g.Objects()[i].id)->body)) {
            auto copy = std::make_shared<nrbf::ClassInfo>(*c->info);
            copy->hasTypes = false;
            c->info = copy;
        }
    }
    const auto back = nrbf::Deserialize<sample::Squad>(nrbf::WriteGraph(g));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sample::MakeSquad());
}

TEST(RoundTripSharing, OneObjectReferencedTwiceComesBackAsOne) {
    sample::Profile p = sample::MakeProfile();
    // Comparing shared pointers compares addresses. The sample has to start out shared, or the
    // check after reading would prove nothing.
    ASSERT_EQ(p.home, p.last);
    const auto back = nrbf::Deserialize<sample::Profile>(nrbf::Serialize(p));
    ASSERT_TRUE(back && back->home);
    EXPECT_EQ(back->home, back->last);
    EXPECT_EQ(*back->home, (sample::int2{3, 1}));

    // Two equal but distinct objects stay two.
    p.last = std::make_shared<sample::int2>(*p.home);
    // Now last is a copy with the same value, {3, 1}, at another address. A writer that merged
    // objects by value would bring them back as one.
    const auto apart = nrbf::Deserialize<sample::Profile>(nrbf::Serialize(p));
    ASSERT_TRUE(apart && apart->home && apart->last);
    EXPECT_NE(apart->home, apart->last);
}

TEST(RoundTripSharing, SharedElementsOfAListStayShared) {
    struct Cells {
        std::vector<std::shared_ptr<sample::int2>> cells;
        static constexpr auto NrbfRecord() {
            return nrbf::Record("Cells", nrbf::Field("cells", &Cells::cells));
        }
    };
    Cells c;
    auto a = std::make_shared<sample::int2>(sample::int2{1, 1});
    // Slots 0 and 2 hold one object, slot 1 is null, and slot 3 is a separate object with an equal
    // value. The checks below tell identity from equality in a single list.
    c.cells = {a, nullptr, a, std::make_shared<sample::int2>(sample::int2{1, 1})};
    const auto back = nrbf::Deserialize<Cells>(nrbf::Serialize(c));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->cells.size(), 4u);
    EXPECT_EQ(back->cells[0], back->cells[2]);
    EXPECT_EQ(back->cells[1], nullptr);
    EXPECT_NE(back->cells[0], back->cells[3]);
    EXPECT_EQ(*back->cells[3], (sample::int2{1, 1}));
}

// The new profile has an empty but present completedTutID and a note that was never set. The first
// must come back as an empty list and the second as absent.
TEST(RoundTripNulls, NullAndEmptyStayApart) {
    sample::Profile p = sample::MakeFreshProfile();
    const auto back = nrbf::Deserialize<sample::Profile>(nrbf::Serialize(p));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->completedTutID.has_value());
    EXPECT_FALSE(back->note.has_value());
    EXPECT_EQ(back->missing, nullptr);
    EXPECT_EQ(back->home, nullptr);
}

// A null list or record in a by-value member reads as its default (old files may hold nulls).
TEST(RoundTripNulls, NullIntoByValueMemberGivesTheDefault) {
    nrbf::Graph g = nrbf::ToGraph(sample::MakeProfile());
    auto& root = std::get<nrbf::ClassObject>(g.Find(g.root)->body);
    const auto& members = root.info->members;
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == "heroes" || members[i].name == "formation" || members[i].name == "name") {
            // Only the value changes, so the declarations still match and the read gets as far as
            // the null. The three members cover a list, a record and a string.
            root.values[i] = nrbf::Value::Null();
        }
    }
    const auto back = nrbf::Deserialize<sample::Profile>(nrbf::WriteGraph(g));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->heroes.empty());
    EXPECT_EQ(back->formation, sample::Formation{});
    EXPECT_EQ(back->name, "");
    // A member that was not touched still reads in full, so the nulls do not disturb the values
    // around them.
    EXPECT_EQ(back->items, sample::MakeItems());
}

TEST(RoundTripForms, EmptyListsShareOneEmptyArray) {
    const nrbf::Graph g = nrbf::ToGraph(sample::MakeFreshProfile());
    const auto& root = *g.Find(g.root)->AsClass();
    // Finds the member's list record and returns the id of its backing array, the list's first
    // value. An unknown member gives 0.
    auto itemsOf = [&](std::string_view member) {
        for (size_t i = 0; i < root.info->members.size(); ++i) {
            if (root.info->members[i].name == member) {
                const auto& list = *g.Find(root.values[i].ref)->AsClass();
                return list.values[0].ref;
            }
        }
        return nrbf::ObjectId{0};
    };
    // Checked first, because two lookups that both failed would give 0 and compare as equal.
    EXPECT_NE(itemsOf("deadHeroID"), 0);
    EXPECT_EQ(itemsOf("deadHeroID"), itemsOf("listDeadHero"));
    // The array is shared between lists of the same element type. A list of Hero has an empty
    // array of its own.
    EXPECT_NE(itemsOf("deadHeroID"), itemsOf("heroes"));
}

// The sizes the runtime grows to, as mono reports them.
TEST(RoundTripForms, CapacitiesFollowTheRuntime) {
    // Capacity starts at 4 and doubles when exceeded: 4 items still fit in 4, 5 need 8, and 65
    // need 128.
    const std::pair<size_t, int32_t> lists[] = {{0, 0},   {1, 4},   {4, 4},   {5, 8},
                                                {17, 32}, {64, 64}, {65, 128}};
    for (auto [count, capacity] : lists) EXPECT_EQ(nrbf::ListCapacity(count), capacity) << count;
    // Most counts sit just past a size and so show the step to the next one: 3 entries fit in 3, 4
    // need 7, and 18 exceed 17 and need 37.
    const std::pair<size_t, int32_t> dictionaries[] = {{0, 0},   {1, 3},   {3, 3},    {4, 7},    {8, 17},
                                                       {18, 37}, {38, 89}, {90, 197}, {198, 431}};
    for (auto [count, size] : dictionaries) EXPECT_EQ(nrbf::DictionaryHashSize(count), size) << count;
}

// A different root is an ordinary answer, not an error, unlike a mismatch inside a matching root.
// Lists count as different when their element types differ. The last check reads the same bytes as
// the right type, so the refusals are not due to a bad stream.
TEST(RoundTripRoot, RootOfAnotherClassReadsAsAbsent) {
    const auto squad = nrbf::Serialize(sample::MakeSquad());
    EXPECT_FALSE(nrbf::Deserialize<sample::Profile>(squad).has_value());
    EXPECT_FALSE(nrbf::Deserialize<std::vector<sample::Timer>>(squad).has_value());
    const auto timers = nrbf::Serialize(sample::MakeTimers());
    EXPECT_FALSE(nrbf::Deserialize<std::vector<sample::Hero>>(timers).has_value());
    EXPECT_FALSE(nrbf::Deserialize<sample::Squad>(timers).has_value());
    EXPECT_TRUE(nrbf::Deserialize<std::vector<sample::Timer>>(timers).has_value());
}

// The flag repaired is left out of the record, so it is neither written nor read. It is false on a
// new object, and finding it true after a read shows that the hook ran.
struct Repaired {
    int32_t level = 1;
    bool repaired = false;
    static constexpr auto NrbfRecord() {
        return nrbf::Record("Hero", nrbf::Field("level", &Repaired::level));
    }
    void OnDeserialized() {
        if (level == 0) level = 1;
        repaired = true;
    }
};

TEST(RoundTripHooks, OnDeserializedRunsAfterTheMembersAreRead) {
    Repaired r;
    // The stream must carry 0, not the default 1. A hook that ran before the members were read
    // would have its repair overwritten by that 0.
    r.level = 0;
    const auto back = nrbf::Deserialize<Repaired>(nrbf::Serialize(r));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->repaired);
    EXPECT_EQ(back->level, 1);
}

}  // namespace
