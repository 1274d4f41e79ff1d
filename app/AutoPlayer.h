#pragma once
// The scripted player behind --autoplay: it plays the game as a simple player would, through the
// same buttons and drags a person uses. It answers the consent popup as told (agree by default),
// and in each level's preparation buys heroes while the gold allows (melee and ranged in turn),
// merges equal heroes and presses Play; on the reward wheel it takes the plain reward ("no thanks")
// without a video. In a bonus level it draws one merge line. One line per level, and every
// kMemoryEvery levels one line of the peak resident memory.
#include <cstdint>
#include <cstdio>
#include <string>

class GameManager;

namespace app {

class AutoPlayer {
public:
    // Frames between two actions, so each purchase and merge settles as it would under a hand.
    static constexpr int kActionGap = 6;
    // A level that runs this long has no end: the run fails rather than hangs.
    static constexpr int64_t kLevelFrameLimit = 60 * 60 * 10;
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
    bool Merge(GameManager& manager);
    // A bonus level: one merge line through the heroes of the most common kind starts its battle.
    void DrawMergeLine(GameManager& manager);
    bool Buy();
    bool TakeWheel();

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
};

}  // namespace app
