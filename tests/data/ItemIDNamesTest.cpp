#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/ItemIDNames.h"
#include "data/SpriteManager.h"
#include "engine/core/Resources.h"

namespace {

std::string SourceDir() {
    const char* dir = std::getenv("ROWFALL_SOURCE_DIR");
    return dir ? dir : ".";
}

// The name table is written out by hand; it must follow every entry of the enumeration.
TEST(ItemIDNamesTest, NameTableMatchesTheEnumeration) {
    std::ifstream in(SourceDir() + "/framework/ItemID.h");
    ASSERT_TRUE(in) << "framework/ItemID.h not found";
    std::stringstream text;
    text << in.rdbuf();
    const std::string src = text.str();
    const std::regex entry(R"(\n\s+(\w+) = (-?\d+),)");
    size_t count = 0;
    for (auto it = std::sregex_iterator(src.begin(), src.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        const auto value = static_cast<ItemID>(std::stoi((*it)[2]));
        EXPECT_EQ(ParseItemID(name), value) << name;
        EXPECT_EQ(ItemIDName(value), name);
        ++count;
    }
    EXPECT_EQ(count, 192u);
    EXPECT_EQ(AllItemIDs().size(), count);
    for (size_t i = 1; i < AllItemIDs().size(); ++i)
        EXPECT_LT(static_cast<int>(AllItemIDs()[i - 1]), static_cast<int>(AllItemIDs()[i]));
}

TEST(ItemIDNamesTest, UnnamedValuesAndUnknownNames) {
    EXPECT_EQ(ItemIDName(static_cast<ItemID>(17)), "17");
    EXPECT_EQ(ParseItemID("Goldd"), std::nullopt);
    EXPECT_EQ(ParseItemID(""), std::nullopt);
    EXPECT_EQ(nlohmann::json("Boss_meo_2").get<ItemID>(), ItemID::Boss_meo_2);
    EXPECT_EQ(nlohmann::json(ItemID::Gold), nlohmann::json("Gold"));
}

TEST(ItemIDNamesTest, BadIdentifierInAnAssetNamesFileAndField) {
    const auto root = std::filesystem::temp_directory_path() / "rowfall_test_data_bad_asset";
    std::filesystem::create_directories(root / "Managers");
    const char* bad[] = {R"({"itemSprites": [{"ID": "A", "sprite": "a"}, {"ID": "Goldd", "sprite": "g"}]})",
                         R"({"itemSprites": [{"ID": 10, "sprite": "g"}]})"};
    const char* expect[] = {"itemSprites[1].ID': unknown ItemID 'Goldd'",
                            "itemSprites[0].ID': expected a name of ItemID"};
    for (int i = 0; i < 2; ++i) {
        std::ofstream(root / "Managers" / "SpriteManager.json") << bad[i];
        engine::Resources::SetRoot(root);
        try {
            engine::Resources::Load<SpriteManager>("Managers/SpriteManager");
            ADD_FAILURE() << "loaded a bad asset";
        } catch (const engine::ResourceError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("SpriteManager.json"), std::string::npos) << what;
            EXPECT_NE(what.find(expect[i]), std::string::npos) << what;
        }
    }
    engine::Resources::SetRoot({});
    std::filesystem::remove_all(root);
}

}  // namespace
