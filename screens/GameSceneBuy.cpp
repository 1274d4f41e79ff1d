// Hero buying and revival on the game screen.
#include <algorithm>
#include <vector>

#include "board/GameManager.h"
#include "board/LevelPrefab.h"
#include "data/SpriteManager.h"
#include "data/TutID.h"
#include "data/User.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AudioAssistant.h"
#include "framework/CollectionUtil.h"
#include "framework/NumberUtils.h"
#include "screens/GameScene.h"
#include "screens/PopupNotice.h"
#include "services/AdsManager.h"
#include "units/Slot.h"

namespace {

// Switches off the whole game object that holds the component, so its children go with it. An
// empty reference is skipped.
template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// If the table has no sprite for the id, the image is given an empty name instead of keeping the
// previous hero's picture.
void SetIcon(const engine::Ref<engine::Image>& image, ItemID id) {
    engine::Image* i = image.get();
    if (!i) return;
    const std::string* name = SpriteManager::Instance().GetSprite(id, 0);
    i->SetSprite(name ? *name : std::string());
}

// A cell counts as taken when the saved formation lists it, whatever currently stands on the
// board. The formation must therefore be updated with every placement.
bool InFormation(int2 cell) {
    const auto& cells = User::Instance().doiHinh().quanSlots;
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The player's cells in the map's order, else in the registry's; only those not in the formation.
std::vector<Slot*> FreeCells() {
    std::vector<Slot*> out;
    auto take = [&](const std::vector<engine::Ref<Slot>>& cells) {
        // A cell whose destruction has been requested can still be referenced here, so it is
        // filtered out along with the other side's cells.
        for (const auto& ref : cells)
            if (Slot* s = ref.get(); s && !s->IsDestroyRequested() && s->side() == CharacterSide::Player &&
                                     !InFormation(s->position()))
                out.push_back(s);
    };
    GameManager* manager = GameManager::Instance();
    const LevelPrefab* map = manager ? manager->map.get() : nullptr;
    take(map ? map->allSlots : Slot::allPlayerSlots);
    return out;
}

// The first cell of the row that compare prefers.
template <class Better>
Slot* PickRow(Better better) {
    // The result stays null when no cell is free. better must be a strict comparison: on equal
    // rows the cell found first is then kept, so rows 0, 2, 2 with "greater" give the first cell
    // of row 2.
    Slot* best = nullptr;
    for (Slot* s : FreeCells())
        if (!best || better(s->position().y, best->position().y)) best = s;
    return best;
}

bool TutorialDone() {
    return User::Instance().IsCompletedTutID(TutID::Level1);
}

// Where a melee hero goes: before the first-level tutorial is done, the tutorial's cell.
int2 MeleePosition(const Slot& cell) {
    // Once the formation holds (2, 0), further heroes go to the cell the caller picked, even with
    // the tutorial still running.
    const int2 tutorial(2, 0);
    if (TutorialDone() || InFormation(tutorial)) return cell.position();
    return tutorial;
}

// One side of the shop, melee or ranged. It holds only the flag and reads User on each call, so a
// value fetched before a purchase can differ from one fetched after it.
struct Kind {
    bool melee;
    int credit() const {
        return melee ? User::Instance().ThuaSlotMeeleAds() : User::Instance().ThuaSlotRangeAds();
    }
    void SetCredit(int v) const {
        melee ? User::Instance().SetThuaSlotMeeleAds(v) : User::Instance().SetThuaSlotRangeAds(v);
    }
    // A credit is a hero already owed to the player, so it makes the next one cost 0 whatever the
    // kept gold price is.
    int price() const {
        if (credit() > 0) return 0;
        return melee ? User::Instance().GoldBuyMeele() : User::Instance().GoldBuyRange();
    }
    void RaisePrice() const {
        User& u = User::Instance();
        melee ? u.SetGoldBuyMeele(u.GoldBuyMeele() + UserData::GoldInc)
              : u.SetGoldBuyRange(u.GoldBuyRange() + UserData::GoldInc);
    }
    // A claim without a cell after a video leaves a credit instead.
    void CreditIfWatched() const {
        User& u = User::Instance();
        // The flag is cleared together with adding the credit, so a second failed claim adds
        // nothing until another video is requested.
        if (!u.IsWatchAdsBuyUnit()) return;
        SetCredit(credit() + 1);
        u.SetIsWatchAdsBuyUnit(false);
    }
};

}  // namespace

// Used by revivals, which take a random free cell rather than a preferred row. Callers test the
// result for null.
Slot* GameScene::GetAvailableSlot() {
    return CollectionUtil::GetRandom(FreeCells());
}

// Melee heroes take the highest free row and ranged heroes the lowest: with rows 0, 1 and 2 free,
// melee gets row 2 and ranged row 0.
Slot* GameScene::GetAvailableMeleeSlot() {
    return PickRow([](int row, int bestRow) { return row > bestRow; });
}

Slot* GameScene::GetAvailableRangeSlot() {
    return PickRow([](int row, int bestRow) { return row < bestRow; });
}

// Bonus levels are refused too, as is a manager without a map. Each claim checks this again,
// because a video's reward arrives later than the tap.
bool GameScene::CanChangeBoard() const {
    const GameManager* manager = GameManager::Instance();
    return manager && !manager->isLevelBonus && manager->map.get() && manager->state() == GameState::Prepare;
}

// Brings prices, visibility, icons and click actions in line with the current gold, credits, free
// cells and waiting heroes. Call it after any change to one of these.
void GameScene::Refresh() {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->isLevelBonus) {
        SetLevelText("Level Bonus");
        for (const auto* b : {&btnBuyMeele, &btnBuyRange, &btnPlay, &btnBuyMeeleFree, &btnBuyRangerFree})
            Show(*b, false);
        return;
    }
    meeleGold = Kind{true}.price();
    rangeGold = Kind{false}.price();
    const bool free = !FreeCells().empty();
    // Until the tutorial is done only the revival buttons are forced off; the visibility of the
    // buy buttons is left as it was.
    if (TutorialDone()) {
        Show(btnBuyMeele, free);
        Show(btnBuyRange, free);
        Show(btnBuyRangerFree, free && !rangerHeroDeadID.empty());
        Show(btnBuyMeeleFree, free && !meeleHeroDeadID.empty());
    } else {
        Show(btnBuyRangerFree, false);
        Show(btnBuyMeeleFree, false);
    }
    const int gold = User::Instance().Get(ItemID::Gold);
    // References to one side's widgets, so a single loop serves both. Assigning click through it
    // replaces the scene's own subscription member.
    struct Side {
        const engine::Ref<engine::Button>& button;
        const engine::Ref<engine::Image>& icon;
        const engine::Ref<engine::Image>& priceIcon;
        const engine::Ref<engine::Text>& priceText;
        const engine::Ref<engine::GameObject>& extra;
        ItemID hero;
        int price;
        bool waiting;
        void (GameScene::*buy)();
        void (GameScene::*video)();
        engine::Subscription& click;
    };
    const Side sides[] = {
        {btnBuyMeele, iconMeele, iconPiceMeele, txtGoldMeele, extraMeele, meeleID, meeleGold,
         !meeleHeroDeadID.empty(), &GameScene::OnBuyMeele, &GameScene::OnBuyAdsMeele, buyMeeleClick_},
        {btnBuyRange, iconRange, iconPiceRange, txtGoldRange, extraRange, rangeID, rangeGold,
         !rangerHeroDeadID.empty(), &GameScene::OnBuyRange, &GameScene::OnBuyAdsRange, buyRangeClick_}};
    for (const Side& s : sides) {
        SetIcon(s.icon, s.hero);
        // With 50 gold, a price of 100 and nobody waiting, the button offers the video. With a
        // hero waiting it stays in gold mode but is disabled.
        const bool goldMode = gold >= s.price || s.waiting;
        if (engine::Button* b = s.button.get()) {
            // The action may have changed since the last refresh; without this removal one tap
            // could run both the old and the new one.
            b->onClick.RemoveAllListeners();
            s.click = b->onClick.AddListener(this, goldMode ? s.buy : s.video);
            // While heroes wait the price shows even when the gold is short; it cannot be paid then.
            b->SetInteractable(!goldMode || gold >= s.price);
        }
        SetIcon(s.priceIcon, goldMode ? ItemID::Gold : ItemID::Ads);
        if (engine::Text* t = s.priceText.get()) t->SetText(goldMode ? NumberUtils::ToKMB(s.price) : "FREE");
        Show(s.extra, !goldMode);
    }
}

void GameScene::ShowFreeIcons() {
    if (!meeleHeroDeadID.empty()) SetIcon(iconMeeleFree, meeleHeroDeadID.front().first);
    if (!rangerHeroDeadID.empty()) SetIcon(iconRangeFree, rangerHeroDeadID.front().first);
}

void GameScene::OnBuyMeele() {
    BuyWithGold(true);
}
void GameScene::OnBuyRange() {
    BuyWithGold(false);
}
void GameScene::OnBuyAdsMeele() {
    BuyWithVideo(true);
}
void GameScene::OnBuyAdsRange() {
    BuyWithVideo(false);
}

void GameScene::BuyWithGold(bool melee) {
    const Kind kind{melee};
    // Read before anything is charged, since spending a credit or raising the price changes what
    // price() returns.
    const int price = kind.price();
    User& user = User::Instance();
    // This cell only proves that there is room; the claim below looks for its own.
    Slot* cell = melee ? GetAvailableMeleeSlot() : GetAvailableRangeSlot();
    // Nothing is charged unless the hero can be placed now and the gold covers it.
    if (!CanChangeBoard() || !cell || user.Get(ItemID::Gold) < price) return Refresh();
    AudioAssistant::PlaySound("BtnClick");
    // Paid, priced up and placed in one save: a kill between them would lose the gold.
    const User::SaveBatch batch(user);
    user(ItemID::Gold) -= price;
    // A purchase on credit uses up one credit and leaves the gold price alone. Otherwise the next
    // hero costs GoldInc more.
    if (kind.credit() > 0)
        kind.SetCredit(kind.credit() - 1);
    else
        kind.RaisePrice();
    if (melee)
        ClaimMeele();
    else
        ClaimRange();
    Refresh();
}

void GameScene::BuyWithVideo(bool melee) {
    if (!CanChangeBoard()) return;
    // Set before the video starts, because a claim that finds no cell reads it to decide whether
    // to leave a credit.
    User::Instance().SetIsWatchAdsBuyUnit(true);
    AudioAssistant::PlaySound("BtnClick");
    engine::Ref<GameScene> self(this);
    // Ranged heroes share the melee placement.
    MyGame::AdsManager::Video(
        AdLocation::BuyMeele,
        [self, melee] {
            // The scene may be gone by the time the video ends, so the callback goes through the
            // reference and not through this.
            GameScene* s = self.get();
            if (!s) return;
            // Two heroes per video, matching the "x2" badge. Each claim searches for a cell
            // afresh, and one that finds none leaves a credit.
            for (int i = 0; i < 2; ++i) {
                if (melee)
                    s->ClaimMeele();
                else
                    s->ClaimRange();
            }
            s->Refresh();
        },
        [] { PopupNotice::ShowVideoNotAvailable(); });
}

// The shared last step of purchases and revivals; charging is left to the callers. cell must not
// be null, as it is dereferenced unchecked.
void GameScene::ClaimHero(bool melee, Slot* cell, ItemID hero) {
    GameManager* manager = GameManager::Instance();
    LevelPrefab* map = manager ? manager->map.get() : nullptr;
    if (!map || hero == ItemID::None) return;
    const int2 pos = melee ? MeleePosition(*cell) : cell->position();
    AudioAssistant::PlaySound("Spawn");
    // The board and the saved formation get the same position, which for melee may be the
    // tutorial's cell instead of the one passed in.
    map->SpawnContent(hero, pos, 1.0f);
    User::Instance().AddContentDoiHinh(hero, pos);
}

void GameScene::ClaimMeele() {
    if (!CanChangeBoard()) return;
    Slot* cell = GetAvailableMeleeSlot();
    if (!cell) return Kind{true}.CreditIfWatched();
    ClaimHero(true, cell, meeleID);
}

void GameScene::ClaimRange() {
    if (!CanChangeBoard()) return;
    Slot* cell = GetAvailableRangeSlot();
    if (!cell) return Kind{false}.CreditIfWatched();
    ClaimHero(false, cell, rangeID);
}

void GameScene::BuyMeeleFree() {
    ClaimMeeleFree();
    // The claim removes the revived hero from the front of the list, so the icon moves on to the
    // next one. With nobody left, Refresh has already hidden the button.
    if (!meeleHeroDeadID.empty()) SetIcon(iconMeeleFree, meeleHeroDeadID.front().first);
}

void GameScene::BuyRangerFree() {
    ClaimRangerFree();
    if (!rangerHeroDeadID.empty()) SetIcon(iconRangeFree, rangerHeroDeadID.front().first);
}

void GameScene::ClaimMeeleFree() {
    if (!CanChangeBoard() || meeleHeroDeadID.empty()) return;
    Slot* cell = GetAvailableSlot();
    // Without a free cell the hero stays first in the list and can be revived later.
    if (!cell) return Kind{true}.CreditIfWatched();
    // A copy, because the erase below destroys the list's first element.
    const DeadHero hero = meeleHeroDeadID.front();
    ClaimHero(true, cell, hero.first);
    // The hero leaves both the user's data and the screen's list; left in either, it could be
    // offered for revival again.
    User::Instance().RemoveHeroDead(hero.first, hero.second);
    meeleHeroDeadID.erase(meeleHeroDeadID.begin());
    Refresh();
}

// The same steps as the melee revival on the ranged list, except that the hero goes to the random
// cell itself, with no tutorial override.
void GameScene::ClaimRangerFree() {
    if (!CanChangeBoard() || rangerHeroDeadID.empty()) return;
    Slot* cell = GetAvailableSlot();
    if (!cell) return Kind{false}.CreditIfWatched();
    const DeadHero hero = rangerHeroDeadID.front();
    ClaimHero(false, cell, hero.first);
    User::Instance().RemoveHeroDead(hero.first, hero.second);
    rangerHeroDeadID.erase(rangerHeroDeadID.begin());
    Refresh();
}
