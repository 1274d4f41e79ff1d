#pragma once
// State animator: a controller of named states, each playing one clip at a speed and optionally
// moving on to a next state when a clip that does not loop has ended. Only layer 0 exists.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateDef {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1;
    std::string next;  // state entered when this one's clip has ended; "" stays
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // The first state added is the default one unless SetDefaultState names another.
    AnimatorStateDef& AddState(std::string name, AnimationClipPtr clip, float speed = 1);
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
    const std::string& defaultState() const { return defaultState_; }
    const AnimatorStateDef* FindState(const std::string& name) const;
    const std::vector<AnimatorStateDef>& states() const { return states_; }
    std::vector<AnimationClipPtr> animationClips() const;

private:
    std::string name_;
    std::string defaultState_;
    std::vector<AnimatorStateDef> states_;
};

struct AnimatorStateInfo {
    std::string name;
    float length = 0;          // seconds of one pass at the state's speed
    float normalizedTime = 0;  // passes done; the fraction is the position in the current one
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return n == name; }
};

struct AnimatorClipInfo {
    AnimationClipPtr clip;
    float weight = 1;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    bool WantsUpdates() const override { return false; }

    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Switches to the state now. normalizedTime < 0: from the start unless it already plays, in
    // which case it goes on. Unknown states are logged and ignored.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = -1);
    bool HasState(int layer, const std::string& stateName) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

    // Advances by dt seconds (scaled by speed), as the frame does.
    void Advance(float dt);

private:
    void Enter(const AnimatorStateDef* state, float normalizedTime);
    bool Loops() const;
    // By index: adding states to the controller later must not leave a dangling pointer.
    const AnimatorStateDef* Current() const;

    std::shared_ptr<AnimatorController> controller_;
    int current_ = -1;
    float time_ = 0;  // seconds into the clip, growing across loops
    bool eventsFromStart_ = false;
};

}  // namespace engine
