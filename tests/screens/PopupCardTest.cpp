// The catalogue: its tabs, the hero cards, the skill cells from locked to unlocked to capped, the
// gold and video upgrades, and the interstitial that every close but the first tries.
#include <set>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "data/CharacterDataManager.h"
#include "data/User.h"
#include "data/UserHero.h"
#include "data/UserSkill.h"
#include "engine/core/Prefs.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ILiveContent.h"
#include "framework/NumberUtils.h"
#include "screens/CardCellView.h"
#include "screens/PopupCard.h"
#include "screens/PopupNotice.h"
#include "screens/PopupTemplates.h"
#include "screens/PopupUnlockSkill.h"
#include "screens/SkillCellView.h"
#include "tests/screens/WheelFixture.h"

namespace {

using Tab = PopupCard::PopupCardTab;

// The catalogue runs with its real cells and profile, while its videos and interstitials are
// answered or recorded by the test. Cell and UnlockedCab fetch the cell to press, and the checks
// then compare the profile's record with what that cell shows.
class PopupCardTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        MakeWorld({PopupCard::CreateTemplate(), CardCellView::CreateTemplate(),
                   SkillCellView::CreateTemplate(), PopupNotice::CreateTemplate(),
                   PopupUnlockSkill::CreateTemplate()});
        noticeSub = GameEvent::OnCardNotice.AddListener([this] { ++cardNotices; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is dropped before the world is taken down.
        noticeSub = {};
        WheelTest::TearDown();
    }
    // The recorder is put in on every opening, so a test that opens the catalogue several times
    // does not depend on the popup being the same object.
    PopupCard* Open() {
        popups->Open(PopupID::PopupCard, {});
        auto* card = popups->GetPopup<PopupCard>(PopupID::PopupCard);
        EXPECT_NE(card, nullptr);
        if (card) card->showInterstitial = [this](const std::string& at) { interstitials.push_back(at); };
        return card;
    }
    // The skill tab's cell of a skill, its videos answered by the test.
    SkillCellView* Cell(PopupCard& card, ItemID skill) {
        // Skill cells exist only while the skill tab is chosen, so the tab is switched first when
        // another one is showing.
        if (card.tab() != Tab::Skill) card.btnSkill->onClick.Invoke();
        for (const auto& ref : card.skills)
            if (SkillCellView* cell = ref.get(); cell && cell->skillID == skill) {
                // The hook reads videoPlays when a video is asked for, not when it is installed.
                // Tests can therefore fetch the cell first and decide the outcome afterwards.
                cell->showVideo = [this](AdLocation at, SkillCellView::Callback ok,
                                         SkillCellView::Callback fail) {
                    videoAsks.push_back(at);
                    if (videoPlays)
                        ok();
                    else
                        fail();
                };
                return cell;
            }
        ADD_FAILURE() << "no cell of the skill";
        return nullptr;
    }
    // Writes the unlocked state straight into the profile, skipping the video and everything else
    // an unlock brings. The cells are reloaded before one is fetched, so the returned cell is one
    // that shows the new record and not an earlier one.
    SkillCellView* UnlockedCab(PopupCard& card, int level) {
        UserSkill* cab = User::Instance().GetSkill(ItemID::CAB);
        cab->unlocked = true;
        cab->currentLevel = level;
        User::Instance().Save();
        card.LoadData();
        return Cell(card, ItemID::CAB);
    }
    // A control counts as shown only if its parents are active too, and a missing one counts as
    // hidden.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // A missing label gives a text that none of the expected ones equals, so the check fails with
    // a readable message instead of crashing.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    static int Gold() { return User::Instance()[ItemID::Gold]; }

    bool videoPlays = true;
    std::vector<AdLocation> videoAsks;
    std::vector<std::string> interstitials;
    int cardNotices = 0;
    engine::Subscription noticeSub;
};

// The three cases are the three states of the cell in order: the level is too low, the level is
// reached and a video is offered, and the video has been watched.
struct CabCase {
    const char* name;
    int playingLevel;
    int videos;  // unlock videos the player watches
    bool lockShown;
    bool adsShown;
    std::string progress;
    bool unlocked;
};

class CabStateTest : public PopupCardTest, public ::testing::WithParamInterface<CabCase> {};

TEST_P(CabStateTest, TheCellFollowsTheLevelAndTheVideosWatched) {
    const CabCase& c = GetParam();
    // The level is set before the catalogue opens, so the cell is built for it.
    User::Instance().Set(ItemID::PlayingLevel, c.playingLevel);
    PopupCard* card = Open();
    ASSERT_NE(card, nullptr);
    SkillCellView* cab = Cell(*card, ItemID::CAB);
    ASSERT_NE(cab, nullptr);
    for (int i = 0; i < c.videos; ++i) cab->btnAds->onClick.Invoke();
    EXPECT_EQ(Shown(cab->lockText.get()), c.lockShown);
    // The label's text is checked in every case, also where the label itself is hidden.
    EXPECT_EQ(TextOf(cab->lockText), "Unlock At Level 5");
    EXPECT_EQ(Shown(cab->btnAds.get()), c.adsShown);
    // The progress bar goes with the video button: it is hidden both before the level is reached
    // and after the unlock, while its text is still kept up to date.
    EXPECT_EQ(Shown(cab->progressBarParent), c.adsShown);
    EXPECT_EQ(TextOf(cab->progressText), c.progress);
    const UserSkill* record = User::Instance().GetSkill(ItemID::CAB);
    EXPECT_EQ(record->Unlocked(), c.unlocked);
    EXPECT_EQ(Shown(cab->btnUpgrade.get()), c.unlocked);
    EXPECT_EQ(Shown(cab->selectedIcon), c.unlocked);
    if (c.unlocked) {
        // Unlocked at once by the video itself, with everything an unlock brings.
        EXPECT_EQ(videoAsks, std::vector<AdLocation>{AdLocation::UnlockSkill});
        EXPECT_EQ(record->AdsWatched(), 1);
        // The unlocked skill is also put to use at once. The profile gets one CAB and a pointer to
        // the next skill, and the listeners of the card notice are told once.
        EXPECT_EQ(User::Instance().UsingSkill(), ItemID::CAB);
        EXPECT_EQ(User::Instance()[ItemID::CAB], 1);
        EXPECT_EQ(User::Instance().NextSkill(), 2);
        EXPECT_EQ(cardNotices, 1);
        EXPECT_TRUE(Shown(cab->skillDmgTxt.get()));
        EXPECT_EQ(TextOf(cab->skillDmgTxt), "100");
        // The congratulation must be the popup in front, and must show the same skill and damage
        // as the cell behind it.
        auto* unlocked = popups->GetPopup<PopupUnlockSkill>(PopupID::PopupUnlockSkill);
        ASSERT_NE(unlocked, nullptr);
        EXPECT_EQ(popups->showingPopup(), PopupID::PopupUnlockSkill);
        EXPECT_EQ(unlocked->id, ItemID::CAB);
        EXPECT_EQ(TextOf(unlocked->txtDmg), "100");
    } else {
        EXPECT_FALSE(popups->IsPopupActive(PopupID::PopupUnlockSkill));
    }
}

INSTANTIATE_TEST_SUITE_P(Cab, CabStateTest,
                         ::testing::Values(CabCase{"Index3ShowsTheLevelNeeded", 3, 0, true, false, "0/1",
                                                   false},
                                           CabCase{"Index4OffersTheVideo", 4, 0, false, true, "0/1", false},
                                           CabCase{"Index4OneVideoUnlocks", 4, 1, false, false, "1/1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupCardTest, AFailedUnlockVideoCountsNothingAndSaysSo) {
    User::Instance().Set(ItemID::PlayingLevel, 4);
    PopupCard* card = Open();
    ASSERT_NE(card, nullptr);
    SkillCellView* cab = Cell(*card, ItemID::CAB);
    ASSERT_NE(cab, nullptr);
    // Switched after the cell is fetched, which works because the hook looks at the flag only when
    // the button is pressed.
    videoPlays = false;
    cab->btnAds->onClick.Invoke();
    EXPECT_EQ(User::Instance().GetSkill(ItemID::CAB)->AdsWatched(), 0);
    EXPECT_FALSE(User::Instance().GetSkill(ItemID::CAB)->Unlocked());
    // The notice must stay silent as well: screens that show the card dot have nothing new to
    // tell.
    EXPECT_EQ(cardNotices, 0);
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupNotice));
    EXPECT_EQ(TextOf(cab->progressText), "0/1");
}

TEST_F(PopupCardTest, AGoldUpgradeSpendsThePriceAndRaisesItByAFifthOfTheFirst) {
    PopupCard* card = Open();
    ASSERT_NE(card, nullptr);
    SkillCellView* cab = UnlockedCab(*card, 1);
    ASSERT_NE(cab, nullptr);
    // Exactly the first price, which tests that having just enough is enough: 1000 - 1000 leaves
    // 0. The next price adds a fifth of the first, 1000 + 200 = 1200, and the power goes from 100
    // to 105.
    User::Instance().Set(ItemID::Gold, 1000);
    cab->btnUpgrade->onClick.Invoke();
    const UserSkill* record = User::Instance().GetSkill(ItemID::CAB);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(record->CurrentLevel(), 2);
    EXPECT_EQ(record->GoldUpgrade(), 1200);
    EXPECT_EQ(record->GetSkillPower(), 105);
    // With the gold at hand the same button must not ask for a video.
    EXPECT_TRUE(videoAsks.empty());
    EXPECT_EQ(TextOf(cab->txtLevel), "Level 2");
    EXPECT_EQ(TextOf(cab->skillDmgTxt), "105");
    EXPECT_EQ(TextOf(cab->txtGoldUpgrade), "1200");
    // Nothing left to pay the next one with: the button now plays a video.
    EXPECT_TRUE(Shown(cab->textAds.get()));
    EXPECT_FALSE(Shown(cab->txtGoldUpgrade.get()));
}

// The cases are a plain gain, a gain cut off at the cap, and a video that fails. After is the
// level expected in the record and on the cell.
struct VideoUpgradeCase {
    const char* name;
    int level;
    bool plays;
    int after;
    bool capped;
};

class VideoUpgradeTest : public PopupCardTest, public ::testing::WithParamInterface<VideoUpgradeCase> {};

TEST_P(VideoUpgradeTest, ShortOfGoldTheUpgradeIsAVideoWorthTenLevels) {
    const VideoUpgradeCase& c = GetParam();
    PopupCard* card = Open();
    ASSERT_NE(card, nullptr);
    SkillCellView* cab = UnlockedCab(*card, c.level);
    ASSERT_NE(cab, nullptr);
    // One short of the price of 1000, so the button has to offer the video. The sum is not zero,
    // so the check below can tell that the video takes nothing.
    User::Instance().Set(ItemID::Gold, 999);
    ASSERT_TRUE(Shown(cab->textAds.get()));
    videoPlays = c.plays;
    cab->btnUpgrade->onClick.Invoke();
    const UserSkill* record = User::Instance().GetSkill(ItemID::CAB);
    EXPECT_EQ(videoAsks, std::vector<AdLocation>{AdLocation::AdsUpgradeSkill});
    EXPECT_EQ(Gold(), 999);
    // A watched video adds ten levels, held at 100: 1 becomes 11, while 95 would become 105 and
    // stops at 100. A failed one leaves 40 as it is.
    EXPECT_EQ(record->CurrentLevel(), c.after);
    // This is the difference from a gold upgrade, which would have raised the price to 1200.
    EXPECT_EQ(record->GoldUpgrade(), 1000) << "a video leaves the price";
    EXPECT_EQ(TextOf(cab->txtLevel), "Level " + std::to_string(c.after));
    // At the cap the upgrade button gives way to the maximum label and the power text, so there is
    // nothing left to press.
    EXPECT_EQ(Shown(cab->maxLevelText.get()), c.capped);
    EXPECT_EQ(Shown(cab->btnUpgrade.get()), !c.capped);
    EXPECT_EQ(Shown(cab->txtPower.get()), c.capped);
    // The notice appears for a failed video only; a played one shows its result on the cell.
    EXPECT_EQ(popups->IsPopupActive(PopupID::PopupNotice), !c.plays);
}

INSTANTIATE_TEST_SUITE_P(Levels, VideoUpgradeTest,
                         ::testing::Values(VideoUpgradeCase{"Level1", 1, true, 11, false},
                                           VideoUpgradeCase{"Level95ReachesTheCap", 95, true, 100, true},
                                           VideoUpgradeCase{"FailedVideo", 40, false, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TabCase {
    const char* name;
    Tab tab;
};

// Both hero tabs run through one body. The tab decides which button is pressed and which merge
// order the cards are compared with.
class HeroTabTest : public PopupCardTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(HeroTabTest, ListsEveryHeroOfTheLineInOrderWithTheLockedOnesGrey) {
    PopupCard* card = Open();
    ASSERT_NE(card, nullptr);
    const bool melee = GetParam().tab == Tab::Melee;
    (melee ? card->btnHero : card->btnMonster)->onClick.Invoke();
    EXPECT_EQ(card->tab(), GetParam().tab);
    // Leaving the opening tab must empty the list of skill cells, otherwise both kinds would stand
    // in the view together.
    EXPECT_TRUE(card->skills.empty());
    const CharacterDataManager& units = CharacterDataManager::Instance();
    // The line is bound by reference and must stay so: the cards are compared below by the address
    // of their table entry, and a copy would have other addresses.
    const auto& line = melee ? units.meelesMergerOrder : units.rangesMergerOrder;
    // The loop below indexes the cards by the table's positions, so a different count has to stop
    // the test first.
    ASSERT_EQ(card->cards.size(), line.size());
    int locked = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        CardCellView* view = card->cards[i].get();
        ASSERT_NE(view, nullptr);
        // The card points at the table entry itself and not at a copy, which also proves its place
        // in the order.
        EXPECT_EQ(view->data, &line[i]);
        const UserHero* hero = User::Instance().GetHero(line[i].id);
        // A hero may have no record in the profile at all. That counts as locked, the same as a
        // record not yet unlocked.
        const bool unlocked = hero && hero->Unlocked();
        locked += unlocked ? 0 : 1;
        EXPECT_EQ(TextOf(view->txtName), unlocked ? line[i].characterName : "Locked")
            << line[i].characterName;
        EXPECT_EQ(view->icon->material(), unlocked ? "" : engine::Image::kGreyMaterial);
        EXPECT_EQ(view->bg->material(), unlocked ? "" : engine::Image::kGreyMaterial);
        // The health is shown for locked heroes too; only the name and the colours are withheld.
        EXPECT_EQ(TextOf(view->txtHP), NumberUtils::ToKMB(line[i].baseHP));
        EXPECT_FALSE(view->icon->sprite().empty());
    }
    // The starting hero of the line is owned, the rest not yet.
    EXPECT_EQ(locked, static_cast<int>(line.size()) - 1);
    // The tab buttons: the chosen one lit.
    const engine::Ref<engine::Button>& chosen = melee ? card->btnHero : card->btnMonster;
    // The chosen button is compared with the popup's own sprite names, so the art can be swapped
    // without changing this test.
    EXPECT_EQ(chosen->GetComponent<engine::Image>()->sprite(), card->activeBtn);
    EXPECT_EQ(card->btnSkill->GetComponent<engine::Image>()->sprite(), card->inactiveBtn);
}

INSTANTIATE_TEST_SUITE_P(Lines, HeroTabTest,
                         ::testing::Values(TabCase{"Melee", Tab::Melee}, TabCase{"Range", Tab::Range}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupCardTest, OpensOnTheSkillsInTableOrderAndATabChangeReturnsTheCells) {
    PopupCard* card = Open();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->tab(), Tab::Skill);
    std::vector<ItemID> shown;
    for (const auto& s : card->skills) shown.push_back(s->skillID);
    // The order is part of the check, because the whole list is compared and not just its members.
    EXPECT_EQ(shown, (std::vector<ItemID>{ItemID::CAB, ItemID::ICE, ItemID::BALL, ItemID::GUN}));
    EXPECT_EQ(TextOf(card->skills[0]->skillNameTxt), "Call CAB to attack enemies in a row");
    card->btnHero->onClick.Invoke();
    card->btnSkill->onClick.Invoke();
    // Four and not eight: going to the heroes and back must give back the first four cells before
    // new ones are shown, and none of the hero cards may be left alive.
    EXPECT_EQ(Kestor::GameCore::ILiveContent::Count<SkillCellView>(), 4);
    EXPECT_EQ(Kestor::GameCore::ILiveContent::Count<CardCellView>(), 0);
}

TEST_F(PopupCardTest, TheFirstCloseStoresThePreferenceAndEveryLaterOneTriesTheInterstitial) {
    const std::string key = "Level Show Popup4";
    // The number of the close gives the number of requests expected so far: none after the first,
    // one after the second, two after the third.
    for (int close = 1; close <= 3; ++close) {
        PopupCard* card = Open();
        ASSERT_NE(card, nullptr);
        card->Close();
        // If the second call counted, the first round would already ask for an interstitial and
        // the later ones would each add two.
        card->Close();  // already closing: nothing more
        // Lets the closing finish, so the next round opens a popup that is not still on its way
        // out.
        Seconds(1.0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key), 1);
        EXPECT_EQ(interstitials, std::vector<std::string>(static_cast<size_t>(close - 1), "PopupCard"));
    }
}

TEST_F(PopupCardTest, EverySpriteTheCatalogueNamesExists) {
    ASSERT_GT(art::RegisterGameArt(), 0);
    const std::vector<engine::GameObject*> roots{PopupCard::CreateTemplate(), CardCellView::CreateTemplate(),
                                                 SkillCellView::CreateTemplate()};
    // A set, since cells share sprites: a missing image is then reported once and not for each
    // place that uses it.
    std::set<std::string> sprites = PopupTemplates::SpritesNamed(roots);
    // And those the cells show at run time.
    PopupCard* card = Open();
    ASSERT_NE(card, nullptr);
    // The templates cannot name the sprites that cells take from their data, so each tab is opened
    // and the live cells are asked.
    for (Tab tab : {Tab::Skill, Tab::Melee, Tab::Range}) {
        card->SetTab(tab);
        for (const auto& s : card->skills)
            for (const engine::Image* i : {s->iconSprite.get(), s->iconHero.get()})
                sprites.insert(i->sprite());
        for (const auto& c : card->cards) sprites.insert(c->icon->sprite());
    }
    for (const std::string& s : sprites) EXPECT_TRUE(engine::SpriteLibrary::Contains(s)) << "no image " << s;
    // The shared library is emptied again, so that later tests do not find this art in it.
    engine::SpriteLibrary::Clear();
}

}  // namespace
