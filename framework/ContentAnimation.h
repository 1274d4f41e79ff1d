#pragma once
// Plays the object's clip animations by local names bound in the scene (buttons, animation
// events). With ignoreTimeScale the clip it started goes on in real time while the game's time
// scale is 0.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Components that offer animation names to the editor.
class IAnimated {
public:
    virtual ~IAnimated() = default;
    virtual std::vector<std::string> GetAnimationNames() = 0;
};

class ContentAnimation : public engine::Component {
public:
    struct Clip {
        explicit Clip(std::string name_ = {}) : name(std::move(name_)) {}
        std::string name;
        engine::AnimationClipPtr clip;
        bool operator==(const Clip& other) const { return name == other.name; }
    };

    std::vector<Clip> clips;
    bool ignoreTimeScale = false;
    std::string current_clip;
    engine::Ref<engine::Animation> anim;

    void Awake() override;
    void Update() override;

    // The first entry of clips with that name, or null.
    const Clip* operator[](const std::string& name) const;
    // Rebuilds the name map and registers every clip with the animation under the clip's own name.
    // A repeated name throws std::invalid_argument.
    void PutAnimations();
    std::vector<std::string> GetClipNames() const;

    void Play(const std::string& clip_name);
    // A wait that lasts while the clip plays (over at once for an unknown name or no animation).
    engine::WaitWhile PlayAndWait(const std::string& clip_name);
    void Stop(const std::string& clip_name);
    void Stop();
    // Lets a looping clip run to its start, then stops it there.
    void Complete(const std::string& clip_name);
    // Waits until nothing plays, then plays clip_name (as the animation's clip name).
    void CompleteAndPlay(const std::string& clip_name);
    bool IsPlaying(const std::string& clip_name) const;
    bool IsPlaying() const;

private:
    engine::Routine CompleteRoutine(engine::AnimationClipPtr clip);
    engine::Routine CompleteAndPlayRoutine(std::string clip_name);
    const engine::AnimationClipPtr* Find(const std::string& name) const;
    // The animation's state name for a local name (the clip's own name when the name is known).
    std::string StateName(const std::string& name) const;

    std::map<std::string, engine::AnimationClipPtr> _clips;
};
