#pragma once
// The scripted player behind --autoplay: it plays the game as a simple player would, through the
// same buttons and drags a person uses. It answers the consent popup as told (agree by default),
// and in each level's preparation buys heroes while the gold allows (melee and ranged in turn),
// merges equal heroes, claims complete collection entries and asks for the gift after a lost level
// (a video), and presses Play; during the battle it fires each unlocked skill as soon as it is
// ready; on the reward wheel it takes the plain reward ("no thanks") without a video; the catalogue
// that opens by itself it closes with its close button. In a bonus level it draws one merge line.
// On a fresh profile it follows the first level's tutorial: the melee buy button, the drag of that
// hero to the lit cell, then Play. One line per level, and every
// kMemoryEvery levels one line of the peak resident memory.
#include <cstdint>
#include <cstdio>
#include <string>

class GameManager;
class PopupManager;

namespace app {

class AutoPlayer {
public:
    // Frames between two actions, so each purchase and merge settles as it would under a hand.
    static constexpr int kActionGap = 6;
    // A level that runs this long has no end: the run fails rather than hangs.
    static constexpr int64_t kLevelFrameLimit = 60 * 60 * 10;
    // How long an asked-for video may take to answer.
    static constexpr int64_t kVideoWait = 60 * 60;
    // Levels between two lines of the peak resident memory, which must stay flat in a long run.
    static constexpr int kMemoryEvery = 20;

    AutoPlayer(int levels, std::FILE* out, bool agreeToConsent = true)
        : levels_(levels), out_(out), agree_(agreeToConsent) {}

    // Looks at the game and acts, once a frame before the frame is stepped.
    void Tick();

    bool finished() const { return played_ >= levels_; }
    bool stuck() const { return stuck_; }
    int played() const { return played_; }

    // "level 3 win reward 120 gold 632 frames 2140"
    static std::string Line(int level, bool won, int reward, int gold, int64_t frames);
    // "memory after 20 levels peak 183 MiB"
    static std::string MemoryLine(int played, uint64_t peakBytes);

private:
    void TickSplash();
    void TickGame();
    // One preparation action; false when there is nothing left to do but Play.
    bool Prepare(GameManager& manager);
    // The first level's tutorial step at hand; false when no tutorial holds the level.
    bool FollowTutorial(GameManager& manager);
    bool Merge(GameManager& manager);
    // A bonus level: one merge line through the heroes of the most common kind starts its battle.
    void DrawMergeLine(GameManager& manager);
    bool Buy();
    bool TakeWheel();
    // The catalogue that opens by itself at the first skill's level: its close button, as a person.
    bool CloseCatalogue(PopupManager* popups);
    // During a battle: presses the first ready, unlocked skill; true when one was launched.
    bool FireSkill();
    // The collection when its dot shows, then the gift after a lost level: once a level each.
    bool OpenCollectionOrGift();
    // Claims the complete entries one by one while the collection is open.
    bool TakeCollection();
    // Asks once for the gift's video; a payout closes the popup, a refusal is sent away.
    bool TakeGift();

    int levels_;
    std::FILE* out_;
    bool agree_;
    int played_ = 0;
    bool stuck_ = false;

    // The level being played: the load of the game scene that runs it and the frame it appeared.
    int sceneHandle_ = -1;
    int64_t levelStart_ = 0;
    int levelIndex_ = 0;
    bool reported_ = false;
    int64_t nextAction_ = 0;
    bool buyMeleeNext_ = true;
    // This level runs the first-level tutorial: after its script only Play is pressed.
    bool inTutorial_ = false;
    bool collectionOpened_ = false;
    bool giftOpened_ = false;
    bool giftAsked_ = false;
    bool giftRefused_ = false;
    int64_t giftAskedAt_ = 0;
};

}  // namespace app
