/*
 * Runs the player's profile through its life: first start, later starts from the saved file,
 * repair of older or unreadable files, item changes and clearing. Started gives the current
 * profile, and ResetInstance drops it so that the next Started has to load from disk. Item writes
 * go through the indexer, and the tests follow their effects to the change event, the analytics
 * calls and the file. The last test covers SaveBatch, which puts off those writes until the
 * outermost batch ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "ProfileFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/nrbf/Serializer.h"
#include "framework/AudioAssistant.h"
#include "framework/DataPersistent.h"

using fixtures::ProfileTest;

namespace {

// With the ranged list below, the order a new profile must have: 11 melee ids first, then 10
// ranged ones. The repair test relies on the total of 21.
const std::vector<ItemID> kMelee = {ItemID::A, ItemID::B, ItemID::C, ItemID::D, ItemID::E, ItemID::F,
                                    ItemID::G, ItemID::M, ItemID::N, ItemID::O, ItemID::P};
const std::vector<ItemID> kRanged = {ItemID::H, ItemID::I, ItemID::J, ItemID::K, ItemID::L,
                                     ItemID::S, ItemID::T, ItemID::U, ItemID::V, ItemID::W};

std::vector<ItemID> HeroIDs(const UserData& d) {
    std::vector<ItemID> ids;
    for (const UserHero& h : d.heroes) ids.push_back(h.id);
    return ids;
}

class UserTest : public ProfileTest {
protected:
    // The listener is added before any test starts the profile, so the gold granted by a first
    // start is recorded too.
    void SetUp() override {
        ProfileTest::SetUp();
        sub = GameEvent::OnItemChanged.AddListener([this](ItemID id, int v) { changes.emplace_back(id, v); });
    }
    std::vector<std::pair<ItemID, int>> changes;
    engine::Subscription sub;
};

TEST_F(UserTest, FirstStartMakesWritesAndCompletesANewProfile) {
    // Has to exist before the start, because the formation checked further down is logged during
    // it.
    engine::LogCapture log;
    User& user = Started();
    const UserData& d = user.userData;

    const std::map<ItemID, int32_t> items = {
        {ItemID::Music, 1}, {ItemID::Sound, 1}, {ItemID::Vibrate, 1}, {ItemID::Gold, 512}};
    EXPECT_EQ(d.items, items);
    EXPECT_TRUE(user.EnableMusic() && user.EnableSound() && user.EnableVibrate());
    // Gold is the only start item that raises the change event; the three settings are filled in
    // silently.
    EXPECT_EQ(changes, (std::vector<std::pair<ItemID, int>>{{ItemID::Gold, 512}}));

    std::vector<ItemID> all = kMelee;
    all.insert(all.end(), kRanged.begin(), kRanged.end());
    EXPECT_EQ(d.heroIDs, all);
    EXPECT_EQ(HeroIDs(d), all);
    for (const UserHero& h : d.heroes) {
        // One melee and one ranged hero are owned from the start, A and H; they are also the units
        // placed in the starting formation.
        EXPECT_EQ(h.unlocked, h.id == ItemID::A || h.id == ItemID::H) << static_cast<int>(h.id);
        EXPECT_EQ(h.level, 1);
        EXPECT_EQ(h.curMaxLevel, 5);
    }
    EXPECT_EQ(d.usingHero, ItemID::A);
    EXPECT_EQ(d._usingSkill, ItemID::Skill_None);

    ASSERT_EQ(d.skills.size(), 5u);
    const ItemID skillOrder[] = {ItemID::Skill_None, ItemID::CAB, ItemID::ICE, ItemID::BALL, ItemID::GUN};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d.skills[i].id, skillOrder[i]);
        // The price follows the place in this order: 0 for the empty skill, then 1000, 2000, 3000
        // and 4000.
        EXPECT_EQ(d.skills[i].goldUpgrade, static_cast<int>(i) * 1000);
        EXPECT_EQ(d.skills[i].currentLevel, 1);
        EXPECT_FALSE(d.skills[i].unlocked);
    }

    EXPECT_EQ(d.doiHinh.quanIDs, (std::vector<ItemID>{ItemID::H, ItemID::A, ItemID::H}));
    EXPECT_EQ(d.doiHinh.quanSlots, (std::vector<int2>{int2(4, 0), int2(2, 2), int2(0, 0)}));
    // Lines are drawn from y = 2 down to y = 0 and x runs left to right, so A at (2, 2) stands in
    // the middle of the top line and the two H units at the ends of the bottom one.
    EXPECT_TRUE(
        log.Contains(" | _ |  | _ |  | A |  | _ |  | _ | \n"
                     " | _ |  | _ |  | _ |  | _ |  | _ | \n"
                     " | H |  | _ |  | _ |  | _ |  | H | \n"));
    EXPECT_EQ(d.sessionCount, -1);
    EXPECT_EQ(d.nextSkill, 1);
    EXPECT_EQ(d._goldBuyMeele, UserData::BaseGold);
    EXPECT_EQ(d._goldBuyRange, UserData::BaseGold);
    EXPECT_TRUE(d.completedTutID.empty() && d.deadHeroID.empty() && d.winCountMap.empty());

    // Written, but the default items only reach the file with the next save.
    const auto saved = DataPersistent::ReadDataExist<UserData>(User::UserDataPath, true);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->items, (std::map<ItemID, int32_t>{{ItemID::Gold, 512}}));
    EXPECT_EQ(HeroIDs(*saved), all);
    // A file that doesn't exist is not an unreadable one, so nothing is set aside on a first
    // start.
    EXPECT_FALSE(std::filesystem::exists(File("UserDataPath.corrupt")));
}

TEST_F(UserTest, ASecondStartReadsTheSavedProfile) {
    // The call returns an object that stands for the item, so += both reads and writes it: 512 +
    // 88 = 600.
    Started()(ItemID::Gold, AdLocation::None) += 88;
    User::Instance().UnlockHero(ItemID::C);
    // Drops the profile in memory; without this the next Started would show nothing about the
    // file.
    User::ResetInstance();
    changes.clear();

    User& user = Started();
    EXPECT_EQ(user[ItemID::Gold], 600);
    EXPECT_EQ(user.UsingHero(), ItemID::C);
    EXPECT_TRUE(user.GetHero(ItemID::C)->unlocked);
    EXPECT_EQ(user[ItemID::Music], 1);
    EXPECT_TRUE(changes.empty());  // nothing granted twice
}

// One write to Gold and the report expected from it. The amount is the size of the change without
// a sign; event and property are null where no report is due.
struct IndexerCase {
    const char* name;
    bool had;  // Gold had an entry before the write
    int from;
    int to;
    AdLocation location;
    const char* event;  // null: nothing reported
    int64_t amount;
    const char* property;
};

TEST_F(UserTest, IndexerReportsGoldChangesFromRewardedPlacementsOnly) {
    const IndexerCase cases[] = {
        {"earn at Spin", true, 100, 150, AdLocation::Spin, "earn_virtual_currency", 50, "total_earn"},
        {"spend at Spin", true, 150, 100, AdLocation::Spin, "spend_virtual_currency", 50, "total_spent"},
        {"unchanged at Spin spends 0", true, 100, 100, AdLocation::Spin, "spend_virtual_currency", 0,
         "total_spent"},
        {"first entry earns it all", false, 0, 70, AdLocation::ConQua, "earn_virtual_currency", 70,
         "total_earn"},
        {"earn at None", true, 100, 150, AdLocation::None, nullptr, 0, nullptr},
        {"spend at None", true, 150, 100, AdLocation::None, nullptr, 0, nullptr},
    };
    User& user = Started();
    for (const IndexerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting count is set on the record itself, past the indexer, so preparing a case
        // raises no event, no report and no save.
        user.userData.items.erase(ItemID::Gold);
        if (c.had) user.userData.items[ItemID::Gold] = c.from;
        FirebaseManager::ClearCalls();
        changes.clear();
        // The file is removed so that the one read back below can only come from this write.
        std::filesystem::remove(File(User::UserDataPath));

        user(ItemID::Gold, c.location) = c.to;

        EXPECT_EQ(user[ItemID::Gold], c.to);
        // Holds for the unchanged case as well: writing 100 over 100 still raises the event and
        // saves.
        EXPECT_EQ(changes, (std::vector<std::pair<ItemID, int>>{{ItemID::Gold, c.to}}));
        const auto saved = DataPersistent::ReadDataExist<UserData>(User::UserDataPath, true);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->items.at(ItemID::Gold), c.to);

        const auto& calls = FirebaseManager::Calls();
        if (!c.event) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        // A reported change makes two calls in this order: the currency event, then a user
        // property that carries the same amount as text.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].event, c.event);
        // An ordered object is compared with the order of its keys, so the parameters have to be
        // listed as they are sent.
        const nlohmann::ordered_json params = {
            {"item_id", "Gold"}, {"value", c.amount}, {"placement", AdLocationName(c.location)}};
        EXPECT_EQ(calls[0].params, params);
        EXPECT_EQ(calls[1].event, "user_property");
        EXPECT_EQ(calls[1].params["name"], c.property);
        EXPECT_EQ(calls[1].params["value"], std::to_string(c.amount));
    }
    // Other items are never reported as currency, wherever the change came from.
    FirebaseManager::ClearCalls();
    user(ItemID::Ads, AdLocation::Spin) += 3;
    EXPECT_TRUE(FirebaseManager::Calls().empty());
}

TEST_F(UserTest, AnalyticsCallsAreAppendedToTheDataFolder) {
    User& user = Started();
    user(ItemID::Gold, AdLocation::Spin) += 50;
    // Read while the profile is still running, so the lines must have reached the file by the time
    // the write returns. Exactly two of them also shows that the gold granted at the start was not
    // reported.
    std::ifstream in(File("analytics.jsonl"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "earn_virtual_currency");
    EXPECT_EQ(lines[0]["params"]["value"], 50);
    EXPECT_EQ(lines[0]["params"]["placement"], "Spin");
    EXPECT_EQ(lines[1]["params"]["name"], "total_earn");
}

TEST_F(UserTest, LevelAndDayCountsSetTheirUserProperties) {
    User& user = Started();
    const std::pair<ItemID, const char*> cases[] = {{ItemID::PlayingLevel, "level_reach"},
                                                    {ItemID::days_playing, "days_playing"}};
    for (const auto& [item, property] : cases) {
        // Cleared per item, so the single call found below belongs to this write and not to the
        // one before.
        FirebaseManager::ClearCalls();
        user(item) = item == ItemID::PlayingLevel ? 4 : 2;
        ASSERT_EQ(FirebaseManager::Calls().size(), 1u) << property;
        EXPECT_EQ(FirebaseManager::Calls()[0].params["name"], property);
        EXPECT_EQ(FirebaseManager::Calls()[0].params["value"], item == ItemID::PlayingLevel ? "4" : "2");
    }
}

TEST_F(UserTest, ReadingAnItemNeverWrittenAddsNoEntry) {
    User& user = Started();
    const size_t before = user.userData.items.size();
    EXPECT_EQ(user[ItemID::Win], 0);
    // The cast reads through the object the call returns. That must not insert an entry the way
    // operator[] of std::map would, or a mere look at an item would change the saved record.
    EXPECT_EQ(static_cast<int>(user(ItemID::Win, AdLocation::Spin)), 0);
    EXPECT_EQ(user.userData.items.size(), before);
}

TEST_F(UserTest, SettingsAreOnOnlyAtExactlyOne) {
    User& user = Started();
    // The flag is a comparison with 1 and not a test for non-zero, so 2 and -1 both read as off.
    const std::pair<int, bool> counts[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [count, on] : counts) {
        user.userData.items[ItemID::Music] = count;
        user.userData.items[ItemID::Vibrate] = count;
        EXPECT_EQ(user.EnableMusic(), on) << count;
        EXPECT_EQ(user.EnableVibrate(), on) << count;
    }
    user.SetEnableSound(false);
    EXPECT_EQ(user[ItemID::Sound], 0);
    user.SetEnableSound(true);
    EXPECT_EQ(user[ItemID::Sound], 1);
    user.SetEnableVibrate(false);
    // Switching vibration off reaches VibrateManager too, not just the item count.
    EXPECT_EQ(VibrateManager::vibrationSetting(), 0);
}

TEST_F(UserTest, SoundSettingsStoreTheVolumesWithoutAnAudioManager) {
    User& user = Started();
    // Precondition of the test: with no audio manager present, the volume has to be stored by the
    // setter alone.
    ASSERT_EQ(AudioAssistant::main(), nullptr);
    const struct {
        void (User::*set)(bool);
        const char* key;
    } settings[] = {{&User::SetEnableMusic, "Music Volume"}, {&User::SetEnableSound, "SFX Volume"}};
    for (const auto& s : settings) {
        SCOPED_TRACE(s.key);
        (user.*s.set)(false);
        // The fallback is the opposite of the expected value, here and below, so a key that was
        // never stored fails the check.
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(s.key, 1), 0.0f);
        (user.*s.set)(true);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(s.key, 0), 1.0f);
    }
}

// Members of the saved record set to null, as an older writer may have left them.
std::vector<uint8_t> WithNullMembers(const UserData& d, std::initializer_list<const char*> names) {
    // Works on the object graph and not on the bytes, so the result is a well-formed stream in
    // which only the named members differ.
    engine::nrbf::Graph graph = engine::nrbf::ToGraph(d);
    // Taken by reference, since the edits have to land in the graph that is written out. Member
    // names and values are parallel lists, so the index of a name is also the index of its value.
    auto& root = std::get<engine::nrbf::ClassObject>(graph.Find(graph.root)->body);
    for (const char* name : names)
        for (size_t i = 0; i < root.info->members.size(); ++i)
            if (root.info->members[i].name == name) root.values[i] = engine::nrbf::Value::Null();
    return engine::nrbf::WriteGraph(graph);
}

TEST_F(UserTest, LoadRepairsRecordsFromAnOlderFile) {
    // A copy, so the damage done below stays out of the running profile and reaches it only
    // through the file.
    UserData old = Started().userData;
    std::erase_if(old.heroes, [](const UserHero& h) { return h.id == ItemID::B || h.id == ItemID::K; });
    std::erase_if(old.skills, [](const UserSkill& s) { return s.id == ItemID::ICE; });
    // Fetched after the erase, because erasing from a vector moves the elements behind the gap and
    // invalidates pointers to them.
    UserSkill* cab = old.GetSkill(ItemID::CAB);
    cab->currentLevel = 0;
    cab->goldUpgrade = 0;
    // A sound level next to the damaged one: the repair must leave this 7 alone while it lifts the
    // 0 of CAB to 1.
    old.GetSkill(ItemID::GUN)->currentLevel = 7;
    // Written over the file that the first start saved, and before the reset, so the next start
    // loads these bytes.
    WriteBytes(File(User::UserDataPath),
               WithNullMembers(old, {"completedTutID", "deadHeroID", "deadHeroPos", "listDeadHero"}));
    User::ResetInstance();

    const UserData& d = Started().userData;
    ASSERT_EQ(d.heroes.size(), 21u);
    // 19 heroes were left after the erase, so the restored ones take places 19 and 20 and not
    // their old ones. Look heroes up by id, not by position.
    EXPECT_EQ(d.heroes[19].id, ItemID::B);  // melee first, then ranged, at the end
    EXPECT_EQ(d.heroes[20].id, ItemID::K);
    EXPECT_FALSE(d.heroes[19].unlocked);
    ASSERT_EQ(d.skills.size(), 5u);
    EXPECT_EQ(d.skills.back().id, ItemID::ICE);
    // ICE now stands last, yet its price is the 2000 of its usual third place, so prices follow
    // the id and not the position in the list.
    EXPECT_EQ(d.skills.back().goldUpgrade, 2000);
    EXPECT_EQ(d.GetSkill(ItemID::CAB)->currentLevel, 1);
    EXPECT_EQ(d.GetSkill(ItemID::CAB)->goldUpgrade, 1000);
    EXPECT_EQ(d.GetSkill(ItemID::GUN)->currentLevel, 7);
    EXPECT_TRUE(d.completedTutID.empty() && d.deadHeroID.empty() && d.deadHeroPos.empty() &&
                d.listDeadHero.empty());
    EXPECT_EQ(d.items.at(ItemID::Gold), 512);
}

TEST_F(UserTest, AnUnreadableProfileIsSetAsideBeforeANewOneIsWritten) {
    // Two kinds of unreadable: bytes that break off, and a complete stream that holds a different
    // record type.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"damaged", {0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff}},
        {"another record", engine::nrbf::Serialize(DoiHinh())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy kept by the case before, which could otherwise be mistaken for this
        // one's.
        std::filesystem::remove(File("UserDataPath.corrupt"));
        WriteBytes(File(User::UserDataPath), c.bytes);
        User::ResetInstance();
        engine::LogCapture log;
        Started();
        // The old bytes must be kept unaltered, and a fresh readable profile must stand at the
        // usual path.
        EXPECT_EQ(Bytes(File("UserDataPath.corrupt")), c.bytes);
        EXPECT_TRUE(log.Contains("Kept the unreadable"));
        EXPECT_TRUE(DataPersistent::ReadDataExist<UserData>(User::UserDataPath, true).has_value());
    }
}

TEST_F(UserTest, ClearDeletesTheFileAndKeepsTheProfile) {
    User& user = Started();
    user.Clear();
    EXPECT_FALSE(std::filesystem::exists(File(User::UserDataPath)));
    // Only the file is gone; the profile in memory goes on with its 512 gold, and a later save
    // would write it again.
    EXPECT_EQ(user[ItemID::Gold], 512);
}

}  // namespace

namespace {

// Saves inside batches are held to the end of the outermost one, which writes once, and only when
// something asked to save.
TEST_F(UserTest, SaveBatchesWriteOnceAtTheOutermostEnd) {
    User& user = Started();
    // The message logged by a successful save; counting it tells how many times the file was
    // written.
    const std::string saved = "Saving " + File(User::UserDataPath).string() + " success!";
    engine::LogCapture log;
    {
        const User::SaveBatch outer(user);
        // Would save at once outside a batch; here it only leaves a request for the end.
        user(ItemID::Gold) += 10;
        {
            const User::SaveBatch inner(user);
            user.SetGoldBuyMeele(416);
        }
        EXPECT_EQ(log.Count(saved), 0u) << "the inner batch leaves the save to the outer one";
        // Made after the inner batch has closed, and still held back, because the outer one is
        // open until the end of its scope.
        user.Set(ItemID::PlayingLevel, 3);
        EXPECT_EQ(log.Count(saved), 0u);
    }
    // Three changes, one write, made as the outer batch goes out of scope.
    EXPECT_EQ(log.Count(saved), 1u);
    const auto disk = DataPersistent::ReadDataExist<UserData>(User::UserDataPath, true);
    ASSERT_TRUE(disk.has_value());
    // The single write carries all three changes, the one from the inner batch included.
    EXPECT_EQ(*disk, user.userData);
    { const User::SaveBatch idle(user); }
    EXPECT_EQ(log.Count(saved), 1u) << "nothing changed, nothing written";
}

}  // namespace
