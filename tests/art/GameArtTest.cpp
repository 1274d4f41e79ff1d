// The game's generated art covers what the configuration assets name, painted in memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "art/GameArt.h"
#include "art/SymbolPainter.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;
using namespace art;
using nlohmann::json;

namespace {

// Fields of the assets whose text values name images; found wherever they sit in the tree.
const std::set<std::string> kImageFields = {"sprite",         "others",  "skeletonMaterial", "bulletID",
                                            "ultimateBullet", "fxItems", "bulletDestroy",    "tu_skill_fx"};

// Walks the tree depth first, carrying the key under which the current value sits. The caller
// starts with an empty field, which is not among the image fields, so a bare string at the root is
// not collected.
void CollectImageNames(const json& j, const std::string& field, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) CollectImageNames(it.value(), it.key(), out);
    } else if (j.is_array()) {
        // Elements inherit the key of their array, so both texts in "others": ["a", "b"] count as
        // names. An object inside the array switches to its own keys again.
        for (const json& e : j) CollectImageNames(e, field, out);
    } else if (j.is_string() && kImageFields.count(field) && !j.get<std::string>().empty()) {
        // Empty texts were filtered out above, and the set folds a name used by several assets
        // into one.
        out.insert(j.get<std::string>());
    }
}

class GameArtTest : public ::testing::Test {
protected:
    // The sprite library and the resource root are global, so what one test registers or redirects
    // has to be undone before the next one runs.
    void TearDown() override {
        SpriteLibrary::Clear();
        Resources::SetRoot({});
    }
};

TEST_F(GameArtTest, EveryImageTheAssetsNameIsGenerated) {
    std::set<std::string> named;
    // Every shipped asset, so a new one that names images is covered too.
    const std::filesystem::path root = Resources::root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        // LoadJson takes the path below the root without its extension:
        // Managers/SpriteManager.json under the root becomes Managers/SpriteManager.
        const std::string asset = std::filesystem::relative(entry.path(), root).replace_extension().string();
        CollectImageNames(Resources::LoadJson(asset), "", named);
    }
    // Stops here because a walk that found little would let the check below pass without proving
    // anything.
    ASSERT_GT(named.size(), 50u) << "the assets name fewer images than expected: is the walk broken?";

    RegisterGameArt();
    // Missing names are gathered so that one run reports them all. A sprite that is registered but
    // has no pixels counts as missing too.
    std::string missing;
    for (const std::string& name : named) {
        const SpritePtr s = SpriteLibrary::Find(name);
        if (!s || s->pixels().empty()) missing += " " + name;
    }
    EXPECT_TRUE(missing.empty()) << "no image for:" << missing;
}

TEST_F(GameArtTest, EveryImageIsDistinctAndTheAssetsReadCleanly) {
    const GameArt art = GameArtDescriptions();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(art.problems.empty()) << art.problems.front();
    std::set<std::vector<uint8_t>> images;
    std::string repeated;
    // insert reports false when the same pixels are already in the set; the name noted is that of
    // the later image of the pair.
    for (const ArtDescription& s : art.descriptions)
        if (!images.insert(ArtGenerator::Paint(s)).second) repeated += " " + s.name;
    EXPECT_TRUE(repeated.empty()) << "painted like another image:" << repeated;
    for (const char* fixed : {kCellPlayer, kCellEnemy, kCellHighlight, kCoin}) {
        bool found = false;
        for (const ArtDescription& s : art.descriptions) found = found || s.name == fixed;
        EXPECT_TRUE(found) << fixed;
    }
}

TEST_F(GameArtTest, HeroesAreWarmOrCoolByLineAndNeighboursInTheOrderDiffer) {
    constexpr int count = 11;
    for (int line = 0; line < 2; ++line)
        for (int order = 0; order < count; ++order) {
            const Color c = HeroColor(line, order, count);
            if (line == 0)
                EXPECT_GT(c.r, c.b) << "melee " << order;
            else
                EXPECT_GT(c.b, c.r) << "ranged " << order;
            if (order > 0) {
                const Color p = HeroColor(line, order - 1, count);
                // Sum of the absolute channel differences: a change of 0.1 in two channels gives
                // 0.2 and passes the limit of 0.15. Only direct neighbours within one line are
                // compared.
                const float d = std::abs(c.r - p.r) + std::abs(c.g - p.g) + std::abs(c.b - p.b);
                EXPECT_GT(d, 0.15f) << "line " << line << " orders " << order - 1 << " and " << order;
            }
        }
}

TEST_F(GameArtTest, SettingsLockAndSkillsArePicturesAndTheCoinHasNoLetter) {
    const GameArt art = GameArtDescriptions();
    std::map<std::string, ArtDescription> byName;
    for (const ArtDescription& s : art.descriptions) byName[s.name] = s;
    const std::set<std::string> known(SymbolNames().begin(), SymbolNames().end());
    for (const char* name : {"icon_lock", "icon_music", "icon_sound", "icon_vibrate", "icon_settings",
                             "icon_skill_CAB", "icon_skill_GUN", "icon_skill_ICE", "icon_skill_BALL"}) {
        // Asserted before byName is indexed, because operator[] would otherwise insert an empty
        // description and hide that the name is absent.
        ASSERT_TRUE(byName.count(name)) << name;
        EXPECT_TRUE(known.count(byName[name].symbol)) << name << " has no picture";
    }
    std::set<std::string> skills;
    for (const char* name : {"icon_skill_CAB", "icon_skill_GUN", "icon_skill_ICE", "icon_skill_BALL"})
        skills.insert(byName[name].symbol);
    // The set drops repeats, so a size of 4 means that no two skills share a symbol.
    EXPECT_EQ(skills.size(), 4u) << "one symbol per skill";
    for (const char* coin : {kCoin, "icon_gold"}) {
        ASSERT_TRUE(byName.count(coin)) << coin;
        EXPECT_EQ(byName[coin].kind, ArtKind::Coin);
        EXPECT_TRUE(byName[coin].label.empty()) << coin << " reads as a letter";
    }
}

TEST_F(GameArtTest, UnreadableAssetsAreNamedAndTheInterfaceArtIsStillMade) {
    // The process id keeps test runs that execute at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("rowfall-artgen-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Managers");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before it is read. It is the only asset under the new root.
    std::ofstream(dir / "Managers" / "SpriteManager.json")
        << R"({"itemSprites": [{"ID": "Zz", "sprite": "icon_zz"}]})";
    Resources::SetRoot(dir);
    const GameArt art = GameArtDescriptions();
    // The descriptions are already in memory, and removing the directory before the assertions
    // means that a failing one leaves nothing behind.
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(art.problems.empty());
    // The first problem must name an asset that does not exist under this root.
    EXPECT_NE(art.problems.front().find("CharacterDataManager"), std::string::npos) << art.problems.front();
    std::set<std::string> names;
    for (const ArtDescription& s : art.descriptions) names.insert(s.name);
    EXPECT_TRUE(names.count("icon_zz")) << "an item without a unit still gets an icon";
    EXPECT_TRUE(names.count(kCellPlayer));
}

// The painters are tuned for speed; every pixel of every game image must stay what it was. A
// painter changed on purpose changes this figure too (print it with the test's output).
TEST_F(GameArtTest, EveryImagePaintsTheSamePixels) {
    // The hash depends on order, so renaming, adding or reordering descriptions changes it just as
    // a changed pixel does. The multiplication wraps at 64 bits, which is defined for unsigned
    // values.
    uint64_t h = 14695981039346656037ull;  // FNV-1a over names and pixels
    auto mix = [&](const auto& bytes) {
        // The cast matters for the names: where char is signed, a byte of 0x80 or more would be
        // sign-extended and flip the upper bits of the hash.
        for (const auto b : bytes) h = (h ^ static_cast<uint8_t>(b)) * 1099511628211ull;
    };
    const GameArt art = GameArtDescriptions();
    for (const ArtDescription& d : art.descriptions) {
        mix(d.name);
        mix(ArtGenerator::Paint(d));
    }
    // Printed in hexadecimal so that the value can be copied straight into the expectation.
    EXPECT_EQ(h, 0xb27ddf0c6ea31b48ull) << std::hex << "0x" << h;
}

}  // namespace
