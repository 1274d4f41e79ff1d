// The painted art kept in the data folder: read back instead of painting, and never trusted when it
// is stale, damaged or cannot be written.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtGenerator.h"
#include "engine/core/DiskFaults.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

using namespace art;
namespace fs = std::filesystem;
namespace disk = engine::disk;

namespace {

// Checks that painted art is kept in one file, read back on a later start and painted anew
// whenever that file does not fit. Three small descriptions stand for the game's art, and the
// fixture gives each test a folder of its own. Start plays one launch: it empties the sprite
// library, registers the art with the cache file and reads the pixels, which is what sets off the
// read or the painting. To tell the two apart, tests plant a file with pixels that painting never
// gives. The later tests damage that file or make the disk refuse to write it.
std::vector<ArtDescription> SmallArt() {
    ArtDescription badge;
    badge.name = "cache badge";
    badge.kind = ArtKind::Badge;
    badge.width = badge.height = 32;
    badge.label = "A";
    badge.stars = 2;
    // Coin and bar are copies of the badge, so label and stars carry over. All three sizes differ,
    // and two are not square, so mixed-up images or swapped sides would show.
    ArtDescription coin = badge;
    coin.name = "cache coin";
    coin.kind = ArtKind::Coin;
    coin.width = 24, coin.height = 20;
    ArtDescription bar = badge;
    bar.name = "cache bar";
    bar.kind = ArtKind::Panel;
    bar.width = 40, bar.height = 9;
    return {badge, coin, bar};
}

// Paints directly, without library or cache, as the reference for what a start must show.
ArtImages Painted(const std::vector<ArtDescription>& art) {
    ArtImages out;
    for (const ArtDescription& d : art) out.push_back(ArtGenerator::Paint(d));
    return out;
}

// Images of the right sizes that no painter makes: only a read of the file shows them.
ArtImages Planted(const std::vector<ArtDescription>& art) {
    ArtImages out = Painted(art);
    for (auto& image : out) std::fill(image.begin(), image.end(), uint8_t{0x5A});
    return out;
}

class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the six X's, so this must be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/rowfall-art-cache-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
        file_ = folder_ / kArtCacheFile;
    }
    // Faults and sprites are global and would otherwise reach the next test.
    void TearDown() override {
        disk::ClearFaults();
        engine::SpriteLibrary::Clear();
        fs::remove_all(folder_);
    }

    // Registers the art with the cache and reads every image, as a window drawing each would.
    ArtImages Start(const std::vector<ArtDescription>& art) {
        // Forgets the sprites of the last start, so their pixels cannot be shown again from
        // memory.
        engine::SpriteLibrary::Clear();
        ArtGenerator::RegisterAll(art, file_);
        ArtImages out;
        for (const ArtDescription& d : art) out.push_back(engine::SpriteLibrary::Find(d.name)->pixels());
        return out;
    }
    // The key is worked out from the art passed in, so a file kept for other art does not count. A
    // reason given by the read fails the test even before the images are compared.
    bool HoldsExactly(const std::vector<ArtDescription>& art, const ArtImages& images) {
        std::string why;
        const auto read = ReadArtCache(file_, ArtCacheKey(art), art, &why);
        EXPECT_TRUE(why.empty()) << why;
        return read && *read == images;
    }
    size_t FilesInFolder() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++n;
        return n;
    }

    fs::path folder_;
    fs::path file_;
};

TEST_F(ArtCacheTest, TheFirstStartPaintsAndKeepsTheArtALaterOneReadsIt) {
    const auto art = SmallArt();
    // Starts with text in it, so the check below shows that the read itself empties it.
    std::string why = "untouched";
    EXPECT_FALSE(ReadArtCache(file_, ArtCacheKey(art), art, &why));
    EXPECT_EQ(why, "") << "a missing cache is no fault";

    engine::LogCapture log;
    EXPECT_EQ(Start(art), Painted(art));
    EXPECT_TRUE(HoldsExactly(art, Painted(art)));
    // One line for all three images, not one for each.
    EXPECT_EQ(log.Count("Generated art"), 1u);

    // Pixels no painter makes, under the right key: what the next start shows came from the file.
    ASSERT_TRUE(WriteArtCache(file_, ArtCacheKey(art), art, Planted(art), &why)) << why;
    log.Clear();
    EXPECT_EQ(Start(art), Planted(art));
    EXPECT_EQ(log.Count("Generated art"), 0u);
}

TEST_F(ArtCacheTest, NothingIsReadOrWrittenUntilAnImageIsRead) {
    const auto art = SmallArt();
    ArtGenerator::RegisterAll(art, file_);
    const engine::SpritePtr coin = engine::SpriteLibrary::Find("cache coin");
    ASSERT_TRUE(coin);
    // The size comes from the description; no pixels are needed for it.
    EXPECT_EQ(coin->pixelWidth(), 24);
    EXPECT_FALSE(fs::exists(file_)) << "headless reads no pixels and must not pay for them";
    EXPECT_EQ(coin->pixels(), ArtGenerator::Paint(art[1]));
    // Reading a single image is enough to have the file written.
    EXPECT_TRUE(fs::exists(file_));
}

TEST_F(ArtCacheTest, AChangedDescriptionPaintsAgainAndReplacesTheCache) {
    const auto art = SmallArt();
    std::string why;
    // The planted file is sound but carries the old key, so planted pixels in the result would
    // mean that the key was not checked.
    ASSERT_TRUE(WriteArtCache(file_, ArtCacheKey(art), art, Planted(art), &why)) << why;
    auto changed = art;
    changed[1].label = "B";
    engine::LogCapture log;
    EXPECT_EQ(Start(changed), Painted(changed));
    EXPECT_EQ(log.Count("Generated art"), 1u);
    EXPECT_TRUE(HoldsExactly(changed, Painted(changed)));
}

TEST(ArtCacheKeyTest, EveryFieldOfEveryDescriptionChangesTheKey) {
    const auto art = SmallArt();
    const uint64_t key = ArtCacheKey(art);
    // Equal descriptions built a second time give the same key, so it depends on content and not
    // on addresses.
    EXPECT_EQ(ArtCacheKey(SmallArt()), key);
    // Each change must give a value the bar does not already have, or the key would rightly stay
    // the same: stars go from 2 to 3, the label from A to AB.
    const std::vector<std::pair<const char*, std::function<void(ArtDescription&)>>> changes = {
        {"name", [](ArtDescription& d) { d.name += "x"; }},
        {"kind", [](ArtDescription& d) { d.kind = ArtKind::Icon; }},
        {"width", [](ArtDescription& d) { ++d.width; }},
        {"height", [](ArtDescription& d) { ++d.height; }},
        {"pixels per unit", [](ArtDescription& d) { d.pixelsPerUnit *= 2; }},
        {"pivot", [](ArtDescription& d) { d.pivot.y = 0.06f; }},
        {"base", [](ArtDescription& d) { d.base.g = 0.51f; }},
        {"accent", [](ArtDescription& d) { d.accent.a = 0.9f; }},
        {"ink", [](ArtDescription& d) { d.ink.r = 0.9f; }},
        {"label", [](ArtDescription& d) { d.label = "AB"; }},
        {"sub-label", [](ArtDescription& d) { d.subLabel = "1"; }},
        {"stars", [](ArtDescription& d) { ++d.stars; }},
        {"variant", [](ArtDescription& d) { d.variant = 1; }},
        {"rank", [](ArtDescription& d) { d.rank = 3; }},
        {"symbol", [](ArtDescription& d) { d.symbol = "hand"; }},
        {"hat", [](ArtDescription& d) { d.hat = true; }},
        {"shadow", [](ArtDescription& d) { d.shadow = false; }},
    };
    for (const auto& [what, change] : changes) {
        auto changed = art;
        // The last description of a new copy is changed, so only one field differs and the key has
        // to cover the list to its end.
        change(changed[2]);
        EXPECT_NE(ArtCacheKey(changed), key) << what;
    }
    // The same images in another order, or one fewer, are other art too.
    EXPECT_NE(ArtCacheKey({art[1], art[0], art[2]}), key);
    EXPECT_NE(ArtCacheKey({art[0], art[1]}), key);
}

// A cache file damaged in some way: ignored, painted again and rewritten, with one line at most.
struct Damage {
    // Also becomes the test's name, so it must be unique once other characters are turned into
    // underscores.
    const char* what;
    std::function<void(const fs::path&)> apply;
    bool replaceable = true;  // a folder in its place cannot be written over
};

// Growing a file this way fills the added part with zeros.
void Resize(const fs::path& file, uintmax_t size) {
    fs::resize_file(file, size);
}

// Opened for reading and writing so the rest of the file stays. A negative position counts from
// the end: -5 in a file of 1000 bytes is byte 995.
void Poke(const fs::path& file, std::streamoff at, char value) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at < 0 ? static_cast<std::streamoff>(fs::file_size(file)) + at : at);
    f.put(value);
}

// The damage is done to a planted file. A poked pixel therefore turns 0x5A into 0x11, a change
// that leaves the file's length as it was.
const Damage kDamages[] = {
    {"empty", [](const fs::path& f) { Resize(f, 0); }},
    {"header only", [](const fs::path& f) { Resize(f, 32); }},
    {"cut in half", [](const fs::path& f) { Resize(f, fs::file_size(f) / 2); }},
    {"one byte longer", [](const fs::path& f) { Resize(f, fs::file_size(f) + 1); }},
    {"sparse 100 MB", [](const fs::path& f) { Resize(f, 100u << 20); }},
    {"a pixel changed", [](const fs::path& f) { Poke(f, -5, '\x11'); }},
    {"a size changed", [](const fs::path& f) { Poke(f, 32, '\x11'); }},
    {"another magic", [](const fs::path& f) { Poke(f, 0, 'X'); }},
    {"garbage",
     [](const fs::path& f) {
         // Taken before the file is emptied, so the garbage has the right length and cannot be
         // refused for its size alone.
         const auto size = fs::file_size(f);
         std::ofstream out(f, std::ios::binary | std::ios::trunc);
         // A fixed start gives the same bytes on each run. The top byte is used because the low
         // bits of such a generator repeat quickly.
         uint32_t x = 12345;
         for (uintmax_t i = 0; i < size; ++i)
             out.put(static_cast<char>((x = x * 1103515245u + 12345u) >> 24));
     }},
    {"a folder",
     [](const fs::path& f) {
         // The file has to go before a folder can take its name. The inner folder keeps it from
         // being empty, so a plain remove cannot clear it.
         fs::remove(f);
         fs::create_directories(f / "inside");
     },
     false},
};

class DamagedArtCacheTest : public ArtCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedArtCacheTest, IsIgnoredAndRebuilt) {
    const auto art = SmallArt();
    std::string why;
    ASSERT_TRUE(WriteArtCache(file_, ArtCacheKey(art), art, Planted(art), &why)) << why;
    GetParam().apply(file_);
    EXPECT_FALSE(ReadArtCache(file_, ArtCacheKey(art), art, &why));
    // Unlike a missing file, a damaged one must give a reason.
    EXPECT_NE(why, "");

    engine::LogCapture log;
    // Planted pixels here would mean that the damaged file had been used.
    EXPECT_EQ(Start(art), Painted(art));
    EXPECT_LE(log.Lines().size(), 1u);
    if (GetParam().replaceable) {
        EXPECT_TRUE(HoldsExactly(art, Painted(art)));
    }
    // The one entry is the cache file, or the folder that took its place.
    EXPECT_EQ(FilesInFolder(), 1u) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedArtCacheTest, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name = info.param.what;
    // Test names may hold only letters, digits and underscores: "cut in half" becomes cut_in_half.
    // The cast is needed because isalnum is undefined for negative values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// A disk that refuses the write at one step: the game still starts with painted art, says so once
// and leaves no file behind.
struct Refusal {
    disk::Call call;
    int error;
};

class FailingDiskArtCacheTest : public ArtCacheTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FailingDiskArtCacheTest, StillStartsWithPaintedArt) {
    const auto art = SmallArt();
    disk::FailEvery(GetParam().call, GetParam().error);
    engine::LogCapture log;
    EXPECT_EQ(Start(art), Painted(art));
    // One line in all, so the warning comes without a "Generated art" line beside it.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("cannot keep"), std::string::npos) << log.Lines()[0].text;
    // Neither a cache nor a half-written temporary file may remain.
    EXPECT_EQ(FilesInFolder(), 0u);

    // The disk mended, the next start keeps the art.
    disk::ClearFaults();
    EXPECT_EQ(Start(art), Painted(art));
    EXPECT_TRUE(HoldsExactly(art, Painted(art)));
}

// One refusal for each of four disk calls. They fail at different points, from before a file
// exists to after it is fully written, so different leftovers have to be removed.
INSTANTIATE_TEST_SUITE_P(Refusals, FailingDiskArtCacheTest,
                         ::testing::Values(Refusal{disk::Call::Open, EROFS},
                                           Refusal{disk::Call::Write, ENOSPC},
                                           Refusal{disk::Call::Fsync, EIO},
                                           Refusal{disk::Call::Rename, EROFS}));

}  // namespace
