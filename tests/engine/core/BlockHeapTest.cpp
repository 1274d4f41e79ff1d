// Scene objects and their small lists come from the block heap: blocks of mixed sizes never
// overlap, a released block serves the next request of its class, objects made again after others
// died take no new region, a reset gives the regions back once nothing is out, and on Linux a
// region lies on a huge-page boundary, advised for huge pages.
#include "engine/core/detail/BlockHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using engine::detail::AllocateBlock;
using engine::detail::CountBlocks;
using engine::detail::ReleaseBlock;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlain = true;
#else
constexpr bool kPlain = false;
#endif

struct Filler : engine::Component {
    char payload[200] = {};
};

class BlockHeapTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(BlockHeapTest, BlocksOfMixedSizesKeepTheirContents) {
    struct Held {
        unsigned char* p;
        std::size_t size;
    };
    std::vector<Held> held;
    auto fill = [](const Held& h) { std::memset(h.p, static_cast<int>(h.size & 0xff), h.size); };
    auto intact = [](const Held& h) {
        for (std::size_t i = 0; i < h.size; ++i)
            if (h.p[i] != static_cast<unsigned char>(h.size & 0xff)) return false;
        return true;
    };
    // Enough to fill more than one region, with sizes on both sides of class edges and of the
    // largest class.
    for (int round = 0; round < 3000; ++round) {
        const std::size_t size = std::size_t{1} + static_cast<std::size_t>(round * 37) % 4200;
        Held h{static_cast<unsigned char*>(AllocateBlock(size)), size};
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(h.p) % alignof(std::max_align_t), 0u) << size;
        fill(h);
        held.push_back(h);
        // Every third one goes back at once; its class hands it to a later request.
        if (round % 3 == 0) {
            ReleaseBlock(held.back().p, held.back().size);
            held.pop_back();
        }
    }
    for (const Held& h : held) EXPECT_TRUE(intact(h)) << h.size;
    for (const Held& h : held) ReleaseBlock(h.p, h.size);
    EXPECT_EQ(CountBlocks().inUse, 0u);
}

TEST_F(BlockHeapTest, AReleasedBlockServesTheNextOfItsClass) {
    if (kPlain) GTEST_SKIP() << "plain heap blocks under AddressSanitizer";
    void* a = AllocateBlock(40);
    ReleaseBlock(a, 40);
    // 33 to 48 bytes share a class; 49 is the next one.
    void* other = AllocateBlock(49);
    EXPECT_NE(other, a);
    void* same = AllocateBlock(48);
    EXPECT_EQ(same, a);
    ReleaseBlock(same, 48);
    ReleaseBlock(other, 49);
}

TEST_F(BlockHeapTest, ObjectsMadeAgainAfterOthersDiedTakeNoNewRegion) {
    if (kPlain) GTEST_SKIP() << "plain heap blocks under AddressSanitizer";
    auto build = [](int n) {
        std::vector<engine::GameObject*> made;
        for (int i = 0; i < n; ++i) {
            auto* go = engine::GameObject::Create("unit");
            for (int k = 0; k < 5; ++k) go->AddComponent<Filler>();
            made.push_back(go);
        }
        return made;
    };
    for (engine::GameObject* go : build(200)) engine::GameObject::DestroyImmediate(go);
    const auto before = CountBlocks();
    EXPECT_GT(before.regions, 0u);
    build(200);
    EXPECT_EQ(CountBlocks().regions, before.regions);
    EXPECT_EQ(CountBlocks().regionBytes, before.regionBytes);
}

TEST_F(BlockHeapTest, ResetGivesTheRegionsBackOnlyWhenNothingIsOut) {
    if (kPlain) GTEST_SKIP() << "plain heap blocks under AddressSanitizer";
    if (CountBlocks().inUse != 0) GTEST_SKIP() << "blocks still out from an earlier test";
    engine::GameObject::Create("a")->AddComponent<Filler>();
    void* kept = AllocateBlock(64);
    engine::Engine::Reset();
    EXPECT_EQ(CountBlocks().inUse, 1u);
    EXPECT_GT(CountBlocks().regions, 0u) << "a block still out keeps its region";
    ReleaseBlock(kept, 64);
    engine::Engine::Reset();
    EXPECT_EQ(CountBlocks().regions, 0u);
    EXPECT_EQ(CountBlocks().regionBytes, 0u);
}

#if defined(__linux__)
// The kernel's flags of the mapping holding p, from /proc/self/smaps; empty when none holds it.
std::string MappingFlags(const void* p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

TEST_F(BlockHeapTest, ARegionLiesOnAHugePageBoundaryAdvisedForHugePages) {
    if (kPlain) GTEST_SKIP() << "plain heap blocks under AddressSanitizer";
    if (CountBlocks().inUse != 0) GTEST_SKIP() << "blocks still out from an earlier test";
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) GTEST_SKIP() << "no huge pages here";
    void* first = AllocateBlock(64);
    constexpr std::uintptr_t kHuge = 2 * 1024 * 1024;
    // The first block of a fresh heap follows its region's header.
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(first) % kHuge, 64u);
    const std::string flags = MappingFlags(first);
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
    ReleaseBlock(first, 64);
}
#endif

}  // namespace
