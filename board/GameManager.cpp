/*
 * Carries a level from spawn to reward: StartLevel builds the board and enters Prepare, SetState
 * swaps the listeners for battle, and the deaths reported to OnCharacterDie lead to the outcome,
 * which OnEndGame announces before a delayed routine settles the reward. Update drives the waves,
 * the check for a side without heroes and the pointer, and stands still while a popup is open. The
 * flags ended_ and endRun_ turn late or repeated calls into no-ops, so they are set before any
 * event that could call back in.
 */
#include "board/GameManager.h"

#include <algorithm>
#include <cmath>

#include "board/BoardTemplates.h"
#include "board/EmitEffect.h"
#include "board/IGameScreen.h"
#include "board/IPopupHost.h"
#include "board/InputManager.h"
#include "board/LevelBonusPrefab.h"
#include "board/LevelPrefab.h"
#include "board/LevelReward.h"
#include "board/MapManager.h"
#include "data/CharacterDataManager.h"
#include "data/ItemType.h"
#include "data/TutID.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "framework/AudioAssistant.h"
#include "framework/GameEvent.h"
#include "framework/ILiveContentPoolable.h"
#include "framework/Item.h"
#include "services/FirebaseManager.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"

namespace {

double Ratio3(int width, int height) {
    if (height <= 0) return 0.0;
    // Midpoint to even, as the screen test has always rounded.
    return std::nearbyint(static_cast<double>(width) / height * 1000.0) / 1000.0;
}

// A unit with no hp left or with its destruction requested may still be in the live list; counting
// it would delay a loss or hold back a wave.
bool Living(const MainCharacter* c, CharacterSide side) {
    return c->characterSide == side && c->hp() > 0 && !c->IsDestroyRequested();
}

int LivingOf(CharacterSide side) {
    int n = 0;
    MainCharacter::Live().ForEach([&](MainCharacter* c) {
        if (Living(c, side)) ++n;
    });
    return n;
}

}  // namespace

bool GameManager::IsLongScene() {
    return Ratio3(engine::Screen::width(), engine::Screen::height()) == 0.429;
}

bool GameManager::IsTablet() {
    return Ratio3(engine::Screen::width(), engine::Screen::height()) == 0.75;
}

float GameManager::CameraSizeFor(int width, int height, float sceneSize) {
    float size = sceneSize;
    if (Ratio3(width, height) == 0.429) size = 12.0f;
    if (Ratio3(width, height) == 0.75) size = 9.0f;
    return size;
}

// The base Awake comes first because the next line compares against Instance(): only the
// controller that became the instance registers itself. A camera set in the scene is kept, and the
// main camera only fills the gap.
void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    if (Instance() == this) Register(this, this);
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (engine::Camera* cam = mainCamera.get())
        cam->SetOrthographicSize(
            CameraSizeFor(engine::Screen::width(), engine::Screen::height(), cam->orthographicSize()));
    ILiveContentPoolable::InitAll();
    Listen(GameEvent::OnDoiHinhChanged, &GameManager::ShowCanMergeFx);
}

// The order matters: cells are initialised before anything is spawned, and the input manager
// subscribes before Prepare is set, since that state event is what enables it. Merge hints are
// computed after the map is in place.
void GameManager::StartLevel() {
    Slot::InitAll();
    LayerSlot = engine::LayerMask::Bit(engine::Layers::Slot);
    if (InputManager* input = InputManager::Instance()) input->Init();
    if (engine::LineRenderer* line = drag.mergeLine.get()) line->SetPositionCount(0);
    isLevelBonus = false;
    SetState(GameState::Prepare);
    if (AudioAssistant* audio = AudioAssistant::main()) audio->PlayMusic("Menu");
    User& user = User::Instance();
    if (isPlayLevelBonus) {
        const int level = user.Get(ItemID::PlayingLevel);
        levelBonusPrefab = MapManager::SpawnLevelBonus(level);
        if (LevelBonusPrefab* m = levelBonusPrefab.get())
            m->transform()->SetPosition(BoardTemplates::kMapOrigin);
        // The static request is used up here and carried on in the member isLevelBonus, so the
        // next scene start is a normal level unless a bonus is requested again.
        isPlayLevelBonus = false;
        isLevelBonus = true;
    } else {
        map = MapManager::Spawn(user.Get(ItemID::PlayingLevel));
        if (LevelPrefab* m = map.get()) {
            m->transform()->SetPosition(BoardTemplates::kMapOrigin);
            AddListDeadHero();
            // The total is copied now because the map's own allEnemy counts down with the kills;
            // the progress bar divides by this copy.
            allEnemyCout = m->allEnemy;
            allEnemyDie = 0;
            waveCout = m->allWaveInLevel;
        }
    }
    static constexpr ItemID kBackgrounds[] = {ItemID::mapBG_1, ItemID::mapBG_2, ItemID::mapBG_3};
    // A map index outside 0 to 2 leaves the level without a background instead of reading past the
    // table.
    if (const int i = user.MapIndex(); i >= 0 && i < 3) {
        if (Zarnet::Item* bg = EmitEffect(kBackgrounds[i], glm::vec3(3.2f, 3.9f, 0.0f)))
            bg->transform()->SetLocalScale(glm::vec3(1.0f));
    }
    ShowCanMergeFx();
    if (screen) screen->Init();
}

// Appends to the screen's two revival lists without clearing them, so it is meant to run once per
// screen. Without a screen there is nothing to fill.
void GameManager::AddListDeadHero() {
    if (!screen) return;
    for (const auto& entry : User::Instance().GetListDeadHeroID()) {
        if (ItemType::IsMeele(entry.first)) screen->meeleHeroDeadID.push_back(entry);
        if (ItemType::IsRange(entry.first)) screen->rangerHeroDeadID.push_back(entry);
    }
    // Merge orders 1, 3, 0 come out as 3, 1, 0. A hero without data counts as order 0, and the
    // stable sort keeps the saved order among equals. The icons are shown after sorting because
    // they depict the first entry.
    auto order = [](const IGameScreen::DeadHero& h) {
        const CharacterData* d = CharacterDataManager::Instance().Get(h.first);
        return d ? d->mergeOrder : 0;
    };
    for (auto* list : {&screen->meeleHeroDeadID, &screen->rangerHeroDeadID})
        std::stable_sort(list->begin(), list->end(),
                         [&](const auto& a, const auto& b) { return order(a) > order(b); });
    screen->ShowFreeIcons();
}

void GameManager::SetState(GameState v) {
    // The end of a level runs once, and a battle starts once: nothing leaves Win or Lose, and a
    // second Play keeps the first one's listener and start time.
    if (ended_) return;
    if (v == GameState::Playing && _state == GameState::Playing) return;
    _state = v;
    const int level = playsLevel ? User::Instance().Get(ItemID::PlayingLevel) : 0;
    // Whole seconds, truncated: a start at 10.0 and an end at 75.9 report 65. Unscaled time keeps
    // the figure independent of the battle's speed.
    const auto seconds = [this] {
        return static_cast<std::int64_t>(engine::Time::unscaledTimeAsDouble() - startTime);
    };
    switch (v) {
        case GameState::Prepare:
            mouseDown_ = GameEvent::OnMouseDown.AddListener(this, &GameManager::OnMouseDown);
            mouseUp_ = GameEvent::OnMouseUp.AddListener(this, &GameManager::OnMouseUp);
            break;
        case GameState::Playing:
            startTime = engine::Time::unscaledTimeAsDouble();
            if (playsLevel) FirebaseManager::level_start(level);
            mouseDown_.Reset();
            mouseUp_.Reset();
            // Dropping its own two subscriptions is not enough: other listeners of the pointer
            // events, such as those following a drag, are cut off too once the battle starts.
            GameEvent::OnMouseDown.RemoveAllListeners();
            GameEvent::OnMouseUp.RemoveAllListeners();
            GameEvent::OnMouseMove.RemoveAllListeners();
            // Subscribed only for the battle, so a death event raised during Prepare neither pays
            // gold nor touches the saved formation through this listener.
            dieListener_ = GameEvent::OnCharacterDie.AddListener(this, &GameManager::OnCharacterDie);
            break;
        case GameState::Win:
        case GameState::Lose:
            // Set before the end is announced, so a listener that calls SetState from inside the
            // announcement returns at the top.
            ended_ = true;
            if (playsLevel && v == GameState::Win) FirebaseManager::level_win(level, seconds());
            if (playsLevel && v == GameState::Lose) FirebaseManager::level_lose(level, seconds());
            dieListener_.Reset();
            OnEndGame(v == GameState::Win);
            break;
    }
    // Listeners hear of the state after its side effects are done; the input manager switches
    // itself on or off here.
    GameEvent::OnGameStateChanged.Invoke(v);
}

void GameManager::Update() {
    if (popups && popups->hasPopup()) return;
    if (screen) screen->ShowButtons(!hideUI);
    WaveTrigger();
    // A battle without a living hero is lost, also when no hero died in it (none was placed).
    if (_state == GameState::Playing && LivingOf(CharacterSide::Player) == 0) SetState(GameState::Lose);
    // Press, hold, release in this order, so a tap that begins and ends within one frame still
    // reaches the drag as a complete gesture.
    if (engine::Input::GetMouseButtonDown(0)) OnMouseDown();
    if (engine::Input::GetMouseButton(0)) OnMouseMove();
    if (engine::Input::GetMouseButtonUp(0)) OnMouseUp();
}

void GameManager::WaveTrigger() {
    LevelPrefab* m = isLevelBonus ? nullptr : map.get();
    // No wave is called in once the level has ended, nor asked for once none is left.
    if (!m || ended_ || m->NoWaveLeft() || m->Wave > LevelPrefab::kLastWave) return;
    // The flag any tells "no enemy" apart from an enemy standing at height 0 or below, which
    // highest alone could not.
    bool any = false;
    float highest = 0.0f;
    MainCharacter::Live().ForEach([&](MainCharacter* c) {
        if (!Living(c, CharacterSide::Enemy)) return;
        const float y = c->transform()->position().y;
        highest = any ? std::max(highest, y) : y;
        any = true;
    });
    // The next wave comes when even the highest living enemy is below the line, or when nobody
    // lives and the wave's count is used up. With nobody living but the count above zero, it waits
    // for the remaining deaths to be reported.
    if ((any && highest < BoardTemplates::kWaveLineY) || (!any && m->EnemyInWave <= 0)) {
        m->SpawnNextWave();
        // The saved level and Wave both count from zero, hence the added ones: level 4 with Wave 1
        // of 3 reads "LEVEL 5 - Wave 2/3".
        if (screen)
            screen->SetLevelText("LEVEL " + std::to_string(User::Instance().Get(ItemID::PlayingLevel) + 1) +
                                 " - Wave " + std::to_string(m->Wave + 1) + "/" + std::to_string(waveCout));
    }
}

// Rebuilds the hints from nothing, so it can be called after any change without stacking effects.
// The first level shows none until its tutorial is completed.
void GameManager::ShowCanMergeFx() {
    ClearCanMergeFx();
    if (User::Instance().Get(ItemID::PlayingLevel) <= 0 && !User::Instance().IsCompletedTutID(TutID::Level1))
        return;
    std::vector<MainCharacter*> candidates;
    MainCharacter::Live().ForEach([&](MainCharacter* c) {
        if (c->characterSide == CharacterSide::Player && ItemType::CanMerge(c->id)) candidates.push_back(c);
    });
    if (candidates.size() < 2) return;
    std::vector<ItemID> groups;
    for (MainCharacter* c : candidates)
        if (std::find(groups.begin(), groups.end(), c->id) == groups.end()) groups.push_back(c->id);
    // Heroes A, A, B form groups of 2 and 1: both A get an effect and B gets none. An effect whose
    // template is absent is not stored.
    for (ItemID id : groups) {
        const auto n = std::count_if(candidates.begin(), candidates.end(),
                                     [&](MainCharacter* c) { return c->id == id; });
        if (n < 2) continue;
        for (MainCharacter* c : candidates) {
            if (c->id != id) continue;
            if (Zarnet::Item* fx = EmitEffect(ItemID::CanMerge_fx, c->transform()->position()))
                canMergeFxList.emplace_back(fx);
        }
    }
}

void GameManager::ClearCanMergeFx() {
    // An effect may already be gone, so each reference is checked before the kill; the list is
    // emptied either way.
    for (auto& fx : canMergeFxList)
        if (Zarnet::Item* item = fx.get()) item->Kill();
    canMergeFxList.clear();
}

// Counts enemies standing on cells right now, unlike the map's allEnemy, which drops only as
// deaths are reported. A bonus level gives 0.
int GameManager::GetAllEnemy() const {
    const LevelPrefab* m = isLevelBonus ? nullptr : map.get();
    if (!m) return 0;
    int n = 0;
    for (const auto& s : m->allSlots)
        if (const Slot* c = s.get(); c && c->content() && c->content()->characterSide == CharacterSide::Enemy)
            ++n;
    return n;
}

void GameManager::OnCharacterDie(CharacterSide side, ItemID id, Slot* slot) {
    // An empty enemy side wins only a bonus level. In a normal level the field may be empty
    // between waves, so the win is decided at the end of this method by the map's remaining count.
    if (LivingOf(side) == 0) {
        if (side == CharacterSide::Player) {
            SetState(GameState::Lose);
        } else if (isLevelBonus) {
            SetState(GameState::Win);
        }
    }
    // A bonus level stops here: its deaths earn no gold and leave the saved heroes and formation
    // alone.
    if (isLevelBonus) return;
    User& user = User::Instance();
    if (side == CharacterSide::Enemy) {
        int gold = 0;
        // A twentieth of the current purchase price in whole gold: 288 pays 14, and a price below
        // 20 pays nothing. An id of neither line, such as a boss may have, leaves the gold at 0.
        if (ItemType::IsMeele(id)) gold = user.GoldBuyMeele() / 20;
        if (ItemType::IsRange(id)) gold = user.GoldBuyRange() / 20;
        if (gold > 0) user(ItemID::Gold) += gold;
        if (LevelPrefab* m = map.get()) {
            --m->allEnemy;
            --m->EnemyInWave;
        }
        ++allEnemyDie;
    }
    if (screen && allEnemyCout > 0)
        screen->SetLevelProgress(static_cast<float>(allEnemyDie) / static_cast<float>(allEnemyCout));
    // The fallen hero moves from the saved formation to the dead list, which the next level start
    // offers for revival. A null slot is recorded with a default cell.
    if (side == CharacterSide::Player) {
        const int2 cell = slot ? slot->position() : int2();
        user.AddHeroDead(id, cell);
        user.RemoveContentDoiHinh(id, cell);
        ClearCanMergeFx();
    }
    // Comes after the gold and the counters, so the last kill is paid before the win. If the level
    // was already lost, this call does nothing.
    if (const LevelPrefab* m = map.get(); m && m->allEnemy <= 0) SetState(GameState::Win);
}

void GameManager::OnEndGame(bool isWin) {
    // ended_ cannot serve as this guard: SetState has already set it before calling here. It is
    // set again below for callers that come directly, so that no state can follow.
    if (endRun_) return;
    endRun_ = true;
    ended_ = true;
    AudioAssistant* audio = playsLevel ? AudioAssistant::main() : nullptr;
    if (audio) audio->StopMusic();
    isWinning = isWin;
    engine::Time::SetTimeScale(1.0f);
    if (screen) screen->SetButtonsInteractable(false);
    GameEvent::OnEndGame.Invoke(isWin);
    if (!playsLevel) return;  // a bare fight keeps its own music and ends with the announcement
    StartCoroutine(DelayShowPopup(isWin));
    AudioAssistant::PlaySound(isWinning ? "Win" : "Lose");
}

engine::Routine GameManager::DelayShowPopup(bool isWin) {
    co_yield engine::WaitForSeconds{3.5f};
    User& user = User::Instance();
    // The progress is read after the wait and passed by copy; the reward computation returns the
    // advanced one, and only a won normal level writes it back. A loss or a bonus level leaves the
    // saved level as it was.
    LevelProgress progress{user.Get(ItemID::PlayingLevel), user.MapIndex(), user.SpriteBossIndex()};
    const LevelRewardResult r = ComputeLevelReward(isLevelBonus, isWin, progress, soLevelsInMap);
    maxValue = r.maxValue;
    reward = r.reward;
    if (!isLevelBonus && isWin) {
        // The next level and its map in one save.
        const User::SaveBatch batch(user);
        user.Set(ItemID::PlayingLevel, r.progress.playingLevel);
        if (r.mapChanged) {
            user.SetMapIndex(r.progress.mapIndex);
            user.SetSpriteBossIndex(r.progress.spriteBossIndex);
        }
    }
    rewardReady_ = true;
    // The pooled units and effects are cleared before the wheel opens over the board.
    ILiveContentPoolable::KillEverything();
    if (popups) popups->OpenPopupSpin(isWin, reward);
}

void GameManager::RequestBattleStart() {
    if (battleRequested_) return;
    battleRequested_ = true;
    StartCoroutine(OnStart());
}

engine::Routine GameManager::OnStart() {
    co_yield engine::WaitForSeconds{0.5f};
    // The level may have ended during the half second, for example through a direct OnEndGame.
    // With a screen, its own Play starts the battle; otherwise the state and the start event are
    // raised here.
    if (ended_) co_return;
    if (screen) {
        screen->OnStart();
    } else {
        SetState(GameState::Playing);
        GameEvent::OnStartGame.Invoke();
    }
}

bool GameManager::ReadFrame(int64_t& lastFrame) {
    // The frame loop and, in Prepare, the input's hub event both deliver a press: once is enough.
    const int64_t frame = engine::Time::frameCount();
    // Press and release each pass their own counter, so both can be accepted in the same frame.
    // The initial -1 lets the first one through.
    if (lastFrame == frame) return false;
    lastFrame = frame;
    return true;
}

// Null means no camera, no hit within 100 units, or a hit object without a Slot. The point is
// written on any hit, even in the last case, so callers should test the result first.
Slot* GameManager::CellUnderPointer(glm::vec3* point) const {
    engine::Camera* cam = mainCamera.get();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit, 100.0f,
                                  engine::LayerMask::Bit(engine::Layers::Slot)))
        return nullptr;
    if (point) *point = hit.point;
    engine::GameObject* go = hit.gameObject();
    return go ? go->GetComponent<Slot>() : nullptr;
}

// The merge line click event fires before the cell is looked up, so it is also sent for a press
// beside the board.
void GameManager::OnMouseDown() {
    if (!ReadFrame(lastPressFrame_)) return;
    GameEvent::OnClickMergeline.Invoke();
    drag.Press(CellUnderPointer(nullptr));
}

void GameManager::OnMouseMove() {
    glm::vec3 point(0.0f);
    // Off the cells the drag simply keeps its last hold. No frame check is needed, as only Update
    // calls this.
    if (!CellUnderPointer(&point)) return;
    drag.Hold(point);
}

void GameManager::OnMouseUp() {
    if (!ReadFrame(lastReleaseFrame_)) return;
    // Needs no cell: a release beside the board must still end the drag.
    drag.Release();
}
