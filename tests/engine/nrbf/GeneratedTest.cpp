// Generated values of every bound form, written and read back: equal values, the same stream again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nrbf/Serializer.h"
#include "tests/engine/nrbf/Generated.h"

namespace nrbf = engine::nrbf;

namespace {

template <class T>
class Generated : public ::testing::Test {};

using Roots = ::testing::Types<nrbf_test::Everything, std::vector<nrbf_test::Everything>,
                               std::vector<std::map<int32_t, int32_t>>,
                               std::map<std::string, std::vector<std::map<sample::ItemID, int32_t>>>>;
struct RootNames {
    template <class T>
    static std::string GetName(int i) {
        // Indexed by position in Roots, so a type added or moved there needs the same change here.
        static const char* const kNames[] = {"Record", "ListOfRecords", "ListOfDictionaries",
                                             "DictionaryOfLists"};
        return kNames[i];
    }
};
TYPED_TEST_SUITE(Generated, Roots, RootNames);

TYPED_TEST(Generated, ValuesReadBackEqualAndWriteTheSameStream) {
    // The fixed seed repeats the same values on each run, so a reported round can be replayed. The
    // generator sits outside the loop; inside it, each round would test one and the same value.
    engine::RandomGenerator rng(17);
    for (int round = 0; round < 300; ++round) {
        nrbf_test::Generator gen(rng);
        const TypeParam value = gen.template Make<TypeParam>();
        const std::vector<uint8_t> bytes = nrbf::Serialize(value);
        // Declared apart from the call so that the result outlives the assertion that catches
        // exceptions.
        std::optional<TypeParam> back;
        ASSERT_NO_THROW(back = nrbf::Deserialize<TypeParam>(bytes)) << "round " << round;
        ASSERT_TRUE(back.has_value()) << "round " << round;
        ASSERT_TRUE(*back == value) << "round " << round;
        // The copy's objects live at other addresses, so output that depended on pointer values
        // could differ here.
        ASSERT_EQ(nrbf::Serialize(*back), bytes) << "round " << round;
    }
}

}  // namespace
