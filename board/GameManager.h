#pragma once
// The battle controller of the game scene: it runs a level from its start to its end. It spawns the
// level's map, keeps the level's state, reads the pointer for the drag and merge, brings in the
// waves, counts deaths and pays for kills, declares the level won or lost, computes the reward and
// advances the level after a win.
#include <vector>

#include "board/DragMerge.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "framework/CharacterSide.h"
#include "framework/GameState.h"
#include "framework/ItemID.h"
#include "framework/Singleton.h"
#include "units/IGameManager.h"

class IGameScreen;
class IPopupHost;
class LevelBonusPrefab;
class LevelPrefab;
class Slot;

namespace Zarnet {
class Item;
}
namespace engine {
class Camera;
}

class GameManager : public Singleton<GameManager>, public IGameManager {
public:
    using Singleton<GameManager>::Instance;

    // The outcome of the last level that ended in this run (true until one ends).
    static inline bool isWinning = true;
    // The next start of the game scene plays a bonus level (cleared by the start that uses it).
    static inline bool isPlayLevelBonus = false;
    // Hides the game screen's buttons (a debug switch).
    static inline bool hideUI = false;

    engine::Ref<engine::Camera> mainCamera;
    int LayerSlot = 0;
    engine::Ref<LevelPrefab> map;
    engine::Ref<LevelBonusPrefab> levelBonusPrefab;
    bool isLevelBonus = false;
    // Scene value, at least 1: levels per map background.
    int soLevelsInMap = 5;
    double startTime = 0.0;
    int allEnemyCout = 0;
    int allEnemyDie = 0;
    int waveCout = 0;
    std::vector<engine::Ref<Zarnet::Item>> canMergeFxList;
    int reward = 0;
    int maxValue = 0;
    DragMerge drag{*this};

    // Scene value: this controller plays a level of the game: it starts the level on its first frame,
    // reports the level's start and end to analytics, and closes it with its music, sound and reward.
    // A bare fight (a tool, a unit test) places its own units and turns this off.
    bool playsLevel = true;

    // The game screen and the popup manager as the controller sees them; either may be absent.
    IGameScreen* screen = nullptr;
    IPopupHost* popups = nullptr;

    GameState state() const override { return _state; }
    // Runs the state's side effects. Nothing leaves Win or Lose, and Playing starts a level once.
    void SetState(GameState v);

    // Width over height, rounded to three decimals, is 0.429 (a tall phone) or 0.75 (a tablet).
    static bool IsLongScene();
    static bool IsTablet();
    // The board camera's size for a screen: 12 for a tall phone, 9 for a tablet, else the scene's.
    static float CameraSizeFor(int width, int height, float sceneSize);

    void OnCharacterDie(CharacterSide side, ItemID id, Slot* slot);
    // The end of the level: runs once, whether it comes from a win or loss or is called directly
    // (the debug tools end a level without changing its state); no state is entered after it.
    void OnEndGame(bool isWin);
    void ShowCanMergeFx();
    void ClearCanMergeFx();
    int GetAllEnemy() const;

    // The pointer, read once a frame (and in Prepare also from the input's hub events).
    void OnMouseDown();
    void OnMouseMove();
    void OnMouseUp();

    // A bonus level's battle starts 0.5 s after its merge line, once.
    void RequestBattleStart();
    bool battleRequested() const { return battleRequested_; }
    // The level's end routine has computed the reward (the wheel is then opened).
    bool rewardReady() const { return rewardReady_; }

    // The level start: board, input, Prepare, the level's map and units.
    void StartLevel();

    void Awake() override;
    void Start() override {
        if (playsLevel) StartLevel();
    }
    void Update() override;

private:
    void WaveTrigger();
    void AddListDeadHero();
    engine::Routine OnStart();
    engine::Routine DelayShowPopup(bool isWin);
    bool ReadFrame(int64_t& lastFrame);
    Slot* CellUnderPointer(glm::vec3* point) const;

    GameState _state = GameState::Prepare;
    bool ended_ = false;
    bool endRun_ = false;
    bool battleRequested_ = false;
    bool rewardReady_ = false;
    int64_t lastPressFrame_ = -1;
    int64_t lastReleaseFrame_ = -1;
    engine::Subscription dieListener_;  // held while Playing
    engine::Subscription mouseDown_, mouseUp_;
};
